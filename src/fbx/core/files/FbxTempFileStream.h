#pragma once

#include <cstdint>

#include "fbx/core/files/FbxStream.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxTempFileStream : public FbxStream {
public:
};

} // namespace didido
