#include <cstring>

#include "registry/registry.h"
#include "registry/release_check.h"
#include "registry/shared_manage.h"

namespace Vorn {

VornModuleRegister::VornModuleRegister(const char* identifier, VornCreateFunc create,
                                       VornDestroyFunc destroy) {
    I_VornModuleManage* found = FindModuleManage();
    if (!found) {
        // Whatever the lookup gives, a manager made here must not outlive this library.
        created = CreateModuleManage() != nullptr;
        found = FindModuleManage();
    }

    // The copy is what gets registered, so that one cut short is found again at unload.
    if (identifier) std::strncpy(id, identifier, sizeof id - 1);
    if (identifier && found) {
        found->RegisterModule(id, create, destroy);
        manage = found;
    }

    CheckReleaseFile(identifier ? id : nullptr);
}

VornModuleRegister::~VornModuleRegister() {
    // If the creating library has unloaded first, `manage` is freed memory.
    if (manage && manage == FindModuleManage()) manage->UnregisterModule(id);
    if (created) DestroyModuleManage();
}

}  // namespace Vorn
