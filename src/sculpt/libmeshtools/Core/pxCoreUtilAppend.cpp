// Appending one surface to another with its materials and UV layers, as an
// undoable surface change.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MaterialSetChange.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/UVLayerAppendChange.h"
#include "sculpt/libmeshtools/Core/pxCoreUtil.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/pxCoreUtil";

// Sparse unless both sizes are zero: appends are usually small against the
// target, and a dense table would be sized by the whole target.
void ChooseMapStorage(gsk::IDMap& map, std::uint64_t c, std::uint64_t m)
{
    const bool bSparse = c < 16 * m || m < 16 * c;
    map = gsk::IDMap(bSparse);
}

// Appends the materials of append to surf's set, recording the set's change;
// returns the map from append's material IDs to their new IDs.
gsk::IDMap AppendMaterialSet(gsk::GSurface& surf, const gsk::GSurface& append,
                             const boost::shared_ptr<gsk::SurfaceChange>& change)
{
    gsk::IDMap materialMap(true);
    const gsk::MaterialSetPtr pSource = append.GetMaterials();
    if (!pSource)
        return materialMap;
    const gsk::MaterialSetPtr pTarget = surf.GetMaterials(true);
    gsk::MaterialSet::IDMap newIDs;
    pTarget->BeginChange();
    pTarget->AppendMaterials(*pSource, true, &newIDs, false);
    const gsk::MaterialSetChangeListPtr pRecords = pTarget->EndChange();
    if (change && pRecords)
        change->AppendChange(boost::shared_ptr<gsk::MaterialSetChange>(pRecords));
    for (const auto& [nOld, nNew] : newIDs)
        materialMap.SetMapping(nOld, nNew);
    return materialMap;
}

void AppendUVLayers(gsk::GSurface& surf, const gsk::GSurface& append,
                    const boost::shared_ptr<gsk::SurfaceChange>& change, const gsk::IDMap& triangleMap,
                    const gsk::IDMap* pCompactedTriangles, const gsk::IDMap& materialMap)
{
    lgASSERT(append.GetNumUVLayers() == surf.GetNumUVLayers());
    if (append.GetNumUVLayers() != surf.GetNumUVLayers())
        return;
    for (unsigned i = 0; i < surf.GetNumUVLayers(); ++i) {
        gsk::UVLayerMesh* pTarget = surf.GetUVLayerMesh(i, false);
        const gsk::UVLayerMesh* pSource = append.UVLayers()[i];
        std::unique_ptr<gsk::UVLayerMesh> pCompacted;
        if (pCompactedTriangles) {
            // The layer's triangles follow the surface's compaction.
            pCompacted = std::make_unique<gsk::UVLayerMesh>(*pSource);
            gsk::IDMap vertexMap;
            pCompacted->CompactLayer(vertexMap, *pCompactedTriangles, true);
            pSource = pCompacted.get();
        }
        gsk::IDMap uvVertexMap;
        pTarget->AppendLayer(*pSource, triangleMap, uvVertexMap, nullptr, &materialMap);
        if (change) {
            auto pRecord = boost::make_shared<px::UVLayerAppendChange>();
            pRecord->InitializeFromUVLayer(i, *pSource, *pTarget, uvVertexMap, triangleMap);
            change->AppendChange(boost::shared_ptr<gsk::ISurfaceChangeRecord>(pRecord));
        }
    }
}

} // namespace

namespace px {

void AppendSurface(gsk::GSurface& surf, const gsk::GSurface& append, boost::shared_ptr<gsk::SurfaceChange> change,
                   bool bMaterialsAndUV, bool bInsertIntoOctree, gsk::IDMap* pTriangleMap)
{
    const gsk::VFTriangleMesh* pSource = &append.Mesh();
    gsk::VFTriangleMesh compacted;
    gsk::IDMap compactedVertices(false), compactedTriangles(false);
    const bool bCompacted = !pSource->IsCompact();
    if (bCompacted) {
        compacted.Copy(*pSource, compactedVertices, &compactedTriangles, true);
        pSource = &compacted;
    }

    gsk::IDMap vertexMap, localTriangles;
    gsk::IDMap& triangleMap = pTriangleMap ? *pTriangleMap : localTriangles;
    const std::uint64_t c = append.Mesh().GetVertexCount();
    const std::uint64_t m = std::uint64_t(surf.Mesh().GetMaxVertexID()) + append.Mesh().GetMaxVertexID();
    ChooseMapStorage(vertexMap, c, m);
    ChooseMapStorage(triangleMap, c, m);
    surf.Mesh().AppendMesh(*pSource, vertexMap, &triangleMap, nullptr, nullptr, nullptr, true);

    if (change) {
        // The record must hold the triangles as they now stand in surf: the
        // append shifted their face groups, which the source does not show.
        gsk::VFTriangleMesh appended;
        appended.Copy(*pSource, false);
        for (unsigned t : appended.Triangles())
            appended.SetTriangleGroup(t, surf.Mesh().GetTriangleGroup(triangleMap.GetMapping(t)));
        auto pMeshChange = boost::make_shared<gsk::MeshChange>();
        pMeshChange->InitializeFromMesh(appended, vertexMap, triangleMap);
        change->AppendChange(pMeshChange);
    }
    if (bInsertIntoOctree) {
        std::vector<unsigned> vNew;
        for (unsigned t : pSource->Triangles())
            vNew.push_back(triangleMap.GetMapping(t));
        surf.Octree().UpdateTriangles(vNew);
    }
    if (bMaterialsAndUV) {
        const gsk::IDMap materialMap = AppendMaterialSet(surf, append, change);
        AppendUVLayers(surf, append, change, triangleMap, bCompacted ? &compactedTriangles : nullptr, materialMap);
    }
}

void ReplaceSurfaceMesh(gsk::GSurface& target, const gsk::GSurface& source,
                        boost::shared_ptr<gsk::SurfaceChange> change, bool bMaterialsAndUV, bool bInsertIntoOctree,
                        gsk::IDMap* pTriangleMap)
{
    // Every triangle of the target goes first, with its UV triangles, as one
    // recorded removal; the source is then appended in its place.
    gsk::VFTriangleMesh& mesh = target.Mesh();
    const std::vector<std::uint32_t> vAll(mesh.Triangles().begin(), mesh.Triangles().end());
    if (!vAll.empty()) {
        auto pRemoval = boost::make_shared<gsk::MeshChange>();
        pRemoval->RecordRemovedTriangles(mesh, vAll, target.Polygons());
        pRemoval->RecordRemovedUV(target);
        pRemoval->Apply(target, true, true, true, nullptr);
        if (change)
            change->AppendChange(pRemoval);
    }
    AppendSurface(target, source, change, bMaterialsAndUV, bInsertIntoOctree, pTriangleMap);
}

} // namespace px
