#pragma once

#include <cstdint>

#include "fbx/FbxForward.h"

namespace didido {

class FbxMessageEmitter {
public:
    void AddReceiver(int receiver);
    void RemoveReceiver(int receiver);
    int GetReceiverCount();
    int GetReceiver(int index);
    void Emit(int message);
    void Dispatch(int message);
};

} // namespace didido
