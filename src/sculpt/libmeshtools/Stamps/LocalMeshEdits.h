#pragma once
// Local edits of a UV patch of a surface: Delaunay retiling, relaxation,
// and inserting a polygon (plain, extruded, or as a hole) given in the
// patch's parameter plane.

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace gsk {

class VFTriangleMesh;

// Maps a 3D point to the nearest point of the surface under the patch.
class ILocalSurfaceQuery
{
public:
    virtual ~ILocalSurfaceQuery() = default;
    virtual bool FindNearest(const Wm4::Vector3<float>& vPoint, Wm4::Vector3<float>& vNearest,
                             unsigned* pUnused) = 0;
};

class UVLayerMesh;

// What polygon insertion needs beyond the patch mesh: the UV layers whose
// triangles must follow the splits.
struct PolygonInsertionData {
    std::vector<UVLayerMesh*> vLinkedLayers;
};

struct LocalUVPatch {
    ILocalSurfaceQuery* pSurfaceQuery = nullptr;
    std::vector<unsigned> vBoundaryLoop;
    VFTriangleMesh* pMesh = nullptr;
    PolygonInsertionData* pInsertion = nullptr;
};

struct TriangleRegion {
    const VFTriangleMesh* pMesh = nullptr;
    std::vector<unsigned> vTriangles;
};

class UVSurfaceProjector
{
public:
    virtual ~UVSurfaceProjector() = default;
    virtual bool Project(const Wm4::Vector2<float>& vUV, Wm4::Vector3<float>& vPosition,
                         Wm4::Vector3<float>& vNormal) const = 0;
};

class LocalMeshEdit
{
public:
    virtual boost::shared_ptr<LocalMeshEdit> Clone() const = 0;
    virtual std::string GetClassName() const = 0;
    virtual std::string GetShortName() const = 0;
    virtual void GetResultIDs(std::vector<unsigned>& /*vIDs*/) const {}

protected:
    ~LocalMeshEdit() = default;
};

class LocalMeshEditUV : public LocalMeshEdit
{
public:
    boost::shared_ptr<LocalMeshEdit> Clone() const override;
    virtual boost::shared_ptr<LocalMeshEditUV> CloneEditUV() const = 0;
    virtual void SetPolygonFromMesh(const VFTriangleMesh* /*pMesh*/) {}
    virtual void FilterTriangles(TriangleRegion& /*region*/, const float* /*pParams*/) {}
    // p[0] scales the polygon's normalised frame to UV units, p[1] is the
    // extrusion height. True when the patch changed; false leaves it as it was.
    virtual bool Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector) = 0;
    virtual ~LocalMeshEditUV() = default;
};

class DelaunayRetileEditUV : public LocalMeshEditUV
{
public:
    ~DelaunayRetileEditUV() override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<LocalMeshEditUV> CloneEditUV() const override;
    bool Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector) override;
};

class RelaxMeshUV : public LocalMeshEditUV
{
public:
    ~RelaxMeshUV() override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<LocalMeshEditUV> CloneEditUV() const override;
    bool Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector) override;
};

class InsertPolyLineEditUV : public LocalMeshEditUV
{
public:
    // A closed circle of 63 points.
    InsertPolyLineEditUV();
    ~InsertPolyLineEditUV() override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    void GetResultIDs(std::vector<unsigned>& vIDs) const override;
    boost::shared_ptr<LocalMeshEditUV> CloneEditUV() const override;
    void SetPolygonFromMesh(const VFTriangleMesh* pMesh) override;
    void FilterTriangles(TriangleRegion& region, const float* pParams) override;
    bool Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector) override;
    // Centres the polygon at the origin and scales its larger extent to 2
    // (a polygon without extent is only centred).
    void SetPolygon(const std::vector<Wm4::Vector2<float>>& vPolygon, bool bClosed);
    const std::vector<Wm4::Vector2<float>>& GetPolygon() const { return m_vPolygon; }
    bool IsClosed() const { return m_bClosed; }

protected:
    // The first boundary loop of the mesh as a counter-clockwise polygon,
    // mirrored in x and normalised; false (polygon unchanged) when the mesh
    // has no loop of at least three vertices.
    bool SetPolygonFromBoundary(const VFTriangleMesh& mesh);

    std::vector<Wm4::Vector2<float>> m_vPolygon;
    float m_Bounds[4] = {};
    bool m_bClosed = true;
    Wm4::Vector2<float> m_vTranslation;
    Wm4::Vector2<float> m_vScale;
    std::vector<unsigned> m_vResult;
};

class ExtrudeEditUV : public InsertPolyLineEditUV
{
public:
    ~ExtrudeEditUV() override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<LocalMeshEditUV> CloneEditUV() const override;
    bool Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector) override;
};

class InsertHoleEditUV : public InsertPolyLineEditUV
{
public:
    ~InsertHoleEditUV() override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<LocalMeshEditUV> CloneEditUV() const override;
    void SetPolygonFromMesh(const VFTriangleMesh* pMesh) override;
    bool Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector) override;
    const Wm4::Vector2<float>& GetHoleSeed() const { return m_vHoleSeed; }

private:
    Wm4::Vector2<float> m_vHoleSeed{0, 0};
};

} // namespace gsk
