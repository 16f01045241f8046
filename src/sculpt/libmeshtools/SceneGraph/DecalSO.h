#pragma once
// A decal lying on a mesh scene object: a frame on the target's surface,
// turned by a rotation angle and sized, with UV coordinates over the
// target's vertices computed on demand. It follows its target as a
// listener.

#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include "sculpt/libgeometry/mesh/IMesh.h"

namespace px {

class DecalSO : public SceneObject, public virtual SceneObject::IListener
{
public:
    DecalSO();
    explicit DecalSO(boost::shared_ptr<MeshSO> pTarget);
    ~DecalSO() override;

    std::string GetClassName() const override;
    boost::shared_ptr<SceneObject> Clone() override;
    Wm4::AxisAlignedBox3<float> GetBoundingBox(bool bFlag) override;
    bool FindRayIntersection(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                             SurfaceFrame& hit) override;
    virtual void SetPosition(const Wm4::Vector3<float>& vPoint);
    virtual void Rotate(float fAngleDelta);
    virtual void Scale(float fFactor);

    void OnSceneObjectChanged(SceneObject* pObject, const SOChangedFlagSet& flags) override;

    void SetRotation(float fAngle);
    void SetSize(float fSize);
    void ProjectFrame(const Frame3f& query);
    void AlignFirstAxis(const Wm4::Vector3<float>& vDirection);
    void BeginUpdate();
    void EndUpdate();
    const gsk::IMesh::UVSet& GetUVSet();

private:
    void UpdateFrame();

    boost::shared_ptr<MeshSO> m_pTarget;
    int m_nUpdateCount = 0;
    Frame3f m_BaseFrame;
    int m_nTriangleID = -1;
    Frame3f m_DisplayFrame;
    float m_fRotation = 0;
    float m_fSize = -1;
    float m_fMargin = 0;
    gsk::IMesh::UVSet m_UVs;
    bool m_bUVsValid = false;
};

} // namespace px
