// Smooth reconstruction of a replaced patch: the patch is flattened, each
// interior vertex is written as mean value coordinates of the border loop
// (K. Hormann and M. S. Floater, "Mean value coordinates for arbitrary
// planar polygons", 2006), and lifted back through the local frames of the
// surrounding surface at the border vertices, with a height scale fitted so
// that the patch meets the surface without a crease.

#include "sculpt/libmeshtools/Operators/SurfaceReplacer.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/fabrication/PolygonWeights.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/SurfaceReplacer";

LoopIndexMap BuildLoopMap(const std::vector<unsigned>& loop, const std::vector<BoundaryVertexInfo>& bdry_vert_info)
{
    lgASSERT(loop.size() == bdry_vert_info.size());
    LoopIndexMap map;
    map.vLoop = loop;
    map.vInfo = bdry_vert_info;
    for (std::size_t k = 0; k < loop.size(); ++k)
        map.Index[loop[k]] = unsigned(k);
    return map;
}

Wm4::Vector2<double> PlanarPosition(const VFTriangleMesh& mesh, unsigned v)
{
    const Vector2f& uv = mesh.GetVertexUV(v);
    return Wm4::Vector2<double>(uv[0], uv[1]);
}

double PlanarArea(const VFTriangleMesh& mesh)
{
    double fArea = 0;
    for (unsigned t : mesh.Triangles()) {
        const unsigned* c = mesh.GetTriangle(t);
        const auto a = PlanarPosition(mesh, c[0]), b = PlanarPosition(mesh, c[1]), d = PlanarPosition(mesh, c[2]);
        fArea += 0.5 * std::fabs((b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0]));
    }
    return fArea;
}

// The lift of one interior vertex: each border frame carries the vertex's
// planar offset from its border edge, scaled by e, weighted by the vertex's
// coordinate for that border vertex.
void LiftVertex(const VFTriangleMesh& mesh, unsigned v, const LoopIndexMap& map, const BoundaryWeights& weights,
                double e, float fTilt, Vector3f& vPosition, Color4f* pColor)
{
    const std::size_t n = map.vLoop.size();
    const Wm4::Vector2<double> p = PlanarPosition(mesh, v);
    Vector3d vSum(0, 0, 0);
    double vColor[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < n && k < weights.weights.size(); ++k) {
        const Wm4::Vector2<double> bk = PlanarPosition(mesh, map.vLoop[k]);
        const Wm4::Vector2<double> bk1 = PlanarPosition(mesh, map.vLoop[(k + 1) % n]);
        Wm4::Vector2<double> d = bk1 - bk;
        const double fLength = d.Length();
        const Wm4::Vector2<double> t = fLength > 1e-12 ? d / fLength : Wm4::Vector2<double>(0, 0);
        const Wm4::Vector2<double> h = p - bk;
        const double along = h.Dot(t) * e;
        const double across = (h[1] * t[0] - h[0] * t[1]) * e;
        const double fW = weights.weights[k] / weights.sum;
        if (!std::isfinite(fW)) {
            DebugPrintf(" weight: %f   sum: %f   fW: %f\n", weights.weights[k], weights.sum, fW);
            lgASSERT(false);
        }
        Frame3f frame = map.vInfo[k].Frame;
        if (fTilt != 0) {
            Wm4::Matrix3<float> mRotation;
            mRotation.FromAxisAngle(frame.X(), fTilt);
            frame.Rotate(mRotation, true);
        }
        const Vector3f q = frame.Origin + frame.X() * float(along) + frame.Y() * float(across);
        vSum += Vector3d(q[0], q[1], q[2]) * fW;
        for (int c = 0; c < 4; ++c)
            vColor[c] += fW * map.vInfo[k].cColor[c];
    }
    vPosition = Vector3f(float(vSum[0]), float(vSum[1]), float(vSum[2]));
    if (pColor)
        *pColor = Color4f(float(vColor[0]), float(vColor[1]), float(vColor[2]), float(vColor[3]));
}

// Searches [lo, hi] from the start by levels of shrinking brackets around
// the best point seen; returns the best point evaluated.
double MinimizeOnInterval(const std::function<double(double)>& f, double lo, double hi, double start, int nLevels,
                          int nBracketIterations)
{
    double best = start, fBest = f(start);
    double width = (hi - lo) / 2;
    for (int level = 0; level < nLevels; ++level) {
        for (int i = 0; i < nBracketIterations; ++i) {
            bool bImproved = false;
            for (double candidate : {best - width, best + width}) {
                if (candidate < lo || candidate > hi)
                    continue;
                const double value = f(candidate);
                if (value < fBest) {
                    fBest = value;
                    best = candidate;
                    bImproved = true;
                }
            }
            if (!bImproved)
                break;
        }
        width /= 2;
    }
    return best;
}

} // namespace

// A.
bool SurfaceReplacer::ReconstructMinimal(int i)
{
    ReplaceRegionData& data = m_vRegionData[i];
    const std::size_t n = data.vBoundaryInfo.size();
    std::vector<unsigned> vLoop(n);
    for (std::size_t k = 0; k < n; ++k)
        vLoop[k] = unsigned(k);
    const LoopIndexMap map = BuildLoopMap(vLoop, data.vBoundaryInfo);
    if (!data.bPlanarDone) {
        data.ReconstructMesh.Copy(data.RefinedMesh, false);
        if (!PlanarWeights(data.ReconstructMesh, map, data))
            return false;
        data.bPlanarDone = true;
    }
    m_OutputMesh.Copy(data.ReconstructMesh, false);
    AssignGroups(m_OutputMesh, data);
    if (!MapBack(data, map, m_OutputMesh))
        return false;
    std::vector<unsigned> vTriangles(m_OutputMesh.Triangles().begin(), m_OutputMesh.Triangles().end());
    return FinalRefine(m_OutputMesh, data.fTargetEdgeLength, vTriangles);
}

// B. Each hole patch is reconstructed on its own inside the hole-filled mesh.
bool SurfaceReplacer::ReconstructHoles(int i)
{
    ReplaceRegionData& data = m_vRegionData[i];
    const VFTriangleMesh& base = m_pSurface->Mesh();
    m_OutputMesh.Copy(data.HoleFillMesh, false);
    AssignGroups(m_OutputMesh, data);
    for (std::size_t b = 0; b < data.vHoleLoops.size(); ++b) {
        const std::vector<unsigned> L(data.vHoleLoops[b].rbegin(), data.vHoleLoops[b].rend());
        const std::size_t n = L.size();
        VFTriangleMesh P;
        IDMap Vp, Tp;
        MeshUtils::GetSubMesh(m_OutputMesh, P, data.vHoleTriangles[b], &Vp, &Tp, false);
        std::vector<unsigned> vPatchLoop;
        std::vector<BoundaryVertexInfo> vInfo;
        for (std::size_t k = 0; k < n; ++k) {
            vPatchLoop.push_back(Vp.GetMapping(m_vROIs[i].VertexMap.GetMapping(L[k])));
            vInfo.push_back(MakeBoundaryVertexInfo(base, L[k], L[(k + 1) % n]));
        }
        const LoopIndexMap map = BuildLoopMap(vPatchLoop, vInfo);
        if (!PlanarWeights(P, map, data) || !MapBack(data, map, P))
            return false;
        for (unsigned v : P.Vertices()) {
            Vector3f p;
            P.GetVertex(v, p);
            m_OutputMesh.SetVertex(Vp.GetInverseMapping(v), p);
        }
        std::vector<unsigned> vTriangles;
        for (unsigned t : P.Triangles())
            vTriangles.push_back(Tp.GetInverseMapping(t));
        const float t = data.vHoleEdgeLengths[b] == 0 ? data.fTargetEdgeLength : data.vHoleEdgeLengths[b];
        if (!FinalRefine(m_OutputMesh, t, vTriangles))
            return false;
    }
    return true;
}

// C.
bool SurfaceReplacer::PlanarWeights(VFTriangleMesh& mesh, const LoopIndexMap& map, ReplaceRegionData& data)
{
    // Slightly smoothed positions first; a patch on which that set-up finds
    // no solution is flattened from its plain positions.
    bool bFlattened = false;
    for (bool bLocal : {true, false}) {
        PlanarParameterization parameterization;
        parameterization.SetUseLocalPositions(bLocal, bLocal ? 0.05f : 0.0f);
        parameterization.SetMethod(7);
        parameterization.m_nBoundaryMode = PlanarParameterization::BoundaryModeNatural;
        parameterization.m_nOutputMode = 1;
        parameterization.SetMesh(&mesh);
        if (parameterization.Parameterize()) {
            bFlattened = true;
            break;
        }
    }
    if (!bFlattened)
        return false;
    const double fPlanar = PlanarArea(mesh);
    data.fAreaRatio = fPlanar > 0 ? float(MeshUtils::GetMeshArea(mesh) / fPlanar) : 1.0f;

    data.vWeights.resize(0);
    data.vWeights.resize(mesh.GetMaxVertexID());
    PolygonWeights<double> polygon;
    for (unsigned v : map.vLoop)
        polygon.AppendPoint(PlanarPosition(mesh, v));
    polygon.SetClampNegative(true);
    for (unsigned v : mesh.Vertices()) {
        if (map.Index.count(v))
            continue;
        polygon.SetWeightType(1);
        polygon.ComputeWeightsWithFallback(PlanarPosition(mesh, v), data.vWeights[v].weights, 2);
        data.vWeights[v].sum = 1;
    }

    // Height fit over the first ring of vertices around the loop.
    std::vector<unsigned> vRingTriangles, vObjective;
    MeshIndexUtil::VerticesToTriangles(mesh, map.vLoop, vRingTriangles);
    for (unsigned t : vRingTriangles) {
        const unsigned* c = mesh.GetTriangle(t);
        vObjective.insert(vObjective.end(), c, c + 3);
    }
    VFTriangleMesh work;
    work.Copy(mesh, false);
    auto objective = [&](double t) {
        const double s = t * data.fAreaRatio;
        for (unsigned v : vObjective) {
            auto it = map.Index.find(v);
            if (it != map.Index.end()) {
                const BoundaryVertexInfo& info = map.vInfo[it->second];
                work.SetVertex(v, info.vPosition, &info.vNormal);
            } else {
                Vector3f p;
                LiftVertex(mesh, v, map, data.vWeights[v], s, 0.0f, p, nullptr);
                const Vector3f vPlaceholder(0, 0, 1);
                work.SetVertex(v, p, &vPlaceholder);
            }
        }
        double fSum = 0;
        for (std::size_t k = 0; k < map.vLoop.size(); ++k) {
            std::vector<unsigned> vTriangles;
            work.GetVtxTriangles(map.vLoop[k], vTriangles);
            Vector3f vNormal(0, 0, 0);
            for (unsigned t : vTriangles) {
                Vector3f p[3];
                work.GetTriVertices(t, p);
                vNormal += (p[1] - p[0]).Cross(p[2] - p[0]);
            }
            vNormal.Normalize();
            fSum += 1.0 - double(map.vInfo[k].vNormal.Dot(vNormal));
        }
        return fSum;
    };
    data.fFittedHeightScale = float(MinimizeOnInterval(objective, 0.1, 3.0, 1.0, m_nScaleSearchLevels, 10));
    return true;
}

// E.
bool SurfaceReplacer::MapBack(const ReplaceRegionData& data, const LoopIndexMap& map, VFTriangleMesh& resultMesh)
{
    const double e = double(data.fFittedHeightScale) * data.fAreaRatio * m_fHeightScale;
    VFTriangleMesh planar;
    planar.Copy(resultMesh, false);
    for (unsigned vID : planar.Vertices()) {
        auto it = map.Index.find(vID);
        if (it != map.Index.end()) {
            const BoundaryVertexInfo& info = map.vInfo[it->second];
            resultMesh.SetVertex(vID, info.vPosition, &info.vNormal);
            resultMesh.SetVertexColor(vID, info.cColor);
            continue;
        }
        lgASSERT(! resultMesh.IsBoundaryVertex(vID));
        Vector3f p;
        Color4f c;
        LiftVertex(planar, vID, map, data.vWeights[vID], e, m_fTiltAngle, p, &c);
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return false;
        resultMesh.SetVertex(vID, p);
        resultMesh.SetVertexColor(vID, c);
    }
    MeshUtils::EstimateNormals(resultMesh, 1, false, nullptr);
    return true;
}

// F.
bool SurfaceReplacer::FinalRefine(VFTriangleMesh& mesh, float fEdgeLength, const std::vector<unsigned>& vTriangles)
{
    MeshRefinement refinement;
    refinement.SetMesh(&mesh, nullptr);
    refinement.SetROI(vTriangles, false);
    refinement.SetEdgeLengthRange(fEdgeLength / 2, fEdgeLength);
    refinement.SetBoundaryRefineMode(1);
    refinement.SetFixedBoundary(true);
    for (int k = 0; k < 3; ++k) {
        refinement.RefineStep();
        MeshUtils::EstimateNormals(mesh, 1, false, nullptr);
    }
    return true;
}

} // namespace gsk
