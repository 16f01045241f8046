#pragma once
// Undoable changes of a surface-point add-on: a point added, removed or
// present, and a point moved.

#include "sculpt/libmeshtools/EditTools/SurfaceFrame.h"
#include "sculpt/libmeshtools/EditTools/ToolStateChange.h"

namespace px {

class SurfacePointToolAddOn;

// Replays on the tool's add-on; false for a tool that has none.
class SurfacePointToolStateChange : public ToolStateChange
{
public:
    bool Apply(boost::shared_ptr<Tool> pTool) override;
    bool Revert(boost::shared_ptr<Tool> pTool) override;
    virtual bool ApplyToAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn) = 0;
    virtual bool RevertOnAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn) = 0;
};

// Kind 0 a point was added, 1 removed, 2 present when recorded.
class AddRemoveSurfacePointChange : public SurfacePointToolStateChange
{
public:
    AddRemoveSurfacePointChange(unsigned nPointID, const SurfaceFrame& frame, int nKind);
    std::string ToString() const override;
    bool ApplyToAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn) override;
    bool RevertOnAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn) override;
    virtual bool InsertIntoAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn);
    virtual bool RemoveFromAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn);

private:
    unsigned m_nPointID;
    SurfaceFrame m_Frame;
    int m_nKind;
};

class MoveSurfacePointChange : public SurfacePointToolStateChange
{
public:
    MoveSurfacePointChange(unsigned nPointID, const SurfaceFrame& oldFrame, const SurfaceFrame& newFrame);
    std::string ToString() const override;
    bool ApplyToAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn) override;
    bool RevertOnAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn) override;
    virtual bool SetFrameOnAddOn(boost::shared_ptr<SurfacePointToolAddOn> pAddOn, bool bNew);

private:
    unsigned m_nPointID;
    SurfaceFrame m_OldFrame;
    SurfaceFrame m_NewFrame;
};

} // namespace px
