#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/Box3.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

namespace Kpx::Devices {

class AVirtualDevice;

// Something a render item can draw: a mesh or a set of meshes by level of
// detail.
class IRenderGeom : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    void* GetInterface(const Objects::UString* id) override;
    static Objects::UString* InterfaceID();

    // Box in the geometry's own frame.
    virtual Objects::Box3 ModelBox() const = 0;
    virtual void Draw(AVirtualDevice* device) = 0;
};

} // namespace Kpx::Devices
