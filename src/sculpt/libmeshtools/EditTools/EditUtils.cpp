#include "sculpt/libmeshtools/EditTools/EditUtils.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh_processing/MeshNMSplit.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libmeshtools/Core/pxCoreUtil.h"
#include "sculpt/libmeshtools/Operators/SurfacePolylineCut.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace {

// Index of the first component of maximal size.
std::size_t LargestComponent(const std::vector<std::vector<unsigned>>& vComponents)
{
    std::size_t nLargest = 0;
    for (std::size_t i = 1; i < vComponents.size(); ++i)
        if (vComponents[i].size() > vComponents[nLargest].size())
            nLargest = i;
    return nLargest;
}

// Used triangles map to themselves, free IDs to InvalidID.
void MapUsedTrianglesToThemselves(const gsk::VFTriangleMesh& mesh, gsk::IDMap& map)
{
    for (unsigned t : mesh.Triangles())
        map.SetMapping(t, t);
}

void ResetMap(gsk::IDMap* pMap, std::uint64_t nOld, std::uint64_t nNew)
{
    if (!pMap)
        return;
    *pMap = gsk::IDMap(false);
    pMap->Initialize(nOld, nNew);
}

} // namespace

namespace px {
namespace EditUtils {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/EditTools/EditUtils";

bool SplitNonManifoldVertices(boost::shared_ptr<MeshSO> pMeshSO)
{
    if (!pMeshSO || !pMeshSO->GetSurface())
        return false;
    gsk::GSurface& surface = *pMeshSO->GetSurface();
    gsk::VFTriangleMesh& mesh = surface.Mesh();
    std::vector<std::uint32_t> vVertices;
    gsk::FindNonmanifoldVertices(mesh, vVertices);
    if (vVertices.empty())
        return false;
    pMeshSO->BeginExternalChange();
    std::set<unsigned> triangles;
    for (unsigned v : vVertices) {
        std::vector<unsigned> vFan;
        mesh.GetVtxTriangles(v, vFan);
        triangles.insert(vFan.begin(), vFan.end());
    }
    const std::vector<unsigned> vTriangles(triangles.begin(), triangles.end());
    auto pChange = boost::make_shared<gsk::MeshChange>();
    pChange->RecordRemovedTriangles(mesh, std::vector<std::uint32_t>(vTriangles.begin(), vTriangles.end()),
                                    surface.Polygons());
    gsk::SplitNonmanifoldVertices(mesh, vVertices);
    // The triangles keep their IDs; the copy gives their new state, and the
    // inverted maps lead from the copy back to the mesh.
    gsk::VFTriangleMesh split;
    gsk::IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(mesh, split, vTriangles, &vertexMap, &triangleMap, false);
    vertexMap.Invert();
    triangleMap.Invert();
    pChange->InitializeFromMesh(split, vertexMap, triangleMap);
    pMeshSO->EndExternalChange(pChange, false, false);
    return true;
}

bool CutAlongPolyline(boost::shared_ptr<MeshSO> pMeshSO, const gsk::PolyLine3<float>& curve,
                      const Wm4::Vector3<float>& vReferencePoint, int nOption1, int nOption2)
{
    if (!pMeshSO || !pMeshSO->GetSurface())
        return false;
    gsk::GSurface& surface = *pMeshSO->GetSurface();
    const gsk::VFTriangleMesh& mesh = surface.Mesh();
    const std::set<unsigned> all(mesh.Triangles().begin(), mesh.Triangles().end());
    gsk::SurfacePolylineCut cut;
    cut.Initialize(&surface);
    cut.SetROI(all);
    // An unset (zero) reference point makes the cut do nothing.
    cut.SetDirection(vReferencePoint);
    cut.SetCurve(curve);
    cut.SetCutOption(nOption2);
    cut.SetCapMode(nOption1);
    pMeshSO->BeginExternalChange();
    auto pChange = boost::make_shared<gsk::SurfaceChange>();
    if (!cut.Apply(pChange.get())) {
        pMeshSO->CancelExternalChange();
        return false;
    }
    pMeshSO->EndExternalChange(pChange, true, false);
    return true;
}

bool SeparateComponents(boost::shared_ptr<MeshSO> pMeshSO, unsigned nMinTriangles, gsk::IDMap* pTriangleMap)
{
    if (!pMeshSO || !pMeshSO->GetSurface())
        return false;
    gsk::GSurface& surface = *pMeshSO->GetSurface();
    gsk::VFTriangleMesh& mesh = surface.Mesh();
    std::vector<std::vector<unsigned>> vComponents;
    MeshUtils::FindConnectedComponents(mesh, vComponents);
    const unsigned nMax = mesh.GetMaxTriangleID();
    ResetMap(pTriangleMap, nMax, nMax);
    if (vComponents.size() <= 1) {
        if (pTriangleMap)
            MapUsedTrianglesToThemselves(mesh, *pTriangleMap);
        return true;
    }
    const std::size_t nLargest = LargestComponent(vComponents);
    // The accumulator carries as many UV layers as the surface so that the
    // components' layers travel with them, and the pieces share the
    // surface's materials so that their UV triangles keep a material.
    auto pGathered = boost::make_shared<gsk::GSurface>();
    if (surface.GetNumUVLayers() > 0)
        pGathered->GetUVLayerMesh(surface.GetNumUVLayers() - 1, true);
    gsk::IDMap gatheredIDs(nMax, nMax, false);
    std::vector<std::uint32_t> vRemoved;
    for (std::size_t i = 0; i < vComponents.size(); ++i) {
        const std::vector<unsigned>& vComponent = vComponents[i];
        if (i == nLargest) {
            if (pTriangleMap)
                for (unsigned t : vComponent)
                    pTriangleMap->SetMapping(t, t);
            continue;
        }
        if (vComponent.size() >= nMinTriangles) {
            auto pPiece = boost::make_shared<gsk::GSurface>();
            pPiece->SetMaterials(surface.GetMaterials());
            gsk::IDMap pieceVertices, pieceTriangles;
            surface.ExtractSubSurface(*pPiece, vComponent, pieceVertices, &pieceTriangles);
            gsk::IDMap appended;
            AppendSurface(*pGathered, *pPiece, boost::make_shared<gsk::SurfaceChange>(), true, false, &appended);
            for (unsigned t : vComponent)
                gatheredIDs.SetMapping(t, appended.GetMapping(pieceTriangles.GetMapping(t)));
        }
        vRemoved.insert(vRemoved.end(), vComponent.begin(), vComponent.end());
    }
    auto pRemoval = boost::make_shared<gsk::MeshChange>();
    pRemoval->RecordRemovedTriangles(mesh, vRemoved, surface.Polygons());
    pRemoval->RecordRemovedUV(surface);
    pMeshSO->ApplyAndRecordChange(pRemoval);

    pMeshSO->BeginExternalChange();
    auto pAppend = boost::make_shared<gsk::SurfaceChange>();
    gsk::IDMap finalIDs;
    AppendSurface(surface, *pGathered, pAppend, true, false, &finalIDs);
    if (pTriangleMap)
        for (unsigned t = 0; t < nMax; ++t) {
            if (pTriangleMap->GetMapping(t) != gsk::IMesh::InvalidID)
                continue;
            const unsigned nGathered = gatheredIDs.GetMapping(t);
            if (nGathered == gsk::IMesh::InvalidID)
                continue;
            const unsigned result_id = finalIDs.GetMapping(nGathered);
            lgASSERT(result_id != gsk::IMesh::InvalidID);
            pTriangleMap->SetMapping(t, result_id);
        }
    pMeshSO->EndExternalChange(pAppend, false, false);
    return true;
}

bool SeparateComponentsInPlace(boost::shared_ptr<MeshSO> pMeshSO, unsigned nMinTriangles, gsk::IDMap* pTriangleMap)
{
    if (!pMeshSO || !pMeshSO->GetSurface())
        return false;
    gsk::VFTriangleMesh& mesh = pMeshSO->GetSurface()->Mesh();
    std::vector<std::vector<unsigned>> vComponents;
    MeshUtils::FindConnectedComponents(mesh, vComponents);
    const std::uint64_t nMax = mesh.GetMaxTriangleID();
    const std::uint64_t nMaxVertex = mesh.GetMaxVertexID();
    ResetMap(pTriangleMap, nMax, 2 * nMax);
    if (vComponents.size() <= 1) {
        if (pTriangleMap)
            MapUsedTrianglesToThemselves(mesh, *pTriangleMap);
        return true;
    }
    const std::size_t nLargest = LargestComponent(vComponents);
    gsk::IDMap vertexMap(nMaxVertex, nMaxVertex + 3 * nMax, false);
    for (std::size_t i = 0; i < vComponents.size(); ++i) {
        const std::vector<unsigned>& vComponent = vComponents[i];
        if (i == nLargest) {
            if (pTriangleMap)
                for (unsigned t : vComponent)
                    pTriangleMap->SetMapping(t, t);
            continue;
        }
        if (vComponent.size() >= nMinTriangles)
            DuplicateTriangles(mesh, vComponent, vertexMap, pTriangleMap);
        for (unsigned t : vComponent)
            mesh.RemoveTriangle(t);
    }
    pMeshSO->NotifyGeometryModified(false);
    return true;
}

// Triangles are equal when their vertices match in the same cyclic order:
// the triple is rotated to start at its smallest vertex, which keeps the
// orientation, so a reversed copy is not a duplicate.
void RemoveDuplicateTriangles(boost::shared_ptr<MeshSO> pMeshSO)
{
    if (!pMeshSO || !pMeshSO->GetSurface())
        return;
    const gsk::VFTriangleMesh& mesh = pMeshSO->GetSurface()->Mesh();
    std::set<std::array<unsigned, 3>> seen;
    std::vector<std::uint32_t> vDuplicates;
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
        if (!mesh.IsTriangle(t))
            continue;
        std::array<unsigned, 3> tri;
        mesh.GetTriangle(t, tri.data());
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        if (!seen.insert(tri).second)
            vDuplicates.push_back(t);
    }
    if (vDuplicates.empty())
        return;
    auto pChange = boost::make_shared<gsk::MeshChange>();
    pChange->RecordRemovedTriangles(mesh, vDuplicates, pMeshSO->GetSurface()->Polygons());
    // The UV triangles go with them, or they would linger under freed IDs.
    pChange->RecordRemovedUV(*pMeshSO->GetSurface());
    pMeshSO->ApplyAndRecordChange(pChange);
}

void DuplicateTriangles(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, gsk::IDMap& vertexMap,
                        gsk::IDMap* pTriangleMap)
{
    std::set<unsigned> vertices;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        vertices.insert(tri, tri + 3);
    }
    for (unsigned v : vertices) {
        gsk::Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        const gsk::Vector2f uv = mesh.GetVertexUV(v);
        const gsk::Color4f color = mesh.GetVertexColor(v);
        const unsigned vNew = mesh.AppendVertex(p);
        mesh.SetNormal(vNew, n);
        mesh.SetVertexUV(vNew, uv);
        mesh.SetVertexColor(vNew, color);
        vertexMap.SetMapping(v, vNew);
    }
    const std::uint32_t nShift = mesh.GetNextGroupID() + 1;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        const unsigned tNew = mesh.AppendTriangle(vertexMap.GetMapping(tri[0]), vertexMap.GetMapping(tri[1]),
                                                  vertexMap.GetMapping(tri[2]));
        if (pTriangleMap)
            pTriangleMap->SetMapping(t, tNew);
        const std::uint32_t nGroup = mesh.GetTriangleGroup(t) + nShift;
        mesh.SetTriangleGroup(tNew, nGroup);
    }
}

} // namespace EditUtils
} // namespace px
