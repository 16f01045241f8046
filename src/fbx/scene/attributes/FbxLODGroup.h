#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLODGroup : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxLODGroup(FbxManager* manager, const char* name);
    ~FbxLODGroup() override;
    static FbxLODGroup* Create(FbxManager* manager, const char* name);
    int GetNumThresholds();
    void AddThreshold();
    void SetThreshold(double value);
    double GetThreshold();
    int GetNumDisplayLevels();
    void AddDisplayLevel();
    void SetDisplayLevel(int value);
    int GetDisplayLevel(int level, int out);
};

} // namespace didido
