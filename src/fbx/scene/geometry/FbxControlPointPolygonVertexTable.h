#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxControlPointPolygonVertexTable {
public:
    void Build(FbxMesh* mesh);
    int GetCount();
    bool HasLists();
    int GetList(int i);
    void Clear();
};

} // namespace didido
