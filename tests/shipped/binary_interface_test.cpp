// The shipped DLL as other compilers see it.
#include "tests/shipped/msvc_client.h"
#include "tests/shipped/recording_sink.h"
#include "tests/support/virtual_pad.h"

namespace {

std::optional<RecordingSink> sink;  // Global, for the plain functions that feed it.

TEST(BinaryInterface, ServesAClientBuiltForMicrosoftsAbi) {
    const Library library = Load("vorn_input.dll");
    const Window window = MakeForegroundWindow();
    sink.emplace();
    const VirtualPad pad;
    const auto* block = static_cast<const VornShareBlock*>(ReadMapping().value()[0]);

    EXPECT_EQ(MsvcUseManager(block), 0);

    const auto use_devices = [] {
        const auto [x, y] = sink->AwaitMouse();
        MoveMouse(5, -3);
        sink->mouse.TakeUntil(Event{x + 5, y - 3});
        sink->AwaitPad();
        Pad("axis 1 -32768");
        sink->pad.TakeUntil(Event{17, -32767});
    };
    EXPECT_EQ(MsvcUseComponent(block, window.get(), use_devices), 0);

    PostQuitMessage(0);
    const auto expect_quit_taken = [] {
        MSG message;
        EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    };
    EXPECT_EQ(MsvcUseComponent(block, nullptr, expect_quit_taken), 0);
}

// Every other test is compiled from the DLL's own headers, and so would follow them if they were
// reordered. This one calls by slot number, as a client that is already built does.
template <typename Result = void, typename... Arguments>
Result CallSlot(void* object, int slot, Arguments... arguments) {
    using Operation = Result(__stdcall*)(void*, Arguments...);
    return (*static_cast<Operation**>(object))[slot](object, arguments...);
}

void __stdcall Clear(void* value) {
    *static_cast<int*>(value) = 0;
}

void __stdcall OnMouseMove(void*, int x, int y) {
    sink->OnMouseMove(x, y);
}

void __stdcall OnButton(void*, int code, int value) {
    sink->OnButton(code, value);
}

TEST(BinaryInterface, OperationsKeepTheirSlots) {
    const Library library = Load("vorn_input.dll");
    const Window window = MakeForegroundWindow();
    sink.emplace();
    void* const manager = ReadBlock()[1];

    Module module;
    ASSERT_TRUE(CallSlot<bool>(manager, 2, "DirectInput", &module.create, &module.destroy));
    CallSlot(manager, 0, "Copy", module.create, module.destroy);
    EXPECT_TRUE(Find("Copy"));
    CallSlot(manager, 1, "Copy");
    EXPECT_FALSE(Find("Copy"));
    int value = 0;
    CallSlot(manager, 5, 42);
    CallSlot(manager, 6, &value);
    EXPECT_EQ(value, 42);
    CallSlot(manager, 3, &value, Clear);
    EXPECT_EQ(value, 42);
    CallSlot(manager, 4, &value);
    EXPECT_EQ(value, 0);

    const decltype(&OnButton) table[] = {OnMouseMove, OnButton};
    const auto* raw_sink = table;
    void* const input = module.create();
    EXPECT_TRUE(CallSlot<bool>(input, 1, &raw_sink, window.get()));
    sink->AwaitMouse();
    PostQuitMessage(0);
    EXPECT_TRUE(CallSlot<bool>(input, 0));
    module.destroy(input);
}

}  // namespace

void MsvcSawMouse(int x, int y) {
    sink->OnMouseMove(x, y);
}

void MsvcSawButton(int code, int value) {
    sink->OnButton(code, value);
}
