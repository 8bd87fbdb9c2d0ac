#include "registry/module_manage.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include <boost/thread/lock_guard.hpp>

#include "registry/message_box.h"

namespace Vorn {
namespace {

// "找到重复组件! 组件ID: " (Duplicate component found! Component ID: )
constexpr char kDuplicateText[] =
    "\xD5\xD2\xB5\xBD\xD6\xD8\xB8\xB4\xD7\xE9\xBC\xFE! \xD7\xE9\xBC\xFEID: ";

// For an address in a library's code or static data, where that library is loaded.
const void* ImageOf(const void* address) {
    MEMORY_BASIC_INFORMATION region;
    return VirtualQuery(address, &region, sizeof region) ? region.AllocationBase : nullptr;
}

}  // namespace

void VornModuleManage::RegisterModule(const char* id, VornCreateFunc create,
                                      VornDestroyFunc destroy) {
    if (!id) return;
    CheckDuplicate(id);

    const boost::lock_guard<CriticalSection> lock(modules_mutex);
    modules.push_back({id, create, destroy});
}

void VornModuleManage::UnregisterModule(const char* id) {
    if (!id) return;
    const VornModule key{id};
    const void* const image = ImageOf(id);

    // An unloading library passes a string in its own image. Removing another library's record
    // instead of its own would leave functions of unloaded code in the table.
    const auto is_own = [&](const VornModule& record) {
        return record == key && ImageOf(reinterpret_cast<const void*>(record.create)) == image;
    };
    const boost::lock_guard<CriticalSection> lock(modules_mutex);
    auto found = std::find_if(modules.begin(), modules.end(), is_own);
    if (found == modules.end()) found = std::find(modules.begin(), modules.end(), key);
    if (found != modules.end()) modules.erase(found);
}

bool VornModuleManage::FindModule(const char* id, VornCreateFunc* create,
                                  VornDestroyFunc* destroy) {
    if (!id) return false;
    const std::optional<VornModule> record = Lookup(id);
    if (!record) return false;

    *create = record->create;
    *destroy = record->destroy;
    return true;
}

void VornModuleManage::AddInstance(int instance, VornDestroyFunc destroy) {
    const boost::mutex::scoped_lock lock(mutex);
    instances[instance] = {instance, destroy};
}

void VornModuleManage::DestroyInstance(int instance) {
    boost::mutex::scoped_lock lock(mutex);
    const auto found = instances.find(instance);
    if (found == instances.end()) return;
    const VornDestroyFunc destroy = found->second.destroy;
    instances.erase(found);

    lock.unlock();  // The destroy function may add or destroy instances itself.
    if (destroy) destroy(reinterpret_cast<void*>(instance));
}

void VornModuleManage::SetUserData(int value) {
    user_data = value;
}

void VornModuleManage::GetUserData(int* value) {
    *value = user_data;
}

std::optional<VornModule> VornModuleManage::Lookup(const char* id) {
    const VornModule key{id};
    const boost::lock_guard<CriticalSection> lock(modules_mutex);
    const auto found = std::find(modules.begin(), modules.end(), key);
    if (found == modules.end()) return std::nullopt;
    return *found;
}

void VornModuleManage::CheckDuplicate(const char* id) {
    if (!Lookup(id)) return;

    char mess[512];
    std::snprintf(mess, sizeof mess, "%s%s", kDuplicateText, id);
    VornMessage(mess);
}

}  // namespace Vorn
