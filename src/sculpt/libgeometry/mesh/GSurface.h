#pragma once
// The unit the sculpting scene works with: one triangle mesh with its name,
// polygon record, material set, UV layers, the texture-coordinate and normal
// lists of its source file, face-group tags, patch topology and two spatial
// structures. The surface keeps these in step when its mesh is copied,
// replaced, compacted or cut down: UV layers keep the surface's triangle IDs,
// and the spatial structures are reset to rebuild over the current mesh.
//
// No lock: one thread at a time.

#include "sculpt/libgeometry/mesh/IndexTagMap.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVList.h"
#include "sculpt/libgeometry/spatial/IMeshBVTree.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace gsk {

class BinarySerializer;
class IDMap;
class IImageCodec;
class ISpatialTargetQuery;
class MeshPolygons;
class PatchTopology;
class UVLayerMesh;
class VFTriangleMesh;

class GSurface : public boost::enable_shared_from_this<GSurface>
{
public:
    GSurface();
    // Uses the given mesh and polygons (polygons may be null); with bOwns
    // false the caller keeps them.
    GSurface(VFTriangleMesh* pMesh, MeshPolygons* pPolygons, bool bOwns);
    GSurface(const GSurface& other);
    GSurface& operator=(const GSurface& other);
    virtual ~GSurface();

    const std::string& GetName() const { return m_sName; }
    void SetName(const std::string& sName) { m_sName = sName; }
    VFTriangleMesh& Mesh() { return *m_pMesh; }
    const VFTriangleMesh& Mesh() const { return *m_pMesh; }
    MeshPolygons* Polygons() const { return m_pPolygons; }
    bool OwnsMesh() const { return m_bOwnsMesh; }

    IMeshOctree& Octree() { return m_Octree; }
    IMeshBVTree& BVTree() { return m_BVTree; }
    UVList& GetUVList() { return m_UVList; }
    const UVList& GetUVList() const { return m_UVList; }
    NormalList& GetNormalList() { return m_NormalList; }
    const NormalList& GetNormalList() const { return m_NormalList; }
    IndexTagMap& FaceGroupTags() { return m_FaceGroupTags; }
    const IndexTagMap& FaceGroupTags() const { return m_FaceGroupTags; }

    const std::vector<UVLayerMesh*>& UVLayers() const { return m_vUVLayers; }
    unsigned GetNumUVLayers() const { return unsigned(m_vUVLayers.size()); }
    void AppendUVLayer(UVLayerMesh* pLayer);
    void ClearUVLayers();
    UVLayerMesh* GetUVLayerMesh(unsigned n, bool bCreate);

    MaterialSetPtr GetMaterials(bool bCreate);
    // The set as it is (empty when the surface has none); never creates one.
    MaterialSetPtr GetMaterials() const { return m_pMaterials; }
    // An empty pointer drops the surface's set.
    void SetMaterials(const MaterialSetPtr& pMaterials) { m_pMaterials = pMaterials; }
    bool HasTexturedLayers() const;

    void EnsureOwnedMesh();
    void CopyMeshFrom(const VFTriangleMesh& mesh, const MeshPolygons* pPolygons);
    void UpdateSpatialStructures(bool bOctreeUpdated, bool bKeepBVTree, bool bCompactOctree);
    void CompactMesh(IDMap* pVertexMap, IDMap* pTriangleMap);
    void ExtractSubSurface(GSurface& target, const std::vector<unsigned>& vTriangles, IDMap& vertexMap,
                           IDMap* pTriangleMap);
    void ExtractSubSurface(GSurface& target, const std::vector<bool>& triangleBits, IDMap& vertexMap,
                           IDMap* pTriangleMap);
    std::uint64_t GetMemoryUsage() const;

    // Built over this surface on first request; needs the surface to be held
    // by a shared pointer.
    boost::shared_ptr<PatchTopology> GetPatchTopology();
    void GetPatchTopology(boost::shared_ptr<PatchTopology>& pOut);
    bool HasPatches() const;

    // Target queries answered by this surface; keep the surface alive while
    // the query is used.
    boost::shared_ptr<ISpatialTargetQuery> MakeTargetQuery();

    // Binary record ("PXGS", "GSurf 01.01"). A surface without a polygon
    // record stores an empty one, so that the record always restores.
    void Store(BinarySerializer& s, IImageCodec* pCodec) const;
    bool Restore(BinarySerializer& s, IImageCodec* pCodec);

private:
    void BindSpatialStructures();
    void ReplaceOwnedParts();

    std::string m_sName;
    VFTriangleMesh* m_pMesh = nullptr;
    MeshPolygons* m_pPolygons = nullptr;
    boost::shared_ptr<PatchTopology> m_pPatchTopology;
    IMeshBVTree m_BVTree;
    IMeshOctree m_Octree;
    UVList m_UVList;
    NormalList m_NormalList;
    std::vector<UVLayerMesh*> m_vUVLayers;
    MaterialSetPtr m_pMaterials;
    IndexTagMap m_FaceGroupTags;
    bool m_bOwnsMesh = true;
};

using GSurfacePtr = boost::shared_ptr<GSurface>;

} // namespace gsk
