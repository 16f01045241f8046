#pragma once
// A selection of triangles on one mesh: the ordered set of selected triangle
// IDs, a bit mask that mirrors it, two boxes for redrawing, a triangle filter
// and a change signal. It grows and shrinks by rings, floods, face groups,
// geodesic distance and by a closed curve drawn on the surface; every bulk
// edit builds its result in a separate set and ends in SetSelection, which
// emits the signal with false (Clear emits it with true). Slots run on the
// calling thread after the new state is in place.
//
// Triangle IDs refer to the mesh given to Initialize; after that mesh's
// triangles change, the owner builds a new selection.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/mesh/PairValidityFunction.h"
#include "sculpt/libgeometry/mesh/ValidityFunction.h"
#include "sculpt/libgeometry/mesh_processing/GraphSources.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <vector>

namespace gsk {

class IMeshSpatialDS;
class MeshPolygons;
class VFTriangleMesh;
struct GeodesicDistancesInfo;

class SurfaceAreaSelection
{
public:
    using TriangleSet = std::set<std::uint32_t>;
    using TriangleFilter = std::function<bool(std::uint32_t)>;

    enum SelectionSetMode
    {
        Replace = 0,
        Add = 1,
        Remove = 2
    };

    // Decides whether a flood may step from a triangle to an edge neighbour.
    class IFloodControl
    {
    public:
        virtual ~IFloodControl() = default;
        virtual bool AllowFlood(std::uint32_t tFrom, std::uint32_t tTo) = 0;
    };

    // Null pointers, empty sets and lists, the accept-all filter, then Clear.
    SurfaceAreaSelection();
    // Disconnects the signal and releases the geodesic working data.
    virtual ~SurfaceAreaSelection();
    SurfaceAreaSelection(const SurfaceAreaSelection&) = delete;
    SurfaceAreaSelection& operator=(const SurfaceAreaSelection&) = delete;

    // ---- state and set editing ----
    // Binds the mesh, computes the mesh bounds, mean edge length and curve
    // snap radius, and clears.
    void Initialize(VFTriangleMesh* pMesh, MeshPolygons* pPolygons, IMeshSpatialDS* pSpatial);
    void Clear();
    void SetSelection(const TriangleSet& selection, bool bExpandToPolygons);
    // Any mode value other than the three does nothing.
    void SetTriangles(const TriangleSet& triangles, int eMode);
    bool AddOrRemoveAtPoint(const Vector3f& vPoint, bool bAdd);
    bool AddOrRemoveTriangles(const TriangleSet& triangles, bool bAdd);
    bool AddOrRemoveTriangles(const std::vector<std::uint32_t>& vTriangles, bool bAdd);
    void SetTriangleFilter(const TriangleFilter& filter);
    bool HasSelection() const;
    bool HasSelectionOrCurve() const;
    bool IsSelectedAt(const Vector3f& vPoint);
    // The selected triangles, or (bSelected false) every unselected one.
    void GetTriangles(TriangleSet& out, bool bSelected) const;
    void GetTriangles(std::vector<std::uint32_t>& vOut, bool bSelected) const;
    const TriangleSet& Selected() const { return m_Selected; }
    void GetSelectionBits(BitSet& bits) const;
    void GetVertices(std::vector<std::uint32_t>& vOut, bool bSelected) const;
    bool IsConnected(const VFTriangleMesh& mesh) const;
    void ExtractSubmesh(VFTriangleMesh& destination, bool bSelected) const;
    // One selected ID a line, ascending; false when the stream failed before
    // or while writing.
    bool Write(std::ostream& stream) const;
    // Clears (the only notification), then selects the listed IDs of existing
    // triangles up to the first text that is not a number, and closes the
    // curve. False for a stream that had already failed.
    bool Read(std::istream& stream);
    void WriteAsOBJ(std::ostream& stream) const;
    void ResetChangedBounds();
    const Box3f& GetSelectedBounds() const { return m_SelectedBounds; }
    const Box3f& GetChangedBounds() const { return m_ChangedBounds; }

    // ---- saved selection, stroke bookkeeping, thin-triangle erosion ----
    void SaveSelection();
    // SetSelection of the saved set with polygon widening, then empties it.
    void RestoreSavedSelection();
    // Empties the saved set, then drops the geodesic state.
    void DiscardSavedSelection();
    // Appended unless the curve is closed.
    void AddStrokeSample(const Frame3<float>& frame);
    void ClearPendingStroke();
    // Joins the pending samples to the curve at the frame (never the first)
    // nearest to their start, within the snap radius, and tries to close it;
    // false when the samples were dropped.
    bool JoinPendingStroke();
    // Repeats passes removing every selected triangle with at most one
    // selected edge neighbour until none is removed; true when any was.
    bool ErodeThinTriangles();

    // ---- expand and contract by geodesic distance ----
    void SelectByGeodesicDistance(float fDistance, bool bRelative, bool bApply);
    float GetGeodesicDistance() const { return m_fGeodesicDistance; }
    // Precondition: no working data.
    void ComputeGeodesicDistances(float fDistance);
    // Precondition: working data exists.
    void ExtendGeodesicDistances(float fDistance);
    void ComputeOrExtendGeodesicDistances(float fDistance);
    void FindSelectionBoundary();
    void ClearGeodesicDistances();

    // ---- selection by a closed curve drawn on the surface ----
    bool TryCloseCurve();
    void SelectByCurve();
    bool TraceCurveOverSurface();
    bool TraceCurveByWalking();
    bool FindEdgeCrossing(const Vector3f& vA, const Vector3f& vB, std::uint32_t tID, Vector3f& vCrossing);
    // Moves the frame to the nearest surface point and turns its Z axis to
    // the surface normal there.
    bool PlaceFrameOnSurface(const Vector3f& vPoint, Frame3<float>& frame);

    // ---- growing, shrinking, floods and boundary clean-up ----
    void GrowRings(std::uint32_t nCount);
    void ContractRing(bool bKeepMeshBorder);
    void SelectWholeMesh();
    void SelectConnected();
    void ExpandAlongBoundary(bool bAddDegenerateNeighbourhoods);
    void ExpandToConnectedGroups();
    void SelectTouchedGroups();
    void SelectGroupRegionAt(std::uint32_t tSeed, bool bDeselect);
    void SelectRegionAt(std::uint32_t tSeed, bool bDeselect);
    bool Invert();
    bool InvertToLargestRegion();
    // Floods from the saved selection under the control.
    void FloodWithControl(IFloodControl& control);
    bool OptimizeBoundary();

    boost::signals2::signal<void(SurfaceAreaSelection*, bool)> m_SelectionChanged;

private:
    // Adds or removes the triangles widened to whole polygons, in place.
    void ApplyWidenedEdit(const TriangleSet& triangles, bool bAdd);
    // Adds (or with bDeselect removes) a flooded region, then SetSelection.
    void ApplyRegion(const std::vector<std::uint32_t>& vRegion, bool bDeselect);
    void FloodRegion(std::uint32_t tSeed, bool bDeselect, std::vector<std::uint32_t>& vRegion);
    // Selects unselected triangles with two or three selected edge
    // neighbours until none is left; true when any was added.
    bool FillNotches();
    // Writes the solver's newly settled triangles into the distances and the
    // order list.
    void StoreSettledDistances(const std::vector<unsigned>& vSettled);
    // The first crossed triangle's last edge-neighbour slot outside the
    // excluded set (InvalidID when no crossed triangle has one).
    std::uint32_t FindSideSeed(const TriangleSet& excluded) const;
    // The triangles reached from the seed without crossing the curve.
    TriangleSet FloodSide(std::uint32_t tSeed) const;
    bool IsEdgeNeighbour(std::uint32_t tA, std::uint32_t tB) const;
    // The curve frames become default frames placed on the surface at the
    // points.
    void RebuildCurveFrames(const std::vector<Vector3f>& vPoints);

    VFTriangleMesh* m_pMesh = nullptr;
    MeshPolygons* m_pPolygons = nullptr;
    IMeshSpatialDS* m_pSpatial = nullptr;
    Box3f m_MeshBounds;
    float m_fMeanEdgeLength = 0;
    float m_fCurveSnapRadius = 0;
    std::vector<Frame3<float>> m_vPendingFrames;
    std::vector<Frame3<float>> m_vClosedCurve;
    std::vector<Frame3<float>> m_vCurveFrames;
    bool m_bCurveClosed = false;
    float m_fGeodesicDistance = 0;
    TriangleSet m_CrossedTriangles;
    TriangleSet m_Selected;
    BitSet m_SelectedBits;
    Box3f m_SelectedBounds;
    Box3f m_ChangedBounds;
    std::vector<float> m_vGeodesicDistances;
    std::vector<std::uint32_t> m_vGeodesicOrder;
    GeodesicDistancesInfo* m_pGeodesicDistancesInfo = nullptr;
    TriangleFilter m_TriangleFilter;
    TriangleSet m_Snapshot;
};

// True when two triangles share the face group and the second triangle ID.
class SAS_SameGroupFilter : public PairValidityFunction<unsigned int>
{
public:
    explicit SAS_SameGroupFilter(const VFTriangleMesh* pMesh);
    ~SAS_SameGroupFilter() override;
    bool IsValid(const unsigned int& tA, const unsigned int& tB) override;

private:
    const VFTriangleMesh* m_pMesh;
};

// The three edge neighbours of a triangle that exist, in edge order.
class TriangleNeighbourSource : public INeighbourSource<unsigned int>
{
public:
    explicit TriangleNeighbourSource(const VFTriangleMesh* pMesh);
    ~TriangleNeighbourSource() override;
    void GetNeighbours(unsigned int tID, std::vector<unsigned int>& vNeighbours) override;
    unsigned int GetMaxID() override;

private:
    const VFTriangleMesh* m_pMesh;
};

// Triangle centroids of the geodesic working data as graph positions.
class SurfAreaSelection_FaceVtxSource : public IPositionSource<unsigned int>
{
public:
    explicit SurfAreaSelection_FaceVtxSource(GeodesicDistancesInfo* pInfo);
    ~SurfAreaSelection_FaceVtxSource() override;
    void GetPosition(unsigned int tID, Vector3f& vPosition, Vector3f* pNormal) override;
    unsigned int GetMaxID() override;

private:
    GeodesicDistancesInfo* m_pInfo;
};

// Hands the selection's triangle filter to mesh routines that take a validity
// function; an empty filter raises the standard bad-function-call error.
class FaceFilterValidityFunction : public ValidityFunction<unsigned int>
{
public:
    explicit FaceFilterValidityFunction(const std::function<bool(std::uint32_t)>& filter);
    ~FaceFilterValidityFunction() override;
    bool IsValid(const unsigned int& tID) override;

private:
    std::function<bool(std::uint32_t)> m_Filter;
};

} // namespace gsk
