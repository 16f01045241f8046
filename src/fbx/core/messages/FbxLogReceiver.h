#pragma once

#include <cstdint>

#include "fbx/core/messages/FbxMessageReceiver.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLogReceiver : public FbxMessageReceiver {
public:
    void* GetCatalog();
};

} // namespace didido
