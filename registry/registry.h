// The component registry: how component libraries make themselves known, and how a client finds
// them. A client needs only this header, and any 32-bit Windows C++17 compiler will do. A component
// library is built with this project's CMake function vorn_add_component.
//
// A process has one module manager. The first component library to load creates it and publishes
// it; that library owns its code and memory, so it is to be the last one to unload. No library
// exports anything. To reach the manager, a client
//   1. opens the file mapping named "/Vorn4.0-" followed by the process identifier, written as a
//      signed decimal number;
//   2. reads a VornShareBlock* from the first four of its eight bytes (null: there is no manager);
//   3. unmaps the view, closes its handle, and takes the block's `manage`.
// It must not do so while another of its threads unloads the creating library.
#pragma once

#include <stddef.h>

// Makes a new object of a component. Both functions are valid until their library unloads.
using VornCreateFunc = void*(__cdecl*)();
// Destroys an object that the matching create function made. There is no other way to destroy one.
using VornDestroyFunc = void(__stdcall*)(void* object);

namespace Vorn {

// The module manager, valid until the library that created it unloads. Any thread may call any
// operation. Identifiers are compared byte for byte, and need not outlive the call.
//
// The manager's code is that of whichever library loaded first. These hold only if that library was
// built from this code:
//   - FindModule may be called while another thread loads or unloads a library;
//   - UnregisterModule picks a library's own record among several;
//   - DestroyInstance skips a null destroy function;
//   - the user data starts at 0.
//
// Separately built binaries share this table: never reorder it, overload a name in it or add a
// destructor to it.
struct I_VornModuleManage {
    // Records a module; a null `id` is ignored. An identifier that is already there draws a warning
    // box on the calling thread, and is then recorded behind the earlier ones.
    virtual void __stdcall RegisterModule(const char* id, VornCreateFunc create,
                                          VornDestroyFunc destroy) = 0;

    // Removes one record of `id`, if there is any: the one whose create function lies in the same
    // library as the string `id` itself, or else the earliest. Instances are left alone.
    virtual void __stdcall UnregisterModule(const char* id) = 0;

    // Writes the functions of the earliest record of `id` through the two pointers, which must be
    // valid. Returns false, and writes nothing, if `id` is null or unknown.
    virtual bool __stdcall FindModule(const char* id, VornCreateFunc* create,
                                      VornDestroyFunc* destroy) = 0;

    // Records a live object under its address. An earlier record of that address is dropped
    // without a call. Destroy the instance before the library that holds `destroy` unloads: the
    // manager never does so by itself.
    virtual void __stdcall AddInstance(int instance, VornDestroyFunc destroy) = 0;

    // Removes the record of `instance`, if there is one, and then calls its destroy function, if it
    // is not null: once, on this thread, with no lock held, so that it may use the manager.
    virtual void __stdcall DestroyInstance(int instance) = 0;

    // One value for the whole process, the client's to use; 0 at first. `value` must be valid.
    virtual void __stdcall SetUserData(int value) = 0;
    virtual void __stdcall GetUserData(int* value) = 0;
};

// The registration object. A component library defines one, at namespace scope. It then runs on the
// threads that load and unload the library, under the loader lock; a box that it shows holds the
// load up until it is answered.
class VornModuleRegister {
public:
    // Finds or creates the manager and registers the first 31 characters of `identifier`, which is
    // copied. With a null identifier, or no manager to be had, it registers nothing.
    //
    // Then, if a writable "release.txt" lies beside the process's executable, it asks the user
    // whether to go on. Any answer but Yes ends the process with exit code 0.
    VornModuleRegister(const char* identifier, VornCreateFunc create, VornDestroyFunc destroy);

    // Unregisters the identifier, and destroys the manager if the constructor created it.
    ~VornModuleRegister();

    VornModuleRegister(const VornModuleRegister&) = delete;
    VornModuleRegister& operator=(const VornModuleRegister&) = delete;

private:
    char id[32] = {};
    I_VornModuleManage* manage = nullptr;  // Null when nothing was registered.
    bool created = false;
};

}  // namespace Vorn

// What the mapping points to. It belongs to the creating library; everybody else only reads it.
struct VornShareBlock {
    void* handle;  // The HANDLE that keeps the mapping in existence.
    Vorn::I_VornModuleManage* manage;
};

static_assert(sizeof(void*) == 4 && sizeof(int) == 4, "every argument is one 32-bit word");
static_assert(sizeof(bool) == 1, "every boolean result is one byte");
static_assert(sizeof(Vorn::I_VornModuleManage) == 4, "an interface is its table pointer alone");
static_assert(sizeof(VornShareBlock) == 8 && offsetof(VornShareBlock, manage) == 4);
