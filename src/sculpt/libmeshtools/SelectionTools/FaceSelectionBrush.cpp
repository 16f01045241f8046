// Brush painting of the face selection tool: where the brush sits, the
// footprint of each brush type, the back-face and exterior tests, the mirror
// dab and the crease-limited flood.

#include "sculpt/libmeshtools/SelectionTools/FaceSelectionTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/MeshExpMap.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/PrimitiveDistances.h"
#include "sculpt/libmeshtools/SceneGraph/Camera.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <cmath>
#include <set>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SelectionTools/FaceSelectionTool";
constexpr unsigned kCreaseFloodBit = 8;

bool HasFloodBit(const gsk::VFTriangleMesh& mesh, unsigned tID)
{
    return ((mesh.GetTriangleFlags(tID) >> kCreaseFloodBit) & 1u) != 0;
}

float BrushDistance(const gsk::VFTriangleMesh& mesh, unsigned vID)
{
    const gsk::Vector2f& uv = mesh.GetVertexUV(vID);
    return std::sqrt(uv.X() * uv.X() + uv.Y() * uv.Y());
}

gsk::Vector3d ToDouble(const gsk::Vector3f& v) { return gsk::Vector3d(v.X(), v.Y(), v.Z()); }

void AddTriangleVertices(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                         std::set<unsigned>& vertices)
{
    for (unsigned t : vTriangles) {
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        vertices.insert(tri, tri + 3);
    }
}

} // namespace

bool FaceSelectionTool::BeginPaintStroke()
{
    m_eCurState = PAINT_SELECTION;
    m_bBrushing = true;
    m_vQueuedDabs.clear();
    return true;
}

void FaceSelectionTool::SetBrushPosition(const gsk::Frame3<float>& frame, unsigned nTriangle)
{
    m_BrushFrame = frame;
    m_nBrushTriangle = nTriangle;
    m_nBrushGroup = gsk::IMesh::InvalidID;
    if (m_pTarget && m_pTarget->GetSurface() && m_pTarget->GetSurface()->Mesh().IsTriangle(nTriangle))
        m_nBrushGroup = m_pTarget->GetSurface()->Mesh().GetTriangleGroup(nTriangle);
    m_bBrushOnSurface = true;
    m_bFootprintValid = false;
    m_vFootprintFrames.clear();
}

void FaceSelectionTool::ClearBrushPosition()
{
    m_BrushFrame = gsk::Frame3<float>();
    m_nBrushTriangle = gsk::IMesh::InvalidID;
    m_nBrushGroup = gsk::IMesh::InvalidID;
    m_bBrushOnSurface = false;
    m_bFootprintValid = false;
    m_vFootprintFrames.clear();
    m_vFootprintTriangles.clear();
    m_vCandidateTriangles.clear();
}

void FaceSelectionTool::ApplyPaintDab(bool bSelect)
{
    if (!m_bImmediateMode) {
        m_vQueuedDabs.push_back(Dab{m_BrushFrame, m_nBrushTriangle, bSelect});
        return;
    }
    if (ComputeBrushFootprint())
        ApplySelectionEdit(m_vFootprintTriangles, bSelect);
}

bool FaceSelectionTool::EndPaintStroke()
{
    lgASSERT(m_eCurState == PAINT_SELECTION && m_bBrushing);
    m_eCurState = IDLE;
    m_bBrushing = false;
    m_vQueuedDabs.clear();
    CommitSelectionChange(true);
    return true;
}

bool FaceSelectionTool::ApplyFootprint(bool bSelect)
{
    if (!ComputeBrushFootprint())
        return false;
    ApplySelectionEdit(m_vFootprintTriangles, bSelect);
    return true;
}

void FaceSelectionTool::ResetStrokeState()
{
    m_eCurState = IDLE;
    m_bBrushing = false;
}

std::vector<unsigned> FaceSelectionTool::GetBrushFootprint()
{
    ComputeBrushFootprint();
    return m_vFootprintTriangles;
}

std::vector<gsk::Frame3<float>> FaceSelectionTool::GetBrushFootprintFrames()
{
    ComputeBrushFootprint();
    return m_vFootprintFrames;
}

std::vector<unsigned> FaceSelectionTool::GetBrushCandidates()
{
    ComputeBrushFootprint();
    return m_vCandidateTriangles;
}

bool FaceSelectionTool::IsBackFacing() const
{
    // Without a camera there is no view to face away from.
    boost::shared_ptr<gsk::Camera> pCamera = GetCamera();
    if (!pCamera)
        return false;
    Wm4::Vector3<float> v = m_BrushFrame.Origin - pCamera->GetViewPosition();
    v.Normalize();
    return v.Dot(m_BrushFrame.Z()) > 0.1f;
}

bool FaceSelectionTool::ComputeBrushFootprint()
{
    if (!m_bBrushOnSurface || !m_pTarget || !m_pTarget->GetSurface())
        return false;
    if (!m_bAllowBackFaces && IsBackFacing())
        return false;
    if (m_bRestrictToExterior && !IsExterior(m_nBrushTriangle))
        return false;
    if (m_bFootprintValid)
        return true;

    m_vFootprintTriangles.clear();
    m_vFootprintFrames.clear();
    std::vector<unsigned> vOutput;
    if (m_bSymmetry) {
        gsk::Frame3<float> mirrored;
        unsigned nMirrorTriangle = gsk::IMesh::InvalidID;
        if (MirrorFrame(mirrored, nMirrorTriangle)) {
            RunFootprint(mirrored, nMirrorTriangle, 1.5f * m_fBrushRadius, vOutput, m_vCandidateTriangles);
            m_vFootprintTriangles.insert(m_vFootprintTriangles.end(), vOutput.begin(), vOutput.end());
            m_vFootprintFrames.push_back(mirrored);
        }
    }
    vOutput.clear();
    RunFootprint(m_BrushFrame, m_nBrushTriangle, 1.5f * m_fBrushRadius, vOutput, m_vCandidateTriangles);
    m_vFootprintTriangles.insert(m_vFootprintTriangles.end(), vOutput.begin(), vOutput.end());
    m_vFootprintFrames.push_back(m_BrushFrame);
    m_bFootprintValid = true;
    return true;
}

bool FaceSelectionTool::MirrorFrame(gsk::Frame3<float>& mirrored, unsigned& nTriangle) const
{
    gsk::GSurface& surface = *m_pTarget->GetSurface();
    const gsk::Vector3f p = m_BrushFrame.Origin;
    const gsk::Vector3f& n = m_vSymmetryPlaneNormal;
    const gsk::Vector3f vMirror = p - 2.0f * (p.Dot(n) - m_fSymmetryPlaneConstant) * n;
    gsk::Vector3f vNearest;
    if (!surface.Octree().FindNearestTriangle(vMirror, vNearest, nTriangle))
        return false;
    const gsk::VFTriangleMesh& mesh = surface.Mesh();
    gsk::Vector3f vTri[3], vNormals[3];
    mesh.GetTriVertices(nTriangle, vTri, vNormals);
    float a, b, c;
    gsk::BarycentricCoords(vTri[0], vTri[1], vTri[2], vNearest, a, b, c);
    gsk::Vector3f vNormal = a * vNormals[0] + b * vNormals[1] + c * vNormals[2];
    vNormal.Normalize();
    mirrored = gsk::Frame3<float>(vNearest, vNormal);
    return true;
}

void FaceSelectionTool::QueryBrushRegion(const gsk::Frame3<float>& frame, unsigned nSeed, float fRadius,
                                         std::vector<unsigned>& vOutput, std::vector<unsigned>& vCandidates)
{
    RunFootprint(frame, nSeed, fRadius, vOutput, vCandidates);
}

void FaceSelectionTool::RunFootprint(const gsk::Frame3<float>& frame, unsigned nSeed, float fReach,
                                     std::vector<unsigned>& vOutput, std::vector<unsigned>& vCandidates)
{
    vCandidates.clear();
    if (!m_pTarget || !m_pTarget->GetSurface())
        return;
    gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    if (!mesh.IsTriangle(nSeed))
        return;
    const gsk::Vector3f c = frame.Origin;
    const float r = m_fBrushRadius;
    std::set<unsigned> vertices;
    switch (m_nBrushType) {
    case Sphere: {
        // Every triangle whose box meets the brush's box, connected or not.
        for (unsigned t : mesh.Triangles()) {
            gsk::Vector3f vTri[3];
            mesh.GetTriVertices(t, vTri);
            bool bOverlaps = true;
            for (int k = 0; k < 3 && bOverlaps; ++k) {
                const float lo = std::min({vTri[0][k], vTri[1][k], vTri[2][k]});
                const float hi = std::max({vTri[0][k], vTri[1][k], vTri[2][k]});
                bOverlaps = hi >= c[k] - r && lo <= c[k] + r;
            }
            if (bOverlaps)
                vCandidates.push_back(t);
        }
        AddTriangleVertices(mesh, vCandidates, vertices);
        for (unsigned v : vertices) {
            gsk::Vector3f p;
            mesh.GetVertex(v, p);
            mesh.SetVertexUV(v, gsk::Vector2f((p - c).Length(), 0));
        }
        break;
    }
    case ConnectedVertices:
    case ConnectedTriangles: {
        const bool bByTriangle = m_nBrushType == ConnectedTriangles;
        FloodCandidates(nSeed, c, bByTriangle, vCandidates);
        AddTriangleVertices(mesh, vCandidates, vertices);
        for (unsigned v : vertices) {
            gsk::Vector3f p;
            mesh.GetVertex(v, p);
            mesh.SetVertexUV(v, gsk::Vector2f(bByTriangle ? 0.0f : (p - c).Length(), 0));
        }
        break;
    }
    case Geodesic:
    default: {
        gsk::MeshExpMap& map = m_pTarget->GetExpMap();
        map.Clear();
        map.Compute(frame, nSeed, fReach, 0);
        std::vector<std::uint32_t> vReached;
        std::vector<Wm4::Vector2<float>> vUVs;
        map.GetUVs(vReached, vUVs);
        map.FillBoundary();
        map.StoreToMesh(mesh);
        std::set<unsigned> triangles;
        for (unsigned v : vReached) {
            std::vector<unsigned> vAround;
            mesh.GetVtxTriangles(v, vAround);
            triangles.insert(vAround.begin(), vAround.end());
        }
        vCandidates.assign(triangles.begin(), triangles.end());
        break;
    }
    }
    FilterFootprint(nSeed, vCandidates, vOutput);
}

void FaceSelectionTool::FloodCandidates(unsigned nSeed, const gsk::Vector3f& vCentre, bool bByTriangleDistance,
                                        std::vector<unsigned>& vCandidates) const
{
    const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    const float r2 = m_fBrushRadius * m_fBrushRadius;
    auto joins = [&](unsigned t) {
        gsk::Vector3f vTri[3];
        mesh.GetTriVertices(t, vTri);
        if (bByTriangleDistance) {
            const gsk::Vector3d vTriD[3] = {ToDouble(vTri[0]), ToDouble(vTri[1]), ToDouble(vTri[2])};
            double bary[3];
            return gsk::PointTriangleDistanceSquared(ToDouble(vCentre), vTriD, bary) < double(r2);
        }
        for (const gsk::Vector3f& p : vTri)
            if ((p - vCentre).SquaredLength() < r2)
                return true;
        return false;
    };
    std::set<unsigned> visited{nSeed};
    std::vector<unsigned> stack{nSeed};
    vCandidates.push_back(nSeed);
    std::vector<unsigned> vNeighbours;
    while (!stack.empty()) {
        const unsigned t = stack.back();
        stack.pop_back();
        vNeighbours.clear();
        mesh.GetTriNeighbourTris(t, vNeighbours);
        for (unsigned u : vNeighbours) {
            if (u == gsk::IMesh::InvalidID || !visited.insert(u).second)
                continue;
            if (joins(u)) {
                stack.push_back(u);
                vCandidates.push_back(u);
            }
        }
    }
}

void FaceSelectionTool::FilterFootprint(unsigned nSeed, const std::vector<unsigned>& vCandidates,
                                        std::vector<unsigned>& vOutput)
{
    gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    const float r = m_fBrushRadius;
    auto withinBrush = [&](unsigned t) {
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        for (unsigned v : tri)
            if (BrushDistance(mesh, v) > r)
                return false;
        return true;
    };
    if (m_fCreaseAngleThreshold <= 0.0f) {
        for (unsigned t : vCandidates)
            if (t != nSeed && withinBrush(t) && (!m_bRestrictToExterior || IsExterior(t)))
                vOutput.push_back(t);
        if (!m_bRestrictToExterior || IsExterior(nSeed))
            vOutput.push_back(nSeed);
        return;
    }

    const bool bAllocated = mesh.ReserveTriangleFlagBit(kCreaseFloodBit);
    lgASSERT(bAllocated);
    for (unsigned t : vCandidates)
        mesh.ClearTriangleFlag(t, kCreaseFloodBit);
    const std::set<unsigned> candidates(vCandidates.begin(), vCandidates.end());
    const float fAngle = std::clamp(90.0f - m_fCreaseAngleThreshold, 0.0f, 90.0f);
    const float k = std::cos(3.14159265f / 180.0f * fAngle);
    std::vector<unsigned> stack{nSeed};
    std::vector<unsigned> vNeighbours;
    while (!stack.empty()) {
        const unsigned t = stack.back();
        stack.pop_back();
        if (t != nSeed && !withinBrush(t))
            continue;
        if (m_bRestrictToExterior && !IsExterior(t))
            continue;
        vOutput.push_back(t);
        mesh.SetTriangleFlag(t, kCreaseFloodBit);
        const gsk::Vector3f vNormal = mesh.GetTriNormal(t);
        vNeighbours.clear();
        mesh.GetTriNeighbourTris(t, vNeighbours);
        for (unsigned u : vNeighbours) {
            if (u == gsk::IMesh::InvalidID || !candidates.count(u) || HasFloodBit(mesh, u))
                continue;
            if (vNormal.Dot(mesh.GetTriNormal(u)) > k) {
                mesh.SetTriangleFlag(u, kCreaseFloodBit);
                stack.push_back(u);
            }
        }
    }
    if (bAllocated)
        mesh.ReleaseTriangleFlagBit(kCreaseFloodBit);
}

bool FaceSelectionTool::FootprintTouchesBoundary() const
{
    if (!m_pTarget || !m_pTarget->GetSurface())
        return false;
    const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    for (unsigned t : m_vFootprintTriangles)
        if (mesh.IsTriangle(t) && mesh.IsBoundaryTriangle(t))
            return true;
    return false;
}

} // namespace px
