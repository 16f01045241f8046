// The triangulator's data model, the Compute pipeline, hole opening and
// outer-region removal. Vertex and constraint insertion live in
// Delaunay2Insertion.cpp, result queries and debug aids in
// Delaunay2Results.cpp.

#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include "platform/wildmagic4/Wm4/Wm4Query2.h"
#include "platform/wildmagic4/Wm4/Wm4Query2Filtered.h"
#include "platform/wildmagic4/Wm4/Wm4Query2Int64.h"
#include "platform/wildmagic4/Wm4/Wm4Query2TInteger.h"
#include "platform/wildmagic4/Wm4/Wm4Query2TRational.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/Delaunay2D";

template <typename Real>
struct DefaultEpsilon {
    static constexpr Real value = Real(1.1920929e-07);
};
template <>
struct DefaultEpsilon<double> {
    static constexpr double value = 2.220446049250313e-16;
};

// Orders points by the raw bytes of their coordinates: two points are the
// same only when both coordinates are bit-for-bit equal.
template <typename Real>
struct BytewiseLess {
    bool operator()(const Wm4::Vector2<Real>& a, const Wm4::Vector2<Real>& b) const
    {
        return std::memcmp(static_cast<const Real*>(a), static_cast<const Real*>(b), 2 * sizeof(Real)) < 0;
    }
};
} // namespace

template <typename Real>
Delaunay2<Real>::Options::Options() : RemoveOutside(false), Epsilon(DefaultEpsilon<Real>::value), QueryType(3)
{
}

// ---- pooled polygon sources ------------------------------------------------

template <typename Real>
PooledVCreator<Real>::PooledVCreator() : m_kPool(2048)
{
}

template <typename Real>
VEMesh::Vertex* PooledVCreator<Real>::Create(int nIndex)
{
    typename Delaunay2<Real>::Vertex* vertex = m_kPool.allocate();
    vertex->Id = nIndex;
    vertex->Edges[0] = vertex->Edges[1] = nullptr;
    return vertex;
}

template <typename Real>
void PooledVCreator<Real>::Free(VEMesh::Vertex* pVertex)
{
    if (pVertex)
        m_kPool.free(static_cast<typename Delaunay2<Real>::Vertex*>(pVertex));
}

template <typename Real>
void PooledVCreator<Real>::Clear()
{
    m_kPool.clear();
}

template <typename Real>
PooledECreator<Real>::PooledECreator() : m_kPool(1365)
{
}

template <typename Real>
VEMesh::Edge* PooledECreator<Real>::Create(int a, int b)
{
    typename Delaunay2<Real>::Edge* edge = m_kPool.allocate();
    edge->Verts[0] = a;
    edge->Verts[1] = b;
    edge->Adj[0] = edge->Adj[1] = nullptr;
    edge->NeighborSlot = 0;
    edge->Neighbor = nullptr;
    return edge;
}

template <typename Real>
void PooledECreator<Real>::Free(VEMesh::Edge* pEdge)
{
    if (pEdge)
        m_kPool.free(static_cast<typename Delaunay2<Real>::Edge*>(pEdge));
}

template <typename Real>
void PooledECreator<Real>::Clear()
{
    m_kPool.clear();
}

// ---- construction and filling ----------------------------------------------

template <typename Real>
Delaunay2<Real>::Delaunay2()
    : m_spVertexCreator(new PooledVCreator<Real>()), m_spEdgeCreator(new PooledECreator<Real>()),
      m_kTrianglePool(1365), m_kBounds{0, 0, 0, 0}, m_kHalfEdges(2048)
{
    Clear();
}

template <typename Real>
Delaunay2<Real>::~Delaunay2()
{
    Clear();
}

template <typename Real>
void Delaunay2<Real>::Clear()
{
    delete m_pQuery;
    m_pQuery = nullptr;
    delete[] m_pWorkVertices;
    m_pWorkVertices = nullptr;
    delete[] m_pPath;
    m_pPath = nullptr;
    delete[] m_pIndices;
    m_pIndices = nullptr;
    delete[] m_pAdjacencies;
    m_pAdjacencies = nullptr;
    m_iPathEnd = -1;
    m_iSimplexQuantity = 0;
    m_iDistinctVertexQuantity = 0;
    m_iExitEdgeV0 = m_iExitEdgeV1 = m_iExitOpposite = m_iExitOppositeSlot = -1;
    m_kTrianglePool.clear();
    m_kTriangle.clear();
    m_vVertices.clear();
    m_vVertexInfo.clear();
    m_iVertexQuantity = 0;
    m_vConstraintEdges.clear();
    // A reused object must not keep barriers of an earlier triangulation.
    m_kConstrainedEdges.clear();
    m_vHoleSeeds.clear();
    static_cast<PooledVCreator<Real>&>(*m_spVertexCreator).Clear();
    static_cast<PooledECreator<Real>&>(*m_spEdgeCreator).Clear();
    m_kHalfEdges.clear();
    m_bHalfEdges = false;
    m_bConstraintLeftHole = false;
}

template <typename Real>
void Delaunay2<Real>::SetVertices(int n, const Point* pPoints)
{
    m_iVertexQuantity = n;
    m_vVertices.assign(pPoints, pPoints + std::max(n, 0));
    m_vVertexInfo.resize(std::max(n, 0));
}

template <typename Real>
int Delaunay2<Real>::AddVertex(const Point& p, int nTag)
{
    const int index = static_cast<int>(m_vVertices.size());
    m_vVertices.push_back(p);
    VertexInfo info;
    info.Tag = nTag;
    m_vVertexInfo.push_back(info);
    ++m_iVertexQuantity;
    return index;
}

template <typename Real>
void Delaunay2<Real>::AddConstraintEdge(int a, int b)
{
    m_vConstraintEdges.emplace_back(std::min(a, b), std::max(a, b));
}

template <typename Real>
void Delaunay2<Real>::AddHoleSeed(const Point& p)
{
    HoleSeed seed;
    seed.X = p.X();
    seed.Y = p.Y();
    m_vHoleSeeds.push_back(seed);
}

// ---- triangles and half-edges ----------------------------------------------

template <typename Real>
typename Delaunay2<Real>::Triangle* Delaunay2<Real>::CreateTriangle(int a, int b, int c)
{
    Triangle* tri = m_kTrianglePool.allocate();
    tri->Vert[0] = a;
    tri->Vert[1] = b;
    tri->Vert[2] = c;
    tri->A[0] = tri->A[1] = tri->A[2] = nullptr;
    tri->TestedVertex = -1;
    tri->InCavity = false;
    tri->Queued = false;
    m_kTriangle.insert(tri);
    if (m_bHalfEdges) {
        AddHalfEdge(a, b, tri);
        AddHalfEdge(b, c, tri);
        AddHalfEdge(c, a, tri);
    }
    return tri;
}

template <typename Real>
void Delaunay2<Real>::AddHalfEdge(int from, int to, Triangle* pTri)
{
    HalfEdgeList* link = &m_vVertexInfo[from].pHalfEdges;
    while (*link) {
        if ((*link)->value.From == from && (*link)->value.To == to) {
            lgDebugPrint("HalfEdge %d,%d already exists!\n", from, to);
            return;
        }
        link = &(*link)->next;
    }
    HalfEdge edge;
    edge.From = from;
    edge.To = to;
    edge.Tri = pTri;
    *link = m_kHalfEdges.allocate(edge);
}

template <typename Real>
void Delaunay2<Real>::RemoveHalfEdge(int a, int b)
{
    HalfEdgeList* link = &m_vVertexInfo[a].pHalfEdges;
    while (*link) {
        if ((*link)->value.From == a && (*link)->value.To == b) {
            HalfEdgeList entry = *link;
            *link = entry->next;
            m_kHalfEdges.free(entry);
            return;
        }
        link = &(*link)->next;
    }
}

template <typename Real>
void Delaunay2<Real>::BuildHalfEdges()
{
    for (Triangle* tri : m_kTriangle) {
        AddHalfEdge(tri->Vert[0], tri->Vert[1], tri);
        AddHalfEdge(tri->Vert[1], tri->Vert[2], tri);
        AddHalfEdge(tri->Vert[2], tri->Vert[0], tri);
    }
}

template <typename Real>
void Delaunay2<Real>::RemoveTriangle(Triangle* pTri)
{
    m_kTriangle.erase(pTri);
    if (m_bHalfEdges) {
        RemoveHalfEdge(pTri->Vert[0], pTri->Vert[1]);
        RemoveHalfEdge(pTri->Vert[1], pTri->Vert[2]);
        RemoveHalfEdge(pTri->Vert[2], pTri->Vert[0]);
    }
    m_kTrianglePool.free(pTri);
}

template <typename Real>
bool Delaunay2<Real>::IsSuperVertex(int v) const
{
    return v == m_iSuperVertex[0] || v == m_iSuperVertex[1] || v == m_iSuperVertex[2];
}

template <typename Real>
int Delaunay2<Real>::Triangle::Detach(int iAdj, Triangle* pkAdj)
{
    lgASSERT(0 <= iAdj && iAdj < 3 && A[iAdj] == pkAdj);
    if (0 <= iAdj && iAdj < 3)
        A[iAdj] = nullptr;
    if (!pkAdj)
        return -1;
    for (int j = 0; j < 3; ++j) {
        if (pkAdj->A[j] == this) {
            pkAdj->A[j] = nullptr;
            return j;
        }
    }
    return -1;
}

template <typename Real>
void Delaunay2<Real>::Triangle::DetachAll()
{
    for (int j = 0; j < 3; ++j) {
        Triangle* neighbour = A[j];
        if (!neighbour)
            continue;
        A[j] = nullptr;
        for (int k = 0; k < 3; ++k) {
            if (neighbour->A[k] == this) {
                neighbour->A[k] = nullptr;
                break;
            }
        }
    }
}

// ---- point location ----------------------------------------------------------

template <typename Real>
typename Delaunay2<Real>::Triangle* Delaunay2<Real>::LocateTriangle(const Point& p)
{
    if (m_kTriangle.empty() || !m_pQuery)
        return nullptr;
    Triangle* tri = *m_kTriangle.begin();
    for (std::size_t step = 0; step < m_kTriangle.size() && tri; ++step) {
        const int* v = tri->Vert;
        if (m_pQuery->ToLine(p, v[0], v[1]) > 0)
            tri = tri->A[0];
        else if (m_pQuery->ToLine(p, v[1], v[2]) > 0)
            tri = tri->A[1];
        else if (m_pQuery->ToLine(p, v[2], v[0]) > 0)
            tri = tri->A[2];
        else
            return tri;
    }
    return nullptr;
}

template <typename Real>
typename Delaunay2<Real>::Triangle* Delaunay2<Real>::LocateTriangle(int i)
{
    if (m_kTriangle.empty() || !m_pQuery)
        return nullptr;
    Triangle* tri = *m_kTriangle.begin();
    for (std::size_t step = 0; step < m_kTriangle.size() && tri; ++step) {
        const int* v = tri->Vert;
        if (m_pQuery->ToLine(i, v[0], v[1]) > 0)
            tri = tri->A[0];
        else if (m_pQuery->ToLine(i, v[1], v[2]) > 0)
            tri = tri->A[1];
        else if (m_pQuery->ToLine(i, v[2], v[0]) > 0)
            tri = tri->A[2];
        else
            return tri;
    }
    return nullptr;
}

// ---- Compute -------------------------------------------------------------------

template <typename Real>
bool Delaunay2<Real>::Compute(int* pStatus)
{
    auto finish = [pStatus](int status, bool result) {
        if (pStatus)
            *pStatus = status;
        return result;
    };
    const int n = m_iVertexQuantity;
    if (n <= 0)
        return finish(0, false);
    if (static_cast<int>(m_vVertexInfo.size()) != n || static_cast<int>(m_vVertices.size()) != n) {
        lgASSERT(false);
        return finish(0, false);
    }
    m_iQueryTypeInUse = m_kOptions.QueryType;
    m_rEpsilonInUse = m_kOptions.Epsilon;
    if (m_rEpsilonInUse < Real(0))
        return finish(0, false);

    SetUpWorkVertices();
    CreateTriangle(m_iSuperVertex[0], m_iSuperVertex[1], m_iSuperVertex[2]);

    const int failedVertex = InsertAllVertices();
    if (failedVertex >= 0) {
        lgDebugPrint("[Delaunay2D] incremental update failed at vertex %d=(%f,%f)\n", failedVertex,
                     double(m_pWorkVertices[failedVertex].X()), double(m_pWorkVertices[failedVertex].Y()));
        return finish(3, false);
    }
    if (m_iVertexQuantity - 3 != m_iDistinctVertexQuantity) {
        lgDebugPrint("[Delaunay2D::Compute] vertex quantity %d-3  != unique quantity %d\n", m_iVertexQuantity,
                     m_iDistinctVertexQuantity);
        return finish(4, false);
    }
    if (m_bDebugCheck) {
        DebugCheckTriangles();
        DebugCheckBoundary();
    }
    if (m_bDebugDump)
        DebugDump("initial");

    if (!InsertAllConstraints())
        return finish(5, false);

    if (m_bDebugCheck)
        DebugCheckTriangles();
    OpenAllHoles();
    if (m_bDebugDump)
        DebugDump("doneholes");
    RemoveTriangles(m_kOptions.RemoveOutside);
    if (m_bDebugDump)
        DebugDump("doneremove");

    if (m_kTriangle.empty()) {
        lgDebugPrint("[Delaunay2D::Compute] no triangles lefter after RemoveTriangles...\n");
        return finish(1, false);
    }
    PublishResult();
    m_iVertexQuantity -= 3;
    return finish(2, true);
}

template <typename Real>
void Delaunay2<Real>::SetUpWorkVertices()
{
    const int n = m_iVertexQuantity;
    Real& minX = m_kBounds[0];
    Real& minY = m_kBounds[1];
    Real& maxX = m_kBounds[2];
    Real& maxY = m_kBounds[3];
    minX = maxX = m_vVertices[0].X();
    minY = maxY = m_vVertices[0].Y();
    for (const Point& p : m_vVertices) {
        minX = std::min(minX, p.X());
        minY = std::min(minY, p.Y());
        maxX = std::max(maxX, p.X());
        maxY = std::max(maxY, p.Y());
    }
    m_kOffset = Point(minX, minY);

    m_pWorkVertices = new Point[n + 3];
    for (int k = 0; k < 3; ++k)
        m_vVertexInfo.push_back(VertexInfo());
    for (VertexInfo& info : m_vVertexInfo)
        info.pHalfEdges = nullptr;
    m_iSuperVertex[0] = n;
    m_iSuperVertex[1] = n + 1;
    m_iSuperVertex[2] = n + 2;
    m_iVertexQuantity = n + 3;

    const int type = m_iQueryTypeInUse;
    if (type != Wm4::Query::QT_RATIONAL && type != Wm4::Query::QT_FILTERED) {
        const Real extent = std::max(std::max(maxX - minX, Real(0)), maxY - minY);
        m_rScale = Real(1) / extent;
        for (int i = 0; i < n; ++i)
            m_pWorkVertices[i] = (m_vVertices[i] - m_kOffset) * m_rScale;
        m_pWorkVertices[n] = Point(-1, -1);
        m_pWorkVertices[n + 1] = Point(4, -1);
        m_pWorkVertices[n + 2] = Point(-1, 4);
        Real expansion = 1;
        if (type == Wm4::Query::QT_INT64) {
            m_pQuery = new Wm4::Query2Int64<Real>(n + 3, m_pWorkVertices);
            expansion = Real(65536);
        } else if (type == Wm4::Query::QT_INTEGER) {
            m_pQuery = new Wm4::Query2TInteger<Real>(n + 3, m_pWorkVertices);
            expansion = Real(1048576);
        } else {
            m_pQuery = new Wm4::Query2<Real>(n + 3, m_pWorkVertices);
        }
        // The query reads the array live, so scaling after building it is
        // what the integer kinds see.
        m_rScale *= expansion;
        for (int i = 0; i < n + 3; ++i)
            m_pWorkVertices[i] *= expansion;
        return;
    }
    m_kOffset = Point(0, 0);
    m_rScale = 1;
    for (int i = 0; i < n; ++i)
        m_pWorkVertices[i] = m_vVertices[i];
    const Real dx = maxX - minX, dy = maxY - minY;
    m_pWorkVertices[n] = Point(minX - dx, minY - dy);
    m_pWorkVertices[n + 1] = Point(maxX + 3 * dx, minY - dy);
    m_pWorkVertices[n + 2] = Point(minX - dx, maxY + 3 * dy);
    if (type == Wm4::Query::QT_RATIONAL)
        m_pQuery = new Wm4::Query2TRational<Real>(n + 3, m_pWorkVertices);
    else
        m_pQuery = new Wm4::Query2Filtered<Real>(n + 3, m_pWorkVertices, m_rEpsilonInUse);
}

template <typename Real>
int Delaunay2<Real>::InsertAllVertices()
{
    const int n = m_iVertexQuantity - 3;
    std::set<Point, BytewiseLess<Real>> inserted;
    int failed = -1;
    for (int i = 0; i < n; ++i) {
        const Point& p = m_pWorkVertices[i];
        if (inserted.count(p)) {
            lgDebugPrint("[Delaunay2D] vertex %d=(%f,%f) is duplicate\n", i, double(p.X()), double(p.Y()));
            continue;
        }
        if (!InsertVertex(i)) {
            failed = i;
            break;
        }
        inserted.insert(p);
    }
    m_iDistinctVertexQuantity = static_cast<int>(inserted.size());
    return failed;
}

// False when a constraint edge could not be inserted and its crossed
// triangles are gone: that result would have a hole along the edge.
template <typename Real>
bool Delaunay2<Real>::InsertAllConstraints()
{
    if (m_vConstraintEdges.empty())
        return true;
    m_bHalfEdges = true;
    BuildHalfEdges();
    for (const auto& edge : m_vConstraintEdges) {
        if (m_bDebugDump)
            DebugDump("preinsert");
        m_bConstraintLeftHole = false;
        if (!InsertConstrainedEdge(edge.first, edge.second)) {
            lgDebugPrint(" [Delaunay2D::Compute] failed to insert edge %d %d\n", edge.first, edge.second);
            if (m_bConstraintLeftHole) {
                lgDebugPrint("[Delaunay2D::Compute] edge %d %d left a hole in the triangulation\n", edge.first,
                             edge.second);
                return false;
            }
        }
        if (m_bDebugDump)
            DebugDump("postinsert");
        if (m_bDebugCheck) {
            DebugCheckTriangles();
            DebugCheckBoundary();
        }
    }
    if (m_bDebugDump) {
        DebugCheckConstraints();
        DebugDump("doneinserts");
    }
    return true;
}

template <typename Real>
void Delaunay2<Real>::OpenAllHoles()
{
    // Every seed is located while the super-triangle still exists.
    for (std::size_t k = 0; k < m_vHoleSeeds.size(); ++k) {
        HoleSeed& seed = m_vHoleSeeds[k];
        const Point p((seed.X - m_kOffset.X()) * m_rScale, (seed.Y - m_kOffset.Y()) * m_rScale);
        seed.Tri = LocateTriangle(p);
        if (!seed.Tri)
            lgDebugPrint(" [Delaunay2D::Compute] failed to open hole %d at seed point (%f,%f)\n", int(k),
                         double(seed.X), double(seed.Y));
    }
    for (std::size_t k = 0; k < m_vHoleSeeds.size(); ++k) {
        Triangle* tri = m_vHoleSeeds[k].Tri;
        if (!tri || !m_kTriangle.count(tri))
            continue;
        if (!OpenHole(tri))
            lgDebugPrint(" [Delaunay2D::Compute] hole %d at seed point (%f,%f) is not closed by constraint edges; "
                         "not opened\n",
                         int(k), double(m_vHoleSeeds[k].X), double(m_vHoleSeeds[k].Y));
    }
}

template <typename Real>
void Delaunay2<Real>::PublishResult()
{
    std::map<const Triangle*, int> number;
    int t = 0;
    for (const Triangle* tri : m_kTriangle)
        number[tri] = t++;
    m_iSimplexQuantity = t;
    m_pIndices = new int[3 * t];
    m_pAdjacencies = new int[3 * t];
    int i = 0;
    for (const Triangle* tri : m_kTriangle) {
        for (int j = 0; j < 3; ++j, ++i) {
            m_pIndices[i] = tri->Vert[j];
            m_pAdjacencies[i] = tri->A[j] ? number[tri->A[j]] : -1;
        }
    }
    lgASSERT(i == 3 * m_iSimplexQuantity);
    m_iPathEnd = -1;
    m_pPath = new int[t + 1];
}

// ---- hole opening and outer-region removal -----------------------------------

// The region around the seed up to the constrained edges. A region that
// reaches the super-triangle is not closed by constraints: removing it would
// flood the whole triangulation, so it is left in place and false returned.
template <typename Real>
bool Delaunay2<Real>::OpenHole(Triangle* pSeed)
{
    std::set<Triangle*> region{pSeed};
    std::vector<Triangle*> stack{pSeed};
    while (!stack.empty()) {
        Triangle* tri = stack.back();
        stack.pop_back();
        if (IsSuperVertex(tri->Vert[0]) || IsSuperVertex(tri->Vert[1]) || IsSuperVertex(tri->Vert[2]))
            return false;
        for (int j = 0; j < 3; ++j) {
            Triangle* neighbour = tri->A[j];
            if (neighbour && !IsConstrainedEdge(tri->Vert[j], tri->Vert[(j + 1) % 3]) &&
                region.insert(neighbour).second)
                stack.push_back(neighbour);
        }
    }
    for (Triangle* tri : region) {
        for (int j = 0; j < 3; ++j) {
            if (tri->A[j])
                tri->Detach(j, tri->A[j]);
        }
        RemoveTriangle(tri);
    }
    return true;
}

template <typename Real>
void Delaunay2<Real>::RemoveTriangles(bool bFlood)
{
    std::set<Triangle*> work;
    for (Triangle* tri : m_kTriangle) {
        if (IsSuperVertex(tri->Vert[0]) || IsSuperVertex(tri->Vert[1]) || IsSuperVertex(tri->Vert[2]))
            work.insert(tri);
    }
    std::set<Triangle*> debugErased;
    while (!work.empty()) {
        Triangle* pkTri = *work.begin();
        work.erase(work.begin());
        lgASSERT(debugErased.find(pkTri) == debugErased.end());
        for (int j = 0; j < 3; ++j) {
            Triangle* pkAdj = pkTri->A[j];
            lgASSERT(pkAdj != pkTri);
            if (!pkAdj)
                continue;
            for (int k = 0; k < 3; ++k) {
                if (pkAdj->A[k] == pkTri) {
                    pkAdj->A[k] = nullptr;
                    break;
                }
            }
            if (work.count(pkAdj))
                continue;
            if (bFlood && !IsConstrainedEdge(pkTri->Vert[j], pkTri->Vert[(j + 1) % 3])) {
                lgASSERT(debugErased.find(pkAdj) == debugErased.end());
                work.insert(pkAdj);
            }
        }
        debugErased.insert(pkTri);
        RemoveTriangle(pkTri);
    }
}

template <typename Real>
bool Delaunay2<Real>::IsConstrainedEdge(int a, int b) const
{
    return m_kConstrainedEdges.count(std::make_pair(std::min(a, b), std::max(a, b))) != 0;
}

template class Delaunay2<float>;
template class Delaunay2<double>;
template class PooledVCreator<float>;
template class PooledVCreator<double>;
template class PooledECreator<float>;
template class PooledECreator<double>;

} // namespace gsk
