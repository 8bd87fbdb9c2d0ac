#include "registry/shared_manage.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include <boost/lexical_cast.hpp>

#include "registry/module_manage.h"
#include "registry/share_memory.h"

namespace Vorn {
namespace {

constexpr std::size_t kIdNameSize = 64;
constexpr DWORD kMappingSize = 8;

// The mapping's first word. Atomic, since a client may read it while a library loads.
using BlockAddress = std::atomic<VornShareBlock*>;
static_assert(sizeof(BlockAddress) == 4 && BlockAddress::is_always_lock_free);

BlockAddress& AddressIn(const ShareView& view) {
    return *static_cast<BlockAddress*>(view.get());
}

// Opens and maps the mapping for the length of one call of `access`, and returns its result; null
// if the mapping cannot be opened or mapped.
template <typename Access>
VornShareBlock* AccessMapping(Access access) {
    char id_name[kIdNameSize] = {};
    MakeIdName(id_name);
    const ShareHandle handle(OpenShareMemory(id_name));
    if (!handle) return nullptr;
    const ShareView view(MapShareMemory(handle.get()));
    if (!view) return nullptr;
    return access(AddressIn(view));
}

}  // namespace

bool MakeIdName(char* id_name) {
    const int pid = static_cast<int>(GetCurrentPid());
    const std::string name = "/Vorn4.0-" + boost::lexical_cast<std::string>(pid);
    std::memcpy(id_name, name.c_str(), name.size() + 1);
    return true;
}

I_VornModuleManage* FindModuleManage() {
    const VornShareBlock* block =
        AccessMapping([](const BlockAddress& address) { return address.load(); });
    return block ? block->manage : nullptr;
}

I_VornModuleManage* CreateModuleManage() {
    char id_name[kIdNameSize] = {};
    MakeIdName(id_name);
    ShareHandle handle(CreateShareMemory(id_name, kMappingSize));
    if (!handle) return nullptr;
    const ShareView view(MapShareMemory(handle.get()));
    if (!view) return nullptr;
    if (AddressIn(view) != nullptr)
        return nullptr;  // A live manager that the lookup could not map.

    auto block = std::make_unique<VornShareBlock>();
    I_VornModuleManage* const manage = new VornModuleManage;

    // Nothing can fail from here on. The address goes last, so that nobody sees half a block.
    *block = {handle.release(), manage};
    AddressIn(view) = block.release();
    return manage;
}

void DestroyModuleManage() {
    // A client that still holds a handle keeps the mapping alive, and the next library to load
    // must not find a freed block in it.
    const std::unique_ptr<VornShareBlock> block(
        AccessMapping([](BlockAddress& address) { return address.exchange(nullptr); }));
    if (!block) return;

    CloseShareMemory(block->handle);
    delete static_cast<VornModuleManage*>(block->manage);
}

}  // namespace Vorn
