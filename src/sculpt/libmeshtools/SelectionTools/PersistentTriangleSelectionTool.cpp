// The persistent selection and the face selection tool that edits it: the
// selection hands its set to the tool and follows the tool's recorded
// changes and its deactivation.

#include "sculpt/libmeshtools/SelectionTools/PersistentTriangleSelection.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SelectionTools/FaceSelectionTool.h"

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SelectionTools/TriangleSelection";

} // namespace

void PersistentTriangleSelection::SetTool(boost::shared_ptr<Tool> pTool)
{
    boost::shared_ptr<Tool> pOld = m_wTool.lock();
    if (pOld && pOld != pTool) {
        for (auto& connection : m_vToolConnections)
            connection.disconnect();
        m_vToolConnections.clear();
    }
    if (pTool && pTool->IsActive()) {
        boost::shared_ptr<Tool> sel_tool = pTool;
        // Callers bind a tool before its manager makes it the active one.
        if (sel_tool->Manager())
            lgASSERT(sel_tool->Manager()->ActiveTool() != sel_tool);
        m_vToolConnections.push_back(pTool->m_ActivationSignal.connect(
            [this](boost::shared_ptr<Tool> p) { OnToolDeactivated(p); }));
        m_vToolConnections.push_back(
            pTool->m_HistorySignal.connect([this](boost::shared_ptr<ToolHistoryNode> p) { OnToolHistory(p); }));
    }
    m_wTool = pTool;
    PushToTool();
}

void PersistentTriangleSelection::PushToTool()
{
    auto pTool = boost::dynamic_pointer_cast<FaceSelectionTool>(m_wTool.lock());
    if (!pTool)
        return;
    m_bUpdatingTool = true;
    pTool->SetSelection(m_sTriangles, false, FaceSelectionTool::ReplaceSelection);
    m_bUpdatingTool = false;
}

void PersistentTriangleSelection::OnToolDeactivated(boost::shared_ptr<Tool> pTool)
{
    boost::shared_ptr<Tool> old_tool = m_wTool.lock();
    if (!old_tool || old_tool != pTool)
        return;
    lgASSERT(!old_tool->IsActive());
    SetTool(nullptr);
}

void PersistentTriangleSelection::OnToolHistory(boost::shared_ptr<ToolHistoryNode>)
{
    if (m_bUpdatingTool)
        return;
    lgASSERT(m_bAlive);
    auto pTool = boost::dynamic_pointer_cast<FaceSelectionTool>(m_wTool.lock());
    if (!pTool)
        return;
    Activate(true);
    std::set<std::uint32_t> triangles;
    if (const gsk::SurfaceAreaSelection* pSelection = pTool->GetSurfaceSelection())
        pSelection->GetTriangles(triangles, true);
    ModifySelection(shared_from_this(), triangles.begin(), triangles.end(), Replace, false);
}

} // namespace px
