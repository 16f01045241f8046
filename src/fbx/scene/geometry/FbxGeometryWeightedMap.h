#pragma once

#include <cstdint>

#include "fbx/core/object/FbxObject.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxGeometryWeightedMap : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxGeometryWeightedMap(FbxManager* manager, const char* name);
    ~FbxGeometryWeightedMap() override;
    void SetValues();
    static FbxGeometryWeightedMap* Create(FbxManager* manager, const char* name);
    int GetValues();
    int GetSourceGeometry();
    int GetDestinationGeometry();
};

} // namespace didido
