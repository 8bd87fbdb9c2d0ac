// The mouse reader: the members of DirectInput that open, poll and release the mouse.
#include <cstddef>
#include <iterator>

#include "input/device.h"
#include "input/direct_input.h"

namespace {

// What GetDeviceState fills. The buttons are read but never reported.
struct MouseState {
    LONG x;
    LONG y;
    BYTE buttons[3];
    BYTE spare;  // DirectInput wants a multiple of four bytes.
};
static_assert(sizeof(MouseState) == 12 && offsetof(MouseState, buttons) == 8);

constexpr DWORD kAnyAxis = DIDFT_AXIS | DIDFT_ANYINSTANCE;
constexpr DWORD kAnyButton = DIDFT_BUTTON | DIDFT_ANYINSTANCE;

DIOBJECTDATAFORMAT mouse_objects[] = {
    {&GUID_XAxis, offsetof(MouseState, x), kAnyAxis, 0},
    {&GUID_YAxis, offsetof(MouseState, y), kAnyAxis, 0},
    {nullptr, offsetof(MouseState, buttons[0]), kAnyButton, 0},
    {nullptr, offsetof(MouseState, buttons[1]), kAnyButton | DIDFT_OPTIONAL, 0},
    {nullptr, offsetof(MouseState, buttons[2]), kAnyButton | DIDFT_OPTIONAL, 0},
};

// Absolute axes are running totals, so no movement between two polls is lost.
constexpr DIDATAFORMAT kMouseFormat = {
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_ABSAXIS,
    sizeof(MouseState),   std::size(mouse_objects),   mouse_objects,
};
static_assert(sizeof(DIDATAFORMAT) == 24 && sizeof(DIOBJECTDATAFORMAT) == 16);

}  // namespace

bool DirectInput::InitMouse(HWND window) {
    FreeMouse();  // An earlier Start may have got this far and then failed to make its thread.

    if (FAILED(CreateInputObject(mouse_input))) return false;
    if (FAILED(mouse_input->CreateDevice(GUID_SysMouse, &mouse_device, nullptr))) return false;
    if (FAILED(mouse_device->SetDataFormat(&kMouseFormat))) return false;
    return SUCCEEDED(
        mouse_device->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND));
}

void DirectInput::MouseThread() {
    for (;;) {
        PollMouse();  // A mouse that fails is never dropped, only polled again.
        if (stop) return;
        Sleep(kPollIntervalMs);
    }
}

HRESULT DirectInput::PollMouse() {
    if (!mouse_device) return E_FAIL;
    if (FAILED(mouse_device->Poll())) {
        AcquireDevice(*mouse_device, stop);
        return S_OK;
    }

    MouseState ms{};
    const HRESULT result = mouse_device->GetDeviceState(sizeof ms, &ms);
    if (FAILED(result) || (ms.x == last_x && ms.y == last_y)) return result;

    if (sink) sink->OnMouseMove(ms.x, ms.y);
    last_x = ms.x;
    last_y = ms.y;
    return S_OK;
}

void DirectInput::FreeMouse() {
    ReleaseDevice(mouse_device, mouse_input);
}
