#pragma once
// A polygon mesh of directed edges between indexed vertices, each vertex
// linking at most two edges: the boundary polygons of the triangulator's
// insertion cavities. Vertices and edges come from (and go back to) shared
// sources, so that pooled storage can be reused across polygons.

#include <boost/shared_ptr.hpp>

#include <map>
#include <utility>

namespace gsk {

class VEMesh
{
public:
    struct Edge;

    struct Vertex
    {
        virtual ~Vertex() = default;
        int Id = -1;
        // The first and the second edge attached here (null when absent).
        Edge* Edges[2] = {nullptr, nullptr};
    };

    struct Edge
    {
        virtual ~Edge() = default;
        // Start and end.
        int Verts[2] = {-1, -1};
        // Adj[i]: the other edge at Verts[i] (null when none).
        Edge* Adj[2] = {nullptr, nullptr};
    };

    class VertexSource
    {
    public:
        virtual ~VertexSource() = default;
        virtual Vertex* Create(int nIndex) = 0;
        virtual void Free(Vertex* pVertex) = 0;
    };

    class EdgeSource
    {
    public:
        virtual ~EdgeSource() = default;
        virtual Edge* Create(int a, int b) = 0;
        virtual void Free(Edge* pEdge) = 0;
    };

    using VertexMap = std::map<int, Vertex*>;
    using EdgeMap = std::map<std::pair<int, int>, Edge*>;

    // A null source is replaced by a heap source owned by this mesh.
    VEMesh(const boost::shared_ptr<VertexSource>& spVertexSource, const boost::shared_ptr<EdgeSource>& spEdgeSource);
    // Returns every vertex and edge to its source.
    virtual ~VEMesh();
    VEMesh(const VEMesh&) = delete;
    VEMesh& operator=(const VEMesh&) = delete;

    // Null when the edge exists or an end already has two edges.
    Edge* AppendEdge(int a, int b);
    bool DeleteEdge(int a, int b);
    bool IsClosed() const;
    const VertexMap& GetVertexMap() const { return m_kVertexMap; }
    const EdgeMap& GetEdgeMap() const { return m_kEdgeMap; }

private:
    boost::shared_ptr<VertexSource> m_spVertexSource;
    VertexMap m_kVertexMap;
    boost::shared_ptr<EdgeSource> m_spEdgeSource;
    EdgeMap m_kEdgeMap;
};

// Plain heap sources.
class BasicVertexSource : public VEMesh::VertexSource
{
public:
    VEMesh::Vertex* Create(int nIndex) override;
    void Free(VEMesh::Vertex* pVertex) override;
};

class BasicEdgeSource : public VEMesh::EdgeSource
{
public:
    VEMesh::Edge* Create(int a, int b) override;
    void Free(VEMesh::Edge* pEdge) override;
};

} // namespace gsk
