#pragma once

#include <cstdint>

#include "fbx/scene/document/FbxCollection.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxAnimStack : public FbxCollection {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxAnimStack(FbxManager* manager, const char* name);
    ~FbxAnimStack() override;
    static FbxAnimStack* Create(FbxManager* manager, const char* name);
    void Reset();
    FbxTimeSpan GetLocalTimeSpan();
    FbxTimeSpan GetReferenceTimeSpan();
    void SetLocalTimeSpan(const FbxTimeSpan& value);
    void SetReferenceTimeSpan(const FbxTimeSpan& value);
    FbxLayer* GetLayer();
    void BakeLayers();
    int GetLayerCount(FbxAnimStack* stack);
};

} // namespace didido
