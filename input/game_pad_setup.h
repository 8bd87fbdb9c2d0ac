// Finds the first attached game controller and prepares it for buffered reading.
#pragma once

#include <dinput.h>

// How many changes DirectInput keeps between two reads, and how many one read takes.
constexpr DWORD kGamePadBufferSize = 16;

// One pair for the process, hence one started component at a time. They need no lock: the client's
// thread touches them only before the controller thread exists and after it has been joined.
extern IDirectInput8W* g_GamePadInput;
extern IDirectInputDevice8W* g_GamePadDevice;  // Not null: a controller is held.

// One set-up attempt, which begins by releasing what the globals hold. Finding no controller is no
// failure, and a device whose later steps fail stays held. The device is not acquired.
HRESULT InitGamePad(HWND window);
