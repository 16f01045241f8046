#pragma once

#include <cstdint>

#include "fbx/scene/node/FbxNodeAttribute.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerContainer : public FbxNodeAttribute {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxLayerContainer(FbxManager* manager, const char* name);
    ~FbxLayerContainer() override;
    static FbxLayerContainer* Create(FbxManager* manager, const char* name);
    static FbxLayerContainer* CreateInContainer(FbxObject* container, const char* name);
    static int CreateLayer();
    int GetLayerCount();
    FbxAnimLayer* GetLayer(int index);
    int GetLayerCountOfType(int type, int uvflag);
    int GetLayerIndexOfType(int n, int type, int uvflag);
    FbxAnimLayer* GetLayerOfType(int n, int type, int uvflag);
    int GetTypedLayerRank(int globalindex, int type, int uvflag);
    bool ConvertDirectMaterialsToIndexed(int layerindex);
    int GetMaterialCount(FbxNode* node);
    int GetMaterial(int index, FbxNode* node);
    int GetMaterialIndex(const char* name, FbxNode* node);
    int AddMaterial(FbxSurfaceMaterial* material, int layerindex, FbxNode* node, int tolayer);
    int GetTextureCount(int layerindex, int channel);
    FbxString GetTexture(int index, int layerindex, int channel);
    int AddTexture(FbxTexture* texture, int layerindex, int channel);
    int FindTextureIndex(const char* name, int layerindex, int channel);
    int AddOwnedElement(int element);
    void RemoveOwnedElement(int element);
    FbxObject& Copy(const FbxObject& object) override;
    void ClearLayers();
};

} // namespace didido
