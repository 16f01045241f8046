#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxXmlWriter {
public:
};

} // namespace didido
