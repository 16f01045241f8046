#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxNotificationLogAccessor {
public:
};

} // namespace didido
