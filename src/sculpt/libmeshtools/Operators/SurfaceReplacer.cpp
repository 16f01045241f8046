#include "sculpt/libmeshtools/Operators/SurfaceReplacer.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/BoundaryLoopSplit.h"
#include "sculpt/libgeometry/mesh_processing/LaplacianSmoother.h"
#include "sculpt/libgeometry/mesh_processing/MaterialUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cmath>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/SurfaceReplacer";

// Accepts the triangles outside a component.
class RegionValidityFunction : public ValidityFunction<unsigned int>
{
public:
    explicit RegionValidityFunction(const ROIComponent& component) : m_Component(component) {}
    bool IsValid(const unsigned int& tID) override { return m_Component.vTriangles.count(tID) == 0; }

private:
    const ROIComponent& m_Component;
};

// Unordered comparisons count as different.
bool SameFloat(float a, float b) { return a == b; }

std::vector<unsigned> MapIDs(const std::vector<unsigned>& vIDs, const IDMap& map)
{
    std::vector<unsigned> out;
    out.reserve(vIDs.size());
    for (unsigned id : vIDs)
        out.push_back(map.GetMapping(id));
    return out;
}

} // namespace

BoundaryVertexInfo MakeBoundaryVertexInfo(const VFTriangleMesh& mesh, unsigned v, unsigned w)
{
    BoundaryVertexInfo info;
    mesh.GetVertex(v, info.vPosition, &info.vNormal);
    info.cColor = mesh.GetVertexColor(v);
    Vector3f vNext;
    mesh.GetVertex(w, vNext);
    const Vector3f n = info.vNormal;
    const Vector3f d = vNext - info.vPosition;
    Vector3f X = n.Cross(n.Cross(d));
    X.Normalize();
    const Vector3f Y = n.Cross(X);
    info.Frame.Origin = info.vPosition;
    info.Frame.SetAxes(X, Y, n);
    return info;
}

SurfaceReplacer::SurfaceReplacer(bool bKeepUVs) : m_bKeepUVs(bKeepUVs) {}

SurfaceReplacer::~SurfaceReplacer() = default;

void SurfaceReplacer::Initialize(GSurface* pSurface)
{
    MultiComponentMeshEdit::Initialize(pSurface);
    if (!m_bKeepUVs)
        m_bHaveUVs = false;
}

bool SurfaceReplacer::AllowNonmanifoldHoleLoops() { return true; }
bool SurfaceReplacer::AllowMultipleBorderLoops() { return true; }
bool SurfaceReplacer::AllowMeshBoundaryEdges() { return true; }
bool SurfaceReplacer::AllowMeshBoundaryContact() { return true; }
bool SurfaceReplacer::HasOutputTriangleFilter() { return false; }
bool SurfaceReplacer::EditsUVLayer() { return true; }
void SurfaceReplacer::OnROIRecomputed() {}

void SurfaceReplacer::GetOutputTriangles(EditROI& eroi, int, std::vector<unsigned>& vTriangles)
{
    for (unsigned t : eroi.Mesh.Triangles())
        vTriangles.push_back(t);
}

// ---- parameters -------------------------------------------------------------

void SurfaceReplacer::SetRefineMode(int nMode)
{
    if (nMode == m_eRefineMode)
        return;
    const int o = m_eRefineMode;
    m_eRefineMode = nMode;
    InvalidateCaches(false, o == 0 || nMode == 0, o == 2 || nMode == 2, false);
    InvalidateEdit();
}

void SurfaceReplacer::SetFillMode(int nMode)
{
    if (nMode == m_eFillMode)
        return;
    m_eFillMode = nMode;
    for (ReplaceRegionData& data : m_vRegionData)
        data.bPlanarDone = false;
    InvalidateEdit();
}

void SurfaceReplacer::SetDensity(float fDensity)
{
    if (SameFloat(fDensity, m_fDensity))
        return;
    m_fDensity = fDensity;
    InvalidateCaches(true, true, true, true);
    InvalidateEdit();
}

void SurfaceReplacer::SetSmoothing(float fSmoothing)
{
    if (SameFloat(fSmoothing, m_fSmoothing))
        return;
    m_fSmoothing = fSmoothing;
    InvalidateCaches(true, true, true, true);
    InvalidateEdit();
}

void SurfaceReplacer::SetHeightScale(float fScale)
{
    fScale = std::clamp(fScale, 0.00001f, 999999.0f);
    if (SameFloat(fScale, m_fHeightScale))
        return;
    m_fHeightScale = fScale;
    InvalidateEdit();
}

void SurfaceReplacer::SetTiltAngle(float fAngle)
{
    const float fPi = 4.0f * std::atan(1.0f);
    fAngle = std::clamp(fAngle, -fPi, fPi);
    if (SameFloat(fAngle, m_fTiltAngle))
        return;
    m_fTiltAngle = fAngle;
    InvalidateEdit();
}

void SurfaceReplacer::SetNewGroupPerPatch(bool bNew)
{
    if (bNew == m_bNewGroupPerPatch)
        return;
    m_bNewGroupPerPatch = bNew;
    InvalidateEdit();
}

float SurfaceReplacer::ResetParameters()
{
    double fSum = 0;
    for (const ReplaceRegionData& data : m_vRegionData)
        fSum += data.fMeanEdgeLength;
    m_fMeanEdgeLength = m_vRegionData.empty() ? 0.0f : float(fSum / double(m_vRegionData.size()));
    m_fDensity = 0.5f;
    m_fSmoothing = 1.0f;
    m_fHeightScale = 1.0f;
    m_fTiltAngle = 0.0f;
    m_bNewGroupPerPatch = false;
    return m_fMeanEdgeLength;
}

void SurfaceReplacer::InvalidateCaches(bool bMinimal, bool bHoleFill, bool bRefined, bool bPlanar)
{
    for (ReplaceRegionData& data : m_vRegionData) {
        if (bMinimal)
            data.bMinimalFillDone = false;
        if (bHoleFill)
            data.bHoleFillDone = false;
        if (bMinimal || bRefined)
            data.bRefinedDone = false;
        if (bMinimal || bHoleFill || bRefined || bPlanar)
            data.bPlanarDone = false;
    }
}

// ---- B. absorbing small islands ------------------------------------------------

void SurfaceReplacer::ExpandRegion(const ROIComponent& component, EditRegion& region)
{
    if (component.vLoops.size() == 1 || m_bSingleRegion)
        return;
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    std::size_t nMain = 0;
    for (std::size_t l = 1; l < component.vLoops.size(); ++l)
        if (component.vLoops[l].vLoop.size() > component.vLoops[nMain].vLoop.size())
            nMain = l;
    RegionValidityFunction outside(component);
    for (std::size_t l = 0; l < component.vLoops.size(); ++l) {
        if (l == nMain)
            continue;
        std::set<unsigned> island;
        MeshIndexUtil::VerticesToTriangles(mesh, component.vLoops[l].vLoop, island, &outside);
        for (int r = 0; r < 4; ++r)
            MeshIndexUtil::GrowByOneRing(mesh, island, &outside, nullptr);
        bool bEnclosed = true;
        for (auto it = island.begin(); it != island.end() && bEnclosed; ++it) {
            unsigned nbrs[3];
            mesh.GetTriNeighbours(*it, nbrs);
            for (unsigned nb : nbrs)
                if (nb != IMesh::InvalidID && !island.count(nb) && !component.vTriangles.count(nb)) {
                    bEnclosed = false;
                    break;
                }
        }
        if (bEnclosed)
            region.vTriangles.insert(island.begin(), island.end());
    }
}

// ---- C and D. region data -----------------------------------------------------

void SurfaceReplacer::AllocateRegionData(int nRegions)
{
    m_nNextGroupID = int(m_pSurface->Mesh().GetNextGroupID()) + 1;
    m_vRegionData.resize(0);
    m_vRegionData.resize(std::size_t(std::max(0, nRegions)));
}

bool SurfaceReplacer::InitializeEditROI(EditROI&, int i)
{
    ReplaceRegionData& newroi = m_vRegionData[i];
    const EditRegion& region = m_vROIs[i];
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    newroi.bValid = false;
    newroi.vTriangles.clear();
    for (unsigned t : m_vComponentROIs[i].vTriangles)
        newroi.vTriangles.insert(region.TriangleMap.GetMapping(t));
    lgASSERT(newroi.vTriangles.find(IMesh::InvalidID) == newroi.vTriangles.end());
    float fMin = 0, fMax = 0;
    MeshUtils::GetEdgeLengthStats(region.SubMesh, fMin, fMax, newroi.fMeanEdgeLength);

    const ROIBoundaryLoop* pBorder = nullptr;
    int nBorderLoops = 0;
    for (const ROIBoundaryLoop& loop : region.vLoops)
        if (!loop.bIsMeshBoundary) {
            ++nBorderLoops;
            pBorder = &loop;
        }
    if (nBorderLoops > 1) {
        m_eROIStatus = 4;
        return false;
    }
    if (pBorder) {
        newroi.vLoop = pBorder->vLoop;
        newroi.vLoopLocal = MapIDs(newroi.vLoop, region.VertexMap);
        newroi.vBoundaryInfo.clear();
        const std::size_t n = newroi.vLoop.size();
        for (std::size_t k = 0; k < n; ++k)
            newroi.vBoundaryInfo.push_back(MakeBoundaryVertexInfo(mesh, newroi.vLoop[k], newroi.vLoop[(k + 1) % n]));
        newroi.bValid = true;
        newroi.nGroupID = FindLoopGroup(mesh, newroi.vLoop, &m_vComponentROIs[i].vTriangles);
    }
    return true;
}

// ---- E. the edit ------------------------------------------------------------------

bool SurfaceReplacer::ApplyEdit(EditROI& eroi, int i)
{
    ReplaceRegionData& data = m_vRegionData[i];
    if (!data.bValid)
        return false;
    const float d = m_fDensity;
    data.fTargetEdgeLength = (3.5f * d * d - 6.5f * d + 4.0f) * data.fMeanEdgeLength;

    switch (m_eFillMode) {
    case HoleFill:
        if (!FillHoles(i, eroi))
            return false;
        break;
    case MinimalFill:
        if (!FillMinimal(i))
            return false;
        break;
    case HoleFillThenMinimal:
        if (!FillHoles(i, eroi) && !FillMinimal(i))
            return false;
        break;
    default:
        break;
    }

    if (m_eRefineMode == NoRefine) {
        m_OutputMesh.Copy(data.bUseHoleFill ? data.HoleFillMesh : data.MinimalFillMesh, false);
        AssignGroups(m_OutputMesh, data);
        if (!FlipDuplicateEdges(i, m_OutputMesh))
            return false;
    } else {
        if (!data.bRefinedDone && !data.bUseHoleFill) {
            data.RefinedMesh.Copy(data.MinimalFillMesh, false);
            IMeshOctree target;
            IMeshSpatialDS* pTarget = nullptr;
            if (m_eRefineMode == RefineOnFill) {
                target.SetMesh(&data.MinimalFillMesh);
                target.ConfigureForTriangleCount(data.MinimalFillMesh.GetTriangleCount());
                target.Rebuild();
                pTarget = &target;
            }
            if (!RefinePatch(i, data.RefinedMesh, pTarget))
                return false;
            data.bRefinedDone = true;
        }
        if (m_eRefineMode == SmoothReconstruct) {
            if (!(data.bUseHoleFill ? ReconstructHoles(i) : ReconstructMinimal(i)))
                return false;
        } else {
            m_OutputMesh.Copy(data.bUseHoleFill ? data.HoleFillMesh : data.RefinedMesh, false);
            AssignGroups(m_OutputMesh, data);
            if (!data.bUseHoleFill && m_fSmoothing > 0) {
                LaplacianSmoother smoother;
                smoother.m_nWeightScheme = 0;
                smoother.Initialize(&m_OutputMesh);
                smoother.Smooth(5, m_fSmoothing);
            }
        }
    }

    MeshUtils::EstimateNormals(m_OutputMesh, 1, false, nullptr);
    eroi.Mesh.Copy(m_OutputMesh, false);
    if (data.bUseHoleFill) {
        eroi.bHasVertexMap = false;
    } else {
        eroi.bHasVertexMap = true;
        eroi.VertexMap = IDMap(false);
        eroi.VertexMap.Initialize(m_vROIs[i].SubMesh.GetMaxVertexID(), m_OutputMesh.GetMaxVertexID());
        for (std::size_t k = 0; k < data.vLoopLocal.size(); ++k)
            eroi.VertexMap.SetMapping(data.vLoopLocal[k], unsigned(k));
    }
    return true;
}

void SurfaceReplacer::CollectHoleLoops(int i, ReplaceRegionData& data)
{
    data.vHoleLoops.clear();
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    for (const ROIBoundaryLoop& loop : m_vROIs[i].vLoops) {
        if (!loop.bIsMeshBoundary)
            continue;
        std::vector<unsigned> vWalk = loop.vLoop;
        SplitBoundaryLoop(mesh, vWalk, data.vHoleLoops, nullptr);
    }
}

// F. Closes the region's inner holes in a copy of its submesh.
bool SurfaceReplacer::FillHoles(int i, EditROI& eroi)
{
    ReplaceRegionData& data = m_vRegionData[i];
    if (data.bHoleFillDone) {
        data.bUseHoleFill = true;
        return true;
    }
    CollectHoleLoops(i, data);
    const std::size_t n = data.vHoleLoops.size();
    data.vHoleTriangles.assign(n, {});
    data.vHoleEdgeLengths.assign(n, 0.0f);
    data.vHoleGroupIDs.assign(n, IMesh::InvalidID);
    data.HoleFillMesh.Clear();
    SimpleHoleFiller::FillOptions options;
    options.bRefine = m_eRefineMode != NoRefine;
    options.fDensity = m_fDensity;
    options.nRefinePasses = 10;
    options.fSmoothStep = m_eRefineMode == SmoothReconstruct ? 0.0f : m_fSmoothing;
    options.bProjectToSurface = m_eRefineMode != Refine;

    bool bOK = n > 0;
    SimpleHoleFiller filler;
    for (std::size_t c = 0; c < n && bOK; ++c) {
        if (c == 0) {
            data.HoleFillMesh.Copy(eroi.Mesh, false);
            filler.SetMesh(&data.HoleFillMesh);
        }
        const std::vector<unsigned> vLoop = MapIDs(data.vHoleLoops[c], m_vROIs[i].VertexMap);
        data.vHoleGroupIDs[c] = FindLoopGroup(data.HoleFillMesh, vLoop, nullptr);
        filler.m_vNewTriangles.clear();
        if (!filler.FillHole(vLoop, options)) {
            bOK = false;
            break;
        }
        data.vHoleEdgeLengths[c] = filler.m_fTargetEdgeLength;
        filler.GetNewTriangles(data.vHoleTriangles[c], true);
    }
    data.bHoleFillDone = bOK;
    data.bUseHoleFill = bOK;
    return bOK;
}

// G. The span patch over the border loop: its first vertices are the loop's.
bool SurfaceReplacer::FillMinimal(int i)
{
    ReplaceRegionData& data = m_vRegionData[i];
    if (data.bMinimalFillDone) {
        data.bUseHoleFill = false;
        return true;
    }
    data.MinimalFillMesh.Clear();
    std::vector<Vector3f> vPositions, vNormals;
    for (const BoundaryVertexInfo& info : data.vBoundaryInfo) {
        vPositions.push_back(info.vPosition);
        vNormals.push_back(info.vNormal);
    }
    SimpleHoleFiller filler;
    float fMean = 0;
    if (!filler.BuildInitialPatch(vPositions, vNormals, data.MinimalFillMesh, fMean))
        return false;
    data.bMinimalFillDone = true;
    data.bUseHoleFill = false;
    return true;
}

// H.
bool SurfaceReplacer::RefinePatch(int i, VFTriangleMesh& mesh, IMeshSpatialDS* pTarget)
{
    ReplaceRegionData& data = m_vRegionData[i];
    SimpleHoleFiller::RefinePatch(mesh, data.fTargetEdgeLength, m_nRefinePasses, 1.0f, pTarget);
    if (!data.bUseHoleFill)
        return FlipDuplicateEdges(i, mesh);
    return true;
}

// I. A span patch may join two border vertices by an interior edge that the
// surface outside the region already has; stitching would make that edge
// non-manifold, so it is flipped away.
bool SurfaceReplacer::FlipDuplicateEdges(int i, VFTriangleMesh& mesh)
{
    const ReplaceRegionData& data = m_vRegionData[i];
    if (data.bUseHoleFill)
        return true;
    const VFTriangleMesh& base = m_pSurface->Mesh();
    const unsigned n = unsigned(data.vLoop.size());
    const std::set<unsigned>& region = m_vROIs[i].vTriangles;
    int nIterations = 0;
    bool bFlippedLast = true;
    while (bFlippedLast && nIterations < 5) {
        ++nIterations;
        std::vector<unsigned> vFlips;
        for (unsigned e : mesh.Edges()) {
            unsigned ends[2], tris[2];
            mesh.GetEdge(e, ends, tris);
            if (mesh.IsNonManifold(e) || ends[0] >= n || ends[1] >= n)
                continue;
            if (tris[0] == IMesh::InvalidID || tris[1] == IMesh::InvalidID)
                continue;
            const unsigned E = base.FindEdge(data.vLoop[ends[0]], data.vLoop[ends[1]]);
            if (E == IMesh::InvalidID || IsSetBorderEdge(region, int(E)))
                continue;
            unsigned baseTris[2];
            base.GetEdgeTriPair(E, baseTris);
            const unsigned t = baseTris[0] != IMesh::InvalidID ? baseTris[0] : baseTris[1];
            if (t != IMesh::InvalidID && region.count(t))
                continue;
            vFlips.push_back(e);
        }
        bFlippedLast = false;
        for (unsigned e : vFlips)
            if (mesh.IsEdge(e) && mesh.FlipEdge(e))
                bFlippedLast = true;
    }
    if (nIterations >= 3)
        DebugPrintf("[SurfaceReplacer::ApplyEdit] hit %d iterations in flips\n", nIterations);
    return !bFlippedLast;
}

// ---- J. face groups ---------------------------------------------------------------

unsigned SurfaceReplacer::FindLoopGroup(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop,
                                        const std::set<unsigned>* pInterior)
{
    unsigned nGroup = IMesh::InvalidID;
    bool bHave = false;
    const std::size_t n = vLoop.size();
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned e = mesh.FindEdge(vLoop[k], vLoop[(k + 1) % n]);
        if (e == IMesh::InvalidID)
            continue;
        std::vector<unsigned> vEdgeTris;
        mesh.GetEdgeTriangles(e, vEdgeTris);
        const std::vector<unsigned>* vEdgeTriangles = &vEdgeTris;
        lgASSERT(pInterior || vEdgeTriangles->size() == 1);
        bool bConflict = false;
        for (unsigned t : vEdgeTris) {
            if (pInterior && pInterior->count(t))
                continue;
            const unsigned g = mesh.GetTriangleGroup(t);
            if (!bHave) {
                nGroup = g;
                bHave = true;
            } else if (g != nGroup) {
                bConflict = true;
            }
        }
        if (bConflict)
            return IMesh::InvalidID;
    }
    return nGroup;
}

void SurfaceReplacer::AssignGroups(VFTriangleMesh& mesh, ReplaceRegionData& data)
{
    auto choose = [this](unsigned g) {
        if (m_bNewGroupPerPatch || g == IMesh::InvalidID)
            return unsigned(m_nNextGroupID++);
        return g;
    };
    if (!data.bUseHoleFill) {
        const unsigned g = choose(data.nGroupID);
        for (unsigned t : mesh.Triangles())
            mesh.SetTriangleGroup(t, g);
        return;
    }
    for (std::size_t k = 0; k < data.vHoleTriangles.size(); ++k) {
        const unsigned g = choose(data.vHoleGroupIDs[k]);
        for (unsigned t : data.vHoleTriangles[k])
            if (mesh.IsTriangle(t))
                mesh.SetTriangleGroup(t, g);
    }
}

// ---- K. the rebuilt UV patch ------------------------------------------------------

bool SurfaceReplacer::PostProcessRegion(int i)
{
    if (!m_bHaveUVs)
        return true;
    EditROI& eroi = m_vEditedROIs[i];
    UVEditROI& uvroi = m_vEditedUVROIs[i];
    if (!RegionUV::FlattenIntoUVLayer(eroi.Mesh, uvroi.Mesh))
        return true;
    const std::vector<unsigned> vExcluded(m_vROIs[i].vTriangles.begin(), m_vROIs[i].vTriangles.end());
    BakePatchTextureFromBoundary(*m_pSurface, vExcluded, eroi.Mesh, uvroi.Mesh, uvroi.pMatImage, nullptr);
    UVLayerMeshUtils::NormalizeToUnitSquare(uvroi.Mesh, true);
    Box3f box;
    uvroi.Mesh.GetBounds(box);
    const float fLarger = std::max(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]);
    if (fLarger > m_fMaxUVPatchSize) {
        const float fScale = m_fMaxUVPatchSize / fLarger;
        for (unsigned v : uvroi.Mesh.Vertices()) {
            Vector3f p;
            uvroi.Mesh.GetVertex(v, p);
            uvroi.Mesh.SetVertex(v, p * fScale);
        }
    }
    // The rebuilt patch is an island of its own in UV space: none of its UV
    // vertices is welded to the layer's (the patch's UV vertex IDs have
    // nothing to do with the old ones, so welding by ID would make one UV
    // vertex stand for two surface vertices).
    uvroi.bHasVertexMap = true;
    uvroi.VertexMap = IDMap(true);
    return true;
}

} // namespace gsk
