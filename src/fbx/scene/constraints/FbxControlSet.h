#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxControlSet {
public:
    void Reset();
    void SetType(int value);
    void SetUseAxis();
    void SetLockTransform(const FbxAffineMatrix& value);
    void SetLock3DPick();
    int GetControlSetLink();
    int GetEffector();
    int GetEffectorAux();
    FbxString GetEffectorNodeName();
    int GetType();
    int GetUseAxis();
    FbxAffineMatrix GetLockTransform();
    int GetLock3DPick();
    int GetEffectorNodeIndex();
    void SetControlSetLink(int id, int link);
    void SetEffector(int id, int effector);
    void SetEffectorAux(int id, FbxNode* node, int index);
    void FromPlug(int plug);
    void ToPlug(int plug);
};

} // namespace didido
