#pragma once
// The 3D brush operations: drawing, inflating, flattening, pinching,
// smoothing, moving, refining and reducing, attracting, zipping boundary
// edges and painting vertex colours.

#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"

#include <cstdint>
#include <vector>

namespace gsk {

class Draw2Op3D : public BrushOperation3D
{
public:
    explicit Draw2Op3D(float fDepthFactor);
    ~Draw2Op3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;

protected:
    float m_fDepthFactor;
    std::vector<Wm4::Vector3<float>> m_vSmoothOffsets;
};

class SmoothInflateOp3D : public BrushOperation3D
{
public:
    SmoothInflateOp3D();
    ~SmoothInflateOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;

protected:
    float m_fInflation = 1.25f;
    std::vector<Wm4::Vector3<float>> m_vSmoothOffsets;
    std::vector<Wm4::Vector3<float>> m_vNormals;
};

class DrawOp3D : public SmoothInflateOp3D
{
public:
    DrawOp3D();
    ~DrawOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
};

class SpikesOp3D : public BrushOperation3D
{
public:
    SpikesOp3D();
    ~SpikesOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
};

class InflateOp3D : public BrushOperation3D
{
public:
    InflateOp3D();
    ~InflateOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;

protected:
    std::vector<Wm4::Vector3<float>> m_vNormals;
};

class FlattenOp3D : public BrushOperation3D
{
public:
    FlattenOp3D();
    ~FlattenOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
};

class PinchOp3D : public BrushOperation3D
{
public:
    explicit PinchOp3D(bool bPush);
    ~PinchOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;

protected:
    bool m_bPush;
};

class SmoothOp3D : public BrushOperation3D
{
public:
    SmoothOp3D();
    ~SmoothOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;
};

class RobustSmoothOp3D : public BrushOperation3D
{
public:
    RobustSmoothOp3D();
    ~RobustSmoothOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;

protected:
    std::vector<double> m_vAreaRatios;
};

class MoveOp3D : public BrushOperation3D
{
public:
    MoveOp3D();
    ~MoveOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool StampFollowsSurface() const override;

protected:
    boost::shared_ptr<TransformedStamp3D> m_pStamp;
};

class TranslateOp3D : public BrushOperation3D
{
public:
    TranslateOp3D();
    ~TranslateOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool StampFollowsSurface() const override;

protected:
    boost::shared_ptr<TransformedStamp3D> m_pStamp;
};

class RefineOp3D : public BrushOperation3D
{
public:
    RefineOp3D();
    ~RefineOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool UseBrushStampForRefinement() const override;
};

class ReduceOp3D : public BrushOperation3D
{
public:
    ReduceOp3D();
    ~ReduceOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool UseBrushStampForRefinement() const override;
};

class NonUniformReduceOp3D : public BrushOperation3D
{
public:
    NonUniformReduceOp3D();
    ~NonUniformReduceOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool UseBrushStampForRefinement() const override;
};

class AttractOp3D : public BrushOperation3D
{
public:
    AttractOp3D();
    ~AttractOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;
};

class GroupBoundarySmoothOp3D : public BrushOperation3D
{
public:
    GroupBoundarySmoothOp3D();
    ~GroupBoundarySmoothOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void ApplyToMesh(VFTriangleMesh& mesh, px::StampRegion& region, const px::BrushParameters& parameters,
                     StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;

protected:
    std::vector<double> m_vAreaRatios;
    std::vector<std::uint32_t> m_vGroupBorderBits;
};

class ZipperEdgeOp3D : public BrushOperation3D
{
public:
    ZipperEdgeOp3D();
    ~ZipperEdgeOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;
};

class PaintVertexOp3D : public BrushOperation3D
{
public:
    PaintVertexOp3D();
    ~PaintVertexOp3D() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperation3D> CloneOperation3D() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void ApplyToMesh(VFTriangleMesh& mesh, px::StampRegion& region, const px::BrushParameters& parameters,
                     StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;
    Color4f GetColor() const override;
    void SetColor(const Color4f& color) override;

protected:
    Color4f m_Color{1, 0, 0, 1};
};

} // namespace gsk
