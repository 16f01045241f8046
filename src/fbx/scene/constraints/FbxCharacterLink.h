#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxCharacterLink {
public:
    void Assign();
    void Reset(int backToTheDefaults, const FbxProperty& linkPropertyHandleInvalidated);
};

} // namespace didido
