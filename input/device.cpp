#include "input/device.h"

HRESULT CreateInputObject(IDirectInput8W*& input) {
    return DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                              reinterpret_cast<void**>(&input), nullptr);
}

void AcquireDevice(IDirectInputDevice8W& device, const std::atomic<bool>& stop) {
    // Input may stay lost for good, and the destructor is waiting for this thread.
    while (device.Acquire() == DIERR_INPUTLOST && !stop) {
    }
}

void ReleaseDevice(IDirectInputDevice8W*& device, IDirectInput8W*& input) {
    if (device) {
        device->Unacquire();
        device->Release();
        device = nullptr;
    }
    if (input) {
        input->Release();
        input = nullptr;
    }
}
