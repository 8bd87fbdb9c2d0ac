// Measures the shipped DLL beside a bare loop that reads the same mouse at the same time, so that
// whatever else the machine does falls on both alike.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "tests/support/resources.h"
#include "tests/support/virtual_pad.h"

namespace {

constexpr int kMovements = 3000;
constexpr int kIdleSeconds = 20;
constexpr int kDestructions = 30;

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void Require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(what);
}

// Waits for a random part of `ms`, so that what follows falls anywhere in a loop's cycle.
void Jitter(double ms) {
    static std::minstd_rand random;
    const double end = NowMs() + std::uniform_real_distribution<>(0, ms)(random);
    while (NowMs() < end) {
    }
}

double Percentile(std::vector<double> values, std::size_t percent) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * percent / 100];
}

// When, and on which thread, something last happened.
struct Arrival {
    void Note() {
        time = NowMs();
        thread = GetCurrentThreadId();
    }
    std::atomic<double> time{0};
    std::atomic<DWORD> thread{0};
};

struct TimingSink : I_DirectInputEvent {
    void __stdcall OnMouseMove(int, int) override { mouse.Note(); }
    void __stdcall OnButton(int, int) override { pad.Note(); }
    Arrival mouse;
    Arrival pad;
};

class BareLoop {
public:
    explicit BareLoop(HWND window) : input(MakeDirectInput()) {
        const DWORD access = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
        Require(SUCCEEDED(input->CreateDevice(GUID_SysMouse, &device, nullptr)) &&
                    SUCCEEDED(device->SetDataFormat(&c_dfDIMouse)) &&
                    SUCCEEDED(device->SetCooperativeLevel(window, access)),
                "the bare loop gets no mouse");
        thread = std::thread([this] {
            // On this thread, as in the DLL: under Wine every later poll of the thread that has
            // acquired a mouse costs more.
            device->Acquire();
            for (DIMOUSESTATE state{}; !stop; Sleep(1)) {
                device->Poll();
                device->GetDeviceState(sizeof state, &state);
                if (state.lX != 0) mouse.Note();
            }
        });
    }

    ~BareLoop() {
        stop = true;
        thread.join();
        device->Release();
        input->Release();
    }

    Arrival mouse;

private:
    IDirectInput8W* input;
    IDirectInputDevice8W* device = nullptr;
    std::atomic<bool> stop{false};
    std::thread thread;
};

// A started component that has been heard from: its mouse, and its controller if there is one.
Component StartComponent(TimingSink& sink, HWND window, bool with_pad) {
    Component component = CreateComponent();
    component->Start(&sink, window);
    NudgeMouseUntil([&] { return sink.mouse.thread != 0; });
    if (with_pad) TapButtonUntil([&] { return sink.pad.thread != 0; });
    return component;
}

bool all_met = true;

void Compare(const char* what, double ours, double bare, double limit = 0) {
    std::printf("%-44s %8.3f %8.3f %6.2f", what, ours, bare, ours / bare);
    const bool met = limit == 0 || ours <= bare * limit;
    if (limit != 0) std::printf("  %s %.2f", met ? "within" : "OVER", limit);
    std::printf("\n");
    all_met = all_met && met;
}

void MeasureDelay(const Arrival& ours, const Arrival& bare) {
    std::vector<double> our_delays;
    std::vector<double> bare_delays;
    for (int i = 0; i < kMovements; ++i) {
        Sleep(2);
        Jitter(2);
        const double start = NowMs();
        MoveMouse(i % 2 ? 1 : -1, 0);
        Require(WaitUntil([&] { return ours.time > start && bare.time > start; }),
                "a movement is lost");
        our_delays.push_back(ours.time - start);
        bare_delays.push_back(bare.time - start);
    }
    Compare("delay, median (ms)", Percentile(our_delays, 50), Percentile(bare_delays, 50), 1.05);
    Compare("delay, 99th percentile (ms)", Percentile(our_delays, 99), Percentile(bare_delays, 99));
}

double CpuMs(DWORD id) {
    const Handle thread = Own(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id));
    FILETIME created, ended, kernel, user;
    Require(GetThreadTimes(thread.get(), &created, &ended, &kernel, &user), "no thread times");
    return (kernel.dwLowDateTime + user.dwLowDateTime) / 10'000.0;
}

void MeasureIdle(DWORD bare, const std::vector<std::pair<const char*, DWORD>>& threads) {
    const double bare_before = CpuMs(bare);
    std::vector<double> before;
    for (const auto& thread : threads) before.push_back(CpuMs(thread.second));
    Sleep(kIdleSeconds * 1000);

    const double bare_used = CpuMs(bare) - bare_before;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        const double used = CpuMs(threads[i].second) - before[i];
        Compare(threads[i].first, used / kIdleSeconds, bare_used / kIdleSeconds, 1.2);
    }
}

void MeasureDestruction(const char* what, HWND window, bool with_pad) {
    std::vector<double> times;
    for (int i = 0; i < kDestructions; ++i) {
        TimingSink sink;
        Component component = StartComponent(sink, window, with_pad);
        Jitter(with_pad ? 2 : 250);
        const double start = NowMs();
        component.reset();
        times.push_back(NowMs() - start);
    }
    std::printf("%-44s median %.1f, longest %.1f\n", what, Percentile(times, 50),
                Percentile(times, 100));
}

void Measure() {
    const Library library = Load("vorn_input.dll");
    const Window window = MakeForegroundWindow();
    std::optional<VirtualPad> pad(std::in_place);
    std::printf("%-44s %8s %8s %6s\n", "", "DLL", "bare", "ratio");
    {
        const BareLoop bare(window.get());
        TimingSink sink;
        Component component = StartComponent(sink, window.get(), true);
        NudgeMouseUntil([&] { return bare.mouse.thread != 0; });
        MeasureDelay(sink.mouse, bare.mouse);
        MeasureIdle(bare.mouse.thread, {{"idle CPU, mouse thread (ms/s)", sink.mouse.thread},
                                        {"idle CPU, controller held (ms/s)", sink.pad.thread}});
        component.reset();
        VirtualPad::Unplug();

        // Without a controller its thread never calls the sink; it is the other new one.
        const std::set<DWORD> known = ThreadIds();
        TimingSink lone_sink;
        const Component lone = StartComponent(lone_sink, window.get(), false);
        std::set<DWORD> others = ThreadIds();
        for (const DWORD id : known) others.erase(id);
        others.erase(lone_sink.mouse.thread);
        Require(others.size() == 1, "cannot tell which thread is the controller's");
        MeasureIdle(bare.mouse.thread,
                    {{"idle CPU, looking for a controller (ms/s)", *others.begin()}});
    }
    MeasureDestruction("destruction, no controller (ms)", window.get(), false);
    pad.emplace();
    MeasureDestruction("destruction, controller held (ms)", window.get(), true);
}

}  // namespace

int main() {
    try {
        Measure();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return 2;
    }
    return all_met ? 0 : 1;
}
