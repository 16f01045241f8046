#pragma once
// Stamps that wrap another stamp: placed at an origin, mirrored, or placed
// at several positions at once. The inner stamp is shared, never copied.

#include "sculpt/libmeshtools/Brushes/Stamp.h"

#include "sculpt/libgeometry/geometry/Frame3.h"

#include <cstdint>
#include <vector>

namespace gsk {

// Evaluation uses the transform's origin only.
class TransformedStamp3D : public ScalarStamp3D
{
public:
    explicit TransformedStamp3D(const Frame3<float>& transform);
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;
    void SetInnerStamp(boost::shared_ptr<ScalarStamp3D> pStamp);
    boost::shared_ptr<ScalarStamp3D> GetInnerStamp() const { return m_pInner; }
    void SetOrigin(const Wm4::Vector3<float>& vOrigin);
    const Frame3<float>& GetTransform() const { return m_Transform; }

private:
    boost::shared_ptr<ScalarStamp3D> m_pInner;
    Frame3<float> m_Transform;
};

class MirroredStamp3D : public ScalarStamp3D
{
public:
    MirroredStamp3D();
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;
    void SetInnerStamp(boost::shared_ptr<ScalarStamp3D> pStamp);
    void SetPlane(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vNormal);
    void SetMirrorOnly(bool bMirrorOnly);
    void SetCentre(const Wm4::Vector3<float>& vCentre);

private:
    Wm4::Vector3<float> m_vPlaneOrigin{0, 0, 0};
    Wm4::Vector3<float> m_vPlaneNormal{1, 0, 0};
    float m_fPlaneConstant = 0;
    bool m_bMirrorOnly = false;
    boost::shared_ptr<ScalarStamp3D> m_pInner;
    Wm4::Vector3<float> m_vCentre{0, 0, 0};
};

// The inner stamp evaluated around several positions (a symmetric brush's
// samples).
class MultiTransformStamp3D : public ScalarStamp3D
{
public:
    MultiTransformStamp3D();
    using ScalarStamp3D::Value;
    float Value(float x, float y, float z) const override;
    boost::shared_ptr<ScalarStamp3D> CloneStamp3D() const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void SetRadius(float fRadius) override;
    float GetRadius() const override;
    void SetInnerStamp(boost::shared_ptr<ScalarStamp3D> pStamp);
    void AddPosition(const Wm4::Vector3<float>& vPosition);
    void ClearPositions();

private:
    std::vector<Wm4::Vector3<float>> m_vPositions;
    std::uint64_t m_nPositions = 0;
    boost::shared_ptr<ScalarStamp3D> m_pInner;
};

} // namespace gsk
