#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxFileVersion {
public:
    static void Decode(int version, int& major, int& minor, int& revision);
};

} // namespace didido
