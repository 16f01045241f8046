#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxPC2File {
public:
    void Close();
    void Open();
    void ReadSample();
    void WriteHeader();
    void WriteSample();
};

} // namespace didido
