// The controller reader: a thread that keeps a controller set up and turns its changes into the
// event codes of input.h.
#pragma once

#include <dinput.h>

#include <atomic>

#include <boost/shared_ptr.hpp>
#include <boost/thread/thread_only.hpp>

#include "input/input.h"

class GamePad {
public:
    // Joins the controller thread, so it must not run on it, then releases the controller.
    ~GamePad();

    // Makes the first set-up attempt on the calling thread and starts the controller thread. Call
    // it once. `target` may be null. Always true.
    bool Start(GamePad_Event* target, HWND window);

    static bool AlwaysTrue() { return true; }

private:
    void GamePadThread(void* window);
    HRESULT PollGamePad();
    // Stores the record's event in `_button` and `_state`. False if its object has no code.
    bool StoreEvent(const DIDEVICEOBJECTDATA& record);
    static bool IsButton(DWORD offset);
    static void FreeGamePad();

    std::atomic<bool> stop{false};
    int _button = 0;
    int _state = 0;
    GamePad_Event* event_target = nullptr;
    boost::shared_ptr<boost::thread> thread;
    bool ran_set_up = false;  // Otherwise the controller globals may be another reader's.
};
