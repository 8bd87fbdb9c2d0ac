// A complete client: prints mouse and controller events until its window is closed.
//
//   example_client [--run] [DLL]      --run: let the component's Run print and pump instead
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "input/input.h"
#include "registry/registry.h"

namespace {

// The mouse thread and the controller thread may be in here at the same moment.
class PrintingSink : public I_DirectInputEvent {
public:
    void __stdcall OnMouseMove(int x, int y) override { Print("mouse x=%d y=%d\n", x, y); }

    void __stdcall OnButton(int code, int value) override {
        Print("controller code=%d value=%d\n", code, value);
    }

private:
    void Print(const char* format, int first, int second) {
        const std::lock_guard<std::mutex> lock(mutex);
        std::printf(format, first, second);
    }

    std::mutex mutex;
};

// The process's module manager, or null if no component library is loaded.
Vorn::I_VornModuleManage* FindManager() {
    const std::string name = "/Vorn4.0-" + std::to_string(static_cast<int>(GetCurrentProcessId()));
    const HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    if (!mapping) return nullptr;

    const VornShareBlock* block = nullptr;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
        block = *static_cast<VornShareBlock* const*>(view);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return block ? block->manage : nullptr;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_CLOSE) return DefWindowProcW(window, message, wparam, lparam);
    PostQuitMessage(0);  // The window itself has to outlive the component.
    return 0;
}

HWND MakeWindow() {
    WNDCLASSW type{};
    type.lpfnWndProc = WindowProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursor(nullptr, IDC_ARROW);
    type.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    type.lpszClassName = L"VornExample";
    RegisterClassW(&type);
    return CreateWindowW(type.lpszClassName, L"Vorn input example",
                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 480, nullptr, nullptr,
                         type.hInstance, nullptr);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "example_client: %s\n", message.c_str());
    return EXIT_FAILURE;
}

int UseComponent(const std::string& dll, bool use_run) {
    Vorn::I_VornModuleManage* const manager = FindManager();
    VornCreateFunc create = nullptr;
    VornDestroyFunc destroy = nullptr;
    if (!manager || !manager->FindModule("DirectInput", &create, &destroy)) {
        return Fail(dll + " does not register \"DirectInput\"");
    }
    const HWND window = MakeWindow();
    if (!window) return Fail("cannot make a window");

    auto* const input = static_cast<I_DirectInput*>(create());
    const int instance = reinterpret_cast<int>(input);
    manager->AddInstance(instance, destroy);

    std::puts("Move the mouse or use a controller; close the window to end.");
    PrintingSink sink;
    if (use_run) {
        SetForegroundWindow(GetDesktopWindow());  // The window that Run passes to Start.
        input->Run();
    } else {
        SetForegroundWindow(window);
        input->Start(&sink, window);
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    manager->DestroyInstance(instance);  // Only now may the sink and the window go.
    DestroyWindow(window);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dll = "vorn_input.dll";
    bool use_run = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--run") {
            use_run = true;
        } else if (argument[0] == '-') {
            return Fail("usage: example_client [--run] [DLL]");
        } else {
            dll = argument;
        }
    }

    std::setvbuf(stdout, nullptr, _IONBF, 0);  // Each event shows at once, in a pipe too.

    const HMODULE library = LoadLibraryA(dll.c_str());  // This registers the component.
    if (!library) {
        const DWORD error = GetLastError();
        return Fail("cannot load " + dll + " (error " + std::to_string(error) + ")");
    }
    const int status = UseComponent(dll, use_run);
    FreeLibrary(library);
    return status;
}
