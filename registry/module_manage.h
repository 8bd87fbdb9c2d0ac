// The module manager itself. registry.h says what its operations do.
#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/thread/mutex.hpp>

#include "registry/critical_section.h"
#include "registry/registry.h"

namespace Vorn {

struct VornModule {
    std::string name;
    VornCreateFunc create = nullptr;
    VornDestroyFunc destroy = nullptr;

    bool operator==(const VornModule& other) const { return name == other.name; }
};

struct VornInstance {
    int instance;
    VornDestroyFunc destroy;
};

class VornModuleManage final : public I_VornModuleManage {
public:
    void __stdcall RegisterModule(const char* id, VornCreateFunc create,
                                  VornDestroyFunc destroy) override;
    void __stdcall UnregisterModule(const char* id) override;
    bool __stdcall FindModule(const char* id, VornCreateFunc* create,
                              VornDestroyFunc* destroy) override;
    void __stdcall AddInstance(int instance, VornDestroyFunc destroy) override;
    void __stdcall DestroyInstance(int instance) override;
    void __stdcall SetUserData(int value) override;
    void __stdcall GetUserData(int* value) override;

private:
    // A copy of the earliest record of `id`, so that no caller holds the lock.
    std::optional<VornModule> Lookup(const char* id);
    void CheckDuplicate(const char* id);

    std::atomic<int> user_data{0};
    std::vector<VornModule> modules;  // In the order of registration.
    boost::mutex mutex;               // Guards `instances`.
    std::map<int, VornInstance> instances;
    CriticalSection modules_mutex;  // Guards `modules`. Never held while a box is shown.
};

}  // namespace Vorn
