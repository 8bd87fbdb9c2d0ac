#include "tests/input/scripted_component.h"

namespace {

TEST(Mouse, DescribesItsOwnRecord) {
    ScriptedComponent component;
    component.Start();
    EXPECT_EQ(MouseFormat(), (std::vector<DWORD>{24,  16, 1,          12,  //
                                                 'X', 0,  0x00FFFF03, 0,   //
                                                 'Y', 4,  0x00FFFF03, 0,   //
                                                 0,   8,  0x00FFFF0C, 0,   //
                                                 0,   9,  0x80FFFF0C, 0,   //
                                                 0,   10, 0x80FFFF0C, 0}));
}

TEST(Mouse, SetUpEndsAtAFailureAndTheThreadRunsAllTheSame) {
    for (std::size_t steps = 1; steps <= kMouseSetUp.size(); ++steps) {
        SCOPED_TRACE(kMouseSetUp[steps - 1]);
        ScriptedComponent component;
        Answer(kMouseSetUp[steps - 1], E_FAIL, 1);

        EXPECT_EQ(First(steps + 1, component.Start()), First(steps, kMouseSetUp) + kStartThread);
        const Lines pass = steps <= 2 ? kSleep : kMouseRead + kSleep;
        ExpectLogBegins(kMouse, pass + pass);
    }
}

TEST(Mouse, ReportsEachChangeOfPositionAndNothingElse) {
    ScriptedComponent component;
    devices.readings = {{0, 0}, {10, 0}, {10, 0, 0x808080}, {10, 20}, {-300, -7}, {0, 0}};
    Answer("mouse.Poll", DI_NOEFFECT);  // A success code, and what a real mouse answers.
    component.Start();

    Lines expected;
    for (const Lines& event : {Lines{},
                               {"OnMouseMove 10 0"},
                               {},
                               {"OnMouseMove 10 20"},
                               {"OnMouseMove -300 -7"},
                               {"OnMouseMove 0 0"},
                               {}}) {
        expected = expected + kMouseRead + event + kSleep;
    }
    ExpectLogBegins(kMouse, expected);
}

TEST(Mouse, FailedReadIsNeitherReportedNorRemembered) {
    ScriptedComponent component;
    devices.readings = {{5, 6}};
    Answer("mouse.GetDeviceState", DIERR_INPUTLOST, 1);
    component.Start();
    ExpectLogBegins(kMouse, kMouseRead + kSleep + kMouseRead + Lines{"OnMouseMove 5 6"});
}

}  // namespace
