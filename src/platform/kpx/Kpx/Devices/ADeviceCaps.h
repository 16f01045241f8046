#pragma once

#include <string>

namespace Kpx::Devices {

// What a device can do. Feature levels: 50 is the least this system draws
// with.
class ADeviceCaps {
public:
    static constexpr int eRequiredFeatureLevel = 50;

    int SupportsFeatureLevel() const { return mFeatureLevel; }
    void FeatureLevel(int level) { mFeatureLevel = level; }
    int MaxSamples() const { return mMaxSamples; }
    void MaxSamples(int samples) { mMaxSamples = samples; }
    const std::wstring& AdapterDescription() const { return mAdapter; }
    void AdapterDescription(const std::wstring& text) { mAdapter = text; }
    // The raster format the device would use for the asked one and usage
    // (2 depth, 4 target, 8 texture), or 0 when it has none.
    int GetCompatibleFormat(int format, int usage, int samples, int quality) const;

private:
    int mFeatureLevel = 0;
    int mMaxSamples = 1;
    std::wstring mAdapter;
};

} // namespace Kpx::Devices
