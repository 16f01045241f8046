#pragma once
// The frame of every region edit operator: a triangle region of a surface
// is split into connected regions, each copied into an edit mesh that the
// derived operator changes, and the results are stitched back into the
// surface as one undoable change (replace mode) or moved in place (deform
// mode). Calling order: Initialize, parameters, SetROI, optionally
// ComputeEdit and the previews, then Apply into a fresh change.

#include "sculpt/libgeometry/geometry/GeometryBuffer.h"

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <set>
#include <string>
#include <vector>

namespace gsk {

class GSurface;
class Image;
class MeshChange;
class MaterialSetChangeList;
class ProgressMonitor;
class SurfaceChange;

// Runs a computation with a progress monitor, possibly on another thread,
// and answers what the computation answered. The flag is the operator's
// runner flag, set only when the run is not followed by post-processing:
// the runner may then run without showing a progress window.
class IProgressRunner
{
public:
    virtual ~IProgressRunner() = default;
    virtual bool Run(boost::function<bool(ProgressMonitor*)> computation, bool bFlag) = 0;
};

struct ROIComponent {
    std::set<unsigned> vTriangles;
    std::vector<ROIBoundaryLoop> vLoops;
};

struct EditRegion {
    std::set<unsigned> vTriangles;
    std::vector<ROIBoundaryLoop> vLoops;
    bool bValid = true;
    VFTriangleMesh SubMesh;
    IDMap VertexMap{true};
    IDMap TriangleMap{true};
    UVLayerMesh SubUVMesh;
    IDMap UVVertexMap;
    std::set<unsigned> vUVBorderVerts;
    bool bExpanded = false;

    EditRegion() = default;
    EditRegion(const EditRegion&) = default;
    EditRegion(EditRegion&&) = default;
    // The UV submesh is copied through its copy operation.
    EditRegion& operator=(const EditRegion& other);
    EditRegion& operator=(EditRegion&& other);
};

struct EditROI {
    VFTriangleMesh Mesh;
    bool bEdited = false;
    bool m_bFixedBoundaryRingMode = false;
    std::set<unsigned> m_vTrackedOrigTris;
    bool bHasVertexMap = false;
    IDMap VertexMap;
};

struct UVEditROI {
    UVLayerMesh Mesh;
    bool bHasVertexMap = false;
    IDMap VertexMap;
    boost::shared_ptr<Image> pMatImage;

    UVEditROI() = default;
    UVEditROI(const UVEditROI&) = default;
    UVEditROI(UVEditROI&&) = default;
    UVEditROI& operator=(const UVEditROI& other);
    UVEditROI& operator=(UVEditROI&& other) { return *this = static_cast<const UVEditROI&>(other); }
};

struct ROIBounds {
    std::vector<Box3f> vRegionBounds;
    Box3f Union;
};

struct RegionPreview {
    std::vector<const VFTriangleMesh*> vMeshes;
    GeometryBuffer Lines;
    // 0 the region's edited mesh is shown, 1 its source submesh.
    int nMode = 0;
};

class IRegionMeshVisitor
{
public:
    virtual ~IRegionMeshVisitor() = default;
    virtual void VisitRegionMesh(int nRegion, const VFTriangleMesh& mesh, bool bEdited) = 0;
};

class MultiComponentMeshEdit
{
public:
    struct RegionProgress {
        int nCurrent = 0;
        int nMax = 100;
    };

    MultiComponentMeshEdit();

    virtual void Initialize(GSurface* pSurface);
    virtual bool UseROITriangleBits();
    virtual bool PostProcessRegion(int nRegion);
    virtual bool ComputeEdit(bool bPostProcess);
    virtual bool UpdateROI();
    virtual void InvalidateEdit();
    virtual void MarkROIStale();
    virtual void GetPreviewGeometry(std::vector<RegionPreview>& out);
    virtual unsigned GetTimestamp();
    virtual void VisitRegionMeshes(IRegionMeshVisitor& visitor);
    // 1 replace mode, 0 deform mode (vertices move, topology kept).
    virtual int GetEditMode();
    virtual bool RejectOverlappingRegions();
    virtual bool CheckLoopManifoldness();
    virtual bool AllowNonmanifoldHoleLoops();
    virtual bool AllowMultipleBorderLoops();
    virtual bool AllowMeshBoundaryEdges();
    virtual bool AllowMeshBoundaryContact();
    virtual bool HasOutputTriangleFilter();
    virtual bool KeepOriginalRegion();
    virtual bool GetRunnerFlag();
    virtual bool HasExtraChanges();
    virtual void AppendExtraChanges(boost::shared_ptr<SurfaceChange> pChange);
    virtual bool EditsUVLayer();
    virtual bool RequiresMaterialSet();
    virtual bool RequiresUVLayer();
    virtual bool AvoidDuplicateTriangles();
    virtual bool VerifyROI(std::string& sError);
    virtual void ExpandRegion(const ROIComponent& component, EditRegion& region);
    virtual void AllocateRegionData(int nRegions);
    virtual bool InitializeEditROI(EditROI& eroi, int nRegion);
    virtual void OnROIRecomputed();
    virtual bool ApplyEdit(EditROI& eroi, int nRegion);
    virtual void GetOutputTriangles(EditROI& eroi, int nRegion, std::vector<unsigned>& vTriangles);
    virtual void GetRegions(std::vector<EditRegion>& vRegions);
    virtual void GetEditedROIs(std::vector<EditROI>& vEdited);
    virtual bool ApplyReplaceToSurface(SurfaceChange* pChange);
    virtual bool ApplyReplaceToMesh(GSurface* pTarget);
    virtual bool ApplyDeformToSurface(SurfaceChange* pChange);
    virtual bool ApplyDeformToMesh(GSurface* pTarget);
    virtual bool ComputeUVEdits(SurfaceChange* pChange);
    virtual bool ComputeRegionUVEdit(int nRegion, SurfaceChange* pChange);
    virtual void SetRunner(IProgressRunner* pRunner);

    bool SetROI(const std::set<unsigned>& vTriangles);
    bool RecomputeROI();
    bool ComputeEdits(ProgressMonitor* pProgress);
    // By edit mode; any other mode asserts "false" and gives false.
    bool Apply(SurfaceChange* pChange);
    bool Apply(GSurface* pTarget);
    void Cancel();
    void ClearCancel();
    bool SetRegionProgress(int nRegion, int nCurrent, int nMax, const char* pMessage);
    bool IsProgressCancelled() const;

    boost::signals2::signal<void()> m_ROIChangedSignal;
    // The triangles the last replace-mode apply wrote.
    std::set<unsigned> m_vOutputTriangles;

protected:
    void ExpandRegionByOneRing(EditRegion& region);
    void InitializeTrackedOrigTris(EditROI& eroi, int nRegion, bool bFixedRing);
    void GetUnfixedTriangles(EditROI& eroi, int nRegion, std::vector<unsigned>& vTriangles);
    bool IsSetBorderEdge(const std::set<unsigned>& vTriangles, int nEdge) const;
    bool IsRegionBorderVertex(const EditRegion& region, const VFTriangleMesh& mesh, int nVertex) const;
    // Hands the material made by Initialize to the change, once, so that
    // undoing the edit removes it again.
    void AppendMaterialChange(SurfaceChange* pChange);

    GSurface* m_pSurface = nullptr;
    std::string m_sROIError;
    bool m_bHaveUVs = false;
    bool m_bHaveMaterials = false;
    bool m_bSingleRegion = false;
    std::set<unsigned> m_vROITriangles;
    std::vector<std::vector<unsigned>> m_vComponents;
    std::vector<ROIComponent> m_vComponentROIs;
    std::vector<EditRegion> m_vROIs;
    BitSet m_vROIBits;
    ROIBounds m_ROIBounds;
    bool m_bROIValid = false;
    std::vector<EditROI> m_vEditedROIs;
    std::vector<UVEditROI> m_vEditedUVROIs;
    bool m_bEditComputed = false;
    unsigned m_nTimestamp = 0;
    boost::shared_ptr<MaterialSetChangeList> m_pMaterialChange;
    std::vector<ROIBoundaryLoop> m_vNonmanifoldLoops;
    IProgressRunner* m_pRunner = nullptr;
    ProgressMonitor* m_pProgress = nullptr;
    std::vector<RegionProgress> m_vRegionProgress;
    int m_nCancelState = 0;
    int m_nComputeCount = 0;
    int m_nROIComputeCount = 0;
    // 0 no problem, 1 regions overlapped after expansion, 2 a nonmanifold
    // loop or a failed loop trace.
    int m_eROIStatus = 0;
    bool m_bMaterialChangeRecorded = false;

private:
    bool ComputeForApply(SurfaceChange* pChange);
    void PostProcessAll();
    void CollectUVBorderVertices(EditRegion& region);
    bool ApplyRegionReplace(int nRegion, SurfaceChange* pChange);
    void AppendRegionUV(int nRegion, const IDMap& triangleCompaction, bool bMeshCompact, const IDMap& appendTriangles,
                        MeshChange& change);
    bool ComputeRegionUVs(int nRegion);
    void BakeRegionTexture(int nRegion);
};

// Region stitching helpers, shared with operators that stitch by themselves.
namespace RegionStitch {
// For each ID, applies the maps in order (an invalid ID stays invalid); a
// valid final image is recorded as image -> starting ID in out.
bool ComposeVertexMaps(const std::vector<unsigned>& vIDs, const std::vector<const IDMap*>& vMaps, IDMap& out);
// Flips, in up to 5 passes, an interior edge of every source triangle whose
// three corners map to a triangle the base mesh already has.
void FlipDuplicateTriangles(VFTriangleMesh& source, const VFTriangleMesh& base, const IDMap& fixedVertices);
} // namespace RegionStitch

namespace RegionUV {
// Flattens the mesh into a UV layer with one UV vertex per mesh vertex and
// the mesh's triangle IDs; false when the parameterization fails.
bool FlattenIntoUVLayer(VFTriangleMesh& mesh, UVLayerMesh& uv);
} // namespace RegionUV

} // namespace gsk
