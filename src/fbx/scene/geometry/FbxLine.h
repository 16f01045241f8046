#pragma once

#include <cstdint>

#include "fbx/scene/deformers/FbxGeometry.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLine : public FbxGeometry {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    FbxLine(FbxManager* manager, const char* name);
    ~FbxLine() override;
    void Reset();
    static FbxLine* Create(FbxManager* manager, const char* name);
    void SetIndexArraySize(int value);
    int GetIndexArraySize();
    int GetPointIndexAt();
    int GetEndPointAt();
    int GetEndPointCount();
    void SetPointIndexAt(const FbxVector4& pointIndexA, int positionI, const FbxVector4& asEndPointFlag);
    void AddPointIndex(const FbxVector4& pointIndexA, const FbxVector4& asEndPointFlag);
    void AddEndPoint(int positionI);
};

} // namespace didido
