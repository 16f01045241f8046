// Growing and shrinking the selection by rings, floods over edge neighbours
// (connected pieces, the open boundary, face groups, the region under a
// click, a caller's flood control), inversion and the clean-up of the
// selection's border. Each builds its result in a separate set and ends in
// SetSelection with polygon widening.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshComponents.h"

#include <cmath>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/SurfaceAreaSelection";

// The flag bit that marks triangles visited by a region flood; shared with
// the index utilities' triangle flood.
constexpr unsigned kFloodBit = 8;

void GrowByTriangle(const VFTriangleMesh& mesh, unsigned tID, Box3f& box)
{
    Vector3f corners[3];
    mesh.GetTriVertices(tID, corners);
    for (const Vector3f& p : corners)
        BoxContain(box, p);
}

// abc / (8 (s - a)(s - b)(s - c)): 1 for an equilateral triangle, without
// bound as it degenerates.
bool IsDegenerate(const VFTriangleMesh& mesh, unsigned tID)
{
    Vector3d p[3];
    mesh.GetTriVertices(tID, p);
    const double fShape = TriangleAspectRatio(p[0], p[1], p[2]);
    return !std::isfinite(fShape) || fShape > 10000.0;
}

// Depth-first walk from the selected triangles, largest first, over edge
// neighbours the step rule accepts; optional work per popped triangle.
template <typename StepRule, typename Visit>
SurfaceAreaSelection::TriangleSet FloodFromSelection(const VFTriangleMesh& mesh,
                                                    const SurfaceAreaSelection::TriangleSet& selected,
                                                    StepRule allowStep, Visit visit)
{
    SurfaceAreaSelection::TriangleSet result;
    std::vector<std::uint32_t> stack(selected.begin(), selected.end());
    while (!stack.empty()) {
        const std::uint32_t t = stack.back();
        stack.pop_back();
        if (!result.insert(t).second)
            continue;
        visit(t);
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs)
            if (n != IMesh::InvalidID && !result.count(n) && allowStep(t, n))
                stack.push_back(n);
    }
    return result;
}

} // namespace

void SurfaceAreaSelection::GrowRings(std::uint32_t nCount)
{
    if (m_Selected.empty() || !m_pMesh)
        return;
    ClearGeodesicDistances();
    FaceFilterValidityFunction filter(m_TriangleFilter);
    TriangleSet work = m_Selected;
    for (std::uint32_t i = 0; i < nCount; ++i)
        MeshIndexUtil::GrowByOneRing(*m_pMesh, work, &filter, nullptr);
    SetSelection(work, true);
}

void SurfaceAreaSelection::ContractRing(bool bKeepMeshBorder)
{
    if (m_Selected.empty() || !m_pMesh)
        return;
    ClearGeodesicDistances();
    TriangleSet work = m_Selected;
    MeshIndexUtil::ErodeTriangleSet(*m_pMesh, work, nullptr, bKeepMeshBorder);
    SetSelection(work, true);
}

void SurfaceAreaSelection::SelectWholeMesh()
{
    if (!m_pMesh)
        return;
    FaceFilterValidityFunction filter(m_TriangleFilter);
    TriangleSet all;
    MeshIndexUtil::CollectTriangleSet(*m_pMesh, all, &filter);
    SetSelection(all, true);
}

void SurfaceAreaSelection::SelectConnected()
{
    if (m_Selected.empty() || !m_pMesh)
        return;
    const TriangleSet result =
        FloodFromSelection(*m_pMesh, m_Selected, [](unsigned, unsigned) { return true; }, [](unsigned) {});
    SetSelection(result, true);
}

void SurfaceAreaSelection::ExpandAlongBoundary(bool bAddDegenerateNeighbourhoods)
{
    if (m_Selected.empty() || !m_pMesh)
        return;
    const VFTriangleMesh& mesh = *m_pMesh;
    auto touchesBoundary = [&](unsigned, unsigned n) {
        const unsigned* v = mesh.GetTriangle(n);
        return mesh.IsBoundaryVertex(v[0]) || mesh.IsBoundaryVertex(v[1]) || mesh.IsBoundaryVertex(v[2]);
    };
    std::vector<unsigned> vDegenerateVertices;
    auto collectDegenerate = [&](unsigned t) {
        if (bAddDegenerateNeighbourhoods && IsDegenerate(mesh, t)) {
            const unsigned* v = mesh.GetTriangle(t);
            vDegenerateVertices.insert(vDegenerateVertices.end(), v, v + 3);
        }
    };
    TriangleSet result = FloodFromSelection(mesh, m_Selected, touchesBoundary, collectDegenerate);
    MeshIndexUtil::VerticesToTriangles(mesh, vDegenerateVertices, result);
    SetSelection(result, true);
}

void SurfaceAreaSelection::ExpandToConnectedGroups()
{
    if (m_Selected.empty() || !m_pMesh)
        return;
    const VFTriangleMesh& mesh = *m_pMesh;
    const TriangleSet result = FloodFromSelection(
        mesh, m_Selected, [&](unsigned t, unsigned n) { return mesh.GetTriangleGroup(n) == mesh.GetTriangleGroup(t); },
        [](unsigned) {});
    SetSelection(result, true);
}

void SurfaceAreaSelection::SelectTouchedGroups()
{
    if (m_Selected.empty() || !m_pMesh)
        return;
    std::set<std::uint32_t> groups;
    for (std::uint32_t t : m_Selected)
        if (m_pMesh->IsTriangle(t))
            groups.insert(m_pMesh->GetTriangleGroup(t));
    TriangleSet result;
    for (unsigned t : m_pMesh->Triangles())
        if (groups.count(m_pMesh->GetTriangleGroup(t)))
            result.insert(result.end(), t);
    SetSelection(result, true);
}

void SurfaceAreaSelection::SelectGroupRegionAt(std::uint32_t tSeed, bool bDeselect)
{
    if (!m_pMesh || !m_pMesh->IsTriangle(tSeed))
        return;
    SAS_SameGroupFilter sameGroup(m_pMesh);
    std::vector<unsigned> vRegion;
    MeshIndexUtil::FloodFillTriangles(*m_pMesh, tSeed, vRegion, sameGroup);
    ApplyRegion(vRegion, bDeselect);
}

void SurfaceAreaSelection::SelectRegionAt(std::uint32_t tSeed, bool bDeselect)
{
    if (!m_pMesh || !m_pMesh->IsTriangle(tSeed))
        return;
    std::vector<std::uint32_t> vRegion;
    FloodRegion(tSeed, bDeselect, vRegion);
    ApplyRegion(vRegion, bDeselect);
}

void SurfaceAreaSelection::ApplyRegion(const std::vector<std::uint32_t>& vRegion, bool bDeselect)
{
    TriangleSet work = m_Selected;
    for (std::uint32_t t : vRegion) {
        if (bDeselect) {
            work.erase(t);
            GrowByTriangle(*m_pMesh, t, m_ChangedBounds);
        } else {
            work.insert(t);
        }
    }
    SetSelection(work, true);
}

// The seed and every triangle reached through triangles whose selection
// state equals bDeselect. Visited triangles carry the flood flag bit; when
// another algorithm holds that bit its marks are left alone and the walk
// keeps its own marks instead.
void SurfaceAreaSelection::FloodRegion(std::uint32_t tSeed, bool bDeselect, std::vector<std::uint32_t>& vRegion)
{
    VFTriangleMesh& mesh = *m_pMesh;
    const bool bAllocatedBit = mesh.ReserveTriangleFlagBit(kFloodBit);
    if (!bAllocatedBit)
        lgASSERT(bAllocatedBit);
    const std::uint32_t mask = 1u << kFloodBit;
    BitSet ownMarks;
    if (bAllocatedBit)
        mesh.ClearTriangleFlagBit(kFloodBit);
    else
        ownMarks.Resize(mesh.GetMaxTriangleID());
    auto isMarked = [&](unsigned t) {
        return bAllocatedBit ? (mesh.GetTriangleFlags(t) & mask) != 0 : ownMarks.Test(t);
    };
    auto mark = [&](unsigned t) {
        if (bAllocatedBit)
            mesh.SetTriangleFlags(t, mesh.GetTriangleFlags(t) | mask);
        else
            ownMarks.Set(t);
    };

    std::vector<std::uint32_t> stack;
    stack.reserve(4096);
    stack.push_back(tSeed);
    mark(tSeed);
    while (!stack.empty()) {
        const std::uint32_t t = stack.back();
        stack.pop_back();
        vRegion.push_back(t);
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs) {
            if (n == IMesh::InvalidID || isMarked(n) || (m_Selected.count(n) != 0) != bDeselect)
                continue;
            mark(n);
            stack.push_back(n);
        }
    }
    if (bAllocatedBit)
        mesh.ReleaseTriangleFlagBit(kFloodBit);
}

bool SurfaceAreaSelection::Invert()
{
    if (m_Selected.empty() || !m_pMesh)
        return false;
    ClearGeodesicDistances();
    TriangleSet result;
    for (unsigned t : m_pMesh->Triangles())
        if (m_TriangleFilter(t) && !m_Selected.count(t))
            result.insert(result.end(), t);
    BoxUnion(m_ChangedBounds, m_SelectedBounds);
    SetSelection(result, true);
    return true;
}

bool SurfaceAreaSelection::InvertToLargestRegion()
{
    if (m_Selected.empty() || !m_pMesh)
        return false;
    ClearGeodesicDistances();
    auto addUnselectedNeighbours = [&](unsigned t, TriangleSet& ring, const TriangleSet& region) {
        unsigned nbrs[3];
        m_pMesh->GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs)
            if (n != IMesh::InvalidID && !m_Selected.count(n) && !region.count(n))
                ring.insert(n);
    };
    TriangleSet ring, region;
    for (std::uint32_t t : m_Selected)
        addUnselectedNeighbours(t, ring, region);
    while (!ring.empty()) {
        const unsigned t = *ring.begin();
        ring.erase(ring.begin());
        region.insert(t);
        addUnselectedNeighbours(t, ring, region);
    }
    std::vector<std::int32_t> vLabels;
    std::int32_t nComponents = 0, nLargest = -1;
    MeshUtils::LabelTriangleComponents(*m_pMesh, region, vLabels, nComponents, nLargest);
    TriangleSet result;
    for (unsigned t : region)
        if (t < vLabels.size() && vLabels[t] == nLargest)
            result.insert(result.end(), t);
    BoxUnion(m_ChangedBounds, m_SelectedBounds);
    SetSelection(result, true);
    return true;
}

void SurfaceAreaSelection::FloodWithControl(IFloodControl& control)
{
    if (!m_pMesh)
        return;
    BitSet visited;
    visited.Resize(m_pMesh->GetMaxTriangleID());
    TriangleSet result;
    std::vector<std::uint32_t> stack;
    for (std::uint32_t t : m_Snapshot) {
        if (t < visited.Size())
            visited.Set(t);
        result.insert(t);
        stack.push_back(t);
    }
    while (!stack.empty()) {
        const std::uint32_t t = stack.back();
        stack.pop_back();
        unsigned nbrs[3];
        m_pMesh->GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs) {
            if (n == IMesh::InvalidID || visited.Test(n) || !control.AllowFlood(t, n))
                continue;
            result.insert(n);
            visited.Set(n);
            stack.push_back(n);
        }
    }
    m_ChangedBounds = m_SelectedBounds;
    SetSelection(result, true);
}

bool SurfaceAreaSelection::OptimizeBoundary()
{
    if (!m_pMesh)
        return false;
    const TriangleSet saved = m_Selected;
    const bool bFilled = FillNotches();
    const bool bRemoved = ErodeThinTriangles();
    if (!bFilled && !bRemoved)
        return false;
    SetSelection(TriangleSet(m_Selected), true);
    if (m_Selected.empty()) {
        SetSelection(saved, true);
        return false;
    }
    return true;
}

// Passes until nothing is added: every unselected edge neighbour of the
// selection with two or three selected edge neighbours of its own joins,
// unless the triangle filter rejects it (a notch is no way around the filter).
bool SurfaceAreaSelection::FillNotches()
{
    bool bAddedAny = false;
    for (;;) {
        TriangleSet notches;
        for (std::uint32_t t : m_Selected) {
            unsigned nbrs[3];
            m_pMesh->GetTriNbrTris(t, nbrs);
            for (unsigned n : nbrs) {
                if (n == IMesh::InvalidID || m_Selected.count(n) || !m_TriangleFilter(n))
                    continue;
                unsigned around[3];
                m_pMesh->GetTriNbrTris(n, around);
                int nSelected = 0;
                for (unsigned a : around)
                    nSelected += a != IMesh::InvalidID && m_Selected.count(a) ? 1 : 0;
                if (nSelected >= 2)
                    notches.insert(n);
            }
        }
        if (notches.empty())
            return bAddedAny;
        for (std::uint32_t n : notches) {
            m_Selected.insert(n);
            if (n < m_SelectedBits.Size())
                m_SelectedBits.Set(n);
            GrowByTriangle(*m_pMesh, n, m_SelectedBounds);
            GrowByTriangle(*m_pMesh, n, m_ChangedBounds);
        }
        bAddedAny = true;
    }
}

} // namespace gsk
