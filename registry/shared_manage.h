// The process's one manager, published through the named mapping that registry.h describes.
// Nothing here takes a lock: registration objects call it, and the loader runs those one at a time.
#pragma once

#include "registry/registry.h"

namespace Vorn {

// Writes the mapping's name into `id_name`, which holds at least 21 bytes. Always true.
bool MakeIdName(char* id_name);

// The manager, or null if there is none or the mapping cannot be read.
I_VornModuleManage* FindModuleManage();

// Makes and publishes a manager, after a lookup has found none. A failure, whether it returns null
// or throws, leaves nothing behind.
I_VornModuleManage* CreateModuleManage();

// Removes the mapping and destroys the manager, without calling anything recorded in it. For the
// creating library alone, since the memory is its own.
void DestroyModuleManage();

}  // namespace Vorn
