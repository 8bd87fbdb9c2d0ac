#include "input/game_pad_setup.h"

#include <initializer_list>

#include "input/device.h"

IDirectInput8W* g_GamePadInput = nullptr;
IDirectInputDevice8W* g_GamePadDevice = nullptr;

namespace {

constexpr LONG kAxisLimit = 32767;
constexpr DWORD kDeadZone = 5000;  // In hundredths of a percent of the travel: half of it.

HRESULT SetNumber(REFGUID property, DWORD object, DWORD how, DWORD value) {
    const DIPROPDWORD dipdw{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), object, how}, value};
    return g_GamePadDevice->SetProperty(property, &dipdw.diph);
}

HRESULT SetRange(DWORD axis) {
    const DIPROPRANGE diprg{
        {sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), axis, DIPH_BYOFFSET}, -kAxisLimit, kAxisLimit};
    return g_GamePadDevice->SetProperty(DIPROP_RANGE, &diprg.diph);
}

BOOL CALLBACK EnumGamePadCallback(const DIDEVICEINSTANCEW* instance, void* /*reference*/) {
    const HRESULT result =
        g_GamePadInput->CreateDevice(instance->guidInstance, &g_GamePadDevice, nullptr);
    return FAILED(result) ? DIENUM_CONTINUE : DIENUM_STOP;
}

// Configures the same four axes whichever one is offered. The first failure ends it, so a
// controller without Z or Rz gets no dead zone; clients may be tuned to that.
BOOL CALLBACK EnumAxisCallback(const DIDEVICEOBJECTINSTANCEW* object, void* /*reference*/) {
    if (!(object->dwType & DIDFT_AXIS)) return DIENUM_CONTINUE;

    for (const DWORD axis : {DIJOFS_Y, DIJOFS_X, DIJOFS_Z, DIJOFS_RZ}) {
        if (FAILED(SetRange(axis))) return DIENUM_STOP;
    }
    for (const DWORD axis : {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RZ}) {
        if (FAILED(SetNumber(DIPROP_DEADZONE, axis, DIPH_BYOFFSET, kDeadZone))) return DIENUM_STOP;
    }
    return DIENUM_CONTINUE;
}

}  // namespace

HRESULT InitGamePad(HWND window) {
    ReleaseDevice(g_GamePadDevice, g_GamePadInput);

    HRESULT result = CreateInputObject(g_GamePadInput);
    if (FAILED(result)) return result;
    result = g_GamePadInput->EnumDevices(DI8DEVCLASS_GAMECTRL, EnumGamePadCallback, nullptr,
                                         DIEDFL_ATTACHEDONLY);
    if (FAILED(result)) return result;
    if (!g_GamePadDevice) return S_OK;

    result = g_GamePadDevice->SetDataFormat(&c_dfDIJoystick2);
    if (FAILED(result)) return result;
    result = SetNumber(DIPROP_BUFFERSIZE, 0, DIPH_DEVICE, kGamePadBufferSize);
    if (FAILED(result)) return result;
    result = g_GamePadDevice->EnumObjects(EnumAxisCallback, window, DIDFT_AXIS);
    if (FAILED(result)) return result;
    result = g_GamePadDevice->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    return FAILED(result) ? result : S_OK;
}
