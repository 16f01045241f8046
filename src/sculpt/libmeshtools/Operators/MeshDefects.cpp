// Drawing, locating and repairing single mesh defects. A repair changes the
// surface at once and hands back what it did as one undoable change; a
// repair that fails leaves the surface as it found it.

#include "sculpt/libmeshtools/Operators/MeshDefects.h"
#include "sculpt/libmeshtools/Operators/SurfaceReplacer.h"

#include "sculpt/libgeometry/geometry/GeometryBuffer.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"

#include <boost/make_shared.hpp>

namespace gsk {

namespace {

using TriangleSet = std::set<unsigned>;

int RefineModeForFillType(int nFillType)
{
    switch (nFillType) {
    case 1:
        return RefineOnFill;
    case 2:
        return SmoothReconstruct;
    default:
        return NoRefine;
    }
}

// The region replacer run on R; an empty pointer on failure.
SurfaceChangePtr RunReplacer(GSurface& surface, const TriangleSet& R, int nFillType, bool bKeepUVs)
{
    SurfaceReplacer replacer(bKeepUVs);
    replacer.Initialize(&surface);
    if (!replacer.SetROI(R))
        return SurfaceChangePtr();
    replacer.SetRefineMode(RefineModeForFillType(nFillType));
    if (!replacer.ComputeEdit(false))
        return SurfaceChangePtr();
    auto Q = boost::make_shared<SurfaceChange>();
    if (!replacer.Apply(Q.get()))
        return SurfaceChangePtr();
    return Q;
}

void GrowRings(const VFTriangleMesh& mesh, TriangleSet& R, int nRings)
{
    for (int k = 0; k < nRings; ++k)
        MeshIndexUtil::GrowByOneRing(mesh, R);
}

SurfaceChangePtr ReplaceGrown(GSurface& surface, TriangleSet R, int nRings, int nFillType, bool bKeepUVs)
{
    GrowRings(surface.Mesh(), R, nRings);
    if (R.empty())
        return SurfaceChangePtr();
    return RunReplacer(surface, R, nFillType, bKeepUVs);
}

// Deletes I, then refills the ring O \ I grown by one ring; undoes the
// deletion when the refill fails.
SurfaceChangePtr RemoveAndReplace(GSurface& surface, const TriangleSet& I, TriangleSet O, int nFillType,
                                  bool bKeepUVs)
{
    if (O.empty() || O.size() == I.size())
        return SurfaceChangePtr();
    auto S = boost::make_shared<SurfaceChange>();
    auto pDeletion = boost::make_shared<MeshChange>();
    pDeletion->RecordRemovedTriangles(surface.Mesh(), std::vector<std::uint32_t>(I.begin(), I.end()),
                                      surface.Polygons());
    pDeletion->RecordRemovedUV(surface);
    pDeletion->Apply(surface, true, true, true, nullptr);
    S->AppendChange(pDeletion);
    for (unsigned t : I)
        O.erase(t);
    MeshIndexUtil::GrowByOneRing(surface.Mesh(), O);
    SurfaceChangePtr pRefill = RunReplacer(surface, O, nFillType, bKeepUVs);
    if (pRefill) {
        S->AppendChange(pRefill);
        return S;
    }
    S->Apply(surface, false, true);
    return SurfaceChangePtr();
}

Vector3f Centroid(const VFTriangleMesh& mesh, unsigned t)
{
    Vector3f p[3];
    mesh.GetTriVertices(t, p);
    Vector3f c;
    for (int k = 0; k < 3; ++k)
        c[k] = (p[2][k] + (p[1][k] + p[0][k])) * 0.33333334f;
    return c;
}

const Vector3f& TriangleLocation(const VFTriangleMesh& mesh, unsigned t, Vector3f& vPosition, Vector3f* pSecond)
{
    vPosition = Centroid(mesh, t);
    if (pSecond)
        *pSecond = mesh.GetTriNormal(t);
    return vPosition;
}

void AppendTriangleSet(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, GeometryBuffer& buffer,
                       bool bSkipRemoved)
{
    GBTriangles& set = buffer.AddTriangles();
    for (unsigned t : vTriangles) {
        if (bSkipRemoved && !mesh.IsTriangle(t))
            continue;
        Vector3f p[3], n[3];
        mesh.GetTriVertices(t, p, n);
        for (int k = 0; k < 3; ++k) {
            set.vPositions.push_back(p[k]);
            set.vNormals.push_back(n[k]);
        }
    }
}

void AppendVertexPolyline(const VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, GeometryBuffer& buffer)
{
    GBPolyline& line = buffer.AddPolyline();
    for (unsigned v : vVertices) {
        Vector3f p;
        mesh.GetVertex(v, p);
        line.vPoints.push_back(p);
    }
}

TriangleSet LoopTriangles(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop)
{
    TriangleSet R;
    MeshIndexUtil::VerticesToTriangles(mesh, vLoop, R);
    return R;
}

} // namespace

// ---- boundary loops ------------------------------------------------------------

void BoundaryDefect::Initialize(boost::shared_ptr<GSurface> pSurface, const std::vector<unsigned>& vLoop,
                                int nFillType)
{
    m_pSurface = pSurface;
    m_vLoop = vLoop;
    m_bAllowRemoveAndReplace = true;
    m_nFillType = nFillType;
    m_bKeepUVs = true;
}

int BoundaryDefect::GetType() const { return Boundary; }

void BoundaryDefect::AppendGeometry(GeometryBuffer& buffer) const
{
    AppendVertexPolyline(m_pSurface->Mesh(), m_vLoop, buffer);
}

const Vector3f& BoundaryDefect::GetLocation(Vector3f& vPosition, Vector3f* pSecond) const
{
    m_pSurface->Mesh().GetVertex(m_vLoop.front(), vPosition);
    if (pSecond)
        *pSecond = vPosition;
    return vPosition;
}

void BoundaryDefect::GetTriangles(std::vector<unsigned>& vTriangles) const
{
    MeshIndexUtil::VerticesToTriangles(m_pSurface->Mesh(), m_vLoop, vTriangles);
}

boost::shared_ptr<SurfaceChange> BoundaryDefect::ReplaceRegion(int nRings)
{
    return ReplaceGrown(*m_pSurface, LoopTriangles(m_pSurface->Mesh(), m_vLoop), nRings, m_nFillType, m_bKeepUVs);
}

boost::shared_ptr<SurfaceChange> BoundaryDefect::RemoveAndReplaceRing(int nRings)
{
    const TriangleSet I = LoopTriangles(m_pSurface->Mesh(), m_vLoop);
    TriangleSet O = I;
    GrowRings(m_pSurface->Mesh(), O, nRings);
    return RemoveAndReplace(*m_pSurface, I, O, m_nFillType, m_bKeepUVs);
}

bool BoundaryDefect::TryAutoRepair(boost::shared_ptr<SurfaceChange> pChange)
{
    SurfaceChangePtr r = ReplaceRegion(0);
    for (int n = 1; n <= 3 && !r; ++n)
        r = ReplaceRegion(n);
    if (!r && m_bAllowRemoveAndReplace)
        for (int n = 1; n <= 3 && !r; ++n)
            r = RemoveAndReplaceRing(n);
    if (!r)
        return false;
    pChange->AppendChange(r);
    return true;
}

// ---- non-manifold regions ---------------------------------------------------------

void NonManifoldDefect::Initialize(boost::shared_ptr<GSurface> pSurface, const std::vector<unsigned>& vTriangles,
                                   int nFillType, const std::vector<unsigned>* pVertices)
{
    m_pSurface = pSurface;
    m_vTriangles = vTriangles;
    m_nFillType = nFillType;
    if (pVertices)
        m_vVertices = *pVertices;
    m_bReplaceFirst = false;
}

void NonManifoldDefect::Initialize(boost::shared_ptr<GSurface> pSurface, const std::set<unsigned>& vTriangles,
                                   int nFillType, const std::vector<unsigned>* pVertices)
{
    m_pSurface = pSurface;
    m_vTriangles.insert(m_vTriangles.end(), vTriangles.begin(), vTriangles.end());
    m_nFillType = nFillType;
    if (pVertices)
        m_vVertices = *pVertices;
    m_bReplaceFirst = false;
}

int NonManifoldDefect::GetType() const { return NonManifold; }

void NonManifoldDefect::AppendGeometry(GeometryBuffer& buffer) const
{
    AppendVertexPolyline(m_pSurface->Mesh(), m_vVertices, buffer);
    AppendTriangleSet(m_pSurface->Mesh(), m_vTriangles, buffer, true);
}

const Vector3f& NonManifoldDefect::GetLocation(Vector3f& vPosition, Vector3f* pSecond) const
{
    return TriangleLocation(m_pSurface->Mesh(), m_vTriangles.front(), vPosition, pSecond);
}

void NonManifoldDefect::GetTriangles(std::vector<unsigned>& vTriangles) const
{
    vTriangles.insert(vTriangles.end(), m_vTriangles.begin(), m_vTriangles.end());
}

boost::shared_ptr<SurfaceChange> NonManifoldDefect::ReplaceRegion(int nRings)
{
    return ReplaceGrown(*m_pSurface, TriangleSet(m_vTriangles.begin(), m_vTriangles.end()), nRings, m_nFillType,
                        true);
}

boost::shared_ptr<SurfaceChange> NonManifoldDefect::RemoveAndReplaceRing(int nRings)
{
    TriangleSet I(m_vTriangles.begin(), m_vTriangles.end());
    GrowRings(m_pSurface->Mesh(), I, nRings);
    TriangleSet O = I;
    GrowRings(m_pSurface->Mesh(), O, 1);
    return RemoveAndReplace(*m_pSurface, I, O, m_nFillType, true);
}

bool NonManifoldDefect::TryAutoRepair(boost::shared_ptr<SurfaceChange> pChange)
{
    SurfaceChangePtr r;
    if (m_bReplaceFirst && (m_nFillType == 0 || m_nFillType == 1)) {
        r = ReplaceRegion(0);
        for (int n = 1; n <= 2 && !r; ++n)
            r = ReplaceRegion(n);
    }
    for (int n = 0; n <= 2 && !r; ++n)
        r = RemoveAndReplaceRing(n);
    if (!r)
        return false;
    pChange->AppendChange(r);
    return true;
}

// ---- small components -------------------------------------------------------------

void SmallComponentDefect::Initialize(boost::shared_ptr<GSurface> pSurface, const std::vector<unsigned>& vTriangles)
{
    m_pSurface = pSurface;
    m_vTriangles = vTriangles;
}

void SmallComponentDefect::Initialize(boost::shared_ptr<GSurface> pSurface, const std::set<unsigned>& vTriangles)
{
    m_pSurface = pSurface;
    m_vTriangles.assign(vTriangles.begin(), vTriangles.end());
}

int SmallComponentDefect::GetType() const { return SmallComponent; }

void SmallComponentDefect::AppendGeometry(GeometryBuffer& buffer) const
{
    AppendTriangleSet(m_pSurface->Mesh(), m_vTriangles, buffer, false);
}

const Vector3f& SmallComponentDefect::GetLocation(Vector3f& vPosition, Vector3f* pSecond) const
{
    return TriangleLocation(m_pSurface->Mesh(), m_vTriangles.front(), vPosition, pSecond);
}

void SmallComponentDefect::GetTriangles(std::vector<unsigned>& vTriangles) const { vTriangles = m_vTriangles; }

bool SmallComponentDefect::TryAutoRepair(boost::shared_ptr<SurfaceChange> pChange)
{
    auto pDeletion = boost::make_shared<MeshChange>();
    pDeletion->RecordRemovedTriangles(m_pSurface->Mesh(), std::vector<std::uint32_t>(m_vTriangles.begin(), m_vTriangles.end()),
                                      m_pSurface->Polygons());
    pDeletion->RecordRemovedUV(*m_pSurface);
    pDeletion->Apply(*m_pSurface, true, true, true, nullptr);
    pChange->AppendChange(pDeletion);
    return true;
}

} // namespace gsk
