// Reading the triangulator's result (mesh extraction, point location,
// neighbours, barycentrics, hull edges) and its debug consistency checks.

#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/wildmagic4/Wm4/Wm4Query2.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/Delaunay2D";

template <typename Real>
struct DegenerateDeterminant {
    static constexpr Real value = Real(1e-6);
};
template <>
struct DegenerateDeterminant<double> {
    static constexpr double value = 1e-12;
};

// Barycentric coordinates of p in the triangle (v0, v1, v2), summing to 1.
// Offsets are scaled down so that none exceeds 1; a degenerate triangle is
// measured along its longest edge, a point-sized one gives 1/3 each.
template <typename Real>
void Barycentrics2(const Wm4::Vector2<Real>& p, const Wm4::Vector2<Real> v[3], Real bary[3])
{
    using Point = Wm4::Vector2<Real>;
    Point e0 = v[0] - v[2], e1 = v[1] - v[2], d = p - v[2];
    Real largest = 0;
    for (const Point* q : {&e0, &e1, &d})
        largest = std::max({largest, std::fabs(q->X()), std::fabs(q->Y())});
    if (largest > Real(1)) {
        const Real inverse = Real(1) / largest;
        e0 *= inverse;
        e1 *= inverse;
        d *= inverse;
    }
    const Real eps = DegenerateDeterminant<Real>::value;
    const Real det = e0.DotPerp(e1);
    if (std::fabs(det) > eps) {
        bary[0] = d.DotPerp(e1) / det;
        bary[1] = e0.DotPerp(d) / det;
        bary[2] = Real(1) - bary[0] - bary[1];
        return;
    }
    int longest = 0;
    Real longestSquared = -1;
    for (int k = 0; k < 3; ++k) {
        const Real lengthSquared = (v[(k + 1) % 3] - v[k]).SquaredLength();
        if (lengthSquared > longestSquared) {
            longestSquared = lengthSquared;
            longest = k;
        }
    }
    if (longestSquared <= eps) {
        bary[0] = bary[1] = bary[2] = Real(1) / Real(3);
        return;
    }
    const Point& a = v[longest];
    const Point& b = v[(longest + 1) % 3];
    const Real t = (p - a).Dot(b - a) / longestSquared;
    bary[longest] = Real(1) - t;
    bary[(longest + 1) % 3] = t;
    bary[(longest + 2) % 3] = 0;
}

// Number of closed boundary loops of a set of counterclockwise triangles:
// a directed edge whose reverse is no triangle edge lies on the boundary.
std::size_t CountBoundaryLoops(const VFTriangleMesh& mesh)
{
    std::multimap<unsigned, unsigned> edges;
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* v = mesh.GetTriangle(t);
        for (int j = 0; j < 3; ++j)
            edges.emplace(v[j], v[(j + 1) % 3]);
    }
    std::multimap<unsigned, unsigned> boundary;
    for (const auto& e : edges) {
        bool reversed = false;
        auto range = edges.equal_range(e.second);
        for (auto it = range.first; it != range.second && !reversed; ++it)
            reversed = it->second == e.first;
        if (!reversed)
            boundary.emplace(e.first, e.second);
    }
    std::size_t loops = 0;
    while (!boundary.empty()) {
        auto current = boundary.begin();
        const unsigned first = current->first;
        ++loops;
        for (;;) {
            const unsigned next = current->second;
            boundary.erase(current);
            if (next == first)
                break;
            current = boundary.find(next);
            if (current == boundary.end())
                break;
        }
    }
    return loops;
}
} // namespace

template <typename Real>
void Delaunay2<Real>::ExtractMesh(VFTriangleMesh& mesh, const Vector3f* pNormal, int nAxisX, int nAxisY) const
{
    int count = m_iVertexQuantity;
    if (m_iVertexQuantity != static_cast<int>(m_vVertices.size())) {
        lgDebugPrint("[Delaunay2::ExtractMesh] m_iVertexQuantity != m_vVertices.size() (%d != %d)\n",
                     m_iVertexQuantity, static_cast<int>(m_vVertices.size()));
        count = std::min(m_iVertexQuantity, static_cast<int>(m_vVertices.size()));
    }
    std::vector<unsigned> ids(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        const Point& p = m_vVertices[i];
        Vector3f position(0, 0, 0);
        position[nAxisX] = static_cast<float>(p.X());
        position[nAxisY] = static_cast<float>(p.Y());
        ids[i] = mesh.AppendVertex(position, pNormal);
        mesh.SetVertexUV(ids[i], Vector2f(static_cast<float>(p.X()), static_cast<float>(p.Y())));
    }
    for (int t = 0; t < m_iSimplexQuantity; ++t) {
        const int* v = &m_pIndices[3 * t];
        if (v[0] < count && v[1] < count && v[2] < count)
            mesh.AppendTriangle(ids[v[0]], ids[v[1]], ids[v[2]]);
    }
}

template <typename Real>
int Delaunay2<Real>::LocateTriangleIndex(const Point& p)
{
    if (m_iSimplexQuantity <= 0 || !m_pQuery || !m_pPath)
        return -1;
    const Point q((p.X() - m_kOffset.X()) * m_rScale, (p.Y() - m_kOffset.Y()) * m_rScale);
    int t = m_iPathEnd >= 0 ? m_pPath[m_iPathEnd] : 0;
    m_iPathEnd = -1;
    m_iExitEdgeV0 = m_iExitEdgeV1 = m_iExitOpposite = m_iExitOppositeSlot = -1;
    for (int step = 0; step < m_iSimplexQuantity; ++step) {
        m_pPath[++m_iPathEnd] = t;
        const int a = m_pIndices[3 * t], b = m_pIndices[3 * t + 1], c = m_pIndices[3 * t + 2];
        int slot = -1;
        if (m_pQuery->ToLine(q, a, b) > 0)
            slot = 0;
        else if (m_pQuery->ToLine(q, b, c) > 0)
            slot = 1;
        else if (m_pQuery->ToLine(q, c, a) > 0)
            slot = 2;
        else
            return t;
        const int next = m_pAdjacencies[3 * t + slot];
        if (next < 0) {
            const int corner[3] = {a, b, c};
            m_iExitEdgeV0 = corner[slot];
            m_iExitEdgeV1 = corner[(slot + 1) % 3];
            m_iExitOpposite = corner[(slot + 2) % 3];
            m_iExitOppositeSlot = (slot + 2) % 3;
            return -1;
        }
        t = next;
    }
    return -1;
}

template <typename Real>
bool Delaunay2<Real>::GetTriangleNeighbors(int t, int vAdjacent[3]) const
{
    if (t < 0 || t >= m_iSimplexQuantity)
        return false;
    for (int j = 0; j < 3; ++j)
        vAdjacent[j] = m_pAdjacencies[3 * t + j];
    return true;
}

template <typename Real>
bool Delaunay2<Real>::ComputeBarycentrics(int t, const Point& p, Real bary[3]) const
{
    Point corners[3];
    if (!GetTriangleVertices(t, corners))
        return false;
    Barycentrics2(p, corners, bary);
    return true;
}

template <typename Real>
bool Delaunay2<Real>::GetHullEdges(int& riEQuantity, int*& raiIndex) const
{
    riEQuantity = 0;
    raiIndex = nullptr;
    for (int i = 0; i < 3 * m_iSimplexQuantity; ++i) {
        if (m_pAdjacencies[i] == -1)
            ++riEQuantity;
    }
    lgASSERT(riEQuantity > 0);
    if (riEQuantity == 0)
        return false;
    raiIndex = new int[2 * riEQuantity];
    int k = 0;
    for (int t = 0; t < m_iSimplexQuantity; ++t) {
        for (int j = 0; j < 3; ++j) {
            if (m_pAdjacencies[3 * t + j] != -1)
                continue;
            raiIndex[k++] = m_pIndices[3 * t + j];
            raiIndex[k++] = m_pIndices[3 * t + (j + 1) % 3];
        }
    }
    return true;
}

template <typename Real>
bool Delaunay2<Real>::GetTriangleVertexIndices(int i, int aiIndex[3]) const
{
    if (i < 0 || i >= m_iSimplexQuantity)
        return false;
    for (int j = 0; j < 3; ++j)
        aiIndex[j] = m_pIndices[3 * i + j];
    return true;
}

template <typename Real>
bool Delaunay2<Real>::GetTriangleVertices(int i, Point akV[3]) const
{
    if (i < 0 || i >= m_iSimplexQuantity)
        return false;
    for (int j = 0; j < 3; ++j)
        akV[j] = m_vVertices[m_pIndices[3 * i + j]];
    return true;
}

template <typename Real>
int Delaunay2<Real>::GetExitEdge(int& riV0, int& riV1, int& riVOpposite) const
{
    riV0 = m_iExitEdgeV0;
    riV1 = m_iExitEdgeV1;
    riVOpposite = m_iExitOpposite;
    return m_iExitOppositeSlot;
}

// ---- debug aids ------------------------------------------------------------------

template <typename Real>
void Delaunay2<Real>::DebugCheckTriangles()
{
    for (Triangle* tri : m_kTriangle) {
        for (int j = 0; j < 3; ++j) {
            Triangle* neighbour = tri->A[j];
            if (!neighbour)
                continue;
            auto foundt = m_kTriangle.find(neighbour);
            auto endt = m_kTriangle.end();
            if (foundt == endt) {
                lgDebugPrint("[DebugCheckTriangles] Adjacent triangle pointer for %p->A[%d] is %p, cannot be found "
                             "in m_kTriangle\n",
                             static_cast<void*>(tri), j, static_cast<void*>(neighbour));
                DebugDump("debugcheck");
                lgASSERT(foundt != endt);
                continue;
            }
            int nIndex = -1;
            for (int k = 0; k < 3; ++k) {
                if (neighbour->A[k] == tri)
                    nIndex = k;
            }
            lgASSERT(nIndex != -1);
        }
    }
}

template <typename Real>
void Delaunay2<Real>::BuildDebugMesh(VFTriangleMesh& mesh) const
{
    const Vector3f normal(0, 1, 0);
    const int n = static_cast<int>(m_vVertices.size());
    for (int k = 0; k < n; ++k) {
        const unsigned vID = mesh.AppendVertex(
            Vector3f(static_cast<float>(m_vVertices[k].X()), 0, static_cast<float>(m_vVertices[k].Y())), &normal);
        lgASSERT(vID == unsigned(k));
    }
    for (const Triangle* tri : m_kTriangle) {
        if (IsSuperVertex(tri->Vert[0]) || IsSuperVertex(tri->Vert[1]) || IsSuperVertex(tri->Vert[2]))
            continue;
        mesh.AppendTriangle(tri->Vert[0], tri->Vert[1], tri->Vert[2]);
    }
}

template <typename Real>
void Delaunay2<Real>::DebugCheckBoundary()
{
    VFTriangleMesh mesh;
    BuildDebugMesh(mesh);
    const std::size_t loops = CountBoundaryLoops(mesh);
    lgASSERT(loops == 1);
}

template <typename Real>
void Delaunay2<Real>::DebugCheckConstraints()
{
    std::set<std::pair<int, int>> vList;
    for (const auto& edge : m_vConstraintEdges)
        vList.insert(std::make_pair(std::min(edge.first, edge.second), std::max(edge.first, edge.second)));
    for (const Triangle* tri : m_kTriangle) {
        for (int j = 0; j < 3; ++j) {
            const int a = tri->Vert[j], b = tri->Vert[(j + 1) % 3];
            vList.erase(std::make_pair(std::min(a, b), std::max(a, b)));
        }
    }
    lgASSERT(vList.empty());
}

// Builds the stage's mesh for inspection; this system attaches no writer to
// the debug mesh hook, so nothing is written.
template <typename Real>
void Delaunay2<Real>::DebugDump(const std::string& sStage)
{
    VFTriangleMesh mesh;
    BuildDebugMesh(mesh);
    const std::string sName = "c:\\temp\\DELAUNAY2_" + sStage + ".obj";
    (void)sName;
}

#define GSK_DELAUNAY2_RESULTS(Real)                                                                 \
    template void Delaunay2<Real>::ExtractMesh(VFTriangleMesh&, const Vector3f*, int, int) const;   \
    template int Delaunay2<Real>::LocateTriangleIndex(const Point&);                                \
    template bool Delaunay2<Real>::GetTriangleNeighbors(int, int[3]) const;                         \
    template bool Delaunay2<Real>::ComputeBarycentrics(int, const Point&, Real[3]) const;           \
    template bool Delaunay2<Real>::GetHullEdges(int&, int*&) const;                                 \
    template bool Delaunay2<Real>::GetTriangleVertexIndices(int, int[3]) const;                     \
    template bool Delaunay2<Real>::GetTriangleVertices(int, Point[3]) const;                        \
    template int Delaunay2<Real>::GetExitEdge(int&, int&, int&) const;                              \
    template void Delaunay2<Real>::DebugCheckTriangles();                                           \
    template void Delaunay2<Real>::BuildDebugMesh(VFTriangleMesh&) const;                           \
    template void Delaunay2<Real>::DebugCheckBoundary();                                            \
    template void Delaunay2<Real>::DebugCheckConstraints();                                         \
    template void Delaunay2<Real>::DebugDump(const std::string&);

GSK_DELAUNAY2_RESULTS(float)
GSK_DELAUNAY2_RESULTS(double)
#undef GSK_DELAUNAY2_RESULTS

} // namespace gsk
