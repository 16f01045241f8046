#include "platform/kpx/Kpx/Devices/StateSetter.h"

#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Devices {

using namespace Objects;

bool StateSetter::SetRenderState(const UString* name)
{
    switch (AVirtualDevice::RenderStateSlot(name)) {
    case AVirtualDevice::eRasterSlot: mWanted.raster = name; return true;
    case AVirtualDevice::eDepthSlot: mWanted.depth = name; return true;
    case AVirtualDevice::eBlendSlot: mWanted.blend = name; return true;
    default: return false;
    }
}

bool StateSetter::CommitNewStates()
{
    if (!mDevice || mCommitted) return false;
    mPrevious = mDevice->CurrentStates();
    RenderStateSet next = mPrevious;
    if (mWanted.raster) next.raster = mWanted.raster;
    if (mWanted.depth) next.depth = mWanted.depth;
    if (mWanted.blend) next.blend = mWanted.blend;
    if (mBias) {
        next.depthBias = mWanted.depthBias;
        next.slopeScaledDepthBias = mWanted.slopeScaledDepthBias;
    }
    if (mDepthEnable) next.depthEnable = mWanted.depthEnable;
    mDevice->ApplyStates(next);
    mCommitted = true;
    return true;
}

bool StateSetter::RestorePreviousState()
{
    if (!mDevice || !mCommitted) return false;
    mDevice->ApplyStates(mPrevious);
    mCommitted = false;
    return true;
}

bool ExtendedStateSetter::Initialization()
{
    AVirtualDevice* device = Sys::VirtualDevices()[0];
    Device(device);
    return device != nullptr;
}

bool ExtendedStateSetter::CommitIfValid(bool) { return CommitNewStates(); }

} // namespace Kpx::Devices
