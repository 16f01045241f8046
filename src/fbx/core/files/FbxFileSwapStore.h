#pragma once

#include <cstdint>

#include "fbx/core/files/FbxSwapStore.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxFileSwapStore : public FbxSwapStore {
public:
};

} // namespace didido
