#pragma once
// The coarse layout of a surface's face groups as a graph: a face is one
// face group (its triangles, reached from a seed); an edge is one curve along
// which two groups meet (a chain of mesh edges ending at corners or closing
// on itself); a vertex is a corner registered by the owner. A builder outside
// the topology adds and removes elements; the topology holds the graph and
// answers queries. Positions and bounds are snapshots taken when an element
// is added. One thread at a time.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/PairValidityFunction.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace gsk {

class BinarySerializer;
class GSurface;
class VFTriangleMesh;

struct TFace
{
    std::uint32_t ID = 0xFFFFFFFFu;
    std::uint32_t groupID = 0xFFFFFFFFu;
    std::uint32_t tSeed = 0xFFFFFFFFu;
    std::vector<std::uint32_t> triangles;
    Box3f bounds{};
};

struct TEdge
{
    std::uint32_t ID = 0xFFFFFFFFu;
    std::uint32_t eSeed = 0xFFFFFFFFu;
    std::pair<std::uint32_t, std::uint32_t> seedVertices{0xFFFFFFFFu, 0xFFFFFFFFu};
    std::pair<std::uint32_t, std::uint32_t> vGroups{0xFFFFFFFFu, 0xFFFFFFFFu};
    std::set<std::uint32_t> meshEdges;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> vertexPairs;
    bool closed = false;
    Box3f bounds{};
};

struct TVertex
{
    std::uint32_t ID = 0xFFFFFFFFu;
    std::uint32_t vID = 0xFFFFFFFFu;
    Vector3f position{0, 0, 0};
};

using TFacePtr = boost::shared_ptr<TFace>;
using TEdgePtr = boost::shared_ptr<TEdge>;
using TVertexPtr = boost::shared_ptr<TVertex>;

class PatchTopology
{
public:
    using EdgePairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    using GroupPair = std::pair<std::uint32_t, std::uint32_t>;

    explicit PatchTopology(const boost::shared_ptr<GSurface>& pSurface);

    void Clear();
    TFacePtr AddFace(std::uint32_t tSeed, const std::vector<std::uint32_t>* pTriangles = nullptr);
    void FillFace(TFace& face, std::uint32_t tSeed, const std::vector<std::uint32_t>* pTriangles = nullptr);
    TEdgePtr AddEdge(std::uint32_t eSeed);
    TVertexPtr AddVertex(std::uint32_t vID);
    bool RemoveFace(std::uint32_t nID);
    bool RemoveEdge(std::uint32_t nID);
    bool RemoveVertex(std::uint32_t nID);

    TFacePtr FindFace(std::uint32_t nID) const;
    TEdgePtr FindEdge(std::uint32_t nID) const;
    TVertexPtr FindVertex(std::uint32_t nID) const;
    TFacePtr FindFaceByGroup(std::uint32_t nGroupID) const;
    TVertexPtr FindVertexByMeshVertex(std::uint32_t vID) const;
    bool HasFace(std::uint32_t nID) const { return bool(FindFace(nID)); }
    bool HasEdge(std::uint32_t nID) const { return bool(FindEdge(nID)); }
    // A corner exists at the mesh vertex.
    bool IsVertex(std::uint32_t vID) const { return m_VertexIndex.count(vID) != 0; }

    TEdgePtr FindEdgeByGroups(std::uint32_t nGroupA, std::uint32_t nGroupB, std::uint32_t eMesh) const;
    TEdgePtr FindEdgeOfMeshEdge(std::uint32_t eMesh) const;
    bool FindEdgesBetweenGroups(std::uint32_t nGroupA, std::uint32_t nGroupB, std::vector<TEdgePtr>& vOut) const;
    bool FindWithinBounds(const Box3f& box, std::vector<TVertexPtr>& vVertices, std::vector<TEdgePtr>& vEdges,
                          std::vector<TFacePtr>& vFaces) const;

    static void EdgePoints(const EdgePairs& pairs, const VFTriangleMesh& mesh, std::vector<Vector3f>& vOut);
    static GroupPair GetEdgeGroups(const VFTriangleMesh& mesh, std::uint32_t eMesh);
    static bool IsGroupBoundaryEdge(const VFTriangleMesh& mesh, std::uint32_t eMesh, std::uint32_t nFirst,
                                    std::uint32_t nSecond);

    // Keeps only the face count (Restore changes nothing of the topology).
    void Store(BinarySerializer& s) const;
    bool Restore(BinarySerializer& s);

    struct ByID
    {
        template <typename P>
        bool operator()(const P& a, const P& b) const { return a->ID < b->ID; }
    };
    const std::set<TFacePtr, ByID>& Faces() const { return m_Faces; }
    const std::set<TEdgePtr, ByID>& Edges() const { return m_Edges; }
    const std::set<TVertexPtr, ByID>& Vertices() const { return m_Vertices; }

private:
    boost::shared_ptr<GSurface> Surface() const;
    void TraceEdge(TEdge& edge, const VFTriangleMesh& mesh) const;

    boost::weak_ptr<GSurface> m_pSurface;
    std::int32_t m_nNextFaceID = 0;
    std::int32_t m_nNextEdgeID = 0;
    std::int32_t m_nNextVertexID = 0;
    std::set<TFacePtr, ByID> m_Faces;
    std::map<std::uint32_t, TFacePtr> m_GroupToFaceMap;
    std::set<TEdgePtr, ByID> m_Edges;
    std::map<std::uint32_t, std::set<std::uint32_t>> m_GroupEdges;
    std::set<TVertexPtr, ByID> m_Vertices;
    std::map<std::uint32_t, TVertexPtr> m_VertexIndex;
};

} // namespace gsk
