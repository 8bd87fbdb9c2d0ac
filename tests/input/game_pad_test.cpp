#include "input/game_pad_setup.h"
#include "tests/input/scripted_component.h"

namespace {

const Lines kAxisCalls = {
    "pad0.SetProperty range 4 -32767 32767", "pad0.SetProperty range 0 -32767 32767",
    "pad0.SetProperty range 8 -32767 32767", "pad0.SetProperty range 20 -32767 32767",
    "pad0.SetProperty deadzone 0 5000",      "pad0.SetProperty deadzone 4 5000",
    "pad0.SetProperty deadzone 8 5000",      "pad0.SetProperty deadzone 20 5000"};
const Lines kLongSleep = {"Sleep 200"};

// What Start does when the controller's set-up is this.
Lines StartWith(const Lines& pad_set_up) {
    return kMouseSetUp + kStartThread + pad_set_up + kStartThread;
}

Lines SetUpWith(const Lines& axis_calls) {
    return First(kPadSetUp.size() - 1, kPadSetUp) + axis_calls + Lines{kPadSetUp.back()};
}

TEST(GamePadSetUp, ConfiguresFourAxesForEachAxisOffered) {
    ScriptedComponent component;
    devices.pads = 2;
    devices.object_types = {DIDFT_ABSAXIS, DIDFT_PSHBUTTON, DIDFT_RELAXIS};
    EXPECT_EQ(component.Start(), StartWith(SetUpWith(kAxisCalls + kAxisCalls)));
}

TEST(GamePadSetUp, PropertyThatFailsEndsTheAxesButNotTheSetUp) {
    for (std::size_t calls = 1; calls <= kAxisCalls.size(); ++calls) {
        ScriptedComponent component;
        devices.object_types = {DIDFT_ABSAXIS, DIDFT_ABSAXIS};
        Answer(kAxisCalls[calls - 1], DIERR_OBJECTNOTFOUND);
        EXPECT_EQ(component.Start(), StartWith(SetUpWith(First(calls, kAxisCalls))));
    }
}

TEST(GamePadSetUp, EndsAtAFailureAndKeepsADeviceItHasMade) {
    for (std::size_t steps = 1; steps <= kPadSetUp.size(); ++steps) {
        SCOPED_TRACE(kPadSetUp[steps - 1]);
        ScriptedComponent component;
        Answer("DirectInput8Create", S_OK, 1);  // The mouse's.
        Answer(kPadSetUp[steps - 1], E_FAIL, 1);
        EXPECT_EQ(component.Start(), StartWith(First(steps, kPadSetUp)));

        const Lines release = steps == 1 ? Lines{} : Lines{"input1.Release"};
        const Lines second_attempt = steps <= 3 ? release + kPadSetUp + kLongSleep : Lines{};
        ExpectLogBegins(kPad, second_attempt + kPadRead + kSleep);
    }
}

TEST(GamePadSetUp, TriesTheNextControllerIfOneCannotBeCreated) {
    ScriptedComponent component;
    devices.pads = 2;
    Answer("input1.CreateDevice pad0", E_FAIL);
    component.Start();
    ExpectLogBegins(kPad, {"pad1.Poll"});
}

TEST(GamePad, WithoutAControllerLooksForOneEvery200Milliseconds) {
    ScriptedComponent component;
    devices.pads = 0;
    component.Start();
    const Lines pass = Lines{"input1.Release"} + First(2, kPadSetUp) + kLongSleep;
    ExpectLogBegins(kPad, pass + pass + pass);
}

TEST(GamePad, TurnsRecordsIntoEventCodesInOrder) {
    const struct {
        Change change;
        const char* event;
    } table[] = {
        {{48, 0x80}, "0 1"},       {{48, 0}, "0 0"},           {{51, 0x17F}, "3 0"},
        {{60, 0xFF}, "12 1"},      {{47, 0x80}, nullptr},      {{61, 0x80}, nullptr},
        {{175, 0x80}, nullptr},    {{32, -1}, "15 -1"},        {{32, 9000}, "15 9000"},
        {{36, 9000}, nullptr},     {{0, -32767}, "16 -32767"}, {{4, 1200}, "17 1200"},
        {{12, 1}, nullptr},        {{24, 1}, nullptr},         {{8, 0}, "18 0"},
        {{20, 32767}, "19 32767"},
    };
    static_assert(std::size(table) == 16, "a full buffer");

    ScriptedComponent component;
    Answer("pad0.GetDeviceData", DI_BUFFEROVERFLOW, 1);  // A success code.
    devices.reads.resize(1);
    Lines events;
    for (const auto& [change, event] : table) {
        devices.reads[0].push_back(change);
        if (event) events.push_back(std::string("OnButton ") + event);
    }
    component.Start();
    ExpectLogBegins(kPad, kPadRead + events + kSleep + kPadRead + kSleep);
}

TEST(GamePad, FailedReadDropsTheControllerAndSetsOneUpAtOnce) {
    ScriptedComponent component;
    devices.reads = {{{48, 0x80}}, {{49, 0x80}}};
    Answer("pad0.GetDeviceData", DIERR_INPUTLOST, 1);
    component.Start();
    ExpectLogBegins(
        kPad, kPadRead + kPadRelease + kPadSetUp + kLongSleep + kPadRead + Lines{"OnButton 1 1"});
}

TEST(GamePad, UnstartedOneLeavesTheControllerToTheStartedOne) {
    ScriptedComponent component;
    component.Start();
    { const GamePad unstarted; }
    DestroyDirectInput(CreateDirectInput());
    EXPECT_EQ(TakeClientLog(), Lines{});
    EXPECT_NE(g_GamePadDevice, nullptr);
}

TEST(GamePad, NullTargetDropsEvents) {
    const ScriptedComponent unstarted;
    devices.reads = {{{48, 0x80}}};
    GamePad reader;
    EXPECT_TRUE(reader.Start(nullptr, nullptr));
    ExpectLogBegins(kMouse, kPadRead + kSleep + kPadRead);  // Here it is the first thread.
}

}  // namespace
