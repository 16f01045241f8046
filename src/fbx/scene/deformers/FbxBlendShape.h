#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxDeformer.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxBlendShape : public FbxDeformer {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxBlendShape(FbxManager* manager, const char* name);
    ~FbxBlendShape() override;
    int GetBlendShapeChannelCount() const;
    FbxBlendShapeChannel* GetBlendShapeChannel(int index) const;
    static FbxBlendShape* Create(FbxManager* manager, const char* name);
    static FbxBlendShape* CreateInContainer(FbxObject* container, const char* name);
    void SetGeometry(FbxGeometry* value);
    FbxGeometry* GetGeometry();
    void AddBlendShapeChannel();
    void RemoveBlendShapeChannel();
    void RemoveAllBlendShapeChannels();
};

} // namespace didido
