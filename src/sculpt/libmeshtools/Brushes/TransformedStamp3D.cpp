#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <boost/make_shared.hpp>

namespace gsk {

TransformedStamp3D::TransformedStamp3D(const Frame3<float>& transform) : m_Transform(transform) {}

// Only the origin places the inner stamp; scale and rotation do not enter.
float TransformedStamp3D::Value(float x, float y, float z) const
{
    const Wm4::Vector3<float>& o = m_Transform.Origin;
    return m_pInner->Value(x - o.X(), y - o.Y(), z - o.Z());
}

// The copy keeps the placement but not the inner stamp: its owner sets one.
boost::shared_ptr<ScalarStamp3D> TransformedStamp3D::CloneStamp3D() const
{
    return boost::make_shared<TransformedStamp3D>(m_Transform);
}

std::string TransformedStamp3D::GetClassName() const
{
    lgRaiseDevelError();
    return "TransformedStamp3D";
}

std::string TransformedStamp3D::GetShortName() const
{
    lgRaiseDevelError();
    return "TransformedStamp";
}

void TransformedStamp3D::SetRadius(float fRadius) { m_pInner->SetRadius(fRadius); }

float TransformedStamp3D::GetRadius() const { return m_pInner->GetRadius(); }

void TransformedStamp3D::SetInnerStamp(boost::shared_ptr<ScalarStamp3D> pStamp) { m_pInner = std::move(pStamp); }

void TransformedStamp3D::SetOrigin(const Wm4::Vector3<float>& vOrigin) { m_Transform.Origin = vOrigin; }

} // namespace gsk
