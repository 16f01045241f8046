#pragma once
// Undo record of one topological edit of a surface's mesh. It keeps the part
// of the mesh that the edit removed and the part it added, each as a small
// mesh of its own with the absolute IDs its elements have in the edited mesh,
// and the matching pieces of the surface's first UV layer. Forward replay
// removes the removed part and inserts the added part under its recorded IDs;
// backward replay does the opposite, so every vertex and triangle comes back
// under the ID it had.
//
// Calling order: RecordRemovedTriangles (or fill the removed part through
// GetRemovedSubMesh and then CompactRemovedPart); RecordRemovedUV; perform or
// Apply the removal; InitializeFromMesh and RecordAddedUV for what was added;
// hand the record to a surface change list or change set.

#include "sculpt/libgeometry/mesh/ChangeBounds.h"
#include "sculpt/libgeometry/mesh/CompactMeshArrays.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class BitSet;
class GSurface;
class IDMap;

class MeshChange
{
public:
    // One part of the change: local mesh plus local-to-absolute ID lists.
    struct SubMeshPart
    {
        VFTriangleMesh m_Mesh;
        CompactMeshArrays m_Arrays;
        // When set the part is read from m_Arrays and m_Mesh is empty.
        bool m_bCompact = false;
        std::vector<std::uint32_t> m_vTriangleIDs;
        std::vector<std::uint32_t> m_vVertexIDs;
        // Polygons that held the removed triangles (removed part only).
        std::vector<MeshPolygons::Polygon> m_vPolygons;
    };

    // The piece of the first UV layer under a part's triangles.
    struct SubMeshUVPart
    {
        UVLayerMesh m_Mesh;
        std::vector<std::uint32_t> m_vTriangleIDs;
        std::vector<std::uint32_t> m_vVertexIDs;
    };

    MeshChange();
    virtual ~MeshChange();
    MeshChange(const MeshChange&) = delete;
    MeshChange& operator=(const MeshChange&) = delete;

    // Recording the removed part, before or instead of the edit.
    void RecordRemovedTriangles(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vTriangles,
                                const MeshPolygons* pPolygons);
    void RecordRemovedTriangles(const VFTriangleMesh& mesh, const BitSet& triangles, const MeshPolygons* pPolygons);
    void RecordRemovedUV(GSurface& surface);
    void RecordRemovedUV(const VFTriangleMesh& layer, const std::vector<std::uint32_t>& vTriangles);
    void RecordRemovedUV(const VFTriangleMesh& layer, const BitSet& triangles);
    // The maps take layer IDs (old side) to sub-mesh IDs (new side).
    void SetRemovedUVFromSubMesh(const VFTriangleMesh& layer, const UVLayerMesh& subMesh, const IDMap& vertexMap,
                                 const IDMap& triangleMap);
    void CompactRemovedPart();
    void GetRemovedSubMesh(VFTriangleMesh** ppMesh, std::vector<std::uint32_t>** ppTriangleIDs,
                           std::vector<std::uint32_t>** ppVertexIDs);

    // Recording the added part, after the edit. The maps take IDs of the
    // given mesh (old side) to the IDs in the edited mesh (new side).
    void InitializeFromMesh(const VFTriangleMesh& mesh, const IDMap& vertexMap, const IDMap& triangleMap);
    void RecordAddedUV(GSurface& surface);
    void SetAddedUVFromSubMesh(const UVLayerMesh& subMesh, const VFTriangleMesh& layer, const IDMap& vertexMap,
                               const IDMap& triangleMap);

    // Replay and queries.
    void Apply(GSurface& surface, bool bForward, bool bUpdateSpatial, bool bUpdatePolygons,
               ChangeBounds* pBounds) const;
    bool ApplyUV(GSurface& surface, bool bForward) const;
    void GetBounds(ChangeBounds& bounds) const;
    std::uint64_t GetByteSize() const;

    const SubMeshPart& RemovedPart() const { return m_RemovedPart; }
    const SubMeshPart& AddedPart() const { return m_AddedPart; }
    bool HasAddedPart() const { return m_bHasAddedPart; }
    bool HasSubMeshUV() const { return m_bHasSubMeshUV; }

private:
    SubMeshPart m_RemovedPart;
    SubMeshPart m_AddedPart;
    bool m_bHasAddedPart = false;
    SubMeshUVPart m_RemovedUV;
    SubMeshUVPart m_AddedUV;
    bool m_bHasSubMeshUV = false;
    bool m_bHasAddedUV = false;
};

using MeshChangePtr = boost::shared_ptr<MeshChange>;

} // namespace gsk
