#pragma once

#include <cstdint>

#include "fbx/core/files/FbxSwapStore.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxNullSwapStore : public FbxSwapStore {
public:
};

} // namespace didido
