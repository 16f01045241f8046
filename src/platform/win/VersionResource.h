#pragma once

// The running program's version texts. Each executable that has a version
// carries one record, defined with LUMORA_DEFINE_VERSION_RESOURCE (or the CMake
// function lumora_version_resource of VersionResource.cmake) and exported from
// the executable (ENABLE_EXPORTS), so that libraries can find the record of the
// program they run in, not one of their own. Texts are UTF-8; a null text
// stands for a missing key.

namespace platform::win {

struct VersionResource {
    const char* companyName;
    const char* fileDescription;
    const char* fileVersion;
    const char* productName;
    const char* productVersion;
};

// The record of the running program, or null when the program has none.
const VersionResource* findProgramVersionResource();

} // namespace platform::win

#define LUMORA_VERSION_RESOURCE_SYMBOL lumora_program_version_resource
#define LUMORA_VERSION_RESOURCE_SYMBOL_NAME "lumora_program_version_resource"

#define LUMORA_DEFINE_VERSION_RESOURCE(company, description, fileVersion, product, productVersion) \
    extern "C" __attribute__((visibility("default"), used))                                         \
    const ::platform::win::VersionResource LUMORA_VERSION_RESOURCE_SYMBOL = {                        \
        company, description, fileVersion, product, productVersion}
