#pragma once

#include <cstdint>

#include "fbx/core/messages/FbxLogReceiver.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLogCallbackReceiver : public FbxLogReceiver {
public:
    void SetCallback(int function, int userdata);
};

} // namespace didido
