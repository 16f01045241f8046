#include "sculpt/libmeshtools/EditTools/SurfacePointToolAddOn.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/EditTools/SurfacePointChanges.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/EditTools/SurfacePointToolAddOn";
constexpr float kEpsilon = 1.1920929e-7f;
constexpr int kAdded = 0;
constexpr int kRemoved = 1;
constexpr int kPresent = 2;

// Squared differences summed in single precision, the root in double.
float Distance(const Wm4::Vector3<float>& a, const Wm4::Vector3<float>& b)
{
    const float dx = a.X() - b.X(), dy = a.Y() - b.Y(), dz = a.Z() - b.Z();
    return float(std::sqrt(double(dx * dx + dy * dy + dz * dz)));
}

} // namespace

SurfacePointToolAddOn::SurfacePointToolAddOn() = default;
SurfacePointToolAddOn::~SurfacePointToolAddOn() = default;

bool SurfacePointToolAddOn::DefaultTrueQuery() const { return true; }
bool SurfacePointToolAddOn::DefaultFalseQuery() const { return false; }

unsigned SurfacePointToolAddOn::FindNearestPoint(const Wm4::Vector3<float>& vPosition, float fMaxDistance) const
{
    unsigned nResult = NoPoint;
    float fBest = fMaxDistance;
    for (const auto& [nID, frame] : m_mapPoints) {
        const float d = Distance(frame.frame.Origin, vPosition);
        if (d < fBest) {
            fBest = d;
            nResult = nID;
        }
    }
    return nResult;
}

bool SurfacePointToolAddOn::AddPoint(const SurfaceFrame& frame, unsigned& nNewID)
{
    nNewID = m_nNextID++;
    SurfaceFrame fValidated = frame;
    const bool bOK = ValidateFrame(fValidated);
    lgASSERT(bOK);
    lgASSERT(fValidated.tID != gsk::IMesh::InvalidID);
    return InsertPoint(nNewID, frame, false);
}

bool SurfacePointToolAddOn::InsertPoint(unsigned pID, const SurfaceFrame& frame, bool bAdvanceNextID)
{
    if (bAdvanceNextID && pID + 1 > m_nNextID)
        m_nNextID = pID + 1;
    if (!(pID < m_nNextID)) {
        lgASSERT(false);
        return false;
    }
    if (!HandlePointAdded(pID, frame))
        return false;
    const SurfaceFrame& fResult = frame;
    lgASSERT(fResult.tID != gsk::IMesh::InvalidID);
    m_mapPoints.emplace(pID, frame);
    RecordPointAdded(Point(pID, frame), true);
    PointAdded(GetTool(), pID);
    return true;
}

bool SurfacePointToolAddOn::RemovePoint(unsigned pID)
{
    auto it = m_mapPoints.find(pID);
    if (it == m_mapPoints.end())
        return false;
    if (!HandlePointRemoved(pID))
        return false;
    const Point removed(it->first, it->second);
    m_mapPoints.erase(pID);
    RecordPointRemoved(removed, true);
    PointRemoved(GetTool(), pID);
    return true;
}

bool SurfacePointToolAddOn::RemoveAllPoints()
{
    while (!m_mapPoints.empty()) {
        const Point removed(m_mapPoints.begin()->first, m_mapPoints.begin()->second);
        HandlePointRemoved(removed.first);
        m_mapPoints.erase(removed.first);
        RecordPointRemoved(removed, m_mapPoints.empty());
        PointRemoved(GetTool(), removed.first);
    }
    return true;
}

bool SurfacePointToolAddOn::MovePoint(unsigned pID, const SurfaceFrame& frame)
{
    auto it = m_mapPoints.find(pID);
    if (it == m_mapPoints.end())
        return false;
    const SurfaceFrame oldFrame = it->second;
    SurfaceFrame vResult = frame;
    const bool bOK = ValidateFrame(vResult);
    lgASSERT(bOK);
    lgASSERT(vResult.tID != gsk::IMesh::InvalidID);
    if (!HandlePointMoved(pID, frame))
        return false;
    // The hook may have changed the store; look the point up again.
    m_mapPoints[pID] = vResult;
    if (!m_bInInteractiveUpdate)
        RecordPointMoved(pID, oldFrame, vResult, true);
    PointMoved(GetTool(), pID, oldFrame, vResult);
    return true;
}

bool SurfacePointToolAddOn::BeginInteractiveUpdate(unsigned pID)
{
    if (m_bInInteractiveUpdate) {
        lgASSERT(!m_bInInteractiveUpdate);
        return false;
    }
    auto it = m_mapPoints.find(pID);
    if (it == m_mapPoints.end())
        return false;
    m_bInInteractiveUpdate = true;
    m_fSavedFrame = it->second;
    m_nUpdating = pID;
    return true;
}

bool SurfacePointToolAddOn::IsInInteractiveUpdate() const { return m_bInInteractiveUpdate; }

bool SurfacePointToolAddOn::EndInteractiveUpdate(unsigned pID)
{
    if (!m_bInInteractiveUpdate)
        return false;
    lgASSERT(m_nUpdating == pID);
    m_nUpdating = NoPoint;
    auto it = m_mapPoints.find(pID);
    if (it == m_mapPoints.end()) {
        m_bInInteractiveUpdate = false;
        return false;
    }
    const float d = Distance(it->second.frame.Origin, m_fSavedFrame.frame.Origin);
    m_bInInteractiveUpdate = false;
    if (d < kEpsilon)
        return false;
    RecordPointMoved(pID, m_fSavedFrame, it->second, true);
    return true;
}

bool SurfacePointToolAddOn::CancelInteractiveUpdate()
{
    if (!m_bInInteractiveUpdate)
        return false;
    if (m_bRestoreOnCancel && m_mapPoints.count(m_nUpdating))
        MovePoint(m_nUpdating, m_fSavedFrame);
    m_nUpdating = NoPoint;
    m_bInInteractiveUpdate = false;
    return true;
}

void SurfacePointToolAddOn::GetPoints(PointList& points) const
{
    for (const auto& [nID, frame] : m_mapPoints)
        points.emplace_back(nID, frame);
}

bool SurfacePointToolAddOn::GetPoint(unsigned pID, SurfaceFrame& frame) const
{
    auto it = m_mapPoints.find(pID);
    if (it == m_mapPoints.end())
        return false;
    frame = it->second;
    return true;
}

void SurfacePointToolAddOn::RecordPointAdded(const Point& point, bool bGuard)
{
    if (!m_bHistoryEnabled)
        return;
    if (boost::shared_ptr<Tool> pTool = GetTool())
        pTool->RecordToolStateChange(boost::make_shared<AddRemoveSurfacePointChange>(point.first, point.second, kAdded),
                                     bGuard);
}

void SurfacePointToolAddOn::RecordPointRemoved(const Point& point, bool bGuard)
{
    if (!m_bHistoryEnabled)
        return;
    if (boost::shared_ptr<Tool> pTool = GetTool())
        pTool->RecordToolStateChange(
            boost::make_shared<AddRemoveSurfacePointChange>(point.first, point.second, kRemoved), bGuard);
}

void SurfacePointToolAddOn::RecordPointMoved(unsigned pID, const SurfaceFrame& oldFrame, const SurfaceFrame& newFrame,
                                             bool bGuard)
{
    if (!m_bHistoryEnabled)
        return;
    if (boost::shared_ptr<Tool> pTool = GetTool())
        pTool->RecordToolStateChange(boost::make_shared<MoveSurfacePointChange>(pID, oldFrame, newFrame), bGuard);
}

void SurfacePointToolAddOn::RecordAllPointsPresent(bool bGuard)
{
    if (!m_bHistoryEnabled)
        return;
    PointList points;
    GetPoints(points);
    if (points.empty())
        return;
    auto pComposite = boost::make_shared<ToolStateCompositeChange>();
    for (const Point& point : points)
        pComposite->Append(boost::make_shared<AddRemoveSurfacePointChange>(point.first, point.second, kPresent));
    if (boost::shared_ptr<Tool> pTool = GetTool())
        pTool->RecordToolStateChange(pComposite, bGuard);
}

void SurfacePointToolAddOn::RecordAllPointsSnapshot(bool bGuard)
{
    if (!m_bHistoryEnabled)
        return;
    PointList points;
    GetPoints(points);
    if (points.empty())
        return;
    auto pComposite = boost::make_shared<ToolStateCompositeChange>();
    for (const Point& point : points)
        pComposite->Append(boost::make_shared<MoveSurfacePointChange>(point.first, point.second, point.second));
    if (boost::shared_ptr<Tool> pTool = GetTool())
        pTool->RecordToolStateChange(pComposite, bGuard);
}

} // namespace px
