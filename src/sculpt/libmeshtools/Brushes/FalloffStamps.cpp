#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace gsk {

namespace {

// Rounded to float on purpose: the cosine falloff works in single precision.
const float kPi = static_cast<float>(4.0 * std::atan(1.0));

// A stamp without a positive radius covers nothing: its formulas would
// divide 0 by 0 and hand NaN weights to the brushes.
bool HasNoSupport(float R) { return !(R > 0.0f); }

// (1 - s/R^2)^3, 0 where negative; no separate outside test, the rim gives 0.
float WyvillPoint(float s, float R)
{
    if (HasNoSupport(R))
        return 0.0f;
    const float w = 1.0f - s / (R * R);
    return w < 0.0f ? 0.0f : w * w * w;
}

// Flat top of radius R*f, then the Wyvill falloff to the rim.
float WyvillDisc(float s, float R, float f)
{
    if (HasNoSupport(R) || s > R * R)
        return 0.0f;
    const float d = R * f;
    if (s < d * d)
        return 1.0f;
    // A flat top reaching the rim (ratio 1): the rim itself gives 0.
    if (!(R - d > 0.0f))
        return 0.0f;
    const float t = (std::sqrt(s) - d) / (R - d);
    const float w = 1.0f - t * t;
    return w * w * w;
}

float Cosine(float s, float R)
{
    if (HasNoSupport(R) || s > R * R)
        return 0.0f;
    return 0.5f * (std::cos(std::sqrt(s) / R * kPi) + 1.0f);
}

float Linear(float s, float R)
{
    if (HasNoSupport(R) || s > R * R)
        return 0.0f;
    return 1.0f - std::sqrt(s) / R;
}

float Spike(float s, float R)
{
    if (HasNoSupport(R) || s > R * R)
        return 0.0f;
    const float t = 1.0f - std::sqrt(s) / R;
    return t * t * t;
}

float Hemisphere(float s, float R)
{
    if (HasNoSupport(R) || s > R * R)
        return 0.0f;
    return std::sqrt(1.0f - s / (R * R));
}

} // namespace

// ---- 3D stamps ----

WyvillPointStamp3D::WyvillPointStamp3D(float fRadius) : m_fRadius(fRadius) {}
float WyvillPointStamp3D::Value(float x, float y, float z) const { return WyvillPoint(x * x + y * y + z * z, m_fRadius); }
boost::shared_ptr<ScalarStamp3D> WyvillPointStamp3D::CloneStamp3D() const
{
    return boost::make_shared<WyvillPointStamp3D>(m_fRadius);
}
std::string WyvillPointStamp3D::GetClassName() const { return "WvillPointStamp3D"; }
std::string WyvillPointStamp3D::GetShortName() const { return "BumpW"; }
void WyvillPointStamp3D::SetRadius(float fRadius) { m_fRadius = fRadius; }
float WyvillPointStamp3D::GetRadius() const { return m_fRadius; }

WyvillDiscStamp3D::WyvillDiscStamp3D(float fRadius, float fFlatRatio) : m_fRadius(fRadius), m_fFlatRatio(fFlatRatio) {}
float WyvillDiscStamp3D::Value(float x, float y, float z) const
{
    return WyvillDisc(x * x + y * y + z * z, m_fRadius, m_fFlatRatio);
}
boost::shared_ptr<ScalarStamp3D> WyvillDiscStamp3D::CloneStamp3D() const
{
    return boost::make_shared<WyvillDiscStamp3D>(m_fRadius, m_fFlatRatio);
}
std::string WyvillDiscStamp3D::GetClassName() const { return "WyvillDiscStamp3D"; }
std::string WyvillDiscStamp3D::GetShortName() const { return "FlatBumpW"; }
void WyvillDiscStamp3D::SetRadius(float fRadius) { m_fRadius = fRadius; }
float WyvillDiscStamp3D::GetRadius() const { return m_fRadius; }

CosineStamp3D::CosineStamp3D(float fRadius) : m_fRadius(fRadius) {}
float CosineStamp3D::Value(float x, float y, float z) const { return Cosine(x * x + y * y + z * z, m_fRadius); }
boost::shared_ptr<ScalarStamp3D> CosineStamp3D::CloneStamp3D() const
{
    return boost::make_shared<CosineStamp3D>(m_fRadius);
}
std::string CosineStamp3D::GetClassName() const { return "CosineStamp3D"; }
std::string CosineStamp3D::GetShortName() const { return "BumpC"; }
void CosineStamp3D::SetRadius(float fRadius) { m_fRadius = fRadius; }
float CosineStamp3D::GetRadius() const { return m_fRadius; }

LinearStamp3D::LinearStamp3D(float fRadius) : m_fRadius(fRadius) {}
float LinearStamp3D::Value(float x, float y, float z) const { return Linear(x * x + y * y + z * z, m_fRadius); }
boost::shared_ptr<ScalarStamp3D> LinearStamp3D::CloneStamp3D() const
{
    return boost::make_shared<LinearStamp3D>(m_fRadius);
}
std::string LinearStamp3D::GetClassName() const { return "LinearStamp3D"; }
std::string LinearStamp3D::GetShortName() const { return "Linear"; }
void LinearStamp3D::SetRadius(float fRadius) { m_fRadius = fRadius; }
float LinearStamp3D::GetRadius() const { return m_fRadius; }

SpikeStamp3D::SpikeStamp3D(float fRadius) : m_fRadius(fRadius) {}
float SpikeStamp3D::Value(float x, float y, float z) const { return Spike(x * x + y * y + z * z, m_fRadius); }
boost::shared_ptr<ScalarStamp3D> SpikeStamp3D::CloneStamp3D() const
{
    return boost::make_shared<SpikeStamp3D>(m_fRadius);
}
std::string SpikeStamp3D::GetClassName() const { return "SpikeStamp3D"; }
std::string SpikeStamp3D::GetShortName() const { return "Spike"; }
void SpikeStamp3D::SetRadius(float fRadius) { m_fRadius = fRadius; }
float SpikeStamp3D::GetRadius() const { return m_fRadius; }

HemisphereStamp3D::HemisphereStamp3D(float fRadius) : m_fRadius(fRadius) {}
float HemisphereStamp3D::Value(float x, float y, float z) const
{
    return Hemisphere(x * x + y * y + z * z, m_fRadius);
}
boost::shared_ptr<ScalarStamp3D> HemisphereStamp3D::CloneStamp3D() const
{
    return boost::make_shared<HemisphereStamp3D>(m_fRadius);
}
std::string HemisphereStamp3D::GetClassName() const { return "HemisphereStamp3D"; }
std::string HemisphereStamp3D::GetShortName() const { return "Bubble"; }
void HemisphereStamp3D::SetRadius(float fRadius) { m_fRadius = fRadius; }
float HemisphereStamp3D::GetRadius() const { return m_fRadius; }

// ---- UV stamps ----

ConstantStampUV::ConstantStampUV(float fHalfWidth, float fValue) : m_fValue(fValue), m_fHalfWidth(fHalfWidth) {}
// A closed square, not a disc.
float ConstantStampUV::Value(float u, float v) const
{
    const float H = m_fHalfWidth;
    return (u >= -H && u <= H && v >= -H && v <= H) ? m_fValue : 0.0f;
}
boost::shared_ptr<ScalarStampUV> ConstantStampUV::CloneStampUV() const
{
    return boost::make_shared<ConstantStampUV>(m_fHalfWidth, m_fValue);
}
std::string ConstantStampUV::GetClassName() const { return "ConstantStampUV"; }
std::string ConstantStampUV::GetShortName() const { return "Constant"; }
void ConstantStampUV::SetRadius(float fRadius) { m_fHalfWidth = fRadius; }
float ConstantStampUV::GetRadius() const { return m_fHalfWidth; }

WyvillPointStampUV::WyvillPointStampUV(float fRadius) : m_fRadius(fRadius) {}
float WyvillPointStampUV::Value(float u, float v) const { return WyvillPoint(u * u + v * v, m_fRadius); }
boost::shared_ptr<ScalarStampUV> WyvillPointStampUV::CloneStampUV() const
{
    return boost::make_shared<WyvillPointStampUV>(m_fRadius);
}
std::string WyvillPointStampUV::GetClassName() const { return "WyvillPointStampUV"; }
std::string WyvillPointStampUV::GetShortName() const { return "BumpW"; }
void WyvillPointStampUV::SetRadius(float fRadius) { m_fRadius = fRadius; }
float WyvillPointStampUV::GetRadius() const { return m_fRadius; }

WyvillDiscStampUV::WyvillDiscStampUV(float fRadius, float fFlatRatio) : m_fRadius(fRadius), m_fFlatRatio(fFlatRatio) {}
float WyvillDiscStampUV::Value(float u, float v) const { return WyvillDisc(u * u + v * v, m_fRadius, m_fFlatRatio); }
boost::shared_ptr<ScalarStampUV> WyvillDiscStampUV::CloneStampUV() const
{
    return boost::make_shared<WyvillDiscStampUV>(m_fRadius, m_fFlatRatio);
}
std::string WyvillDiscStampUV::GetClassName() const { return "WvillDiscStampUV"; }
std::string WyvillDiscStampUV::GetShortName() const { return "FlatBumpW"; }
void WyvillDiscStampUV::SetRadius(float fRadius) { m_fRadius = fRadius; }
float WyvillDiscStampUV::GetRadius() const { return m_fRadius; }

CosineStampUV::CosineStampUV(float fRadius) : m_fRadius(fRadius) {}
float CosineStampUV::Value(float u, float v) const { return Cosine(u * u + v * v, m_fRadius); }
boost::shared_ptr<ScalarStampUV> CosineStampUV::CloneStampUV() const
{
    return boost::make_shared<CosineStampUV>(m_fRadius);
}
std::string CosineStampUV::GetClassName() const { return "CosineStampUV"; }
std::string CosineStampUV::GetShortName() const { return "BumpC"; }
void CosineStampUV::SetRadius(float fRadius) { m_fRadius = fRadius; }
float CosineStampUV::GetRadius() const { return m_fRadius; }

HemisphereStampUV::HemisphereStampUV(float fRadius) : m_fRadius(fRadius) {}
float HemisphereStampUV::Value(float u, float v) const { return Hemisphere(u * u + v * v, m_fRadius); }
boost::shared_ptr<ScalarStampUV> HemisphereStampUV::CloneStampUV() const
{
    return boost::make_shared<HemisphereStampUV>(m_fRadius);
}
std::string HemisphereStampUV::GetClassName() const { return "HemisphereStampUV"; }
std::string HemisphereStampUV::GetShortName() const { return "Bubble"; }
void HemisphereStampUV::SetRadius(float fRadius) { m_fRadius = fRadius; }
float HemisphereStampUV::GetRadius() const { return m_fRadius; }

} // namespace gsk
