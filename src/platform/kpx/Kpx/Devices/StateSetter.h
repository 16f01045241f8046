#pragma once

#include <vector>

namespace Kpx::Objects {
class UString;
}

namespace Kpx::Devices {

class AVirtualDevice;

// The render states a device draws with: the named rasterizer, depth and
// blend states and a depth bias.
struct RenderStateSet {
    const Objects::UString* raster = nullptr;
    const Objects::UString* depth = nullptr;
    const Objects::UString* blend = nullptr;
    // Constant and slope-scaled depth offsets (0: none).
    float depthBias = 0.0f;
    float slopeScaledDepthBias = 0.0f;
    bool depthEnable = true;
};

// Changes a device's states and puts the previous ones back: set the wanted
// values, CommitNewStates applies them (remembering what was there), and
// RestorePreviousState undoes the commit. A setter commits at most once
// before it restores.
class StateSetter {
public:
    explicit StateSetter(AVirtualDevice* device = nullptr) : mDevice(device) {}
    void Device(AVirtualDevice* device) { mDevice = device; }

    // A named state ("FillCullCCW", "ZLessEqual", "BlendOver", ...) for the
    // slot it belongs to; false for an unknown name.
    bool SetRenderState(const Objects::UString* name);
    void DepthBias(float bias) { mWanted.depthBias = bias; mBias = true; }
    void SlopeScaledDepthBias(float bias) { mWanted.slopeScaledDepthBias = bias; mBias = true; }
    void DepthEnable(bool on) { mWanted.depthEnable = on; mDepthEnable = true; }

    // Applies the values set; false without a device or when already
    // committed.
    bool CommitNewStates();
    bool RestorePreviousState();
    bool IsCommitted() const { return mCommitted; }

private:
    AVirtualDevice* mDevice;
    RenderStateSet mWanted;
    bool mBias = false, mDepthEnable = false;
    RenderStateSet mPrevious;
    bool mCommitted = false;
};

// A state setter made on the first device of the process.
class ExtendedStateSetter : public StateSetter {
public:
    // Takes the first device of the process; false when there is none.
    bool Initialization();
    // Commits when the setter has a device (quietly nothing otherwise).
    bool CommitIfValid(bool unused = false);
};

} // namespace Kpx::Devices
