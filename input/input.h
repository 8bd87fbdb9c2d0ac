// The input component: the mouse and the first attached game controller, reported to a sink.
//
// Loading vorn_input.dll registers the identifier "DirectInput" with the module manager (see
// registry/registry.h). Its create function returns an I_DirectInput* that has no device and no
// thread yet. Its destroy function takes that pointer, or null; it waits for both polling threads
// and releases both devices, and once it has returned no sink call arrives.
//
//   - Only one component may be started at a time.
//   - Start and destroy a component from one thread at a time, and never from inside its own sink:
//     destruction would wait for the very thread that makes the call.
//   - Destroy every component before unloading the library.
//   - The threads run until the process is gone. Ending it with a component started is safe only if
//     the sink is not destroyed on the way out, as a static one is.
//
// Separately built binaries share these tables: never reorder them, overload a name in them or add
// a destructor to them.
#pragma once

// As <windows.h> declares it, which a client may include before or after this header.
using HWND = struct HWND__*;

// The sink, which the client implements. Its two operations are called on two threads of the
// component, possibly at the same moment and before Start has returned, never on the client's
// thread. They must not throw, and their device is not read until they return.
struct I_DirectInputEvent {
    // On the mouse thread, when the mouse has moved. x and y are running totals of its movement,
    // in its own units and from an arbitrary origin; they are not screen coordinates.
    virtual void __stdcall OnMouseMove(int x, int y) = 0;

    // On the controller thread, for each change of one of these, in order:
    //   _button   object        _state
    //   0 to 12   button        1 pressed, 0 released
    //   15        first hat     hundredths of a degree clockwise from north; -1 centred
    //   16 to 19  X, Y, Z, Rz   -32767 to 32767; 0 in the dead zone, the inner half of the travel
    // A controller that lacks Z or Rz has no dead zone, and one that lacks Z keeps its own Rz
    // range.
    virtual void __stdcall OnButton(int _button, int _state) = 0;
};

// The component. Neither operation reports a device that is missing or fails: the result is always
// true. A controller is looked for every 200 ms while none is held. If memory or threads run out,
// they and the create function throw; no client can catch that, so it ends the process.
struct I_DirectInput {
    // Calls Start with the desktop window and a sink that prints every event to standard output,
    // then pumps the calling thread's messages until WM_QUIT. The component stays started. The
    // desktop window does not belong to the process (see Start); this is tested under Wine only.
    virtual bool __stdcall Run() = 0;

    // Opens both devices on the calling thread and starts the polling threads. DirectInput wants
    // `window` to be a top-level window of this process. A device bound to it, the mouse shared and
    // the controller exclusive, is heard only while it is in the foreground. If the binding fails,
    // as with a null window, the device is still read and may be heard in the background too.
    //
    // `sink` and `window` must stay valid until the component is destroyed. A null sink drops every
    // event. On a component that is already started, this changes nothing.
    virtual bool __stdcall Start(I_DirectInputEvent* sink, HWND window) = 0;
};

// How the controller reader reports to the component, on the controller thread and with the codes
// above. Clients do not implement it. The target must outlive the reader.
struct GamePad_Event {
    virtual void __stdcall OnButton(int _button, int _state) = 0;
};

static_assert(sizeof(I_DirectInputEvent) == 4 && sizeof(I_DirectInput) == 4 &&
                  sizeof(GamePad_Event) == 4,
              "an interface is its 32-bit table pointer alone");
