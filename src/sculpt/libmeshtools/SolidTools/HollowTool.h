#pragma once
// The hollowing tool: builds an inner offset surface of a mesh scene object
// with a solid builder, keeps drain holes as surface points on that inner
// surface, and replaces the target by the hollowed mesh with the holes cut,
// as one undoable change.

#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/EditTools/SurfacePointToolAddOn.h"

#include <list>
#include <vector>

namespace gsk {
class GSurface;
class IDMap;
class MakeSolid;
} // namespace gsk

namespace px {

class MeshSO;
class SceneObject;
class ToolManager;

class HollowTool : public Tool, public SurfacePointToolAddOn
{
public:
    // 0 nothing to report, 1 fewer holes placed than wanted, 2 a hole
    // subtraction failed.
    enum HollowStatus : int { HollowOK = 0, HollowTooFewHoles = 1, HollowSubtractFailed = 2 };

    // One drain hole: from a point on the inner surface along its normal to
    // the target surface, with the tube mesh to subtract.
    struct Hole {
        explicit Hole(int nID);
        bool BuildTube(const gsk::GSurface& target, const gsk::GSurface& hollow, float fInnerRadius,
                       float fOuterRadius, float fExtension);

        int nID;
        gsk::Frame3<float> innerFrame;
        unsigned nInnerTriangle = 0xFFFFFFFFu;
        bool bThrough = false;
        gsk::Frame3<float> outerFrame;
        unsigned nOuterTriangle = 0xFFFFFFFFu;
        boost::shared_ptr<gsk::GSurface> pTube;
    };

    // A tool for exactly one mesh scene object, initialised, pushed onto the
    // object's tool stack and targeted; empty otherwise.
    static boost::shared_ptr<HollowTool>
    CreateHollowTool(boost::shared_ptr<ToolManager> pOwner, const std::vector<boost::shared_ptr<SceneObject>>& selection);

    HollowTool();
    ~HollowTool() override;

    // px::Tool.
    int GetToolType() const override;
    std::string GetToolName() const override;
    bool Activate() override;
    bool Deactivate() override;
    void PreDeactivate() override;
    void Shutdown() override;
    int Accept() override;
    int Cancel() override;
    // Runs AcceptResult.
    void PostAccept() override;

    virtual bool SupportsSolidResolution() const;
    virtual int GetSolidResolution() const;
    virtual void SetSolidResolution(int nResolution);
    virtual bool SupportsMeshResolution() const;
    virtual int GetMeshResolution() const;
    virtual void SetMeshResolution(int nResolution);
    virtual bool SupportsHollowType() const;
    virtual int GetHollowType() const;
    virtual void SetHollowType(int nType);
    virtual bool SupportsOffsetDistance() const;
    virtual float GetOffsetDistance() const;
    virtual void SetOffsetDistance(float fDistance);
    // Returns the builder's previous last float setting.
    virtual float UpdateSolidParameters();
    virtual float GetHoleRadiusWorld() const;
    virtual void SetHoleRadiusWorld(float fRadius);
    virtual float GetHoleTaperWorld() const;
    virtual void SetHoleTaperWorld(float fTaper);
    virtual int GetHolesPerComponent() const;
    virtual void SetHolesPerComponent(int nHoles);
    virtual void NotifyPotentialStateCheckpoint();
    virtual void ResetToDefaults();
    virtual int GetHollowTypeParam() const;
    virtual void SetHollowTypeParam(int nType);
    virtual float GetOffsetDistanceWorld() const;
    virtual void SetOffsetDistanceWorld(float fDistance);
    virtual boost::shared_ptr<MeshSO> GetTarget() const;
    virtual bool FindSurfaceHit(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                                gsk::Frame3<float>& frame, unsigned& nTriangle);

    // px::SurfacePointToolAddOn hooks.
    boost::shared_ptr<Tool> GetTool() override;
    bool HandlePointAdded(unsigned pID, const SurfaceFrame& frame) override;
    bool HandlePointRemoved(unsigned pID) override;
    bool HandlePointMoved(unsigned pID, const SurfaceFrame& frame) override;
    bool ValidateFrame(SurfaceFrame& frame) override;

    void SetTarget(boost::shared_ptr<MeshSO> pTarget);
    bool AddHoleAt(const gsk::Frame3<float>& frame, unsigned& nID);
    bool UpdateHoleAt(unsigned nID, const gsk::Frame3<float>& frame);
    bool RemoveHole(unsigned nID);
    bool RemoveAllHoles();
    int AutoGenerateHoles();
    const std::list<boost::shared_ptr<Hole>>& GetHoles() const { return m_lHoles; }
    // Computed once, then kept.
    boost::shared_ptr<gsk::GSurface> GetHollowSurface();
    void PlaceHole(Hole& hole);
    void BuildHoleMeshes();
    // Appends the reversed inner surface to the target as one undoable
    // change, then cuts the holes.
    void AcceptResult();
    bool CutHoles();
    int GetStatus() const { return m_nStatus; }

    boost::signals2::signal<void()> m_ChangedSignal;

private:
    // On an active tool, opens a parameter change and stores a value that differs
    // from the current one (a NaN always differs); false when nothing was stored.
    template <typename T>
    bool StoreParameter(T& member, T value);
    void ParametersChanged();
    void RecordActivation(bool bActivated);
    void PushSolidParameters();
    void ClearHoleMeshes();
    void RemapHoleTriangles(const gsk::IDMap& triangleMap);
    float ToScene(float fWorld) const;
    double SceneMillimeter() const;
    // Adds a surface point for a hole at p (projected onto the inner surface).
    bool AddHolePoint(const Wm4::Vector3<float>& p);

    boost::shared_ptr<MeshSO> m_pTarget;
    boost::shared_ptr<gsk::MakeSolid> m_pSolidBuilder;
    std::list<boost::shared_ptr<Hole>> m_lHoles;
    int m_nHollowType = 1;
    int m_nSolidResolution = 128;
    int m_nMeshResolution = 128;
    float m_fOffsetDistance = 0;
    float m_fHoleRadiusWorld = 1.5f;
    float m_fHoleTaperWorld = 0;
    bool m_bHolesDirty = true;
    int m_nHolesPerComponent = 2;
    int m_nStatus = HollowOK;
};

class HollowActivationChangedHistoryNode : public ToolHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    void Apply(boost::shared_ptr<Tool> pTool, bool bRedo) override;

    bool bActivated = false;
};

} // namespace px
