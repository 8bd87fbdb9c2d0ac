// A real client's surroundings: a foreground window, the mouse, and the shipped component.
#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>

#include "input/input.h"
#include "tests/support/client.h"
#include "tests/support/wait.h"

inline void BringToForeground(HWND window) {
    if (!WaitUntil(
            [&] { return SetForegroundWindow(window) && GetForegroundWindow() == window; })) {
        throw std::runtime_error("the window does not get the foreground");
    }
}

using Window = std::unique_ptr<HWND__, decltype(&DestroyWindow)>;

inline Window MakeForegroundWindow() {
    Window window(CreateWindowW(L"STATIC", L"Client", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                200, nullptr, nullptr, nullptr, nullptr),
                  DestroyWindow);
    BringToForeground(window.get());
    return window;
}

// The system accelerates a movement of more than 6.
inline void MoveMouse(int dx, int dy) {
    mouse_event(MOUSEEVENTF_MOVE, dx, dy, 0, 0);
}

// What a device does before the component has acquired it is lost, so this repeats a harmless
// movement until `heard` says that one got through.
template <typename Heard>
void NudgeMouseUntil(Heard heard) {
    const auto nudge = [&] {
        MoveMouse(1, 0);
        return heard();
    };
    if (!WaitUntil(nudge)) throw std::runtime_error("the mouse is not heard");
}

using Component = std::unique_ptr<I_DirectInput, VornDestroyFunc>;

inline Component CreateComponent() {
    const Module module = Find("DirectInput").value();
    return {static_cast<I_DirectInput*>(module.create()), module.destroy};
}
