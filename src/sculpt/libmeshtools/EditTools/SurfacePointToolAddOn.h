#pragma once
// Gives a tool a map of point IDs to surface frames whose changes are
// undoable; the tool supplies five hooks (its own pointer, the veto of
// additions, removals and moves, and the snapping of a frame onto its
// surface).

#include "sculpt/libmeshtools/EditTools/SurfaceFrame.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <map>
#include <utility>
#include <vector>

namespace px {

class Tool;

class SurfacePointToolAddOn
{
public:
    using Point = std::pair<unsigned, SurfaceFrame>;
    using PointList = std::vector<Point>;
    static constexpr unsigned NoPoint = 0xFFFFFFFFu;

    SurfacePointToolAddOn();
    virtual ~SurfacePointToolAddOn();

    virtual bool DefaultTrueQuery() const;
    virtual bool DefaultFalseQuery() const;
    // The nearest point within fMaxDistance, or NoPoint.
    virtual unsigned FindNearestPoint(const Wm4::Vector3<float>& vPosition, float fMaxDistance) const;
    virtual bool AddPoint(const SurfaceFrame& frame, unsigned& nNewID);
    virtual bool RemovePoint(unsigned pID);
    virtual bool RemoveAllPoints();
    virtual bool MovePoint(unsigned pID, const SurfaceFrame& frame);
    virtual bool BeginInteractiveUpdate(unsigned pID);
    virtual bool IsInInteractiveUpdate() const;
    virtual bool EndInteractiveUpdate(unsigned pID);
    virtual bool CancelInteractiveUpdate();
    virtual void GetPoints(PointList& points) const;

    virtual boost::shared_ptr<Tool> GetTool() = 0;
    virtual bool HandlePointAdded(unsigned pID, const SurfaceFrame& frame) = 0;
    virtual bool HandlePointRemoved(unsigned pID) = 0;
    virtual bool HandlePointMoved(unsigned pID, const SurfaceFrame& frame) = 0;
    virtual bool ValidateFrame(SurfaceFrame& frame) = 0;

    // Undo records; nothing while history is disabled.
    virtual void RecordPointAdded(const Point& point, bool bGuard);
    virtual void RecordPointRemoved(const Point& point, bool bGuard);
    virtual void RecordPointMoved(unsigned pID, const SurfaceFrame& oldFrame, const SurfaceFrame& newFrame,
                                  bool bGuard);
    virtual void RecordAllPointsPresent(bool bGuard);
    virtual void RecordAllPointsSnapshot(bool bGuard);

    virtual bool InsertPoint(unsigned pID, const SurfaceFrame& frame, bool bAdvanceNextID);

    bool GetPoint(unsigned pID, SurfaceFrame& frame) const;
    void SetHistoryEnabled(bool bEnabled) { m_bHistoryEnabled = bEnabled; }

    boost::signals2::signal<void(boost::shared_ptr<Tool>, unsigned)> PointAdded;
    boost::signals2::signal<void(boost::shared_ptr<Tool>, unsigned)> PointRemoved;
    boost::signals2::signal<void(boost::shared_ptr<Tool>, unsigned, const SurfaceFrame&, const SurfaceFrame&)>
        PointMoved;

protected:
    unsigned m_nNextID = 1;
    std::map<unsigned, SurfaceFrame> m_mapPoints;
    bool m_bInInteractiveUpdate = false;
    // A drag that is cancelled puts the point back.
    bool m_bRestoreOnCancel = true;
    unsigned m_nUpdating = NoPoint;
    SurfaceFrame m_fSavedFrame;
    bool m_bHistoryEnabled = true;
};

} // namespace px
