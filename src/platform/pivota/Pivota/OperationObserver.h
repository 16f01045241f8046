#pragma once

#include "platform/pivota/Pivota/Camera.h"

namespace Pivota {

// Told when camera operations begin, move the camera and end. Types: 0 pan,
// 1 orbit, 2 look, 3 zoom; tools that move the camera themselves pass their
// own types.
class OperationObserver {
public:
    virtual ~OperationObserver() = default;
    virtual void OnBeginOperation(int type, const CameraParameters& camera) { (void)type, (void)camera; }
    virtual void OnPerformOperation(int type, double amount, const CameraParameters& camera)
    {
        (void)type, (void)amount, (void)camera;
    }
    virtual void OnEndOperation(int type) { (void)type; }
};

} // namespace Pivota
