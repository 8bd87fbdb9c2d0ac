// The steps that the mouse and the controller share.
#pragma once

#include <dinput.h>

#include <atomic>

// The sleep between two polls of a device.
constexpr DWORD kPollIntervalMs = 1;

// Makes a DirectInput object on behalf of the process's executable.
HRESULT CreateInputObject(IDirectInput8W*& input);

// Acquires the device, again and again while input is lost, until `stop` is set.
void AcquireDevice(IDirectInputDevice8W& device, const std::atomic<bool>& stop);

// Releases the device, then the object that made it, and leaves both null. Either may be null.
void ReleaseDevice(IDirectInputDevice8W*& device, IDirectInput8W*& input);
