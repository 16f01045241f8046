#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxAxisSystem {
public:
    FbxAxisSystem();
    void CopyConstruct();
    void AssignAxes(int copiesTheSixAxis);
    void Equals(int allSixAxisFields);
    void Destroy();
    void ConvertChildren(FbxNode* node, FbxObject* sourceAxisSystem);
    void ConvertSceneWithRoot(FbxScene* scene, FbxNode* conversionRootNode);
    FbxAffineMatrix GetMatrix();
    FbxVector4 GetUpVector();
};

} // namespace didido
