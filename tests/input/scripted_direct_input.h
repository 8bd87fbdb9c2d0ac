// A DirectInput that does as it is told. It supplies DirectInput8Create at link time, and also
// stands in for Sleep and for thread creation. Every call becomes a line in the log of the thread
// that made it, such as "pad0.SetProperty range 4 -32767 32767", and is answered by the script.
// It never allocates on a polling thread.
#pragma once

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

namespace script {

using Lines = std::vector<std::string>;

// The threads, in the order in which they start.
enum Thread { kClient, kMouse, kPad };

struct Reading {
    LONG x;
    LONG y;
    DWORD buttons = 0;
};

struct Change {
    DWORD offset;
    int data;
};

// What the devices hold. Fill it in before the component starts.
struct Devices {
    int pads = 1;                            // "pad0" and, if 2, "pad1".
    std::vector<DWORD> object_types;         // What EnumObjects offers.
    std::vector<Reading> readings;           // One for each GetDeviceState; the last one stays.
    std::vector<std::vector<Change>> reads;  // One for each GetDeviceData; then nothing.
};
inline Devices devices;

// The next `times` calls whose line begins with `prefix` get `result`. Earlier answers go first,
// and a call without one succeeds. Give them before the component starts.
void Answer(const std::string& prefix, HRESULT result, int times = INT_MAX);

// Logs a line for the calling thread and returns its answer.
[[gnu::format(gnu_printf, 1, 2)]] HRESULT Call(const char* format, ...);

// What a thread has logged so far; a log keeps its first few hundred lines and its last.
Lines Log(Thread thread);
// The client's lines since the last call.
Lines TakeClientLog();

// The words of the last mouse format, with the entries in place of their address, and 'X' and 'Y'
// for those axes' identifiers.
std::vector<DWORD> MouseFormat();

// Begin forgets the script, the devices and the logs. End expects every thread to have ended and
// every reference to be released.
void Begin();
void End();

}  // namespace script
