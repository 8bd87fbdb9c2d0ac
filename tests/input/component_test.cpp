// The component as a whole: starting, running and destruction, and what both readers have in
// common.
#include <algorithm>
#include <iostream>
#include <sstream>

#include <boost/thread/exceptions.hpp>

#include "input/device.h"
#include "input/game_pad_setup.h"
#include "tests/input/scripted_component.h"
#include "tests/support/allocations.h"

namespace {

TEST(Component, StartsOnceAndReleasesEverythingInOrder) {
    ScriptedComponent component;
    devices.reads = {{{48, 0x80}}};
    Answer("pad0.Poll", E_FAIL, 50);  // Leaves the second Start time to do harm.
    EXPECT_EQ(TakeClientLog(), Lines{});
    EXPECT_EQ(component.Start(), kMouseSetUp + kStartThread + kPadSetUp + kStartThread);

    EXPECT_TRUE(component->Start(nullptr, nullptr));
    PostQuitMessage(0);
    EXPECT_TRUE(component->Run());
    EXPECT_EQ(TakeClientLog(), Lines{});
    EXPECT_TRUE(WaitUntil([] {  // The first sink is still the one.
        const Lines log = Log(kPad);
        return std::count(log.begin(), log.end(), "OnButton 0 1") == 1;
    }));

    EXPECT_EQ(component.Destroy(), kMouseRelease + kPadRelease);
    EXPECT_EQ(Log(kPad).back(), "pad0.Unacquire");
}

TEST(Component, ThreadThatCannotStartLeavesItSafeToDestroy) {
    for (const int threads : {0, 1}) {
        ScriptedComponent component;
        Answer("StartThread", S_OK, threads);
        Answer("StartThread", E_FAIL);
        EXPECT_THROW(component.Start(), boost::thread_resource_error);
        TakeClientLog();
        EXPECT_EQ(component.Destroy(), threads ? kMouseRelease + kPadRelease : kMouseRelease);
    }
}

TEST(Component, StartCanBeRepeatedIfNoThreadStarted) {
    ScriptedComponent component;
    Answer("StartThread", E_FAIL, 1);
    EXPECT_THROW(component.Start(), boost::thread_resource_error);
    TakeClientLog();
    EXPECT_EQ(component.Start(),
              kMouseRelease + kMouseSetUp + kStartThread + kPadSetUp + kStartThread);
}

TEST(Component, NullSinkDropsEvents) {
    ScriptedComponent component;
    devices.readings = {{1, 2}};
    devices.reads = {{{48, 0x80}}};
    EXPECT_TRUE(component->Start(nullptr, nullptr));
    ExpectLogBegins(kMouse, kMouseRead + kSleep + kMouseRead);
    ExpectLogBegins(kPad, kPadRead + kSleep + kPadRead);
}

const struct {
    Thread thread;
    std::string device;
} kReaders[] = {{kMouse, "mouse"}, {kPad, "pad0"}};

TEST(Component, FailedPollAcquiresAgainWhileInputIsLost) {
    for (const auto& [thread, device] : kReaders) {
        ScriptedComponent component;
        const std::string poll = device + ".Poll";
        const std::string acquire = device + ".Acquire";
        Answer(poll, DIERR_NOTACQUIRED, 2);
        Answer(acquire, DIERR_OTHERAPPHASPRIO, 1);
        Answer(acquire, DIERR_INPUTLOST, 2);
        component.Start();
        ExpectLogBegins(thread, Lines{poll, acquire, "Sleep 1"} +
                                    Lines{poll, acquire, acquire, acquire, "Sleep 1"} +
                                    (thread == kMouse ? kMouseRead : kPadRead));
    }
}

TEST(Component, InputLostForGoodDoesNotHangDestruction) {
    for (const auto& [thread, device] : kReaders) {
        ScriptedComponent component;
        Answer(device + ".Poll", DIERR_INPUTLOST);
        Answer(device + ".Acquire", DIERR_INPUTLOST);
        component.Start();
        ExpectLogBegins(thread, Lines{device + ".Poll"} + Lines(10, device + ".Acquire"));
        EXPECT_EQ(component.Destroy(), kMouseRelease + kPadRelease);
    }
}

TEST(Component, FirstAcquireIsMadeThoughTheStopFlagIsSet) {
    const ScriptedComponent unstarted;
    Answer("pad0.Acquire", DIERR_INPUTLOST);
    InitGamePad(nullptr);
    TakeClientLog();
    AcquireDevice(*g_GamePadDevice, true);
    EXPECT_EQ(TakeClientLog(), Lines{"pad0.Acquire"});
    ReleaseDevice(g_GamePadDevice, g_GamePadInput);
}

TEST(Component, NeitherThreadAllocates) {
    ScriptedComponent component;
    for (int i = 1; i <= 50; ++i) {
        devices.readings.push_back({i, i});
        devices.reads.push_back({{48, 0x80}, {0, i}});
    }
    Answer("mouse.Poll", E_FAIL, 1);
    Answer("pad0.Poll", E_FAIL, 1);
    Answer("pad0.GetDeviceData", E_FAIL, 1);

    const int before = allocations::off_main_thread;
    component.Start();
    EXPECT_TRUE(WaitUntil([] { return Log(kMouse).size() > 100 && Log(kPad).size() > 100; }));
    EXPECT_EQ(allocations::off_main_thread, before);
}

// Takes the place of standard output, and marks each flush with a bar.
class Console : public std::stringbuf {
public:
    ~Console() override { std::cout.rdbuf(previous); }

private:
    int sync() override {
        sputc('|');
        return 0;
    }
    std::streambuf* previous = std::cout.rdbuf(this);
};

// What Run prints for the first read of one device.
std::string PrintedByRun(ScriptedComponent& component, Thread thread) {
    const Console console;
    PostQuitMessage(0);
    EXPECT_TRUE(component->Run());
    const std::string desktop = std::to_string(HandleToULong(GetDesktopWindow()));
    EXPECT_EQ(TakeClientLog().at(3), "mouse.SetCooperativeLevel " + desktop + " 6");
    EXPECT_TRUE(WaitUntil([&] { return Log(thread).size() > 3; }));
    component.Destroy();
    return console.str();
}

TEST(Component, RunPrintsAndFlushesMouseLines) {
    ScriptedComponent component;
    devices.readings = {{INT_MIN, INT_MAX}};
    EXPECT_EQ(PrintedByRun(component, kMouse), "x:-2147483648\n|y:2147483647\n|");
}

TEST(Component, RunPrintsControllerLinesUnflushed) {
    ScriptedComponent component;
    devices.reads = {{{32, -1}, {50, 0x80}}};
    EXPECT_EQ(PrintedByRun(component, kPad), "_button:15==> _state:-1\n_button:2==> _state:1\n");
}

}  // namespace
