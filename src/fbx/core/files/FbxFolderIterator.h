#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxFolderIterator {
public:
};

} // namespace didido
