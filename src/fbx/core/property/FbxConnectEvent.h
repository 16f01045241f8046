#pragma once

#include "fbx/core/property/FbxProperty.h"

namespace didido {

// A connection event as both objects of a connection hear it.
class FbxConnectEvent {
public:
    enum EType {
        eConnectRequest = 0,
        eConnecting = 1,
        eConnected = 2,
        eDisconnectRequest = 3,
        eDisconnecting = 4,
        eDisconnected = 5,
    };
    enum EDirection { eDestination = 0, eSource = 1 };

    FbxConnectEvent(int type, int direction, const FbxProperty& source, const FbxProperty& destination)
        : mType(type), mDirection(direction), mSource(source), mDestination(destination)
    {
    }
    int GetType() const { return mType; }
    int GetDirection() const { return mDirection; }
    const FbxProperty& GetSrc() const { return mSource; }
    const FbxProperty& GetDst() const { return mDestination; }

private:
    int mType;
    int mDirection;
    FbxProperty mSource;
    FbxProperty mDestination;
};

} // namespace didido
