#include "platform/kpx/Kpx/Graphics/LODStrategy.h"

#include "platform/kpx/Kpx/Graphics/TraversalState.h"

#include <algorithm>
#include <cmath>

namespace Kpx::Graphics {

DefaultLODMapSchema::DefaultLODMapSchema(int bands) : mBands(std::clamp(bands, 1, 14)) {}

int DefaultLODMapSchema::operator()(int raw) const
{
    raw = std::clamp(raw, 0, 15);
    if (raw < 2) return raw;
    // Bands of equal width over 2..15; each answers its finest level.
    const int band = (raw - 2) * mBands / 14;
    const int top = 2 + ((band + 1) * 14 + mBands - 1) / mBands - 1;
    return std::clamp(top, 2, 15);
}

std::vector<int> ALODStrategy::RawToSchemaMap() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return mMap;
}

void ALODStrategy::RawToSchemaMap(const std::vector<int>& map)
{
    std::lock_guard<std::mutex> guard(mLock);
    mMap = map;
}

void ALODStrategy::BuildRawToSchemaMap()
{
    std::vector<int> map(kMaxLODCount);
    for (int i = 0; i < kMaxLODCount; ++i) map[static_cast<std::size_t>(i)] = i < mInvisible ? 0 : i < mImposter ? 1 : i;
    RawToSchemaMap(map);
}

int ALODStrategy::MapLODToSchema(float raw)
{
    bool empty;
    {
        std::lock_guard<std::mutex> guard(mLock);
        empty = mMap.empty();
    }
    if (empty) BuildRawToSchemaMap();
    std::lock_guard<std::mutex> guard(mLock);
    const int i = std::clamp(static_cast<int>(raw), 0, static_cast<int>(mMap.size()) - 1);
    return mMap.empty() ? i : mMap[static_cast<std::size_t>(i)];
}

float ALODStrategy::RawLevel(float pixelSize)
{
    if (!(pixelSize > 0.0f)) return 0.0f;
    const float e = static_cast<float>(std::log2(static_cast<double>(pixelSize)));
    return e >= 16.0f ? 15.99999f : std::max(0.0f, e);
}

void ALODStrategy::ApplyLOD(TraversalState& state)
{
    if (mFixedLOD >= 0) {
        const int level = std::min(mFixedLOD, kMaxLODCount - 1);
        state.LOD(level);
        state.GeomLOD(MapLODToSchema(static_cast<float>(level)));
        state.TextureLOD(level);
        state.ShaderLOD(level);
        return;
    }
    const float e = RawLevel(state.PixelSize());
    state.LOD(static_cast<int>(e));
    state.GeomLOD(MapLODToSchema(e));
    state.TextureLOD(static_cast<int>(e));
    state.ShaderLOD(static_cast<int>(e));
}

} // namespace Kpx::Graphics
