#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxWeightedMapping {
public:
    void CopyLinksFrom();
    FbxWeightedMapping();
    int GetElementCount();
};

} // namespace didido
