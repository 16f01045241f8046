#pragma once
// The brush operations in a stamp's parameter plane: each region vertex
// carries a 2D coordinate in the stamp's frame. With a vertex overlay the
// Draw2 family and Nudge write into the overlay and leave the mesh alone.

#include "sculpt/libmeshtools/Brushes/BrushOperation.h"

#include <vector>

namespace gsk {
class ScalarStampUV;
}

namespace px {

class VertexOverlay;

struct BrushTargetUV {
    gsk::VFTriangleMesh* pMesh = nullptr;
    VertexOverlay* pOverlay = nullptr;
};

} // namespace px

namespace gsk {

class BrushOperationUV : public BrushOperation
{
public:
    using StampPtr = boost::shared_ptr<ScalarStampUV>;

    boost::shared_ptr<BrushOperation> Clone() const override;
    virtual boost::shared_ptr<BrushOperationUV> CloneOperationUV() const = 0;
    virtual void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                     StampPtr pStamp) = 0;
    virtual void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
                       StampPtr pStamp, ProjectedBounds* pBounds) = 0;
    virtual bool IsNonSmoothingOperation() const { return true; }
    virtual void SetStrokeSegment(const Wm4::Vector3<float>& vStart, const Wm4::Vector3<float>& vEnd);
    virtual const Wm4::Vector3<float>& GetSegmentStart() const { return m_vSegmentStart; }
    virtual const Wm4::Vector3<float>& GetSegmentEnd() const { return m_vSegmentEnd; }
    virtual Color4f GetColor() const { return Color4f(1, 1, 1, 1); }
    virtual void SetColor(const Color4f& /*color*/) {}
    virtual ~BrushOperationUV() = default;

protected:
    Wm4::Vector3<float> m_vSegmentStart;
    Wm4::Vector3<float> m_vSegmentEnd;
};

class SmoothOpUV : public BrushOperationUV
{
public:
    SmoothOpUV();
    ~SmoothOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;
};

class SmoothInflateOpUV : public BrushOperationUV
{
public:
    SmoothInflateOpUV();
    ~SmoothInflateOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;

protected:
    float m_fGain = 1.25f;
    std::vector<Wm4::Vector3<float>> m_vSmoothOffsets;
    std::vector<Wm4::Vector3<float>> m_vNormals;
    std::vector<Wm4::Vector3<float>> m_vScratch;
};

class DrawOpUV : public SmoothInflateOpUV
{
public:
    DrawOpUV();
    ~DrawOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
};

class Draw2OpUV : public BrushOperationUV
{
public:
    explicit Draw2OpUV(float fGain);
    ~Draw2OpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;

protected:
    float m_fGain;
    float m_fSmoothing = 0.4f;
    std::vector<Wm4::Vector3<float>> m_vScratch;
};

class Draw2DisplacedLayeredOpUV : public Draw2OpUV
{
public:
    Draw2DisplacedLayeredOpUV();
    ~Draw2DisplacedLayeredOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool UsesDisplacementLayer() const override;
    void GetDisplacementLayerMode(int& nMode, float& fWeight) const override;
};

class Draw2DisplacedMaxOpUV : public Draw2OpUV
{
public:
    Draw2DisplacedMaxOpUV();
    ~Draw2DisplacedMaxOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool UsesDisplacementLayer() const override;
    void GetDisplacementLayerMode(int& nMode, float& fWeight) const override;
};

class NudgeOnSurfaceOpUV : public BrushOperationUV
{
public:
    explicit NudgeOnSurfaceOpUV(float fGain);
    ~NudgeOnSurfaceOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool UsesDisplacementLayer() const override;
    void GetDisplacementLayerMode(int& nMode, float& fWeight) const override;

protected:
    float m_fGain;
    float m_fSmoothing = 0.4f;
    std::vector<Wm4::Vector3<float>> m_vScratch;
};

class InflateOpUV : public BrushOperationUV
{
public:
    InflateOpUV();
    ~InflateOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;

protected:
    std::vector<Wm4::Vector3<float>> m_vNormals;
};

class SmoothColorOpUV : public BrushOperationUV
{
public:
    SmoothColorOpUV();
    ~SmoothColorOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    bool IsNonSmoothingOperation() const override;
};

class PaintVertexOpUV : public BrushOperationUV
{
public:
    PaintVertexOpUV();
    ~PaintVertexOpUV() override;
    void GetDefaultParameters(px::BrushParameters& out) const override;
    std::string GetClassName() const override;
    std::string GetShortName() const override;
    boost::shared_ptr<BrushOperationUV> CloneOperationUV() const override;
    void ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                             StampPtr pStamp) override;
    void Apply(px::BrushTargetUV& target, px::StampRegion& region, const px::BrushParameters& parameters,
               StampPtr pStamp, ProjectedBounds* pBounds) override;
    Color4f GetColor() const override;
    void SetColor(const Color4f& color) override;

protected:
    Color4f m_Color{1, 0, 0, 1};
};

} // namespace gsk
