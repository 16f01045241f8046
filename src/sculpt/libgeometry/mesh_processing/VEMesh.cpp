#include "sculpt/libgeometry/mesh_processing/VEMesh.h"

#include "sculpt/libgeometry/base/lgAssert.h"

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/VEMesh";
}

VEMesh::VEMesh(const boost::shared_ptr<VertexSource>& spVertexSource, const boost::shared_ptr<EdgeSource>& spEdgeSource)
    : m_spVertexSource(spVertexSource), m_spEdgeSource(spEdgeSource)
{
    if (!m_spVertexSource)
        m_spVertexSource.reset(new BasicVertexSource());
    if (!m_spEdgeSource)
        m_spEdgeSource.reset(new BasicEdgeSource());
}

VEMesh::~VEMesh()
{
    for (auto& entry : m_kVertexMap)
        m_spVertexSource->Free(entry.second);
    for (auto& entry : m_kEdgeMap)
        m_spEdgeSource->Free(entry.second);
}

VEMesh::Edge* VEMesh::AppendEdge(int a, int b)
{
    const std::pair<int, int> key(a, b);
    if (m_kEdgeMap.count(key))
        return nullptr;
    Edge* e = m_spEdgeSource->Create(a, b);
    m_kEdgeMap[key] = e;
    for (int i = 0; i < 2; ++i) {
        const int v = e->Verts[i];
        auto found = m_kVertexMap.find(v);
        if (found == m_kVertexMap.end()) {
            Vertex* vertex = m_spVertexSource->Create(v);
            m_kVertexMap[v] = vertex;
            vertex->Edges[0] = e;
            continue;
        }
        Vertex* vertex = found->second;
        if (vertex->Edges[1])
            return nullptr;
        Edge* g = vertex->Edges[0];
        vertex->Edges[1] = e;
        if (g) {
            const int end = g->Verts[0] == v ? 0 : 1;
            g->Adj[end] = e;
        } else {
            // A vertex record always holds its first edge; keep the links
            // consistent should that ever not be the case.
            vertex->Edges[0] = e;
            vertex->Edges[1] = nullptr;
        }
        e->Adj[i] = g;
    }
    return e;
}

bool VEMesh::DeleteEdge(int a, int b)
{
    auto found = m_kEdgeMap.find(std::make_pair(a, b));
    if (found == m_kEdgeMap.end())
        return false;
    Edge* e = found->second;
    for (int i = 0; i < 2; ++i) {
        auto vertexEntry = m_kVertexMap.find(e->Verts[i]);
        if (vertexEntry == m_kVertexMap.end())
            continue;
        Vertex* vertex = vertexEntry->second;
        if (vertex->Edges[0] == e) {
            vertex->Edges[0] = vertex->Edges[1];
        } else if (vertex->Edges[1] != e) {
            lgASSERT(false);
            return false;
        }
        vertex->Edges[1] = nullptr;
        if (!vertex->Edges[0]) {
            m_kVertexMap.erase(vertexEntry);
            m_spVertexSource->Free(vertex);
        }
        if (Edge* g = e->Adj[i]) {
            for (Edge*& link : g->Adj) {
                if (link == e) {
                    link = nullptr;
                    break;
                }
            }
        }
    }
    m_kEdgeMap.erase(found);
    m_spEdgeSource->Free(e);
    return true;
}

bool VEMesh::IsClosed() const
{
    for (const auto& entry : m_kVertexMap) {
        if (!entry.second->Edges[0] || !entry.second->Edges[1])
            return false;
    }
    return true;
}

VEMesh::Vertex* BasicVertexSource::Create(int nIndex)
{
    auto* vertex = new VEMesh::Vertex();
    vertex->Id = nIndex;
    return vertex;
}

void BasicVertexSource::Free(VEMesh::Vertex* pVertex)
{
    delete pVertex;
}

VEMesh::Edge* BasicEdgeSource::Create(int a, int b)
{
    auto* edge = new VEMesh::Edge();
    edge->Verts[0] = a;
    edge->Verts[1] = b;
    return edge;
}

void BasicEdgeSource::Free(VEMesh::Edge* pEdge)
{
    delete pEdge;
}

} // namespace gsk
