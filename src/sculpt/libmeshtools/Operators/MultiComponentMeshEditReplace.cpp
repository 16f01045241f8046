// Replace-mode write-back of the region edit frame: each edited region's old
// triangles are removed, its edit mesh is appended with the border vertices
// welded to the untouched surroundings, its UV patch follows into UV layer
// 0, and one mesh change per region records it all.

#include "sculpt/libmeshtools/Operators/MultiComponentMeshEdit.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"

#include <boost/make_shared.hpp>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/MultiComponentMeshEdit";

IDMap IdentityMap()
{
    IDMap map;
    map.SetShift(0);
    return map;
}

std::vector<unsigned> BorderLoopVertices(const EditRegion& region)
{
    std::vector<unsigned> vVertices;
    for (const ROIBoundaryLoop& loop : region.vLoops)
        if (!loop.bIsMeshBoundary)
            vVertices.insert(vVertices.end(), loop.vLoop.begin(), loop.vLoop.end());
    return vVertices;
}

} // namespace

namespace RegionStitch {

bool ComposeVertexMaps(const std::vector<unsigned>& vIDs, const std::vector<const IDMap*>& vMaps, IDMap& out)
{
    for (unsigned id : vIDs) {
        unsigned image = id;
        for (const IDMap* pMap : vMaps)
            if (image != IMesh::InvalidID)
                image = pMap->GetMapping(image);
        if (image != IMesh::InvalidID)
            out.SetMapping(image, id);
    }
    return true;
}

void FlipDuplicateTriangles(VFTriangleMesh& source, const VFTriangleMesh& base, const IDMap& fixedVertices)
{
    for (int nPass = 0; nPass < 5; ++nPass) {
        std::vector<unsigned> vFlips;
        for (unsigned t : source.Triangles()) {
            const unsigned* c = source.GetTriangle(t);
            unsigned images[3];
            bool bAllFixed = true;
            for (int k = 0; k < 3; ++k) {
                images[k] = fixedVertices.GetMapping(c[k]);
                bAllFixed = bAllFixed && images[k] != IMesh::InvalidID && base.IsVertex(images[k]);
            }
            if (!bAllFixed || base.FindTriangle(images[0], images[1], images[2]) == IMesh::InvalidID)
                continue;
            for (int k = 0; k < 3; ++k) {
                const unsigned e = source.FindEdge(c[k], c[(k + 1) % 3]);
                if (e != IMesh::InvalidID && !source.IsBoundaryEdge(e)) {
                    vFlips.push_back(e);
                    break;
                }
            }
        }
        bool bFlipped = false;
        for (unsigned e : vFlips)
            if (source.IsEdge(e) && source.FlipEdge(e))
                bFlipped = true;
        if (!bFlipped)
            return;
    }
}

} // namespace RegionStitch

// ---- A. with undo records ------------------------------------------------

bool MultiComponentMeshEdit::ApplyReplaceToSurface(SurfaceChange* pChange)
{
    m_nCancelState = 0;
    if (!ComputeEdit(true))
        return false;
    const MaterialSetPtr pMaterials = m_pSurface->GetMaterials();
    if (m_bHaveUVs && pMaterials && pMaterials->GetMaterialCount() > 0 && !ComputeUVEdits(pChange))
        return false;
    AppendMaterialChange(pChange);
    m_vOutputTriangles.clear();
    for (std::size_t i = 0; i < m_vROIs.size(); ++i)
        if (m_vEditedROIs[i].bEdited)
            ApplyRegionReplace(int(i), pChange);
    std::vector<unsigned> vVertices;
    MeshIndexUtil::TrianglesToVertices(m_pSurface->Mesh(), m_vOutputTriangles, vVertices);
    ParallelUtils::EstimateNormalsSubset(&m_pSurface->Mesh(), vVertices);
    return !pChange->Entries().empty();
}

bool MultiComponentMeshEdit::ApplyRegionReplace(int i, SurfaceChange* pChange)
{
    GSurface& surface = *m_pSurface;
    VFTriangleMesh& mesh = surface.Mesh();
    const bool bOctree = surface.Octree().IsBuilt();
    UVLayerMesh* pLayer = surface.GetNumUVLayers() > 0 ? surface.GetUVLayerMesh(0, false) : nullptr;
    EditRegion& region = m_vROIs[i];
    EditROI& eroi = m_vEditedROIs[i];
    auto M = boost::make_shared<MeshChange>();

    if (!KeepOriginalRegion()) {
        const std::vector<std::uint32_t> vRemoved(region.vTriangles.begin(), region.vTriangles.end());
        M->RecordRemovedTriangles(mesh, vRemoved, surface.Polygons());
        if (pLayer)
            M->RecordRemovedUV(surface);
        M->Apply(surface, true, bOctree, true, nullptr);
    }

    // The source: the edit mesh itself when its IDs have no gaps.
    VFTriangleMesh compacted;
    IDMap vertexCompaction = IdentityMap(), triangleCompaction = IdentityMap();
    const bool bCompact = eroi.Mesh.IsCompact();
    VFTriangleMesh* pSource = &eroi.Mesh;
    if (!bCompact) {
        vertexCompaction = IDMap(false);
        triangleCompaction = IDMap(false);
        compacted.Copy(eroi.Mesh, vertexCompaction, &triangleCompaction, true);
        pSource = &compacted;
    }

    IDMap fixedVertices(true);
    std::vector<const IDMap*> vChain{&region.VertexMap};
    if (eroi.bHasVertexMap)
        vChain.push_back(&eroi.VertexMap);
    vChain.push_back(&vertexCompaction);
    RegionStitch::ComposeVertexMaps(BorderLoopVertices(region), vChain, fixedVertices);

    if (AvoidDuplicateTriangles())
        RegionStitch::FlipDuplicateTriangles(*pSource, mesh, fixedVertices);

    // Face groups are the operator's business: they are kept as they are.
    IDMap appendVertices, appendTriangles, keepGroups = IdentityMap();
    mesh.AppendMesh(*pSource, appendVertices, &appendTriangles, &fixedVertices, &keepGroups, nullptr, false);
    std::vector<unsigned> vNew;
    for (unsigned t : pSource->Triangles())
        vNew.push_back(appendTriangles.GetMapping(t));
    if (bOctree)
        surface.Octree().UpdateTriangles(vNew);
    M->InitializeFromMesh(*pSource, appendVertices, appendTriangles);

    if (pLayer)
        AppendRegionUV(i, triangleCompaction, bCompact, appendTriangles, *M);

    if (HasOutputTriangleFilter()) {
        std::vector<unsigned> vListed;
        GetOutputTriangles(eroi, i, vListed);
        for (unsigned t : vListed) {
            const unsigned tSource = triangleCompaction.GetMapping(t);
            const unsigned tBase = tSource == IMesh::InvalidID ? tSource : appendTriangles.GetMapping(tSource);
            if (tBase != IMesh::InvalidID)
                m_vOutputTriangles.insert(tBase);
        }
    } else {
        m_vOutputTriangles.insert(vNew.begin(), vNew.end());
    }
    pChange->AppendChange(M);
    return true;
}

// The region's UV patch joins UV layer 0 under the new triangles' IDs, welded
// to the layer's UV vertices along the region's UV border.
void MultiComponentMeshEdit::AppendRegionUV(int i, const IDMap& triangleCompaction, bool bMeshCompact,
                                            const IDMap& appendTriangles, MeshChange& change)
{
    UVLayerMesh* pLayer = m_pSurface->GetUVLayerMesh(0, false);
    const EditRegion& region = m_vROIs[i];
    const UVEditROI& uvroi = m_vEditedUVROIs[i];
    const UVLayerMesh* pSource = &uvroi.Mesh;
    UVLayerMesh compacted;
    IDMap uvCompaction = IdentityMap();
    if (!(bMeshCompact && uvroi.Mesh.IsCompact())) {
        const bool bIsCompact = bMeshCompact;
        if (bIsCompact)
            lgASSERT(! bIsCompact);
        compacted.Copy(uvroi.Mesh, false);
        uvCompaction = IDMap(false);
        compacted.CompactLayer(uvCompaction, triangleCompaction, true);
        pSource = &compacted;
    }
    std::vector<unsigned> vBorder;
    for (unsigned v : region.vUVBorderVerts)
        vBorder.push_back(region.UVVertexMap.GetInverseMapping(v));
    std::vector<const IDMap*> vChain{&region.UVVertexMap};
    if (uvroi.bHasVertexMap)
        vChain.push_back(&uvroi.VertexMap);
    vChain.push_back(&uvCompaction);
    IDMap fixedUV(true);
    RegionStitch::ComposeVertexMaps(vBorder, vChain, fixedUV);
    // UV triangle groups are material IDs: they are kept as they are.
    IDMap appendUV;
    const IDMap keepMaterials = IdentityMap();
    pLayer->AppendLayer(*pSource, appendTriangles, appendUV, &fixedUV, &keepMaterials);
    change.RecordAddedUV(*m_pSurface);
}

// ---- B. without undo records -------------------------------------------------

bool MultiComponentMeshEdit::ApplyReplaceToMesh(GSurface* pTarget)
{
    if (!ComputeForApply(nullptr))
        return false;
    VFTriangleMesh& target = pTarget->Mesh();
    for (std::size_t i = 0; i < m_vROIs.size(); ++i) {
        const EditROI& eroi = m_vEditedROIs[i];
        if (!eroi.bEdited)
            continue;
        const EditRegion& region = m_vROIs[i];
        for (unsigned t : region.vTriangles)
            target.RemoveTriangle(t);
        const std::vector<unsigned> vBorder = BorderLoopVertices(region);
        IDMap fixedVertices(eroi.Mesh.GetMaxVertexID(), target.GetMaxVertexID(), true);
        for (unsigned v : vBorder) {
            const unsigned vEdit = region.VertexMap.GetMapping(v);
            if (vEdit != IMesh::InvalidID)
                fixedVertices.SetMapping(vEdit, v);
        }
        IDMap appendVertices, keepGroups = IdentityMap();
        target.AppendMesh(eroi.Mesh, appendVertices, nullptr, &fixedVertices, &keepGroups, nullptr, false);
        for (unsigned v : vBorder) {
            if (!target.IsVertex(v))
                continue;
            std::vector<unsigned> vTriangles;
            target.GetVtxTriangles(v, vTriangles);
            Vector3f vSum(0, 0, 0);
            for (unsigned t : vTriangles) {
                Vector3f p[3];
                target.GetTriVertices(t, p);
                vSum += (p[1] - p[0]).Cross(p[2] - p[0]);
            }
            if (vSum.Length() > 0) {
                vSum.Normalize();
                target.SetNormal(v, vSum);
            }
        }
    }
    return true;
}

} // namespace gsk
