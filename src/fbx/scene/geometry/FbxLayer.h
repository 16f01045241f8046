#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxLayer {
public:
    static void Create(int owner, const char* name);
    void SetOwner(int owner, int instanceIndex);
    void Destroy();
    void Clear();
    int GetMemoryUsage();
    void Assign(int other);
    void ContentWriteTo(FbxStream* stream);
    void SetUVs();
    void SetNormals(const FbxVector4& value);
    FbxVector4 GetBinormals();
    void SetBinormals(const FbxVector4& value);
    FbxVector4 GetTangents();
    void SetTangents(const FbxVector4& value);
    int GetMaterials();
    void SetMaterials();
    int GetPolygonGroups();
    void SetPolygonGroups();
    FbxVector4 GetVertexColors();
    void SetVertexColors(const FbxVector4& value);
    int GetSmoothing();
    void SetSmoothing();
    int GetVertexCrease();
    void SetVertexCrease();
    int GetEdgeCrease();
    void SetEdgeCrease();
    int GetHole();
    void SetHole();
    int GetUserData();
    void SetUserData();
    int GetVisibility();
    void SetVisibility();
    int GetUVs(int channel);
    FbxString GetTextures(int channel);
    int GetUVSetCount();
    int GetUVSetChannels();
    int GetLayerElementOfType(int code, bool uvFlag);
    void SetLayerElementOfType(int element, int code, bool uvFlag);
    static void CreateLayerElementOfType(int code, bool uvFlag);
    void CopyFrom(int other);
    void ContentReadFrom(FbxStream* stream);
    static void CreateLayerElementOfType(int forTheUvRecord);
    void SetTextures();
    FbxVector4 GetNormals(const FbxVector4& theNormalElementOr);
};

} // namespace didido
