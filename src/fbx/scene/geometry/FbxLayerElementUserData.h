#pragma once

#include <cstdint>

#include "fbx/scene/geometry/FbxLayerElementTemplate.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLayerElementUserData : public FbxLayerElementTemplate {
public:
    static void Create();
    static void Create(int owner, const char* name, int id, const FbxDataType& fieldDataTypes, const char* fieldNames);
    static void CreateCopy(int owner, int other);
    int GetFieldArray(int i);
    void RemoveEntryFromAllFields(int i);
    void Clear();
};

} // namespace didido
