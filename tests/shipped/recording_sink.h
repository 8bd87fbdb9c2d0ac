#pragma once

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/desktop.h"
#include "tests/support/virtual_pad.h"

using Event = std::pair<int, int>;
using Events = std::vector<Event>;

// The events of one device, which must all come from one thread that is not the client's.
class EventLog {
public:
    void Add(int first, int second) {
        const std::lock_guard lock(mutex);
        if (!thread) thread = GetCurrentThreadId();
        EXPECT_EQ(GetCurrentThreadId(), thread);
        EXPECT_NE(GetCurrentThreadId(), client);
        events.emplace_back(first, second);
    }

    Events Get() {
        const std::lock_guard lock(mutex);
        return events;
    }

    // Waits for an event that `is_last` accepts, and takes it and all before it out of the log.
    template <typename Predicate>
    Events TakeUntil(Predicate is_last) {
        Events taken;
        EXPECT_TRUE(WaitUntil([&] {
            const std::lock_guard lock(mutex);
            auto last = std::find_if(events.begin(), events.end(), is_last);
            if (last == events.end()) return false;
            taken.assign(events.begin(), ++last);
            events.erase(events.begin(), last);
            return true;
        })) << "so far: "
            << testing::PrintToString(Get());
        return taken;
    }
    Events TakeUntil(const Event& last) {
        return TakeUntil([&](const Event& event) { return event == last; });
    }

private:
    std::mutex mutex;
    Events events;
    DWORD thread = 0;
    const DWORD client = GetCurrentThreadId();
};

struct RecordingSink : I_DirectInputEvent {
    void __stdcall OnMouseMove(int x, int y) override { mouse.Add(x, y); }
    void __stdcall OnButton(int code, int value) override { pad.Add(code, value); }

    // Returns, with the totals, once the mouse is heard and no movement is on its way. Pump no
    // messages between Start and this: if the window opened under the pointer, Wine would make a
    // movement of that. The first nudge makes it drop the event.
    Event AwaitMouse() {
        NudgeMouseUntil([&] { return !mouse.Get().empty(); });
        const int y = mouse.Get().at(0).second + 1;
        MoveMouse(0, 1);
        const Events events =
            mouse.TakeUntil([&](const Event& event) { return event.second == y; });
        return events.at(events.size() - 1);
    }

    // Returns once the controller is heard and no change is on its way.
    void AwaitPad() {
        // Not just any event: unplugging a controller first reports its axes as centred.
        TapButtonUntil([&] {
            const Events events = pad.Get();
            return std::count(events.begin(), events.end(), Event{0, 1}) > 0;
        });
        for (const int down : {1, 0}) {
            Pad("button 1 " + std::to_string(down));
            pad.TakeUntil(Event{1, down});
        }
    }

    EventLog mouse;
    EventLog pad;
};
