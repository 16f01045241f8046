#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxCloneManager {
public:
    void AddDependents();
    void Clone();
    void CloneOne();
};

} // namespace didido
