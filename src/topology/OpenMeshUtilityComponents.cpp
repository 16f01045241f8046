// Connected components by union-find with path compression and union by
// rank (Tarjan, "Efficiency of a Good But Not Linear Set Union Algorithm",
// 1975), and removal of the faces around non-manifold vertices.
#include "topology/OpenMeshUtility.h"

#include <unordered_map>

namespace Morvik::Topology {

namespace {

class DisjointSets {
public:
    explicit DisjointSets(std::size_t n) : m_parent(n), m_rank(n, 0)
    {
        for (std::size_t i = 0; i < n; ++i) m_parent[i] = static_cast<int>(i);
    }
    int find(int v)
    {
        int root = v;
        while (m_parent[root] != root) root = m_parent[root];
        while (m_parent[v] != root) {
            const int next = m_parent[v];
            m_parent[v] = root;
            v = next;
        }
        return root;
    }
    void unite(int a, int b)
    {
        const int ra = find(a);
        const int rb = find(b);
        if (ra == rb) return;
        if (m_rank[ra] > m_rank[rb]) {
            m_parent[rb] = ra;
        } else {
            m_parent[ra] = rb;
            if (m_rank[ra] == m_rank[rb]) ++m_rank[rb];
        }
    }

private:
    std::vector<int> m_parent;
    std::vector<int> m_rank;
};

// Faces around the vertex, walking its outgoing halfedges.
template <class Visit>
void forEachFaceAround(const OpenMeshUtility::Topology& mesh, OpenMesh::VertexHandle vh, Visit visit)
{
    const OpenMesh::HalfedgeHandle start = mesh.halfedge_handle(vh);
    if (!start.is_valid()) return;
    OpenMesh::HalfedgeHandle h = start;
    do {
        const OpenMesh::FaceHandle fh = mesh.face_handle(h);
        if (fh.is_valid()) visit(fh);
        h = mesh.next_halfedge_handle(mesh.opposite_halfedge_handle(h));
    } while (h != start);
}

} // namespace

OpenMeshUtility::ComponentList OpenMeshUtility::GetConnectedVertexComponents(const Topology* topology)
{
    const Topology& mesh = *topology;
    const std::size_t vertexCount = mesh.n_vertices();
    DisjointSets sets(vertexCount);
    for (std::size_t e = 0; e < mesh.n_edges(); ++e) {
        const int a = mesh.to_vertex_handle(OpenMesh::HalfedgeHandle(static_cast<int>(2 * e + 1))).idx();
        const int b = mesh.to_vertex_handle(OpenMesh::HalfedgeHandle(static_cast<int>(2 * e))).idx();
        sets.unite(a, b);
    }
    std::unordered_map<int, std::size_t> slotOfRoot;
    ComponentList components;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        const int root = sets.find(static_cast<int>(v));
        const auto [it, inserted] = slotOfRoot.emplace(root, components.size());
        if (inserted) components.emplace_back();
        components[it->second].insert(static_cast<int>(v));
    }
    return components;
}

OpenMeshUtility::ComponentList OpenMeshUtility::GetConnectedFaceComponents(const Topology* topology,
                                                                           const ComponentList* vertexComponents)
{
    const Topology& mesh = *topology;
    const ComponentList vertexSets = vertexComponents ? *vertexComponents : GetConnectedVertexComponents(topology);
    ComponentList faceSets(vertexSets.size());
    if (vertexSets.size() == 1) {
        for (std::size_t f = 0; f < mesh.n_faces(); ++f) faceSets[0].insert(static_cast<int>(f));
        return faceSets;
    }
    for (std::size_t i = 0; i < vertexSets.size(); ++i)
        for (int v : vertexSets[i])
            forEachFaceAround(mesh, OpenMesh::VertexHandle(v),
                              [&](OpenMesh::FaceHandle fh) { faceSets[i].insert(fh.idx()); });
    return faceSets;
}

bool OpenMeshUtility::HasNonManifoldVertices(const Topology& mesh)
{
    for (auto vh : mesh.vertices())
        if (!mesh.is_manifold(vh)) return true;
    return false;
}

unsigned long long OpenMeshUtility::RemoveFacesConnectedToNonManifoldVertices(Topology& mesh, bool collectGarbage,
                                                                              unsigned int repeatCount)
{
    unsigned long long total = 0;
    std::vector<char> listed;
    std::vector<OpenMesh::FaceHandle> faces;
    for (unsigned int pass = 0;;) {
        faces.clear();
        listed.assign(mesh.n_faces(), 0);
        for (auto vh : mesh.vertices()) {
            if (mesh.is_manifold(vh)) continue;
            forEachFaceAround(mesh, vh, [&](OpenMesh::FaceHandle fh) {
                if (mesh.status(fh).deleted() || listed[fh.idx()]) return;
                listed[fh.idx()] = 1;
                faces.push_back(fh);
            });
        }
        for (auto fh : faces) mesh.delete_face(fh, true);
        ++pass;
        total += faces.size();
        if (pass > repeatCount || faces.empty()) break;
    }
    if (collectGarbage) mesh.garbage_collection(true, true, true);
    return total;
}

} // namespace Morvik::Topology
