#pragma once
// The brush operations: what a brush does to the vertices under one stamp.
// Operations are shared by pointer; the settings manager hands out clones.

#include "sculpt/libmeshtools/Brushes/BrushParameters.h"

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace gsk {

class IMeshOctree;
class ISpatialTargetQuery;
class MeshChangeTracker;
class MeshRefinement;
class ProjectedBounds;
class ScalarStamp3D;
class VFTriangleMesh;
class GSurface;

class BrushOperation
{
public:
    virtual void GetDefaultParameters(px::BrushParameters& out) const = 0;
    virtual boost::shared_ptr<BrushOperation> Clone() const = 0;
    virtual std::string GetClassName() const = 0;
    virtual std::string GetShortName() const = 0;
    virtual bool UseBrushStampForRefinement() const { return false; }
    virtual bool UsesDisplacementLayer() const { return false; }
    virtual void GetDisplacementLayerMode(int& /*nMode*/, float& /*fWeight*/) const {}
    virtual void Reset() {}
    virtual void Finish() {}

protected:
    ~BrushOperation() = default;
};

} // namespace gsk

namespace px {

struct StampRegion;

// The stroke target of one application, built by the tool.
struct BrushTarget {
    gsk::GSurface* pSurface = nullptr;
    gsk::VFTriangleMesh* pMesh = nullptr;
    int nReserved = 0;
    gsk::IMeshOctree* pOctree = nullptr;
    gsk::MeshChangeTracker* pChangeTracker = nullptr;
    // The surface the operations pull towards, when the context has one.
    boost::shared_ptr<gsk::ISpatialTargetQuery> pTargetSurface;
    float fAttractStrength = 0.0f;
};

} // namespace px

namespace gsk {

class BrushOperation3D : public BrushOperation
{
public:
    using StampPtr = boost::shared_ptr<ScalarStamp3D>;

    boost::shared_ptr<BrushOperation> Clone() const override;
    virtual boost::shared_ptr<BrushOperation3D> CloneOperation3D() const = 0;
    virtual void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                     StampPtr pStamp) = 0;
    virtual void ApplyToMesh(VFTriangleMesh& mesh, px::StampRegion& region, const px::BrushParameters& parameters,
                             StampPtr pStamp, ProjectedBounds* pBounds);
    virtual void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       StampPtr pStamp, ProjectedBounds* pBounds);
    virtual bool StampFollowsSurface() const { return true; }
    virtual bool IsNonSmoothingOperation() const { return true; }
    virtual void SetStrokeSegment(const Wm4::Vector3<float>& vStart, const Wm4::Vector3<float>& vEnd);
    virtual const Wm4::Vector3<float>& GetSegmentStart() const { return m_vSegmentStart; }
    virtual const Wm4::Vector3<float>& GetSegmentEnd() const { return m_vSegmentEnd; }
    virtual Color4f GetColor() const { return Color4f(1, 1, 1, 1); }
    virtual void SetColor(const Color4f& /*color*/) {}
    virtual ~BrushOperation3D() = default;

protected:
    Wm4::Vector3<float> m_vSegmentStart;
    Wm4::Vector3<float> m_vSegmentEnd;
};

} // namespace gsk
