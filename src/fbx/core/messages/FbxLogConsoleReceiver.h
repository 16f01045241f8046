#pragma once

#include <cstdint>

#include "fbx/core/messages/FbxLogReceiver.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLogConsoleReceiver : public FbxLogReceiver {
public:
};

} // namespace didido
