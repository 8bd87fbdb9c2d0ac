// The smallest component library. Its objects are strings that name the library that made them.
#include <cstdlib>
#include <cstring>

#include "registry/registry.h"

namespace {

void* Create() {
    return _strdup(SAMPLE_LIBRARY);
}

void __stdcall Destroy(void* object) {
    std::free(object);
}

Vorn::VornModuleRegister g_register(SAMPLE_ID, Create, Destroy);

}  // namespace
