#pragma once

#include <cstdint>

#include "fbx/core/messages/FbxLogReceiver.h"
#include "fbx/FbxForward.h"

namespace didido {

class FbxLogFileReceiver : public FbxLogReceiver {
public:
    void Open(const char* path, int truncate);
    void Close();
};

} // namespace didido
