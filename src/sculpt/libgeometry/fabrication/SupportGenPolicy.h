#pragma once
// Print policies: seventeen fixed values that describe a kind of 3D printer
// to the support generator (lengths in millimetres). The filament and resin
// policies answer constants; the generic policy holds its own copy of
// another policy's answers. Policies are shared through shared pointers.

namespace gsk {

class SupportGenPolicy
{
public:
    virtual ~SupportGenPolicy() = default;

    virtual float GetLayerHeight() const = 0;
    virtual float GetPostDiameter() const = 0;
    virtual float GetTipDiameter() const = 0;
    virtual float GetTipLength() const = 0;
    virtual float GetParameter5() const = 0;
    virtual float GetBaseDiameter() const = 0;
    virtual float GetModelClearance() const = 0;
    virtual bool GetParameter8() const = 0;
    virtual bool GetSampleOverhangs() const = 0;
    virtual bool GetUseHeightWatershed() const = 0;
    virtual float GetHeightWatershedLimit() const = 0;
    virtual bool GetSampleFacingSurfaces() const = 0;
    // Tips are moved this far into the surface (times the model scale).
    virtual float GetTipPenetration() const = 0;
    // Search a clear position for the node below a tip.
    virtual bool OptimizeTipBase() const = 0;
    // Tip radius factor under nearly horizontal faces.
    virtual float GetFlatTipRadiusFactor() const = 0;
    // Braces every interval of height when 1 < interval < 100.
    virtual float GetBraceInterval() const = 0;
    // Reject a tip whose lower node lies inside the model.
    virtual bool TestTipBaseInside() const = 0;
};

// Filament printers.
class StandardFDMPolicy : public SupportGenPolicy
{
public:
    float GetLayerHeight() const override { return 0.2f; }
    float GetPostDiameter() const override { return 3.0f; }
    float GetTipDiameter() const override { return 0.5f; }
    // Through the virtual call, so a derived layer height changes it too.
    float GetTipLength() const override { return 5.0f * GetLayerHeight(); }
    float GetParameter5() const override { return 0.8f; }
    float GetBaseDiameter() const override { return 8.0f; }
    float GetModelClearance() const override { return 0.5f; }
    bool GetParameter8() const override { return false; }
    bool GetSampleOverhangs() const override { return true; }
    bool GetUseHeightWatershed() const override { return true; }
    float GetHeightWatershedLimit() const override { return 3.40282347e+38f; }
    bool GetSampleFacingSurfaces() const override { return true; }
    float GetTipPenetration() const override { return 0.0f; }
    bool OptimizeTipBase() const override { return false; }
    float GetFlatTipRadiusFactor() const override { return 1.0f; }
    float GetBraceInterval() const override { return 0.0f; }
    bool TestTipBaseInside() const override { return false; }
};

// Resin printers.
class StandardSLAPolicy : public SupportGenPolicy
{
public:
    float GetLayerHeight() const override { return 0.05f; }
    float GetPostDiameter() const override { return 1.5f; }
    float GetTipDiameter() const override { return 0.3f; }
    float GetTipLength() const override { return 2.0f; }
    float GetParameter5() const override { return 0.3f; }
    float GetBaseDiameter() const override { return 5.0f; }
    float GetModelClearance() const override { return 0.2f; }
    bool GetParameter8() const override { return false; }
    bool GetSampleOverhangs() const override { return true; }
    bool GetUseHeightWatershed() const override { return false; }
    float GetHeightWatershedLimit() const override { return 30.0f; }
    bool GetSampleFacingSurfaces() const override { return true; }
    float GetTipPenetration() const override { return 0.025f; }
    bool OptimizeTipBase() const override { return true; }
    float GetFlatTipRadiusFactor() const override { return 2.0f; }
    float GetBraceInterval() const override { return 5.0f; }
    bool TestTipBaseInside() const override { return true; }
};

// Holds one value per query, copied from another policy through its
// interface (by default from the filament policy).
class Generic3DPrintPolicy : public SupportGenPolicy
{
public:
    Generic3DPrintPolicy() : Generic3DPrintPolicy(StandardFDMPolicy()) {}
    explicit Generic3DPrintPolicy(const SupportGenPolicy& source)
        : m_fLayerHeight(source.GetLayerHeight()), m_fPostDiameter(source.GetPostDiameter()),
          m_fTipDiameter(source.GetTipDiameter()), m_fTipLength(source.GetTipLength()),
          m_fParameter5(source.GetParameter5()), m_fBaseDiameter(source.GetBaseDiameter()),
          m_fModelClearance(source.GetModelClearance()), m_bParameter8(source.GetParameter8()),
          m_bSampleOverhangs(source.GetSampleOverhangs()), m_bUseHeightWatershed(source.GetUseHeightWatershed()),
          m_fHeightWatershedLimit(source.GetHeightWatershedLimit()),
          m_bSampleFacingSurfaces(source.GetSampleFacingSurfaces()), m_fTipPenetration(source.GetTipPenetration()),
          m_bOptimizeTipBase(source.OptimizeTipBase()), m_fFlatTipRadiusFactor(source.GetFlatTipRadiusFactor()),
          m_fBraceInterval(source.GetBraceInterval()), m_bTestTipBaseInside(source.TestTipBaseInside())
    {
    }

    float GetLayerHeight() const override { return m_fLayerHeight; }
    float GetPostDiameter() const override { return m_fPostDiameter; }
    float GetTipDiameter() const override { return m_fTipDiameter; }
    float GetTipLength() const override { return m_fTipLength; }
    float GetParameter5() const override { return m_fParameter5; }
    float GetBaseDiameter() const override { return m_fBaseDiameter; }
    float GetModelClearance() const override { return m_fModelClearance; }
    bool GetParameter8() const override { return m_bParameter8; }
    bool GetSampleOverhangs() const override { return m_bSampleOverhangs; }
    bool GetUseHeightWatershed() const override { return m_bUseHeightWatershed; }
    float GetHeightWatershedLimit() const override { return m_fHeightWatershedLimit; }
    bool GetSampleFacingSurfaces() const override { return m_bSampleFacingSurfaces; }
    float GetTipPenetration() const override { return m_fTipPenetration; }
    bool OptimizeTipBase() const override { return m_bOptimizeTipBase; }
    float GetFlatTipRadiusFactor() const override { return m_fFlatTipRadiusFactor; }
    float GetBraceInterval() const override { return m_fBraceInterval; }
    bool TestTipBaseInside() const override { return m_bTestTipBaseInside; }

    float m_fLayerHeight;
    float m_fPostDiameter;
    float m_fTipDiameter;
    float m_fTipLength;
    float m_fParameter5;
    float m_fBaseDiameter;
    float m_fModelClearance;
    bool m_bParameter8;
    bool m_bSampleOverhangs;
    bool m_bUseHeightWatershed;
    float m_fHeightWatershedLimit;
    bool m_bSampleFacingSurfaces;
    float m_fTipPenetration;
    bool m_bOptimizeTipBase;
    float m_fFlatTipRadiusFactor;
    float m_fBraceInterval;
    bool m_bTestTipBaseInside;
};

} // namespace gsk
