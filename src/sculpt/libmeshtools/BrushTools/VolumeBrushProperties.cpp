// The volume brush's property interfaces: clamping setters that act only
// while the tool is active (the refinement values always), the write-through
// to the brush settings manager, the notifications and the resets.

#include "sculpt/libmeshtools/BrushTools/VolumeBrushTool.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace px {
namespace {

// NaN differs from everything, itself included.
bool Differs(float a, float b) { return std::isnan(a) || std::isnan(b) || a != b; }
bool Differs(bool a, bool b) { return a != b; }

} // namespace

// ---- notifications ----

void VolumeBrushTool::StoreActiveParameters()
{
    BrushSettingsManager* pSettings = Settings();
    if (pSettings && ActiveOperation())
        pSettings->SetOperationParameters(ActiveOperation(), ActiveParameters());
}

void VolumeBrushTool::NotifyVolBrushChanged()
{
    StoreActiveParameters();
    m_VolBrushChanged();
    m_FilterChanged();
    m_Parameters.NotifyGroupChanged("IBrushFilterProp");
    NotifyListeners();
}

void VolumeBrushTool::NotifyMeshRefinementChanged()
{
    StoreActiveParameters();
    m_RefinementChanged();
    NotifyListeners();
    m_Parameters.NotifyGroupChanged("IMeshRefinement");
}

void VolumeBrushTool::NotifyBrushSetChanged(bool bStoreParameters)
{
    if (bStoreParameters)
        StoreActiveParameters();
    m_VolBrushChanged();
    m_FilterChanged();
    m_Parameters.NotifyGroupChanged("IBrushFilterProp");
    m_RefinementChanged();
    m_Parameters.NotifyGroupChanged("IMeshRefinement");
}

bool VolumeBrushTool::IsAvailable() const { return true; }

// ---- IVolBrush ----

namespace {
// The property-setter rule: nothing while the tool is inactive or when the
// value is unchanged; otherwise the store with its effects.
template <typename T, typename Store>
void ApplySetterRule(const VolumeBrushTool& tool, const T& stored, T value, Store store)
{
    if (tool.IsActive() && Differs(value, stored))
        store(value);
}
} // namespace

bool VolumeBrushTool::SupportsStrength() const { return true; }
float VolumeBrushTool::GetStrength() const { return ActiveParameters().strength; }

void VolumeBrushTool::SetStrength(float fStrength)
{
    ApplySetterRule(*this, ActiveParameters().strength, gsk::Clamp(fStrength, 0.0f, 1.0f), [this](float f) {
        ActiveParameters().strength = f;
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsSize() const { return true; }
float VolumeBrushTool::GetSize() const { return m_fSize; }

void VolumeBrushTool::SetSize(float fSize)
{
    const float fClamped = gsk::Clamp(fSize, 1e-5f * m_fSceneScale, 0.2f * m_fSceneScale);
    ApplySetterRule(*this, m_fSize, fClamped, [this](float f) {
        m_fSize = f;
        if (m_pPrimaryStamp)
            m_pPrimaryStamp->SetRadius(f);
        if (m_pSecondaryStamp)
            m_pSecondaryStamp->SetRadius(f);
        if (BrushSettingsManager* pSettings = Settings())
            pSettings->SetBrushSize(f);
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsDepth() const { return true; }
float VolumeBrushTool::GetDepth() const { return ActiveParameters().depth; }

void VolumeBrushTool::SetDepth(float fDepth)
{
    ApplySetterRule(*this, ActiveParameters().depth, gsk::Clamp(fDepth, -1.0f, 1.0f), [this](float f) {
        ActiveParameters().depth = f;
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsVolumetric() const { return true; }
bool VolumeBrushTool::GetVolumetric() const { return ActiveParameters().volumetric; }

void VolumeBrushTool::SetVolumetric(bool bVolumetric)
{
    ApplySetterRule(*this, ActiveParameters().volumetric, bVolumetric, [this](bool b) {
        ActiveParameters().volumetric = b;
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsSymmetric() const { return true; }
bool VolumeBrushTool::GetSymmetric() const { return m_bSymmetric; }

void VolumeBrushTool::SetSymmetric(bool bSymmetric)
{
    ApplySetterRule(*this, m_bSymmetric, bSymmetric, [this](bool b) {
        m_bSymmetric = b;
        m_bBoundsResetPending = true;
        if (BrushSettingsManager* pSettings = Settings())
            pSettings->SetSymmetric(b);
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsSurfSnap() const { return true; }
bool VolumeBrushTool::GetSurfSnap() const { return m_bSurfSnap; }

void VolumeBrushTool::SetSurfSnap(bool bSnap)
{
    ApplySetterRule(*this, m_bSurfSnap, bSnap, [this](bool b) {
        m_bSurfSnap = b;
        if (BrushSettingsManager* pSettings = Settings())
            pSettings->SetSurfSnap(b);
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsLazyness() const { return true; }
float VolumeBrushTool::GetLazyness() const { return m_fLazyness; }

void VolumeBrushTool::SetLazyness(float fLazyness)
{
    ApplySetterRule(*this, m_fLazyness, fLazyness, [this](float f) {
        m_fLazyness = f;
        if (BrushSettingsManager* pSettings = Settings())
            pSettings->SetLazyness(f);
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsContinuous() const { return true; }

bool VolumeBrushTool::GetContinuous() const
{
    BrushSettingsManager* pSettings = Settings();
    return pSettings ? pSettings->GetContinuous() : true;
}

void VolumeBrushTool::SetContinuous(bool bContinuous)
{
    if (BrushSettingsManager* pSettings = Settings())
        ApplySetterRule(*this, pSettings->GetContinuous(), bContinuous, [this, pSettings](bool b) {
            pSettings->SetContinuous(b);
            NotifyVolBrushChanged();
        });
}

bool VolumeBrushTool::SupportsColor() const { return true; }
gsk::Color4f VolumeBrushTool::GetColor() const { return m_Color; }

void VolumeBrushTool::SetColor(const gsk::Color4f& color)
{
    bool bDiffers = false;
    for (int k = 0; k < 4; ++k)
        bDiffers |= Differs(color[k], m_Color[k]);
    if (!IsActive() || !bDiffers)
        return;
    m_Color = color;
    if (BrushSettingsManager* pSettings = Settings())
        pSettings->SetBrushColor(color);
    NotifyVolBrushChanged();
    m_DynamicChangeSignal(boost::dynamic_pointer_cast<BrushTool>(shared_from_this()), DynamicChangeType(1));
}

void VolumeBrushTool::ResetBrushValues()
{
    if (!IsActive())
        return;
    BrushParameters defaults;
    if (ActiveOperation())
        ActiveOperation()->GetDefaultParameters(defaults);
    BrushParameters& p = ActiveParameters();
    p.strength = defaults.strength;
    p.depth = defaults.depth;
    p.spare = defaults.spare;
    p.iterations = defaults.iterations;
    p.volumetric = defaults.volumetric;
    p.invert = defaults.invert;
    NotifyVolBrushChanged();
}

// ---- IMeshRefinement: acts whether or not the tool is active ----

bool VolumeBrushTool::SupportsEnableRefinement() const { return true; }
bool VolumeBrushTool::GetEnableRefinement() const { return ActiveParameters().enableRefinement; }

void VolumeBrushTool::SetEnableRefinement(bool bEnable)
{
    if (bEnable == ActiveParameters().enableRefinement)
        return;
    ActiveParameters().enableRefinement = bEnable;
    NotifyMeshRefinementChanged();
}

namespace {
// The refinement values share one rule: clamp to [0, 1], store when
// different, then notify.
template <typename Notify>
void SetUnitValue(float& fStored, float fValue, Notify notify)
{
    fValue = gsk::Clamp(fValue, 0.0f, 1.0f);
    if (!Differs(fValue, fStored))
        return;
    fStored = fValue;
    notify();
}
} // namespace

bool VolumeBrushTool::SupportsRefine() const { return true; }
float VolumeBrushTool::GetRefine() const { return ActiveParameters().refine; }
void VolumeBrushTool::SetRefine(float f)
{
    SetUnitValue(ActiveParameters().refine, f, [this] { NotifyMeshRefinementChanged(); });
}
bool VolumeBrushTool::SupportsReduce() const { return true; }
float VolumeBrushTool::GetReduce() const { return ActiveParameters().reduce; }
void VolumeBrushTool::SetReduce(float f)
{
    SetUnitValue(ActiveParameters().reduce, f, [this] { NotifyMeshRefinementChanged(); });
}
bool VolumeBrushTool::SupportsRefineSmooth() const { return true; }
float VolumeBrushTool::GetRefineSmooth() const { return ActiveParameters().refineSmooth; }
void VolumeBrushTool::SetRefineSmooth(float f)
{
    SetUnitValue(ActiveParameters().refineSmooth, f, [this] { NotifyMeshRefinementChanged(); });
}
bool VolumeBrushTool::SupportsRefineAdaptive() const { return true; }
float VolumeBrushTool::GetRefineAdaptive() const { return ActiveParameters().refineAdaptive; }
void VolumeBrushTool::SetRefineAdaptive(float f)
{
    SetUnitValue(ActiveParameters().refineAdaptive, f, [this] { NotifyMeshRefinementChanged(); });
}

void VolumeBrushTool::ResetRefinementValues()
{
    if (!IsActive())
        return;
    BrushParameters defaults;
    if (ActiveOperation())
        ActiveOperation()->GetDefaultParameters(defaults);
    BrushParameters& p = ActiveParameters();
    p.enableRefinement = defaults.enableRefinement;
    p.refine = defaults.refine;
    p.reduce = defaults.reduce;
    p.refineSmooth = defaults.refineSmooth;
    p.refineAdaptive = defaults.refineAdaptive;
    p.holdBoundary = defaults.holdBoundary;
    p.preserveGroups = defaults.preserveGroups;
    NotifyMeshRefinementChanged();
}

// ---- IBrushFilterProp: kept in the settings manager ----

namespace {
// A filter flag lives in the settings manager; the rule compares with it.
void SetManagerFlag(VolumeBrushTool& tool, BrushSettingsManager* pSettings, bool bValue,
                    bool (BrushSettingsManager::*get)() const, void (BrushSettingsManager::*set)(bool),
                    const std::function<void()>& notify)
{
    if (pSettings)
        ApplySetterRule(tool, (pSettings->*get)(), bValue, [&](bool b) {
            (pSettings->*set)(b);
            notify();
        });
}
} // namespace

bool VolumeBrushTool::SupportsRestrictToGroup() const { return true; }
bool VolumeBrushTool::GetRestrictToGroup() const { return Settings() && Settings()->GetRestrictToGroup(); }
void VolumeBrushTool::SetRestrictToGroup(bool b)
{
    SetManagerFlag(*this, Settings(), b, &BrushSettingsManager::GetRestrictToGroup,
                   &BrushSettingsManager::SetRestrictToGroup, [this] { NotifyVolBrushChanged(); });
}
bool VolumeBrushTool::SupportsRestrictToExterior() const { return true; }
bool VolumeBrushTool::GetRestrictToExterior() const { return Settings() && Settings()->GetRestrictToExterior(); }
void VolumeBrushTool::SetRestrictToExterior(bool b)
{
    SetManagerFlag(*this, Settings(), b, &BrushSettingsManager::GetRestrictToExterior,
                   &BrushSettingsManager::SetRestrictToExterior, [this] { NotifyVolBrushChanged(); });
}
bool VolumeBrushTool::SupportsHoldBoundary() const { return true; }
bool VolumeBrushTool::GetHoldBoundary() const { return Settings() && Settings()->GetHoldBoundary(); }
void VolumeBrushTool::SetHoldBoundary(bool b)
{
    SetManagerFlag(*this, Settings(), b, &BrushSettingsManager::GetHoldBoundary,
                   &BrushSettingsManager::SetHoldBoundary, [this] { NotifyVolBrushChanged(); });
}
bool VolumeBrushTool::SupportsPreserveGroups() const { return true; }
bool VolumeBrushTool::GetPreserveGroups() const { return Settings() && Settings()->GetPreserveGroups(); }
void VolumeBrushTool::SetPreserveGroups(bool b)
{
    SetManagerFlag(*this, Settings(), b, &BrushSettingsManager::GetPreserveGroups,
                   &BrushSettingsManager::SetPreserveGroups, [this] { NotifyVolBrushChanged(); });
}

void VolumeBrushTool::ResetFilterValues() { ResetBrushValues(); }

// ---- target projection ----

bool VolumeBrushTool::SupportsBrushOnTarget() const
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager && pManager->HaveProjectionTarget();
}
bool VolumeBrushTool::GetBrushOnTarget() const { return m_bBrushOnTarget; }

void VolumeBrushTool::SetBrushOnTarget(bool bOnTarget)
{
    ApplySetterRule(*this, m_bBrushOnTarget, bOnTarget, [this](bool b) {
        m_bBrushOnTarget = b;
        NotifyVolBrushChanged();
    });
}

bool VolumeBrushTool::SupportsAttractStrength() const { return SupportsBrushOnTarget(); }
float VolumeBrushTool::GetAttractStrength() const { return m_fAttractStrength; }

void VolumeBrushTool::SetAttractStrength(float fStrength)
{
    ApplySetterRule(*this, m_fAttractStrength, fStrength, [this](float f) {
        m_fAttractStrength = f;
        NotifyVolBrushChanged();
    });
}

} // namespace px
