#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxSubDiv : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxSubDiv(FbxManager* manager, const char* name);
    ~FbxSubDiv() override;
    static FbxSubDiv* Create(FbxManager* manager, const char* name);
    int GetLevelCount();
    int GetCurrentLevel();
    void SetCurrentLevel(int value);
    int GetSmoothness();
    void SetSmoothness();
    int GetFirstMode();
    void SetFirstMode(int value);
    int GetSecondMode();
    void SetSecondMode(int value);
    int GetBaseMesh();
    int GetFinestMesh();
    int GetDisplayMesh();
    FbxMesh* GetMesh();
    void InitLevels(int levelCountL, int firstMode, int secondMode);
    void SetBaseMesh(FbxMesh* mesh);
    void SetFinestMesh(FbxMesh* mesh);
    void SetMesh(int level, FbxMesh* mesh);
};

} // namespace didido
