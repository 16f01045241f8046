#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <boost/make_shared.hpp>

namespace gsk {

MirroredStamp3D::MirroredStamp3D() = default;

// The stronger of the values at the point and at its reflection, both taken
// relative to the centre; with mirror-only just the reflection.
float MirroredStamp3D::Value(float x, float y, float z) const
{
    const Wm4::Vector3<float> p(x, y, z);
    const Wm4::Vector3<float>& n = m_vPlaneNormal;
    const Wm4::Vector3<float> r = p - (2.0f * (n.Dot(p) - m_fPlaneConstant)) * n;
    const Wm4::Vector3<float> rc = r - m_vCentre;
    const float b = m_pInner->Value(rc.X(), rc.Y(), rc.Z());
    if (m_bMirrorOnly)
        return b;
    const Wm4::Vector3<float> pc = p - m_vCentre;
    const float a = m_pInner->Value(pc.X(), pc.Y(), pc.Z());
    return a >= b ? a : b;
}

// A fresh mirrored stamp with the construction defaults; nothing is copied.
boost::shared_ptr<ScalarStamp3D> MirroredStamp3D::CloneStamp3D() const
{
    return boost::make_shared<MirroredStamp3D>();
}

std::string MirroredStamp3D::GetClassName() const
{
    lgRaiseDevelError();
    return "MirroredStamp3D";
}

std::string MirroredStamp3D::GetShortName() const
{
    lgRaiseDevelError();
    return "MirroredStamp";
}

void MirroredStamp3D::SetRadius(float) { lgRaiseDevelError(); }

float MirroredStamp3D::GetRadius() const { return m_pInner->GetRadius(); }

void MirroredStamp3D::SetInnerStamp(boost::shared_ptr<ScalarStamp3D> pStamp) { m_pInner = std::move(pStamp); }

void MirroredStamp3D::SetPlane(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vNormal)
{
    m_vPlaneOrigin = vOrigin;
    m_vPlaneNormal = vNormal;
    m_fPlaneConstant = vNormal.Dot(vOrigin);
}

void MirroredStamp3D::SetMirrorOnly(bool bMirrorOnly) { m_bMirrorOnly = bMirrorOnly; }

void MirroredStamp3D::SetCentre(const Wm4::Vector3<float>& vCentre) { m_vCentre = vCentre; }

} // namespace gsk
