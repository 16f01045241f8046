#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <boost/make_shared.hpp>

namespace gsk {

MultiTransformStamp3D::MultiTransformStamp3D() = default;

// The strongest inner value over all positions; never below 0.
float MultiTransformStamp3D::Value(float x, float y, float z) const
{
    float fValue = 0.0f;
    for (const Wm4::Vector3<float>& p : m_vPositions) {
        const float v = m_pInner->Value(x - p.X(), y - p.Y(), z - p.Z());
        if (v >= fValue)
            fValue = v;
    }
    return fValue;
}

boost::shared_ptr<ScalarStamp3D> MultiTransformStamp3D::CloneStamp3D() const
{
    auto pClone = boost::make_shared<MultiTransformStamp3D>();
    pClone->m_vPositions = m_vPositions;
    pClone->m_nPositions = m_nPositions;
    pClone->m_pInner = m_pInner;
    return pClone;
}

std::string MultiTransformStamp3D::GetClassName() const
{
    lgRaiseDevelError();
    return "MultiTransformStamp3D";
}

std::string MultiTransformStamp3D::GetShortName() const
{
    lgRaiseDevelError();
    return "MultiTransformStamp";
}

void MultiTransformStamp3D::SetRadius(float) { lgRaiseDevelError(); }

float MultiTransformStamp3D::GetRadius() const { return m_pInner ? m_pInner->GetRadius() : 0.0f; }

void MultiTransformStamp3D::SetInnerStamp(boost::shared_ptr<ScalarStamp3D> pStamp) { m_pInner = std::move(pStamp); }

void MultiTransformStamp3D::AddPosition(const Wm4::Vector3<float>& vPosition)
{
    m_vPositions.push_back(vPosition);
    m_nPositions = m_vPositions.size();
}

void MultiTransformStamp3D::ClearPositions()
{
    m_vPositions.clear();
    m_nPositions = 0;
}

} // namespace gsk
