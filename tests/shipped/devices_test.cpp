// The shipped DLL against Wine's own DirectInput, with nothing faked in the process.
#include <io.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "tests/shipped/recording_sink.h"
#include "tests/support/virtual_pad.h"

namespace {

class Devices : public testing::Test {
protected:
    const Library library = Load("vorn_input.dll");
    const Window window = MakeForegroundWindow();
    std::optional<VirtualPad> pad;
    RecordingSink sink;
    Component component = CreateComponent();
};

TEST_F(Devices, MouseGivesRunningTotalsUntilDestruction) {
    ASSERT_TRUE(component->Start(&sink, window.get()));
    auto [x, y] = sink.AwaitMouse();
    for (const auto& [dx, dy] : {Event{5, 3}, {0, 4}, {-6, -2}}) {
        MoveMouse(dx, dy);
        const Event total = {x += dx, y += dy};
        EXPECT_EQ(sink.mouse.TakeUntil(total), Events{total});
    }

    // Its successor hearing the mouse shows that there was something to hear.
    component.reset();
    RecordingSink next_sink;
    const Component next = CreateComponent();
    next->Start(&next_sink, window.get());
    next_sink.AwaitMouse();
    EXPECT_EQ(sink.mouse.Get(), Events{});
}

TEST_F(Devices, ControllerPluggedInLaterGivesItsCodesAndNoOthers) {
    VirtualPad::Unplug();
    ASSERT_TRUE(component->Start(&sink, window.get()));
    pad.emplace();
    sink.AwaitPad();
    const auto expect = [&](const std::string& command, Event event) {
        Pad(command);
        EXPECT_EQ(sink.pad.TakeUntil(event), Events{event}) << command;
    };

    for (int button = 0; button <= 12; ++button) {
        expect("button " + std::to_string(button) + " 1", {button, 1});
        expect("button " + std::to_string(button) + " 0", {button, 0});
    }
    expect("hat 0 1", {15, 0});
    expect("hat 0 2", {15, 9000});
    expect("hat 0 12", {15, 22500});
    expect("hat 0 0", {15, -1});
    for (const auto& [axis, code] : {Event{0, 16}, {1, 17}, {2, 18}, {5, 19}}) {
        const std::string move = "axis " + std::to_string(axis);
        expect(move + " 32767", {code, 32767});
        expect(move + " -32768", {code, -32767});
        expect(move + " 16000", {code, 0});  // Just inside the dead zone.

        Pad(move + " 24576");  // Half-way between the dead zone and the end.
        const Events events = sink.pad.TakeUntil([](const Event&) { return true; });
        EXPECT_EQ(events.at(0).first, code);
        EXPECT_NEAR(events.at(0).second, 16384, 8);
    }

    for (const char* other : {"button 13 1", "button 15 1", "axis 3 32767", "axis 4 32767",
                              "axis 6 32767", "hat 1 2"}) {
        Pad(other);
    }
    expect("button 2 1", {2, 1});
    expect("button 2 0", {2, 0});
}

TEST_F(Devices, ControllerWorksAgainWhenPluggedBack) {
    ASSERT_TRUE(component->Start(&sink, window.get()));
    for (int round = 0; round < 3; ++round) {
        pad.emplace();  // Unplugs the one before.
        sink.AwaitPad();
        Pad("axis 5 32767");
        EXPECT_EQ(sink.pad.TakeUntil(Event{19, 32767}).size(), 1u);
    }
}

TEST_F(Devices, NullSinkAndNullWindowAreHarmless) {
    pad.emplace();
    EXPECT_TRUE(CreateComponent()->Start(nullptr, nullptr));

    // Wine leaves devices that could not be bound to a window in background mode.
    EXPECT_TRUE(component->Start(&sink, nullptr));
    sink.AwaitMouse();
    sink.AwaitPad();
}

// Sends standard output, which the DLL shares with this program, to a file.
class CapturedOutput {
public:
    CapturedOutput() {
        std::fflush(stdout);
        std::freopen(kPath, "w", stdout);
    }
    ~CapturedOutput() {
        const std::string text = Text();
        _dup2(previous, _fileno(stdout));
        _close(previous);
        std::remove(kPath);
        std::fputs(text.c_str(), stdout);  // A failure's report is in there too.
    }

    static std::string Text() {
        std::fflush(stdout);
        std::ostringstream text;
        text << std::ifstream(kPath).rdbuf();
        return text.str();
    }

    static bool Has(const std::string& part) { return Text().find(part) != std::string::npos; }

private:
    static constexpr char kPath[] = "captured_output.txt";
    const int previous = _dup(_fileno(stdout));
};

TEST_F(Devices, RunPumpsUntilQuitAndGoesOnPrintingAfterwards) {
    // On a bare X server Wine sends movements to the desktop's process while that is in the
    // foreground. So the one mouse event is the first reading, taken from the pointer's position.
    pad.emplace();
    SetCursorPos(47, 8);
    BringToForeground(GetDesktopWindow());
    const CapturedOutput output;

    // Only a loop that dispatches messages calls a timer's function. The devices take turns, since
    // their lines may split one another.
    SetTimer(window.get(), 1, 1, [](HWND owner, UINT, UINT_PTR timer, DWORD) WINAPI {
        KillTimer(owner, timer);
        EXPECT_TRUE(WaitUntil([] { return CapturedOutput::Has("y:8\n"); }));
        PostQuitMessage(0);
    });
    EXPECT_TRUE(component->Run());
    EXPECT_EQ(CapturedOutput::Text(), "x:47\ny:8\n");

    TapButtonUntil([] { return CapturedOutput::Has("_button:"); });
    Pad("axis 1 -32768");
    EXPECT_TRUE(WaitUntil([] { return CapturedOutput::Has("-32767\n"); }));
    component.reset();
    const std::regex taps("_button:0==> _state:[01]\n");
    EXPECT_EQ(std::regex_replace(CapturedOutput::Text(), taps, ""),
              "x:47\ny:8\n_button:17==> _state:-32767\n");
}

}  // namespace
