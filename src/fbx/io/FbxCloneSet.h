#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxCloneSet {
public:
    void Insert();
};

} // namespace didido
