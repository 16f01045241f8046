#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxSwapStore {
public:
    static void CreateGlobals();
    static void DestroyGlobals();
    bool Reset();
    bool Load(FbxObject* object);
    bool Store(FbxObject* object);
};

} // namespace didido
