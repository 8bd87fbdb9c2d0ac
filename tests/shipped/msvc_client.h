// The edge of msvc_client.cpp, which is compiled for Microsoft's ABI and so may be reached only
// through plain C functions.
#pragma once

#include "input/input.h"
#include "registry/registry.h"

extern "C" {

// Uses all seven operations. Returns the line of the first check that failed, or 0.
int MsvcUseManager(const VornShareBlock* block);

// Makes a component, calls Start (or Run, if `window` is null), calls `meanwhile`, and destroys the
// component. Its sink passes the events on to the two functions below. Returns as above.
int MsvcUseComponent(const VornShareBlock* block, HWND window, void (*meanwhile)());

// Defined by the test.
void MsvcSawMouse(int x, int y);
void MsvcSawButton(int code, int value);
}
