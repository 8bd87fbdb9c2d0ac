// What a client knows: the mapping's name and bytes, and the interfaces. It shares no code and no
// layout with the library, so that a change to either shows.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "registry/registry.h"

using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)>;

inline Handle Own(HANDLE handle) {
    return {handle, CloseHandle};
}

inline Library Load(const char* path) {
    Library library(LoadLibraryA(path), FreeLibrary);
    if (!library) throw std::runtime_error(std::string("cannot load ") + path);
    return library;
}

inline std::string MappingName() {
    return "/Vorn4.0-" + std::to_string(static_cast<int>(GetCurrentProcessId()));
}

inline Handle OpenMapping() {
    return Own(OpenFileMappingA(FILE_MAP_READ, FALSE, MappingName().c_str()));
}

using TwoWords = std::array<void*, 2>;

// The mapping's eight bytes, if it exists.
inline std::optional<TwoWords> ReadMapping() {
    const Handle mapping = OpenMapping();
    if (!mapping) return std::nullopt;
    const void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, sizeof(TwoWords));
    const TwoWords words = *static_cast<const TwoWords*>(view);
    UnmapViewOfFile(view);
    return words;
}

// The share block. Throws if there is none.
inline TwoWords ReadBlock() {
    const void* block = ReadMapping().value()[0];
    if (!block) throw std::runtime_error("the mapping holds zero");
    return *static_cast<const TwoWords*>(block);
}

inline Vorn::I_VornModuleManage& Manager() {
    return *static_cast<Vorn::I_VornModuleManage*>(ReadBlock()[1]);
}

struct Module {
    VornCreateFunc create = nullptr;
    VornDestroyFunc destroy = nullptr;
};

inline std::optional<Module> Find(const char* id, Vorn::I_VornModuleManage& manager = Manager()) {
    Module module;
    if (!manager.FindModule(id, &module.create, &module.destroy)) return std::nullopt;
    return module;
}
