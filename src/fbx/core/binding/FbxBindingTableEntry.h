#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxBindingTableEntry {
public:
    int GetSource();
    const char* GetDestination();
    int GetEntryType();
};

} // namespace didido
