#pragma once

#include <utility>

#include <gtest/gtest.h>

#include "input/direct_input.h"
#include "tests/input/scripted_direct_input.h"
#include "tests/support/wait.h"

using namespace script;

inline Lines operator+(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Waits until a thread has logged as many lines as expected, and compares those.
inline void ExpectLogBegins(Thread thread, const Lines& expected) {
    EXPECT_TRUE(WaitUntil([&] { return Log(thread).size() >= expected.size(); }));
    Lines log = Log(thread);
    log.resize(expected.size());
    EXPECT_EQ(log, expected);
}

// Writes events into the same logs, which shows their order and their thread.
struct LoggingSink : I_DirectInputEvent {
    void __stdcall OnMouseMove(int x, int y) override { Call("OnMouseMove %d %d", x, y); }
    void __stdcall OnButton(int code, int value) override { Call("OnButton %d %d", code, value); }
};

// A new component on a new script.
class ScriptedComponent {
public:
    ScriptedComponent() { Begin(); }
    ~ScriptedComponent() {
        Destroy();
        End();
    }

    I_DirectInput* operator->() { return component; }

    // With the logging sink and the window 77. Returns what the client's thread did.
    Lines Start() {
        EXPECT_TRUE(component->Start(&sink, static_cast<HWND>(ULongToHandle(77))));
        return TakeClientLog();
    }

    Lines Destroy() {
        DestroyDirectInput(std::exchange(component, nullptr));
        return TakeClientLog();
    }

private:
    LoggingSink sink;
    I_DirectInput* component = static_cast<I_DirectInput*>(CreateDirectInput());
};

inline const Lines kMouseSetUp = {"DirectInput8Create", "input0.CreateDevice mouse",
                                  "mouse.SetDataFormat own", "mouse.SetCooperativeLevel 77 6"};
inline const Lines kPadSetUp = {"DirectInput8Create",           "input1.EnumDevices 4 1",
                                "input1.CreateDevice pad0",     "pad0.SetDataFormat joystick2",
                                "pad0.SetProperty buffer 0 16", "pad0.EnumObjects 3",
                                "pad0.SetCooperativeLevel 77 5"};
inline const Lines kMouseRelease = {"mouse.Unacquire", "mouse.Release", "input0.Release"};
inline const Lines kPadRelease = {"pad0.Unacquire", "pad0.Release", "input1.Release"};
inline const Lines kMouseRead = {"mouse.Poll", "mouse.GetDeviceState"};
inline const Lines kPadRead = {"pad0.Poll", "pad0.GetDeviceData"};
inline const Lines kSleep = {"Sleep 1"};
inline const Lines kStartThread = {"StartThread"};

inline Lines First(std::size_t count, Lines lines) {
    lines.resize(count);
    return lines;
}
