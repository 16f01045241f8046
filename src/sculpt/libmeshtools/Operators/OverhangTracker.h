#pragma once
// Finds the overhanging regions of a surface for a build direction and a
// print policy, hands them to a support generator, and keeps the support
// geometry it appends to the surface as tagged face groups.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/fabrication/SupportForestGenerator.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <list>
#include <set>
#include <vector>

namespace gsk {

class GeometryBuffer;
class GSurface;
class MeshTransform;
class OverhangTracker;
class ProgressMonitor;
class SupportGenPolicy;
class SupportPostGraph;
class SurfaceChange;
class VFTriangleMesh;
template <typename Real>
class ICoordinateXForm3;

// Hands the support generator's meshes to the tracker.
class OTGeomGenAdapter : public ISupportGeometryGenerator
{
public:
    explicit OTGeomGenAdapter(OverhangTracker* pTracker) : m_pTracker(pTracker) {}
    // The tracker's AddSupportMesh; always true.
    bool GenerateGeometry(VFTriangleMesh& mesh, const boost::shared_ptr<SurfaceChange>& change,
                          std::int32_t& nID) override;

private:
    OverhangTracker* m_pTracker;
};

// Marks support face groups so that octree queries ignore their triangles.
class OctreeFaceGroupFilter : public ITriangleFilter
{
public:
    OctreeFaceGroupFilter() = default;
    void SetMesh(const VFTriangleMesh* pMesh) { m_pMesh = pMesh; }
    void SetGroup(unsigned nGroup);
    void SetGroups(const std::set<unsigned>& groups);
    // False exactly when the triangle's group is valid, below the bit count
    // and marked.
    bool AcceptTriangle(unsigned tID) const override;

private:
    const VFTriangleMesh* m_pMesh = nullptr;
    std::vector<std::uint32_t> m_vWords;
    std::uint64_t m_nBits = 0;
};

// The result of one overhang search and the support generator built on it.
class BasicOverhang
{
public:
    BasicOverhang();
    virtual ~BasicOverhang();
    virtual void AppendBoundaryCurves(GeometryBuffer& buffer) const;
    virtual void GetRegionPoint(Vector3f& vPoint, Vector3f* pOptional) const;
    virtual void GetRegionTriangles(std::vector<unsigned>& vTriangles) const;
    virtual int InitializeFromGraph(boost::shared_ptr<SupportPostGraph> pGraph);
    virtual int InitializeBySampling(ProgressMonitor* pProgress);
    virtual bool GenerateSupportChange(ProgressMonitor* pProgress);
    virtual bool AppendSupportChange(boost::shared_ptr<SurfaceChange> pChange, ProgressMonitor* pProgress);

    int Initialize(boost::shared_ptr<GSurface> pSurface, boost::shared_ptr<SupportGenPolicy> pPolicy,
                   const std::vector<unsigned>& vTriangles, const std::vector<std::vector<unsigned>>& vLoops,
                   OverhangTracker* pTracker, const Frame3<float>& groundFrame, ProgressMonitor* pProgress,
                   boost::shared_ptr<SupportPostGraph> pGraph);
    void PushParameters();
    boost::shared_ptr<SupportForestGenerator> GetGenerator() const { return m_pGenerator; }

private:
    boost::shared_ptr<GSurface> m_pSurface;
    std::vector<unsigned> m_vRegionTriangles;
    std::vector<std::vector<unsigned>> m_vBoundaryLoops;
    Frame3<float> m_GroundFrame;
    boost::shared_ptr<OTGeomGenAdapter> m_pGeometryGenerator;
    OverhangTracker* m_pTracker = nullptr;
    boost::shared_ptr<SupportGenPolicy> m_pPolicy;
    boost::shared_ptr<SupportForestGenerator> m_pGenerator;
    bool m_bEmpty = false;
};

class OverhangTracker : public boost::enable_shared_from_this<OverhangTracker>
{
public:
    // Result codes of a search.
    enum Result : int { Found = 0, ModelTooSmall = 2, TooManySamples = 3, NothingToSupport = 4 };

    OverhangTracker();
    ~OverhangTracker();

    // Set-up.
    void SetSurface(boost::shared_ptr<GSurface> pSurface);
    boost::shared_ptr<GSurface> GetSurface() const { return m_pSurface; }
    void SetWorldToSceneXForm(boost::shared_ptr<ICoordinateXForm3<float>> pXForm, unsigned nUnits);
    void SetSupportTag(unsigned nTag);
    void SetUpDirection(const Vector3f& vUp);
    const Vector3f& GetUpDirection() const { return m_vUp; }
    void SetPolicy(boost::shared_ptr<SupportGenPolicy> pPolicy);
    void ResetOverhangSettings();
    void ResetSupportSettings();
    void SetGroundPoint(const Vector3f& vPoint);
    void SetBuildVolume(const Box3f& box);
    float GetScale() const { return m_fScale; }

    // Settings. Lengths take and give world units; with bWorld set the value
    // is divided by (set) or multiplied by (get) the scale.
    void SetOverhangAngleTolerance(float fDegrees);
    float GetOverhangAngleTolerance() const;
    void SetContactTolerance(float fTolerance);
    float GetContactTolerance() const;
    void SetVerticalOffset(float fValue, bool bWorld);
    float GetVerticalOffset(bool bWorld) const;
    void SetMaxDraftAngle(float fDegrees);
    float GetMaxDraftAngle() const;
    void SetDensity(float fDensity);
    float GetDensity() const;
    void SetLayerHeight(float fValue, bool bWorld);
    float GetLayerHeight(bool bWorld) const;
    void SetPostTopSize(float fValue, bool bWorld);
    float GetPostTopSize(bool bWorld) const;
    void SetPostBaseSize(float fValue, bool bWorld);
    float GetPostBaseSize(bool bWorld) const;
    void SetPostTipHeight(float fValue, bool bWorld);
    float GetPostTipHeight(bool bWorld) const;
    void SetPostTipSize(float fValue, bool bWorld);
    float GetPostTipSize(bool bWorld) const;
    void SetPostDiscHeight(float fValue, bool bWorld);
    float GetPostDiscHeight(bool bWorld) const;
    void SetPostDiscSize(float fValue, bool bWorld);
    float GetPostDiscSize(bool bWorld) const;
    void SetClearance(float fValue, bool bWorld);
    float GetClearance(bool bWorld) const;
    void SetStrutDensity(float fDensity);
    float GetStrutDensity() const;
    void SetPostResolution(int nResolution);
    int GetPostResolution() const;
    void SetOptimizeRounds(int nRounds);
    int GetOptimizeRounds() const;
    void SetAllowTopSupport(bool bAllow);
    bool GetAllowTopSupport() const;

    // Search.
    int FindOverhangs(ProgressMonitor* pProgress, boost::shared_ptr<SupportPostGraph> pGraph);
    void UpdateOverhangs(ProgressMonitor* pProgress);
    bool RestoreSupports(boost::shared_ptr<SupportPostGraph> pGraph);
    int GetLastResult() const { return m_nLastResult; }
    void Clear();
    const std::vector<unsigned>* GetOverhangTriangles() const;
    void AppendOverhangBoundaries(GeometryBuffer& buffer) const;

    // Supports.
    bool HasSupports() const;
    boost::shared_ptr<SupportPostGraph> GetSupportGraph() const;
    int GenerateSupports(boost::shared_ptr<SurfaceChange> pChange, ProgressMonitor* pProgress);
    void ApplyTransform(const MeshTransform& transform, int nFlag);
    bool AddOrRemoveSupportAt(const Vector3f& vPoint, unsigned tID, boost::shared_ptr<SurfaceChange> pChange);
    bool AddSupportPost(const Vector3f& vPoint, unsigned tID, const Vector3f& vOther,
                        boost::shared_ptr<SurfaceChange> pChange, bool bForce);
    bool AddSupportStrut(const Vector3f& vPoint, unsigned tID, const Vector3f& vOther, unsigned tOther,
                         boost::shared_ptr<SurfaceChange> pChange, bool bForce);
    bool ConnectSupportToPoint(const Vector3f& vPoint, unsigned tID, const Vector3f& vOther, unsigned tOther,
                               boost::shared_ptr<SurfaceChange> pChange, bool bForce);
    bool SnapToSupport(const Vector3f& vPoint, unsigned tID, Vector3f& vSnapped, bool& bOnModel,
                       bool& bDidSnap);
    bool AddSupportMesh(const VFTriangleMesh& mesh, boost::shared_ptr<SurfaceChange> pChange, int& nGroup);
    bool RemoveSupportGroups(const Vector3f& vPoint, unsigned tID, boost::shared_ptr<SurfaceChange> pChange,
                             int nMode);

    // Picking.
    bool HitGroundNearModel(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit) const;

    boost::signals2::signal<void()> m_ChangedSignal;

private:
    boost::shared_ptr<GSurface> m_pSurface;
    Box3f m_SurfaceBounds{};
    bool m_bHasBuildVolume = false;
    Box3f m_BuildVolume{};
    Box3f m_SceneBuildVolume{};
    boost::shared_ptr<ICoordinateXForm3<float>> m_pWorldToSceneXForm;
    unsigned m_nUnits = 1;
    unsigned m_nSupportTag = 0;
    float m_fScale = 1.0f;
    float m_fOverhangAngleTolerance = 25.0f;
    float m_fContactTolerance = 0.0001f;
    int m_nLastResult = 0;
    boost::shared_ptr<SupportGenPolicy> m_pPolicy;
    float m_fMaxDraftAngle = 45.0f;
    float m_fDensity = 0.75f;
    float m_fLayerHeight = 0;
    float m_fPostTopSize = 0;
    float m_fPostBaseSize = 0;
    float m_fPostTipHeight = 0;
    float m_fPostTipSize = 0;
    float m_fPostDiscHeight = 0;
    float m_fPostDiscSize = 0;
    float m_fClearance = 0;
    float m_fStrutDensity = 0;
    float m_fVerticalOffset = 0;
    int m_nPostResolution = 16;
    int m_nOptimizeRounds = 50;
    bool m_bAllowTopSupport = true;
    Vector3f m_vGroundPoint{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    Vector3f m_vUp{0, 1, 0};
    Frame3<float> m_GroundFrame;
    boost::shared_ptr<OctreeFaceGroupFilter> m_pGroupFilter;
    std::set<unsigned> m_SupportGroups;
    boost::shared_ptr<BasicOverhang> m_pOverhang;
};

} // namespace gsk
