// A client as Microsoft's compiler would build it. It has no frame pointer, so a callee that takes
// the wrong number of words off the stack derails it.
#include "tests/shipped/msvc_client.h"

#define CHECK(condition) \
    if (!(condition)) return __LINE__

namespace {

int object = 0;

void* Create() {
    return &object;
}

void __stdcall Destroy(void* address) {
    ++*static_cast<int*>(address);
}

struct Sink : I_DirectInputEvent {
    void __stdcall OnMouseMove(int x, int y) override { MsvcSawMouse(x, y); }
    void __stdcall OnButton(int code, int value) override { MsvcSawButton(code, value); }
};

}  // namespace

int MsvcUseManager(const VornShareBlock* block) {
    Vorn::I_VornModuleManage* const manager = block->manage;
    VornCreateFunc create = nullptr;
    VornDestroyFunc destroy = nullptr;

    manager->RegisterModule("Msvc", Create, Destroy);
    CHECK(manager->FindModule("Msvc", &create, &destroy));
    CHECK(create == Create && destroy == Destroy);
    manager->UnregisterModule("Msvc");
    CHECK(!manager->FindModule("Msvc", &create, &destroy));

    manager->AddInstance(reinterpret_cast<int>(&object), Destroy);
    CHECK(object == 0);
    manager->DestroyInstance(reinterpret_cast<int>(&object));
    CHECK(object == 1);

    int value = 0;
    manager->SetUserData(-123456789);
    manager->GetUserData(&value);
    CHECK(value == -123456789);
    return 0;
}

int MsvcUseComponent(const VornShareBlock* block, HWND window, void (*meanwhile)()) {
    VornCreateFunc create = nullptr;
    VornDestroyFunc destroy = nullptr;
    CHECK(block->manage->FindModule("DirectInput", &create, &destroy));

    auto* const input = static_cast<I_DirectInput*>(create());
    Sink sink;
    const bool result = window ? input->Start(&sink, window) : input->Run();
    meanwhile();
    destroy(input);
    destroy(nullptr);
    CHECK(result);
    return 0;
}
