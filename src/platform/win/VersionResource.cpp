#include "platform/win/VersionResource.h"

#include <dlfcn.h>

namespace platform::win {

const VersionResource* findProgramVersionResource()
{
    // The global scope starts with the executable itself, so a record there
    // wins over one that a library might carry by mistake.
    return static_cast<const VersionResource*>(::dlsym(RTLD_DEFAULT, LUMORA_VERSION_RESOURCE_SYMBOL_NAME));
}

} // namespace platform::win
