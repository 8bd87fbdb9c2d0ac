// The component behind I_DirectInput. It reads the mouse itself and owns the controller reader.
#pragma once

#include <dinput.h>

#include <atomic>

#include <boost/shared_ptr.hpp>
#include <boost/thread/thread_only.hpp>

#include "input/game_pad.h"
#include "input/input.h"

class DirectInput final : public I_DirectInput, public GamePad_Event {
public:
    ~DirectInput();

    bool __stdcall Run() override;
    bool __stdcall Start(I_DirectInputEvent* event_sink, HWND window) override;
    void __stdcall OnButton(int _button, int _state) override;

private:
    // The mouse reader, in mouse.cpp. InitMouse and FreeMouse run only while no mouse thread does.
    bool InitMouse(HWND window);
    void MouseThread();
    HRESULT PollMouse();
    void FreeMouse();

    // No lock is needed: the pointers are written before the threads start and after they end, and
    // the last position is the mouse thread's alone.
    int last_x = 0;
    int last_y = 0;
    std::atomic<bool> stop{false};
    I_DirectInputEvent* sink = nullptr;
    IDirectInput8W* mouse_input = nullptr;
    IDirectInputDevice8W* mouse_device = nullptr;
    boost::shared_ptr<boost::thread> mouse_thread;
    boost::shared_ptr<GamePad> game_pad;
};

// The functions registered as "DirectInput". The object is an I_DirectInput.
void* __cdecl CreateDirectInput();
void __stdcall DestroyDirectInput(void* object);
