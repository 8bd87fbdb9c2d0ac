#pragma once

#include <dinput.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/desktop.h"

// Sends tests/virtual_pad one command.
inline void Pad(const std::string& command) {
    const char* const path = std::getenv("VORN_PAD_FIFO");
    if (!path) throw std::runtime_error("no virtual controller; run under scripts/with-wine");
    std::ofstream fifo(std::string("Z:") + path, std::ios::in | std::ios::binary);
    if (!(fifo << command + "\n" << std::flush)) throw std::runtime_error("cannot write the FIFO");
}

// As NudgeMouseUntil, with the first button.
template <typename Heard>
void TapButtonUntil(Heard heard) {
    bool down = false;
    const auto tap = [&] {
        down = !down;
        Pad(down ? "button 0 1" : "button 0 0");
        return heard();
    };
    if (!WaitUntil(tap)) throw std::runtime_error("the controller is not heard");
    Pad("button 0 0");
}

inline IDirectInput8W* MakeDirectInput() {
    IDirectInput8W* input = nullptr;
    if (FAILED(DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION,
                                  IID_IDirectInput8W, reinterpret_cast<void**>(&input), nullptr))) {
        throw std::runtime_error("no DirectInput");
    }
    return input;
}

// The virtual controller, plugged in for as long as this object lives. Plugging takes Wine a while,
// so both ends wait until DirectInput agrees.
class VirtualPad {
public:
    VirtualPad() {
        Unplug();  // A test that crashed may have left it in, and with buttons down.
        Pad("attach");
        if (!WaitUntil(IsListed)) throw std::runtime_error("the controller does not appear");
    }
    ~VirtualPad() { Pad("detach"); }

    static void Unplug() {
        Pad("detach");
        if (!WaitUntil([] { return !IsListed(); }))
            throw std::runtime_error("the controller stays");
    }

private:
    static BOOL CALLBACK Note(const DIDEVICEINSTANCEW*, void* listed) {
        *static_cast<bool*>(listed) = true;
        return DIENUM_STOP;
    }

    static bool IsListed() {
        IDirectInput8W* const input = MakeDirectInput();
        bool listed = false;
        input->EnumDevices(DI8DEVCLASS_GAMECTRL, Note, &listed, DIEDFL_ATTACHEDONLY);
        input->Release();
        return listed;
    }
};
