#include "sculpt/libmeshtools/EditTools/SurfacePointChanges.h"

#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/EditTools/SurfacePointToolAddOn.h"

namespace px {

bool SurfacePointToolStateChange::Apply(boost::shared_ptr<Tool> pTool)
{
    auto pAddOn = boost::dynamic_pointer_cast<SurfacePointToolAddOn>(pTool);
    return pAddOn && ApplyToAddOn(pAddOn);
}

bool SurfacePointToolStateChange::Revert(boost::shared_ptr<Tool> pTool)
{
    auto pAddOn = boost::dynamic_pointer_cast<SurfacePointToolAddOn>(pTool);
    return pAddOn && RevertOnAddOn(pAddOn);
}

AddRemoveSurfacePointChange::AddRemoveSurfacePointChange(unsigned nPointID, const SurfaceFrame& frame, int nKind)
    : m_nPointID(nPointID), m_Frame(frame), m_nKind(nKind)
{
}

std::string AddRemoveSurfacePointChange::ToString() const { return "AddRemoveSurfacePointChange"; }

bool AddRemoveSurfacePointChange::ApplyToAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn)
{
    switch (m_nKind) {
    case 0: return InsertIntoAddOn(pAddOn);
    case 1: return RemoveFromAddOn(pAddOn);
    default: return true;
    }
}

bool AddRemoveSurfacePointChange::RevertOnAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn)
{
    switch (m_nKind) {
    case 0: return RemoveFromAddOn(pAddOn);
    case 1:
    case 2: return InsertIntoAddOn(pAddOn);
    default: return true;
    }
}

bool AddRemoveSurfacePointChange::InsertIntoAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn)
{
    return pAddOn->InsertPoint(m_nPointID, m_Frame, true);
}

bool AddRemoveSurfacePointChange::RemoveFromAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn)
{
    return pAddOn->RemovePoint(m_nPointID);
}

MoveSurfacePointChange::MoveSurfacePointChange(unsigned nPointID, const SurfaceFrame& oldFrame,
                                               const SurfaceFrame& newFrame)
    : m_nPointID(nPointID), m_OldFrame(oldFrame), m_NewFrame(newFrame)
{
}

std::string MoveSurfacePointChange::ToString() const { return "MoveSurfacePointChange"; }

bool MoveSurfacePointChange::ApplyToAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn)
{
    return SetFrameOnAddOn(pAddOn, true);
}

bool MoveSurfacePointChange::RevertOnAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn)
{
    return SetFrameOnAddOn(pAddOn, false);
}

bool MoveSurfacePointChange::SetFrameOnAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn, bool bNew)
{
    return pAddOn->MovePoint(m_nPointID, bNew ? m_NewFrame : m_OldFrame);
}

} // namespace px
