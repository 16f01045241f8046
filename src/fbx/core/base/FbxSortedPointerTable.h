#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxSortedPointerTable {
public:
    void Init(int table, int growthStep, int atLeast1);
    void Add(int key, double value);
    void Find(int key);
    void Clear();
    void Init(int growthStep, int atLeast1, FbxPose* theBindPoseCheck, const FbxProperty& bakelayersKeysItBy);
    void Find(int key, int* index);
    void Destroy(int freesTheStorage);
};

} // namespace didido
