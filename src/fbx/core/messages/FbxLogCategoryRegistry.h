#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLogCategoryRegistry {
public:
    static void Register(const char* category, const char* tag);
    static void Unregister(const char* category);
};

} // namespace didido
