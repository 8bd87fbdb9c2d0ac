#include "input/game_pad.h"

#include <boost/bind/bind.hpp>

#include "input/device.h"
#include "input/game_pad_setup.h"

namespace {

constexpr DWORD kSetUpIntervalMs = 200;
constexpr DWORD kPressedBit = 0x80;

// The objects whose value is passed on as it is.
constexpr struct {
    DWORD offset;
    int code;
} kValueCodes[] = {
    {DIJOFS_X, 16}, {DIJOFS_Y, 17}, {DIJOFS_Z, 18}, {DIJOFS_RZ, 19}, {DIJOFS_POV(0), 15},
};

}  // namespace

GamePad::~GamePad() {
    stop = true;
    if (thread) thread->join();
    if (ran_set_up) FreeGamePad();
}

bool GamePad::Start(GamePad_Event* target, HWND window) {
    event_target = target;
    ran_set_up = true;
    InitGamePad(window);
    thread.reset(
        new boost::thread(boost::bind(&GamePad::GamePadThread, this, static_cast<void*>(window))));
    return true;
}

void GamePad::GamePadThread(void* window) {
    for (;;) {
        if (!g_GamePadDevice) {
            if (stop) return;
            InitGamePad(static_cast<HWND>(window));
            Sleep(kSetUpIntervalMs);
        } else if (FAILED(PollGamePad())) {
            FreeGamePad();  // The next pass tests the flag and sets a controller up again.
        } else if (stop) {
            // Acquiring began a read that the end of this thread would abort. Wine 8 handles that
            // on a thread of its own, which the release after the join can then kill, and every
            // later Acquire in the process hangs. Unacquiring here ends the read in good order.
            g_GamePadDevice->Unacquire();
            return;
        } else {
            Sleep(kPollIntervalMs);
        }
    }
}

HRESULT GamePad::PollGamePad() {
    if (!g_GamePadDevice) return S_OK;
    if (FAILED(g_GamePadDevice->Poll())) {
        // Usual while the window is in the background, so no reason to drop the controller.
        AcquireDevice(*g_GamePadDevice, stop);
        return S_OK;
    }

    DIDEVICEOBJECTDATA didod[kGamePadBufferSize] = {};
    DWORD dwElements = kGamePadBufferSize;
    const HRESULT result = g_GamePadDevice->GetDeviceData(sizeof didod[0], didod, &dwElements, 0);
    if (FAILED(result)) return result;

    for (DWORD i = 0; i < dwElements; ++i) {
        if (StoreEvent(didod[i]) && event_target) event_target->OnButton(_button, _state);
    }
    return S_OK;
}

bool GamePad::StoreEvent(const DIDEVICEOBJECTDATA& record) {
    if (IsButton(record.dwOfs)) {
        _button = static_cast<int>(record.dwOfs - DIJOFS_BUTTON0);
        _state = (record.dwData & kPressedBit) ? 1 : 0;
        return true;
    }
    for (const auto& [offset, code] : kValueCodes) {
        if (record.dwOfs != offset) continue;
        _button = code;
        _state = static_cast<int>(record.dwData);
        return true;
    }
    return false;
}

bool GamePad::IsButton(DWORD offset) {
    return offset >= DIJOFS_BUTTON0 && offset <= DIJOFS_BUTTON12;
}

void GamePad::FreeGamePad() {
    ReleaseDevice(g_GamePadDevice, g_GamePadInput);
}
