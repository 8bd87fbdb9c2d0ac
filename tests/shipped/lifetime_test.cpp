// What the shipped DLL leaves behind in its client's process.
#include "tests/shipped/recording_sink.h"
#include "tests/support/resources.h"
#include "tests/support/virtual_pad.h"

namespace {

struct Resources {
    int handles = CountHandles();
    std::size_t threads = ThreadIds().size();
    int free_tls_slots = CountFreeTlsSlots();
    int heap_bytes = CountHeapBytes();
};

// Starts a component, lets it run until it has read the mouse, and destroys it.
void UseComponent(HWND window) {
    RecordingSink sink;
    const Component component = CreateComponent();
    component->Start(&sink, window);
    NudgeMouseUntil([&] { return !sink.mouse.Get().empty(); });
}

// With a controller held and untouched, which is also when a careless release kills Wine's own
// DirectInput thread.
TEST(Lifetime, TwoHundredComponentsLoseNothing) {
    const Library library = Load("vorn_input.dll");
    const Window window = MakeForegroundWindow();
    const VirtualPad pad;
    const auto use = [&](int rounds) {
        for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round)
            UseComponent(window.get());
    };

    use(5);  // DirectInput keeps some things from its first use.
    const Resources before;
    use(200);
    const Resources after;
    EXPECT_EQ(after.handles, before.handles);
    EXPECT_EQ(after.threads, before.threads);
    EXPECT_EQ(after.free_tls_slots, before.free_tls_slots);
    EXPECT_LT(after.heap_bytes - before.heap_bytes, 200 * 4);  // Less than one word a round.
}

TEST(Lifetime, UnloadsWholeAndLoadsAgain) {
    const Window window = MakeForegroundWindow();
    VirtualPad::Unplug();
    const auto load_and_use = [&] {
        {
            const Library library = Load("vorn_input.dll");
            UseComponent(window.get());
        }
        EXPECT_EQ(GetModuleHandleA("vorn_input.dll"), nullptr);
        EXPECT_FALSE(OpenMapping());
    };

    load_and_use();
    const Resources before;
    constexpr int kLoads = 10;
    for (int load = 0; load < kLoads; ++load) load_and_use();
    const Resources after;

    // What the compiler's thread library keeps; the README states these figures.
    EXPECT_LE(after.handles - before.handles, 4 * kLoads);
    EXPECT_LE(before.free_tls_slots - after.free_tls_slots, 1 * kLoads);
    EXPECT_LE(after.heap_bytes - before.heap_bytes, 1024 * kLoads);
    EXPECT_EQ(after.threads, before.threads);
}

TEST(LifetimeDeathTest, ProcessEndsCleanlyWithAComponentRunning) {
    const auto end_process = [] {
        const Library library = Load("vorn_input.dll");
        const Window window = MakeForegroundWindow();
        const VirtualPad pad;
        RecordingSink sink;
        const Component component = CreateComponent();
        component->Start(&sink, window.get());
        sink.AwaitMouse();
        sink.AwaitPad();
        // The loader swallows a crash in an unloading library.
        AddVectoredExceptionHandler(TRUE, [](EXCEPTION_POINTERS*) WINAPI -> LONG {
            return TerminateProcess(GetCurrentProcess(), 1);
        });
        std::exit(testing::Test::HasFailure() ? 1 : 7);
    };
    EXPECT_EXIT(end_process(), testing::ExitedWithCode(7), "");
}

}  // namespace
