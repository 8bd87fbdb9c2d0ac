// With the C form of the interfaces, only the operations that the component uses need filling in.
#define CINTERFACE
#include "tests/input/scripted_direct_input.h"

#include <dinput.h>
#include <process.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/detour.h"

namespace script {
namespace {

struct Rule {
    std::string prefix;
    HRESULT result;
    int times;
};

using Line = std::array<char, 64>;

struct ThreadLog {
    DWORD id = 0;
    HANDLE thread = nullptr;
    std::size_t size = 0;
    std::array<Line, 400> lines;
};

struct State {
    std::vector<Rule> rules;
    std::array<ThreadLog, 3> logs;
    std::size_t threads = 1;
    std::size_t readings_taken = 0;
    std::size_t reads_taken = 0;
    std::vector<DWORD> mouse_format;
} state;
std::mutex mutex;

template <typename Interface>
struct Object : Interface {
    const char* name;
    bool held;
};
using Input = Object<IDirectInput8W>;
using Device = Object<IDirectInputDevice8W>;

template <typename Interface>
const char* Name(Interface* self) {
    const auto* object = static_cast<Object<Interface>*>(self);
    EXPECT_TRUE(object->held) << object->name << " is used after its release";
    return object->name;
}

template <typename Interface>
ULONG WINAPI Release(Interface* self) {
    Call("%s.Release", Name(self));
    static_cast<Object<Interface>*>(self)->held = false;
    return 0;
}

HRESULT WINAPI SetDataFormat(IDirectInputDevice8W* self, const DIDATAFORMAT* format) {
    if (format == &c_dfDIJoystick2) return Call("%s.SetDataFormat joystick2", Name(self));

    state.mouse_format = {format->dwSize, format->dwObjSize, format->dwFlags, format->dwDataSize};
    for (DWORD i = 0; i < format->dwNumObjs; ++i) {
        const auto& [guid, offset, type, flags] = format->rgodf[i];
        DWORD kind = guid ? '?' : 0;
        if (guid && *guid == GUID_XAxis) kind = 'X';
        if (guid && *guid == GUID_YAxis) kind = 'Y';
        state.mouse_format.insert(state.mouse_format.end(), {kind, offset, type, flags});
    }
    return Call("%s.SetDataFormat own", Name(self));
}

HRESULT WINAPI SetProperty(IDirectInputDevice8W* self, REFGUID id, const DIPROPHEADER* header) {
    const bool is_range = &id == &DIPROP_RANGE;
    const bool is_buffer = &id == &DIPROP_BUFFERSIZE;
    EXPECT_TRUE(is_range || is_buffer || &id == &DIPROP_DEADZONE);
    EXPECT_EQ(header->dwSize, is_range ? 24u : 20u);
    EXPECT_EQ(header->dwHeaderSize, 16u);
    EXPECT_EQ(header->dwHow, is_buffer ? 0u : 1u);

    if (is_range) {
        const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
        return Call("%s.SetProperty range %lu %ld %ld", Name(self), header->dwObj, range->lMin,
                    range->lMax);
    }
    return Call("%s.SetProperty %s %lu %lu", Name(self), is_buffer ? "buffer" : "deadzone",
                header->dwObj, reinterpret_cast<const DIPROPDWORD*>(header)->dwData);
}

HRESULT WINAPI EnumObjects(IDirectInputDevice8W* self, LPDIENUMDEVICEOBJECTSCALLBACKW callback,
                           void* reference, DWORD filter) {
    const HRESULT result = Call("%s.EnumObjects %lu", Name(self), filter);
    if (FAILED(result)) return result;
    for (const DWORD type : devices.object_types) {
        DIDEVICEOBJECTINSTANCEW object{};
        object.dwType = type;
        if (callback(&object, reference) == DIENUM_STOP) break;
    }
    return result;
}

HRESULT WINAPI SetCooperativeLevel(IDirectInputDevice8W* self, HWND window, DWORD flags) {
    return Call("%s.SetCooperativeLevel %lu %lu", Name(self), HandleToULong(window), flags);
}

HRESULT WINAPI Poll(IDirectInputDevice8W* self) {
    return Call("%s.Poll", Name(self));
}

HRESULT WINAPI Acquire(IDirectInputDevice8W* self) {
    return Call("%s.Acquire", Name(self));
}

HRESULT WINAPI Unacquire(IDirectInputDevice8W* self) {
    return Call("%s.Unacquire", Name(self));
}

// Both reads deliver their data even when told to fail, so that using it shows.
HRESULT WINAPI GetDeviceState(IDirectInputDevice8W* self, DWORD size, void* data) {
    EXPECT_EQ(size, sizeof(Reading));
    const std::size_t next = std::min(state.readings_taken++, devices.readings.size() - 1);
    std::memcpy(data, &devices.readings[next], sizeof(Reading));
    return Call("%s.GetDeviceState", Name(self));
}

HRESULT WINAPI GetDeviceData(IDirectInputDevice8W* self, DWORD size, DIDEVICEOBJECTDATA* records,
                             DWORD* count, DWORD flags) {
    EXPECT_TRUE(size == 20 && *count == 16 && flags == 0);
    *count = 0;
    if (state.reads_taken < devices.reads.size()) {
        for (const auto& [offset, data] : devices.reads[state.reads_taken++]) {
            records[(*count)++] = {offset, static_cast<DWORD>(data), 0, 0, 0};
        }
    }
    return Call("%s.GetDeviceData", Name(self));
}

IDirectInputDevice8WVtbl device_table = [] {
    IDirectInputDevice8WVtbl table{};
    table.Release = Release;
    table.SetDataFormat = SetDataFormat;
    table.SetProperty = SetProperty;
    table.EnumObjects = EnumObjects;
    table.SetCooperativeLevel = SetCooperativeLevel;
    table.Poll = Poll;
    table.Acquire = Acquire;
    table.Unacquire = Unacquire;
    table.GetDeviceState = GetDeviceState;
    table.GetDeviceData = GetDeviceData;
    return table;
}();
Device mouse{{&device_table}, "mouse", false};
Device pads[] = {{{&device_table}, "pad0", false}, {{&device_table}, "pad1", false}};

HRESULT WINAPI CreateDevice(IDirectInput8W* self, REFGUID guid, IDirectInputDevice8W** result,
                            IUnknown* outer) {
    Device& device = guid == GUID_SysMouse ? mouse : pads[guid.Data1 - 1];
    EXPECT_FALSE(outer || device.held);
    const HRESULT answer = Call("%s.CreateDevice %s", Name(self), device.name);
    device.held = SUCCEEDED(answer);
    *result = device.held ? &device : nullptr;
    return answer;
}

HRESULT WINAPI EnumDevices(IDirectInput8W* self, DWORD type, LPDIENUMDEVICESCALLBACKW callback,
                           void* reference, DWORD flags) {
    const HRESULT result = Call("%s.EnumDevices %lu %lu", Name(self), type, flags);
    for (int pad = 1; SUCCEEDED(result) && pad <= devices.pads; ++pad) {
        DIDEVICEINSTANCEW instance{};
        instance.guidInstance.Data1 = pad;
        if (callback(&instance, reference) == DIENUM_STOP) break;
    }
    return result;
}

IDirectInput8WVtbl input_table = [] {
    IDirectInput8WVtbl table{};
    table.Release = Release;
    table.CreateDevice = CreateDevice;
    table.EnumDevices = EnumDevices;
    return table;
}();
// Handed out in this order, so a component's mouse gets the first and its controller the second.
Input inputs[] = {{{&input_table}, "input0", false}, {{&input_table}, "input1", false}};

void WINAPI ShortSleep(DWORD milliseconds) {
    Call("Sleep %lu", milliseconds);
    SleepEx(1, FALSE);
}

std::uintptr_t StartThread(void*, unsigned, _beginthreadex_proc_type body, void* argument,
                           unsigned flags, unsigned* id) {
    if (FAILED(Call("StartThread"))) return 0;
    const std::lock_guard lock(mutex);  // Keeps the thread from logging before it has a log.
    ThreadLog& log = state.logs.at(state.threads++);
    const HANDLE thread = CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(body),
                                       argument, flags, &log.id);
    log.thread = OpenThread(SYNCHRONIZE, FALSE, log.id);
    *id = log.id;
    return reinterpret_cast<std::uintptr_t>(thread);
}

std::optional<Detour> sleep_detour;
std::optional<Detour> thread_detour;

}  // namespace

void Answer(const std::string& prefix, HRESULT result, int times) {
    const std::lock_guard lock(mutex);
    state.rules.push_back({prefix, result, times});
}

HRESULT Call(const char* format, ...) {
    Line line;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);

    const std::lock_guard lock(mutex);
    for (ThreadLog& log : state.logs) {
        if (log.id != GetCurrentThreadId()) continue;
        log.size = std::min(log.size + 1, log.lines.size());
        log.lines[log.size - 1] = line;
    }
    for (auto& [prefix, result, times] : state.rules) {
        if (times == 0 || std::strncmp(line.data(), prefix.c_str(), prefix.size()) != 0) continue;
        --times;
        return result;
    }
    return S_OK;
}

Lines Log(Thread thread) {
    const std::lock_guard lock(mutex);
    const ThreadLog& log = state.logs[thread];
    Lines lines;
    for (std::size_t i = 0; i < log.size; ++i) lines.emplace_back(log.lines[i].data());
    return lines;
}

Lines TakeClientLog() {
    Lines lines = Log(kClient);
    const std::lock_guard lock(mutex);
    state.logs[kClient].size = 0;
    return lines;
}

std::vector<DWORD> MouseFormat() {
    return state.mouse_format;
}

void Begin() {
    state = {};
    state.logs[kClient].id = GetCurrentThreadId();
    devices = {};
    devices.readings = {{0, 0}};
    sleep_detour.emplace(Sleep, ShortSleep);
    thread_detour.emplace(_beginthreadex, StartThread);
}

void End() {
    for (const ThreadLog& log : state.logs) {
        if (!log.thread) continue;
        EXPECT_EQ(WaitForSingleObject(log.thread, 0), WAIT_OBJECT_0) << "a thread is still running";
        CloseHandle(log.thread);
    }
    sleep_detour.reset();
    thread_detour.reset();
    EXPECT_FALSE(mouse.held);
    for (const Device& pad : pads) EXPECT_FALSE(pad.held) << pad.name;
    for (const Input& input : inputs) EXPECT_FALSE(input.held) << input.name;
}

}  // namespace script

HRESULT WINAPI DirectInput8Create(HINSTANCE instance, DWORD version, REFIID id, void** result,
                                  IUnknown* outer) {
    EXPECT_TRUE(instance == GetModuleHandleW(nullptr) && version == 0x0800 && !outer);
    EXPECT_TRUE(id == IID_IDirectInput8W);
    script::Input& input = script::inputs[script::inputs[0].held ? 1 : 0];
    EXPECT_FALSE(input.held) << "a third DirectInput object";

    const HRESULT answer = script::Call("DirectInput8Create");
    input.held = SUCCEEDED(answer);
    *result = input.held ? &input : nullptr;
    return answer;
}
