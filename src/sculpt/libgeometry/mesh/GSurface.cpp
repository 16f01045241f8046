#include "sculpt/libgeometry/mesh/GSurface.h"

#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/PatchTopology.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"
#include "sculpt/libgeometry/spatial/GSurfaceTargetWrapper.h"

namespace gsk {

namespace {

IDMap IdentityMap()
{
    IDMap map;
    map.SetShift(0);
    return map;
}

} // namespace

GSurface::GSurface() : m_pMesh(new VFTriangleMesh()), m_pPolygons(new MeshPolygons()), m_bOwnsMesh(true)
{
    BindSpatialStructures();
}

GSurface::GSurface(VFTriangleMesh* pMesh, MeshPolygons* pPolygons, bool bOwns)
    : m_pMesh(pMesh), m_pPolygons(pPolygons), m_bOwnsMesh(bOwns)
{
    BindSpatialStructures();
}

GSurface::GSurface(const GSurface& other) : GSurface()
{
    *this = other;
}

GSurface::~GSurface()
{
    if (m_bOwnsMesh) {
        ClearUVLayers();
        delete m_pPolygons;
        delete m_pMesh;
    }
    m_pMaterials.reset();
    m_pPatchTopology.reset();
}

void GSurface::BindSpatialStructures()
{
    m_BVTree.SetMesh(m_pMesh);
    m_Octree.SetMesh(m_pMesh);
}

void GSurface::EnsureOwnedMesh()
{
    if (m_bOwnsMesh)
        return;
    m_pMesh = new VFTriangleMesh();
    m_pPolygons = new MeshPolygons();
    m_bOwnsMesh = true;
    BindSpatialStructures();
}

GSurface& GSurface::operator=(const GSurface& other)
{
    if (this == &other)
        return *this;
    EnsureOwnedMesh();
    m_sName = other.m_sName;
    m_pMesh->Clear(true);
    IDMap vertexMap = IdentityMap();
    m_pMesh->Copy(*other.m_pMesh, vertexMap, nullptr, false);
    BindSpatialStructures();
    if (other.m_pPolygons) {
        if (!m_pPolygons)
            m_pPolygons = new MeshPolygons();
        const IDMap identity = IdentityMap();
        m_pPolygons->CopyFrom(*other.m_pPolygons, identity, &identity);
    } else {
        delete m_pPolygons;
        m_pPolygons = nullptr;
    }
    if (other.m_pMesh->HasUVSet(0))
        MeshUtils::CopyUVSet(*other.m_pMesh, *m_pMesh, 0, 0, IdentityMap(), false);
    m_UVList = other.m_UVList;
    m_NormalList = other.m_NormalList;
    for (const UVLayerMesh* pLayer : other.m_vUVLayers)
        AppendUVLayer(new UVLayerMesh(*pLayer));
    if (other.m_pMaterials)
        m_pMaterials = other.m_pMaterials->Clone();
    m_FaceGroupTags = other.m_FaceGroupTags;
    return *this;
}

void GSurface::CopyMeshFrom(const VFTriangleMesh& mesh, const MeshPolygons* pPolygons)
{
    EnsureOwnedMesh();
    m_pMesh->Clear(true);
    IDMap vertexMap = IdentityMap();
    m_pMesh->Copy(mesh, vertexMap, nullptr, false);
    BindSpatialStructures();
    if (pPolygons) {
        if (!m_pPolygons)
            m_pPolygons = new MeshPolygons();
        const IDMap identity = IdentityMap();
        m_pPolygons->CopyFrom(*pPolygons, identity, &identity);
    }
    if (mesh.HasUVSet(0))
        MeshUtils::CopyUVSet(mesh, *m_pMesh, 0, 0, IdentityMap(), false);
}

MaterialSetPtr GSurface::GetMaterials(bool bCreate)
{
    if (!m_pMaterials && bCreate)
        m_pMaterials.reset(new MaterialSet());
    return m_pMaterials;
}

void GSurface::AppendUVLayer(UVLayerMesh* pLayer)
{
    pLayer->SetSurfaceMesh(m_pMesh);
    m_vUVLayers.push_back(pLayer);
}

void GSurface::ClearUVLayers()
{
    if (m_bOwnsMesh)
        for (UVLayerMesh* pLayer : m_vUVLayers)
            delete pLayer;
    m_vUVLayers.clear();
}

UVLayerMesh* GSurface::GetUVLayerMesh(unsigned n, bool bCreate)
{
    if (bCreate)
        while (m_vUVLayers.size() <= n)
            AppendUVLayer(new UVLayerMesh());
    return n < m_vUVLayers.size() ? m_vUVLayers[n] : nullptr;
}

void GSurface::UpdateSpatialStructures(bool bOctreeUpdated, bool bKeepBVTree, bool bCompactOctree)
{
    if (!bOctreeUpdated)
        m_Octree.SetMesh(m_pMesh);
    else if (bCompactOctree)
        m_Octree.Compact(false);
    if (!bKeepBVTree)
        m_BVTree.SetMesh(m_pMesh);
}

void GSurface::CompactMesh(IDMap* pVertexMap, IDMap* pTriangleMap)
{
    IDMap localVertices, localTriangles;
    IDMap& vertexMap = pVertexMap ? *pVertexMap : localVertices;
    IDMap& triangleMap = pTriangleMap ? *pTriangleMap : localTriangles;
    if (m_pMesh->Compact(vertexMap, triangleMap, true)) {
        m_pMesh->CheckTriangleVertices();
        for (UVLayerMesh* pLayer : m_vUVLayers) {
            IDMap layerVertices;
            pLayer->CompactLayer(layerVertices, triangleMap, true);
        }
        if (m_pPolygons)
            m_pPolygons->RemapIDs(vertexMap, triangleMap);
        m_Octree.RemapTriangles(triangleMap);
        m_BVTree.SetMesh(m_pMesh);
    }
    if (m_pPolygons)
        m_pPolygons->CheckAgainstMesh(*m_pMesh);
}

void GSurface::ExtractSubSurface(GSurface& target, const std::vector<unsigned>& vTriangles, IDMap& vertexMap,
                                 IDMap* pTriangleMap)
{
    IDMap localTriangles;
    IDMap& triangleMap = pTriangleMap ? *pTriangleMap : localTriangles;
    MeshUtils::GetSubMesh(*m_pMesh, *target.m_pMesh, vTriangles, &vertexMap, &triangleMap, false);
    target.BindSpatialStructures();
    target.ClearUVLayers();
    for (const UVLayerMesh* pLayer : m_vUVLayers) {
        UVLayerMesh* pSub = new UVLayerMesh();
        UVLayerMeshUtils::GetSubMeshUV(*pLayer, *pSub, vTriangles, triangleMap);
        target.AppendUVLayer(pSub);
    }
}

void GSurface::ExtractSubSurface(GSurface& target, const std::vector<bool>& triangleBits, IDMap& vertexMap,
                                 IDMap* pTriangleMap)
{
    std::vector<unsigned> vTriangles;
    for (std::size_t i = 0; i < triangleBits.size(); ++i)
        if (triangleBits[i])
            vTriangles.push_back(unsigned(i));
    ExtractSubSurface(target, vTriangles, vertexMap, pTriangleMap);
}

std::uint64_t GSurface::GetMemoryUsage() const
{
    const std::uint64_t nMesh = m_pMesh ? m_pMesh->GetMemoryUsage() : 0;
    return nMesh + m_UVList.blockCount() * (UVList::kBlockSize + 3) * 8 +
           m_NormalList.blockCount() * (NormalList::kBlockSize + 2) * 12 + 146;
}

bool GSurface::HasTexturedLayers() const
{
    return !m_vUVLayers.empty() && m_pMaterials && m_pMaterials->GetMaterialCount() > 0;
}

boost::shared_ptr<PatchTopology> GSurface::GetPatchTopology()
{
    if (!m_pPatchTopology)
        m_pPatchTopology.reset(new PatchTopology(shared_from_this()));
    return m_pPatchTopology;
}

void GSurface::GetPatchTopology(boost::shared_ptr<PatchTopology>& pOut)
{
    pOut = GetPatchTopology();
}

bool GSurface::HasPatches() const
{
    return m_pPatchTopology && !m_pPatchTopology->Faces().empty();
}

boost::shared_ptr<ISpatialTargetQuery> GSurface::MakeTargetQuery()
{
    return boost::shared_ptr<ISpatialTargetQuery>(new GSurfaceTargetWrapper(this));
}

} // namespace gsk
