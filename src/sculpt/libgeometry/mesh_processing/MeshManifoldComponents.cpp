// Partition of a mesh into manifold, consistently wound components. Plain
// edge connectivity would glue sheets that only meet along a non-manifold
// edge; here a sheet continues across such an edge only into the single
// triangle that runs the edge the other way, and the small pieces grown
// around non-manifold edges are merged afterwards into their largest
// compatible neighbour.

#include "sculpt/libgeometry/mesh_processing/MeshNMSplit.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <map>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshNMSplit";
constexpr unsigned kInvalid = IMesh::InvalidID;

class ComponentSplitState
{
public:
    explicit ComponentSplitState(const VFTriangleMesh& mesh) : m_pMesh(&mesh)
    {
        for (unsigned t : mesh.Triangles())
            m_vTriangles.push_back(t);
        std::stable_sort(m_vTriangles.begin(), m_vTriangles.end());
        m_vLabel.assign(m_vTriangles.size(), -1);
        const auto& edges = mesh.GetNonManifoldEdges();
        m_vNonmanifoldEdges.assign(edges.begin(), edges.end());
    }

    unsigned TriangleIndex(unsigned t) const
    {
        const auto it = std::lower_bound(m_vTriangles.begin(), m_vTriangles.end(), t);
        return it != m_vTriangles.end() && *it == t ? unsigned(it - m_vTriangles.begin()) : kInvalid;
    }
    int LabelOf(unsigned t) const
    {
        const unsigned i = TriangleIndex(t);
        return i == kInvalid ? -1 : m_vLabel[i];
    }
    bool IsListedNonmanifold(unsigned e) const
    {
        return std::binary_search(m_vNonmanifoldEdges.begin(), m_vNonmanifoldEdges.end(), e);
    }
    bool IsNonmanifold(unsigned e) const { return m_pMesh->IsEdge(e) && m_pMesh->IsNonManifold(e); }

    bool HasDirectedEdge(unsigned t, unsigned c, unsigned d) const
    {
        const unsigned* v = m_pMesh->GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            if (v[k] == c && v[(k + 1) % 3] == d)
                return true;
            if (v[k] == d && v[(k + 1) % 3] == c)
                return false;
        }
        lgASSERT(false);
        return false;
    }

    unsigned OtherTriangle(unsigned e, unsigned t) const
    {
        unsigned ends[2], tris[2];
        m_pMesh->GetEdge(e, ends, tris);
        return tris[0] == t ? tris[1] : tris[0];
    }

    bool CanJoin(unsigned u, int L) const
    {
        const unsigned* v = m_pMesh->GetTriangle(u);
        for (int k = 0; k < 3; ++k) {
            const unsigned c = v[k], d = v[(k + 1) % 3];
            const unsigned e = m_pMesh->FindEdgeFast(c, d);
            if (e == kInvalid)
                continue;
            if (!IsListedNonmanifold(e)) {
                unsigned ends[2], tris[2];
                m_pMesh->GetEdge(e, ends, tris);
                if (tris[0] == kInvalid || tris[1] == kInvalid)
                    continue;
                const unsigned other = tris[0] == u ? tris[1] : tris[0];
                if (LabelOf(other) == L && HasDirectedEdge(tris[0], c, d) == HasDirectedEdge(tris[1], c, d))
                    return false;
                continue;
            }
            std::vector<unsigned> vTris;
            m_pMesh->GetEdgeTriangles(e, vTris);
            bool bSeen = false;
            for (unsigned l : vTris) {
                if (l == u || LabelOf(l) != L)
                    continue;
                if (bSeen || HasDirectedEdge(l, c, d) == HasDirectedEdge(u, c, d))
                    return false;
                bSeen = true;
            }
        }
        return true;
    }

    unsigned FindOppositeAcrossEdge(unsigned f, unsigned e, const unsigned a[3], int k) const
    {
        const Vector3f nf = m_pMesh->GetTriNormal(f);
        std::vector<unsigned> vTris;
        m_pMesh->GetEdgeTriangles(e, vTris);
        unsigned found = kInvalid;
        for (unsigned c : vTris) {
            if (c == f)
                continue;
            const unsigned* cv = m_pMesh->GetTriangle(c);
            for (int j = 0; j < 3; ++j) {
                if (cv[j] != a[(k + 1) % 3] || cv[(j + 1) % 3] != a[k])
                    continue;
                if (cv[(j + 2) % 3] == a[(k + 2) % 3])
                    break; // a duplicate of f
                if (nf.Dot(m_pMesh->GetTriNormal(c)) < -0.999f)
                    break; // folds back onto f
                if (found != kInvalid)
                    return kInvalid;
                found = c;
                break;
            }
        }
        return found;
    }

    void AddToComponent(unsigned x, std::vector<unsigned>& work, int L)
    {
        m_vLabel[x] = L;
        work.push_back(m_vTriangles[x]);
        m_Components[L].push_back(x);
    }

    void MergeComponent(int a, int b)
    {
        auto itA = m_Components.find(a);
        if (itA == m_Components.end() || a == b)
            return;
        for (unsigned x : itA->second)
            m_vLabel[x] = b;
        auto& target = m_Components[b];
        target.insert(target.end(), itA->second.begin(), itA->second.end());
        m_Components.erase(a);
    }

    bool AllCanJoin(int from, int to) const
    {
        const auto it = m_Components.find(from);
        if (it == m_Components.end())
            return false;
        for (unsigned x : it->second)
            if (!CanJoin(m_vTriangles[x], to))
                return false;
        return true;
    }

    // The neighbour across edge k of f, or InvalidID.
    unsigned Neighbour(unsigned f, int k, bool bCross) const
    {
        const unsigned* a = m_pMesh->GetTriangle(f);
        const unsigned e = m_pMesh->FindEdgeFast(a[k], a[(k + 1) % 3]);
        if (e == kInvalid)
            return kInvalid;
        if (!IsNonmanifold(e))
            return OtherTriangle(e, f);
        return bCross ? FindOppositeAcrossEdge(f, e, a, k) : kInvalid;
    }

    void GrowFirstPhase(unsigned s)
    {
        const int L = int(s);
        m_vLabel[s] = L;
        m_Components[L] = {s};
        std::vector<unsigned> work{m_vTriangles[s]};
        for (std::size_t i = 0; i < work.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                const unsigned u = Neighbour(work[i], k, false);
                if (u == kInvalid || !CanJoin(u, L))
                    continue;
                const unsigned x = TriangleIndex(u);
                if (x != kInvalid && m_vLabel[x] == -1)
                    AddToComponent(x, work, L);
            }
    }

    void GrowComponent(unsigned s, bool bJoinCheck, bool bRecord, bool bCross)
    {
        const int L = int(s);
        m_vLabel[s] = L;
        m_Components[L] = {s};
        if (bRecord) {
            m_Seeds.insert(L);
            m_Neighbours[L].clear();
        }
        std::vector<unsigned> work{m_vTriangles[s]};
        for (std::size_t i = 0; i < work.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                const unsigned o = Neighbour(work[i], k, bCross);
                if (o == kInvalid || (bJoinCheck && !CanJoin(o, L)))
                    continue;
                const unsigned x = TriangleIndex(o);
                if (x == kInvalid)
                    continue;
                if (m_vLabel[x] == -1)
                    AddToComponent(x, work, L);
                else if (m_vLabel[x] != L && bRecord)
                    m_Neighbours[L].insert(m_vLabel[x]);
            }
    }

    void MergeSeedComponents()
    {
        for (int e : m_Seeds) {
            int pick = -1;
            std::size_t nBest = 0;
            for (int m : m_Neighbours[e]) {
                if (m_Seeds.count(m) != 0)
                    continue;
                const auto it = m_Components.find(m);
                if (it == m_Components.end() || (pick >= 0 && it->second.size() <= nBest))
                    continue;
                if (AllCanJoin(e, m)) {
                    pick = m;
                    nBest = it->second.size();
                }
            }
            if (pick >= 0)
                MergeComponent(e, pick);
        }
        for (int d : m_Seeds)
            for (int g : m_Neighbours[d]) {
                const int l = m_vLabel[unsigned(d)], m = m_vLabel[unsigned(g)];
                if (l != m && AllCanJoin(l, m))
                    MergeComponent(l, m);
            }
    }

    void Run(std::vector<std::vector<std::uint32_t>>& out)
    {
        std::set<unsigned> ends;
        for (unsigned e : m_vNonmanifoldEdges) {
            unsigned v[2];
            m_pMesh->GetEdgeV(e, v);
            ends.insert(v[0]);
            ends.insert(v[1]);
        }
        for (unsigned v : ends) {
            std::vector<unsigned> vTris;
            m_pMesh->GetVtxTriangles(v, vTris);
            for (unsigned t : vTris) {
                const unsigned x = TriangleIndex(t);
                if (x != kInvalid && m_vLabel[x] == -1) {
                    m_vLabel[x] = -2;
                    m_vSpecial.push_back(x);
                }
            }
        }
        for (unsigned i = 0; i < m_vTriangles.size(); ++i)
            if (m_vLabel[i] == -1)
                GrowFirstPhase(i);
        for (unsigned x : m_vSpecial)
            m_vLabel[x] = -1;
        for (unsigned x : m_vSpecial)
            if (m_vLabel[x] == -1)
                GrowComponent(x, true, true, true);
        MergeSeedComponents();
        for (const auto& component : m_Components) {
            std::vector<std::uint32_t> ids;
            for (unsigned x : component.second)
                ids.push_back(m_vTriangles[x]);
            out.push_back(std::move(ids));
        }
    }

private:
    std::vector<unsigned> m_vTriangles;
    std::vector<unsigned> m_vSpecial;
    std::vector<int> m_vLabel;
    std::map<int, std::vector<unsigned>> m_Components;
    std::map<int, std::set<int>> m_Neighbours;
    std::set<int> m_Seeds;
    std::vector<unsigned> m_vNonmanifoldEdges;
    const VFTriangleMesh* m_pMesh;
};

} // namespace

void FindManifoldComponents(const VFTriangleMesh& mesh, std::vector<std::vector<std::uint32_t>>& vComponents)
{
    if (mesh.GetNonManifoldEdges().empty()) {
        std::set<unsigned> all;
        for (unsigned t : mesh.Triangles())
            all.insert(t);
        std::vector<std::vector<unsigned>> components;
        MeshUtils::FindConnectedComponents(mesh, all, components);
        vComponents.insert(vComponents.end(), components.begin(), components.end());
        return;
    }
    ComponentSplitState state(mesh);
    state.Run(vComponents);
}

} // namespace gsk
