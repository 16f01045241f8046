#include "sculpt/libgeometry/geometry/GenericLinearFunctions.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/geometry/GenericLinearFunctions";

// Left of a key the value heads for the first sample at that key; at the key
// and right of it, it starts from the last one.
Color4f Lookup(const std::set<LerpSample>& samples, float x)
{
    const LerpSample* pPrevious = &*samples.begin();
    for (const LerpSample& s : samples) {
        if (s.fKey > x) {
            if (&s == &*samples.begin())
                return s.vValue;
            const float gap = s.fKey - pPrevious->fKey;
            const float t = gap == 0 ? 0.0f : (x - pPrevious->fKey) / gap;
            Color4f out;
            for (int k = 0; k < 4; ++k)
                out[k] = s.vValue[k] * t + pPrevious->vValue[k] * (1 - t);
            return out;
        }
        pPrevious = &s;
    }
    return samples.rbegin()->vValue;
}

} // namespace

bool LerpSample::operator<(const LerpSample& o) const
{
    if (fKey != o.fKey)
        return fKey < o.fKey;
    return std::memcmp(&vValue, &o.vValue, sizeof vValue) < 0;
}

void GenericLerpFunction::AddValue(float fKey, const Color4f& vValue)
{
    m_Values.insert(LerpSample{fKey, vValue});
    m_fMinKey = std::fmin(m_fMinKey, fKey);
    m_fMaxKey = std::fmax(m_fMaxKey, fKey);
}

Color4f GenericLerpFunction::Evaluate(float x)
{
    if (m_nParamMode == 1) {
        lgASSERT(false);
        // Wrapped in one step, so an empty key range or an infinite
        // parameter cannot keep it looping.
        const float range = m_fMaxKey - m_fMinKey;
        if (range > 0 && std::isfinite(x)) {
            x = m_fMinKey + std::fmod(x - m_fMinKey, range);
            if (x < m_fMinKey)
                x += range;
        }
    }
    if (m_Values.empty()) {
        lgASSERT(! m_Values.empty());
        return Color4f(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX);
    }
    return Lookup(m_Values, x);
}

void GenericLerp2DFunction::AddValue0(float fKey, const Color4f& vValue) { m_Values0.insert(LerpSample{fKey, vValue}); }

void GenericLerp2DFunction::AddValue1(float fKey, const Color4f& vValue) { m_Values1.insert(LerpSample{fKey, vValue}); }

Color4f GenericLerp2DFunction::Evaluate(float x, float b)
{
    if (m_Values0.empty() || m_Values1.empty()) {
        lgASSERT(! m_Values0.empty() && ! m_Values1.empty());
        return Color4f(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX);
    }
    const Color4f v0 = Lookup(m_Values0, x), v1 = Lookup(m_Values1, x);
    Color4f out;
    for (int k = 0; k < 4; ++k)
        out[k] = v0[k] * (1 - b) + v1[k] * b;
    return out;
}

} // namespace gsk
