// Millimetres, world units and scene space for tools, and the scene's
// projection target seen as a spatial target query.

#include "sculpt/libmeshtools/Core/ToolSpace.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/LengthUnits.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace px {
namespace {

constexpr int kMillimeters = 3;

gsk::MeshFileTransform SceneTransformOf(const boost::shared_ptr<Scene>& pScene)
{
    return pScene ? pScene->GetSceneTransform() : gsk::MeshFileTransform();
}

std::array<double, 3> ToArray(const Wm4::Vector3<float>& v) { return {v.X(), v.Y(), v.Z()}; }

Wm4::Vector3<float> ToVector(const std::array<double, 3>& a)
{
    return Wm4::Vector3<float>(float(a[0]), float(a[1]), float(a[2]));
}

MeshSO* AsMesh(const boost::shared_ptr<SceneObject>& pObject)
{
    return dynamic_cast<MeshSO*>(pObject.get());
}

} // namespace

ToolManagerCoordinateXForm3f::ToolManagerCoordinateXForm3f(boost::shared_ptr<Scene> pScene, float fUnitFactor)
    : m_fUnitFactor(fUnitFactor), m_pScene(std::move(pScene))
{
}

ToolManagerCoordinateXForm3f::~ToolManagerCoordinateXForm3f() = default;

ToolManagerCoordinateXForm3f::Vector ToolManagerCoordinateXForm3f::ToScenePoint(const Vector& p) const
{
    return ToVector(SceneTransformOf(m_pScene).TransformPoint(ToArray(p / m_fUnitFactor)));
}

ToolManagerCoordinateXForm3f::Vector ToolManagerCoordinateXForm3f::FromScenePoint(const Vector& p) const
{
    return ToVector(SceneTransformOf(m_pScene).Inverse().TransformPoint(ToArray(p))) * m_fUnitFactor;
}

ToolManagerCoordinateXForm3f::Vector ToolManagerCoordinateXForm3f::ToSceneVector(const Vector& v) const
{
    return ToVector(SceneTransformOf(m_pScene).TransformVector(ToArray(v / m_fUnitFactor)));
}

ToolManagerCoordinateXForm3f::Vector ToolManagerCoordinateXForm3f::FromSceneVector(const Vector& v) const
{
    return ToVector(SceneTransformOf(m_pScene).Inverse().TransformVector(ToArray(v))) * m_fUnitFactor;
}

SceneProjectionTargetWrapper::SceneProjectionTargetWrapper(boost::shared_ptr<SceneObject> pTarget)
    : m_pTarget(std::move(pTarget))
{
}

SceneProjectionTargetWrapper::~SceneProjectionTargetWrapper() = default;

void SceneProjectionTargetWrapper::PrepareForQueries()
{
    auto* pMesh = AsMesh(m_pTarget);
    if (pMesh && pMesh->GetSurface() && !pMesh->GetSurface()->Octree().IsBuilt())
        pMesh->GetSurface()->Octree().EnsureBuilt();
}

bool SceneProjectionTargetWrapper::FindNearestPoint(const gsk::Vector3f& vPoint, gsk::Vector3f& vNearest,
                                                    gsk::Vector3f* pNormal, unsigned nHint)
{
    if (!m_pTarget)
        return false;
    Frame3f query;
    query.Origin = vPoint;
    Frame3f result;
    auto* pMesh = AsMesh(m_pTarget);
    unsigned nTriangle = gsk::IMesh::InvalidID;
    const bool bFound =
        pMesh ? pMesh->ProjectFrameToSurface(query, result, &nTriangle) : m_pTarget->ProjectToSurface(query, result);
    vNearest = result.Origin;
    if (pNormal) {
        *pNormal = result.Z();
        // A hint asks for the face normal of the triangle hit.
        if (pMesh && nHint != 0 && pMesh->GetSurface() && pMesh->GetSurface()->Mesh().IsTriangle(nTriangle)) {
            gsk::Vector3f vTri[3];
            pMesh->GetSurface()->Mesh().GetTriVertices(nTriangle, vTri);
            Wm4::Vector3<float> n = (vTri[1] - vTri[0]).Cross(vTri[2] - vTri[0]);
            n.Normalize();
            *pNormal = n;
        }
    }
    return bFound;
}

bool SceneProjectionTargetWrapper::HasNormals() { return m_pTarget && m_pTarget->IsMeshObject(); }

bool SceneProjectionTargetWrapper::SupportsRayIntersection() { return m_pTarget && m_pTarget->IsMeshObject(); }

bool SceneProjectionTargetWrapper::FindRayIntersection(const gsk::Vector3f& vOrigin, const gsk::Vector3f& vDirection,
                                                       gsk::Vector3f& vHit, gsk::Vector3f* pNormal)
{
    if (!m_pTarget)
        return false;
    SurfaceFrame hit;
    if (!m_pTarget->FindRayIntersection(vOrigin, vDirection, hit))
        return false;
    vHit = hit.frame.Origin;
    if (pNormal)
        *pNormal = hit.frame.Z();
    return true;
}

namespace {

boost::shared_ptr<Scene> SceneOf(const ToolManager& manager)
{
    boost::shared_ptr<MeshToolsContext> pContext = manager.GetContext();
    return pContext ? pContext->GetScene() : nullptr;
}

} // namespace

int ToolManager::GetWorldUnits() const
{
    boost::shared_ptr<Scene> pScene = SceneOf(*this);
    return pScene ? pScene->GetWorldUnits() : kMillimeters;
}

double ToolManager::GetWorldUnitIncrement() const
{
    boost::shared_ptr<Scene> pScene = SceneOf(*this);
    return pScene ? pScene->GetWorldUnitIncrement() : 1.0;
}

double ToolManager::GetSceneScale() const
{
    const auto v = SceneTransformOf(SceneOf(*this)).TransformVector({1.0, 1.0, 1.0});
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) / std::sqrt(3.0);
}

double ToolManager::GetInverseSceneScale() const { return 1.0 / GetSceneScale(); }

double ToolManager::GetSceneUnitIncrement() const
{
    return SceneTransformOf(SceneOf(*this)).TransformVector({GetWorldUnitIncrement(), 0.0, 0.0})[0];
}

Wm4::Vector3<double> ToolManager::GetSceneOrigin() const
{
    const auto p = SceneTransformOf(SceneOf(*this)).TransformPoint({0.0, 0.0, 0.0});
    return Wm4::Vector3<double>(p[0], p[1], p[2]);
}

float ToolManager::MillimetersToWorldUnits(float x) const
{
    return float(x * UnitConversionFactor(GetWorldUnits(), kMillimeters));
}

float ToolManager::WorldUnitsToMillimeters(float x) const
{
    return float(x * UnitConversionFactor(kMillimeters, GetWorldUnits()));
}

float ToolManager::WorldToSceneLength(float x) const { return float(GetSceneScale() * x); }

float ToolManager::SceneToWorldLength(float x) const { return float(GetInverseSceneScale() * x); }

float ToolManager::MillimetersToSceneLength(float x) const
{
    return float(GetSceneScale() * UnitConversionFactor(GetWorldUnits(), kMillimeters) * x);
}

float ToolManager::SceneLengthToMillimeters(float x) const
{
    return float(UnitConversionFactor(kMillimeters, GetWorldUnits()) * GetInverseSceneScale() * x);
}

boost::shared_ptr<gsk::ICoordinateXForm3<float>> ToolManager::CreateToolCoordinateXForm() const
{
    const float fFactor = float(UnitConversionFactor(kMillimeters, GetWorldUnits()));
    return boost::make_shared<ToolManagerCoordinateXForm3f>(SceneOf(*this), fFactor);
}

boost::shared_ptr<gsk::ICoordinateXForm3<float>> ToolManager::CreateWorldCoordinateXForm() const
{
    return boost::make_shared<ToolManagerCoordinateXForm3f>(SceneOf(*this), 1.0f);
}

boost::shared_ptr<gsk::ISpatialTargetQuery> ToolManager::GetProjectionTarget() const
{
    boost::shared_ptr<SceneObject> pTarget = GetProjectionTargetObject();
    if (!pTarget)
        return nullptr;
    return boost::make_shared<SceneProjectionTargetWrapper>(pTarget);
}

bool ToolManager::HaveProjectionTarget() const { return GetProjectionTarget() != nullptr; }

boost::shared_ptr<SceneObject> ToolManager::GetProjectionTargetObject() const
{
    boost::shared_ptr<Scene> pScene = SceneOf(*this);
    return pScene ? pScene->GetProjectionTarget() : nullptr;
}

boost::shared_ptr<SemanticDB> ToolManager::GetSemanticDB() const
{
    boost::shared_ptr<Scene> pScene = SceneOf(*this);
    return pScene ? pScene->GetSemanticDB() : nullptr;
}

} // namespace px
