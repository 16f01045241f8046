#pragma once
// Turns a free-form edit of a mesh into an undo record: before the editing
// code touches a triangle or vertex that existed when the change began it
// tells the tracker, which saves it once as it was. At the end the tracker
// fills a MeshChange (topology changed) or a VertexChange (only vertices
// moved). In verify mode it keeps a copy of the mesh and proves the record by
// replaying it.
//
// Calling order: Initialize, AddUVLayer for each layer, then per edit the
// Save calls, EndChange or BuildVertexChange, and BeginChange for the next
// edit. The tracker does not reset itself at the end of a change.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cstdint>
#include <map>
#include <vector>

namespace gsk {

class IDMap;
class MeshChange;
class UVLayerMesh;
class VertexChange;

class MeshChangeTracker
{
public:
    struct SavedVertex
    {
        Vector3f vPosition;
        Vector3f vNormal;
        Color4f cColor;
        std::uint32_t nNewID;
    };
    struct SavedTriangle
    {
        std::uint32_t nVertices[3];
        std::uint32_t nGroupID;
        std::uint32_t nExtraID;
    };
    struct SavedUVTriangle
    {
        std::uint32_t nVertices[3];
        std::uint32_t nGroupID;
    };
    struct SavedUVVertex
    {
        Vector3f vPosition;
        // The UV triangle's group when saved, the new ID once the change ends.
        std::uint32_t nWord;
    };

    MeshChangeTracker();
    ~MeshChangeTracker();
    MeshChangeTracker(const MeshChangeTracker&) = delete;
    MeshChangeTracker& operator=(const MeshChangeTracker&) = delete;

    // Stores the mesh and opens a change without a copy.
    void Initialize(VFTriangleMesh* pMesh);
    // Layers whose triangles share IDs with the mesh; no duplicate test.
    void AddUVLayer(UVLayerMesh* pLayer);
    void SetVerifyMode(bool bVerify);
    void BeginChange(bool bCopyMesh);

    // Each element is saved once per change; triangles with an ID at or
    // beyond the bound the change began with are ignored.
    void SaveTriangle(std::uint32_t tID);
    void SaveTriangles(const std::vector<std::uint32_t>& vTriangles);
    void SaveAllTriangles();
    void SaveVertexOneRing(std::uint32_t vID);
    void SaveOneRings(const std::vector<std::uint32_t>& vVertices);
    void SaveVertex(std::uint32_t vID);
    void SaveVertices(const std::vector<std::uint32_t>& vVertices);
    void SaveUVVertex(const UVLayerMesh& layer, std::uint32_t uvID);

    bool EndChange(MeshChange& change, bool bTest);
    // Always true.
    bool BuildVertexChange(VertexChange& change, bool bTest);
    bool TestChange(MeshChange& change, bool bBreak);

private:
    void RecordRemovedUV(MeshChange& change, const UVLayerMesh& layer);
    void CheckUntouchedTriangles() const;
    void PrintInsertBoundary(const VFTriangleMesh& removed, const IDMap& insertToMesh) const;

    VFTriangleMesh* m_pMesh = nullptr;
    std::vector<UVLayerMesh*> m_vUVLayers;
    std::map<std::uint32_t, SavedVertex> m_vVertices;
    std::uint32_t m_nBeginVertexBound = 0;
    BitSet m_SavedVertexBits;
    std::map<std::uint32_t, SavedTriangle> m_SavedTriangles;
    std::uint32_t m_nBeginTriangleBound = 0;
    BitSet m_SavedTriangleBits;
    BitSet m_UntouchedTriangleBits;
    std::map<std::uint32_t, SavedUVTriangle> m_SavedUVTriangles;
    std::map<std::uint32_t, SavedUVVertex> m_SavedUVVertices;
    VFTriangleMesh m_InsertMesh;
    bool m_bVerify = false;
    VFTriangleMesh m_copyMesh;
};

} // namespace gsk
