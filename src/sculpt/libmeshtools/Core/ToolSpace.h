#pragma once
// The tool manager's mapping between tool space (millimetres or world units)
// and scene space, and its projection target: the scene's projection target
// object seen as a spatial target query.

#include "sculpt/libmeshtools/Core/CoordinateXForm3.h"

#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"

#include <boost/shared_ptr.hpp>

namespace px {

class Scene;
class SceneObject;

class ToolManagerCoordinateXForm3f : public gsk::ICoordinateXForm3<float>
{
public:
    // fUnitFactor: tool-space units per world unit.
    ToolManagerCoordinateXForm3f(boost::shared_ptr<Scene> pScene, float fUnitFactor);
    ~ToolManagerCoordinateXForm3f() override;
    Vector ToScenePoint(const Vector& p) const override;
    Vector FromScenePoint(const Vector& p) const override;
    Vector ToSceneVector(const Vector& v) const override;
    Vector FromSceneVector(const Vector& v) const override;

private:
    float m_fUnitFactor;
    boost::shared_ptr<Scene> m_pScene;
};

class SceneProjectionTargetWrapper : public gsk::ISpatialTargetQuery
{
public:
    explicit SceneProjectionTargetWrapper(boost::shared_ptr<SceneObject> pTarget);
    ~SceneProjectionTargetWrapper() override;
    // Builds a mesh target's octree when it is empty.
    void PrepareForQueries() override;
    bool FindNearestPoint(const gsk::Vector3f& vPoint, gsk::Vector3f& vNearest, gsk::Vector3f* pNormal,
                          unsigned nHint) override;
    bool HasNormals() override;
    bool SupportsRayIntersection() override;
    bool FindRayIntersection(const gsk::Vector3f& vOrigin, const gsk::Vector3f& vDirection, gsk::Vector3f& vHit,
                             gsk::Vector3f* pNormal) override;

private:
    boost::shared_ptr<SceneObject> m_pTarget;
};

} // namespace px
