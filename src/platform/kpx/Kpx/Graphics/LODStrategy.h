#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

#include <mutex>
#include <vector>

namespace Kpx::Graphics {

class TraversalState;

// Maps a raw level of detail (0..15) to a geometry level.
class ALODMapSchema : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    virtual int operator()(int raw) const = 0;
};

// Spreads the drawn levels (2..15) over a number of bands (12, 8 or 4):
// each raw level maps to the finest level of its band, so that a schema
// of fewer bands keeps fewer meshes. Levels 0 (culled) and 1 (impostor)
// map to themselves.
class DefaultLODMapSchema : public ALODMapSchema {
public:
    explicit DefaultLODMapSchema(int bands);
    int Bands() const { return mBands; }
    int operator()(int raw) const override;

private:
    int mBands;
};

// Chooses levels of detail from a state's size on screen. Raw levels are
// log2 of the pixel size, 0..15.99999; the raw-to-schema map turns them into
// geometry levels (0 culls, 1 draws an impostor).
class ALODStrategy : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    static constexpr int kMaxLODCount = 16;

    float TimeWeight() const { return mTimeWeight; }
    void TimeWeight(float w) { mTimeWeight = w; }
    float CacheWeight() const { return mCacheWeight; }
    void CacheWeight(float w) { mCacheWeight = w; }
    float TimePressure() const { return mTimePressure; }
    void TimePressure(float p) { mTimePressure = p; }
    float CachePressure() const { return mCachePressure; }
    void CachePressure(float p) { mCachePressure = p; }
    float CombinedPressure() const { return mTimeWeight * mTimePressure + mCacheWeight * mCachePressure; }
    float ComplexityWeight() const { return mComplexityWeight; }
    void ComplexityWeight(float w) { mComplexityWeight = w; }
    float MinObjectComplexity() const { return mMinComplexity; }
    void MinObjectComplexity(float c) { mMinComplexity = c; }
    // A level every state gets (−1: none).
    int FixedLOD() const { return mFixedLOD; }
    void FixedLOD(int level) { mFixedLOD = level; }
    // Raw levels below InvisibleThreshold cull, below ImposterThreshold draw
    // an impostor; up to LowRes and MidRes (inclusive) they use the coarser
    // schemas of derived strategies.
    int InvisibleThreshold() const { return mInvisible; }
    void InvisibleThreshold(int t) { mInvisible = t; }
    int ImposterThreshold() const { return mImposter; }
    void ImposterThreshold(int t) { mImposter = t; }
    int LowResThreshold() const { return mLowRes; }
    void LowResThreshold(int t) { mLowRes = t; }
    int MidResThreshold() const { return mMidRes; }
    void MidResThreshold(int t) { mMidRes = t; }
    bool DrawImpostorsForCells() const { return mImpostorsForCells; }
    void DrawImpostorsForCells(bool on) { mImpostorsForCells = on; }
    int MaxLODCount() const { return kMaxLODCount; }

    std::vector<int> RawToSchemaMap() const;
    void RawToSchemaMap(const std::vector<int>& map);
    // Fills the map from the thresholds (base: levels from
    // ImposterThreshold on map to themselves).
    virtual void BuildRawToSchemaMap();
    // The geometry level of a raw level (the map is built on first use).
    int MapLODToSchema(float raw);
    // The raw level of a pixel size, clamped to 0..15.99999.
    static float RawLevel(float pixelSize);
    // Sets LOD, GeomLOD, TextureLOD and ShaderLOD of a state from its pixel
    // size (or the fixed level).
    virtual void ApplyLOD(TraversalState& state);

private:
    float mTimeWeight = 0.5f, mCacheWeight = 0.5f, mTimePressure = 0.0f, mCachePressure = 0.0f;
    float mComplexityWeight = 1.0f, mMinComplexity = 0.0f;
    int mFixedLOD = -1;
    int mInvisible = 1, mImposter = 2, mLowRes = 6, mMidRes = 10;
    bool mImpostorsForCells = false;
    mutable std::mutex mLock;
    std::vector<int> mMap;
};

} // namespace Kpx::Graphics
