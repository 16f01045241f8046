#pragma once
// The property interfaces of the volume brush: brush values, refinement
// values and vertex filters, each a Supports / Get / Set triple per
// property, with a changed signal.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/signals2/signal.hpp>

namespace px {

class IVolBrush
{
public:
    virtual ~IVolBrush() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool SupportsStrength() const = 0;
    virtual float GetStrength() const = 0;
    virtual void SetStrength(float fStrength) = 0;
    virtual bool SupportsSize() const = 0;
    virtual float GetSize() const = 0;
    virtual void SetSize(float fSize) = 0;
    virtual bool SupportsDepth() const = 0;
    virtual float GetDepth() const = 0;
    virtual void SetDepth(float fDepth) = 0;
    virtual bool SupportsVolumetric() const = 0;
    virtual bool GetVolumetric() const = 0;
    virtual void SetVolumetric(bool bVolumetric) = 0;
    virtual bool SupportsSymmetric() const = 0;
    virtual bool GetSymmetric() const = 0;
    virtual void SetSymmetric(bool bSymmetric) = 0;
    virtual bool SupportsSurfSnap() const = 0;
    virtual bool GetSurfSnap() const = 0;
    virtual void SetSurfSnap(bool bSnap) = 0;
    virtual bool SupportsLazyness() const = 0;
    virtual float GetLazyness() const = 0;
    virtual void SetLazyness(float fLazyness) = 0;
    virtual bool SupportsContinuous() const = 0;
    virtual bool GetContinuous() const = 0;
    virtual void SetContinuous(bool bContinuous) = 0;
    virtual bool SupportsColor() const = 0;
    virtual gsk::Color4f GetColor() const = 0;
    virtual void SetColor(const gsk::Color4f& color) = 0;
    virtual void NotifyPotentialStateCheckpoint() {}
    virtual void ResetToDefaults() {}

    boost::signals2::signal<void()> m_VolBrushChanged;
};

class IMeshRefinement
{
public:
    virtual ~IMeshRefinement() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool SupportsEnableRefinement() const = 0;
    virtual bool GetEnableRefinement() const = 0;
    virtual void SetEnableRefinement(bool bEnable) = 0;
    virtual bool SupportsRefine() const = 0;
    virtual float GetRefine() const = 0;
    virtual void SetRefine(float fRefine) = 0;
    virtual bool SupportsReduce() const = 0;
    virtual float GetReduce() const = 0;
    virtual void SetReduce(float fReduce) = 0;
    virtual bool SupportsRefineSmooth() const = 0;
    virtual float GetRefineSmooth() const = 0;
    virtual void SetRefineSmooth(float fSmooth) = 0;
    virtual bool SupportsRefineAdaptive() const { return false; }
    virtual float GetRefineAdaptive() const { return 0.0f; }
    virtual void SetRefineAdaptive(float /*fAdaptive*/) {}
    virtual void NotifyPotentialStateCheckpoint() {}
    virtual void ResetToDefaults() {}

    boost::signals2::signal<void()> m_RefinementChanged;
};

class IBrushFilterProp
{
public:
    virtual ~IBrushFilterProp() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool SupportsRestrictToGroup() const = 0;
    virtual bool GetRestrictToGroup() const = 0;
    virtual void SetRestrictToGroup(bool bRestrict) = 0;
    virtual bool SupportsRestrictToExterior() const = 0;
    virtual bool GetRestrictToExterior() const = 0;
    virtual void SetRestrictToExterior(bool bRestrict) = 0;
    virtual bool SupportsHoldBoundary() const = 0;
    virtual bool GetHoldBoundary() const = 0;
    virtual void SetHoldBoundary(bool bHold) = 0;
    virtual bool SupportsPreserveGroups() const = 0;
    virtual bool GetPreserveGroups() const = 0;
    virtual void SetPreserveGroups(bool bPreserve) = 0;
    virtual void NotifyPotentialStateCheckpoint() {}
    virtual void ResetToDefaults() {}

    boost::signals2::signal<void()> m_FilterChanged;
};

} // namespace px
