#include "input/direct_input.h"

#include <iostream>

#include <boost/bind/bind.hpp>

#include "registry/registry.h"

namespace {

// The console sink of Run.
class _event final : public I_DirectInputEvent {
public:
    void __stdcall OnMouseMove(int x, int y) override {
        std::cout << "x:" << x << std::endl;
        std::cout << "y:" << y << std::endl;
    }

    void __stdcall OnButton(int _button, int _state) override {
        std::cout << "_button:" << _button << "==> _state:" << _state << "\n";
    }
};

Vorn::VornModuleRegister g_DirectInputRegister("DirectInput", CreateDirectInput,
                                               DestroyDirectInput);

}  // namespace

void* CreateDirectInput() {
    return static_cast<I_DirectInput*>(new DirectInput);
}

void __stdcall DestroyDirectInput(void* object) {
    delete static_cast<DirectInput*>(static_cast<I_DirectInput*>(object));
}

DirectInput::~DirectInput() {
    stop = true;
    if (mouse_thread) mouse_thread->join();
    FreeMouse();
    game_pad.reset();  // Joins the controller thread, which calls OnButton until then.
}

bool DirectInput::Run() {
    // Static, since the threads go on calling it after Run has returned.
    static _event console;
    Start(&console, GetDesktopWindow());

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) != 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

bool DirectInput::Start(I_DirectInputEvent* event_sink, HWND window) {
    if (mouse_thread) return true;

    sink = event_sink;
    InitMouse(window);
    mouse_thread.reset(new boost::thread(boost::bind(&DirectInput::MouseThread, this)));

    game_pad.reset(new GamePad);
    game_pad->Start(this, window);
    return true;
}

void DirectInput::OnButton(int _button, int _state) {
    if (sink) sink->OnButton(_button, _state);
}
