#pragma once
// The base of the interactive tools: activation, listeners, signals through
// which the tool manager hears of changes, frames and undo records, deferred
// parameter changes, associated objects and error reports.

#include "sculpt/libmeshtools/Core/ToolParameterSet.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <list>
#include <set>

namespace gsk {
class Camera;
}

namespace px {

class ToolManager;
class ToolStateChange;

class Tool : public boost::enable_shared_from_this<Tool>
{
public:
    // Tool type codes; the gaps stay gaps.
    enum ToolType : int {
        GENERIC_TOOL = 0, DECAL_TOOL = 1, FACE_SELECTION_TOOL = 2, TOPOLOGY_SELECTION_TOOL = 4,
        SMOOTH_BOUNDARY_TOOL = 5, BRIDGE_TOOL = 6, ERASE_TOOL = 7, FACE_PLANAR_CUT_TOOL = 8, DISCARD_TOOL = 9,
        DRAGDROP_TOOL = 10, DRAGDROP_SOLID_TOOL = 11, REPLACE_TOOL = 12, REDUCE_TOOL = 13, REMESH_TOOL = 14,
        VARIATIONAL_REMESH_TOOL = 15, EXTRUDE_TOOL = 16, EXTRACT_TOOL = 17, HANDLE_TOOL = 18,
        STITCH_BOUNDARY_TOOL = 19, JOIN_BOUNDARY_TOOL = 20, OFFSET_TOOL = 21, FLIP_NORMALS_TOOL = 22,
        SMOOTH_TOOL = 23, DEFORM_TOOL = 24, FACE_TRANSFORM_TOOL = 25, FACE_VARIATIONAL_MOVE_TOOL = 26,
        ATTRACT_TO_TARGET_TOOL = 28, ALIGN_TO_TARGET_TOOL = 29, MAKEPART_TOOL = 30, MAKESOLIDPART_TOOL = 31,
        MAKEPOLYGON_TOOL = 32, BRUSH_TOOL = 33, SURFACE_BRUSH_TOOL = 34, SMOOTH_BRUSH_TOOL = 35,
        VOLUME_BRUSH_TOOL = 36, STAMP_TOOL = 37, INSPECTOR_TOOL = 38, WELD_CRACKS_TOOL = 39, MIRROR_TOOL = 40,
        BOOLEAN_TOOL = 41, COMBINE_TOOL = 42, SEPARATE_TOOL = 43, DUPLICATE_SOTOOL = 44, TRANSFORM_SOTOOL = 45,
        SIMPLE_CUT_SOTOOL = 46, ALIGN_SOTOOL = 47, SEPARATE_SHELLS_TOOL = 48, MAKE_SOLID_TOOL = 49,
        CREATE_PRIMITIVE_TOOL = 50, EXTRUDE_BOUNDARY_TOOL = 51, MAKE_PATTERN_TOOL = 52, HOLLOW_TOOL = 53,
        CREATE_FACE_GROUP_TOOL = 55, GENERATE_FACE_GROUPS_TOOL = 56, CURVE_HANDLE_TOOL = 57, HAIR_TOOL = 58,
        FIT_PRIMITIVE_TOOL = 59, STABILITY_TOOL = 63, OVERHANG_TOOL = 64, MEASURING_TOOL = 65,
        STRENGTH_TOOL = 66, SLICE_ANALYSIS_TOOL = 67, THICKNESS_ANALYSIS_TOOL = 68, ORIENTATION_TOOL = 69,
        PRINT_BED_LAYOUT_TOOL = 70, DEVIATION_ANALYSIS_TOOL = 71, CLEARANCE_ANALYSIS_TOOL = 72,
        CLASH_ANALYSIS_TOOL = 73, REPAIR_NORMALS_TOOL = 74, MESH_QUERY_TOOL = 75,
        CREATE_ORIENTED_ELEMENT_TOOL = 77, CREATE_INTERIOR_SURFACE_TOOL = 78,
        EXTRACT_EXTERIOR_SURFACE_TOOL = 79, SPLIT_NON_MANIFOLD_SURFACE_TOOL = 80,
    };

    class Tool_IListener
    {
    public:
        virtual ~Tool_IListener() = default;
        virtual void OnToolNotified(boost::shared_ptr<Tool> pTool) = 0;
    };

    using ToolSignal = boost::signals2::signal<void(boost::shared_ptr<Tool>)>;

    // The type's name; codes without one give
    // "HEY_YOU_NEED_TO_ADD_THIS_TYPE_TO_Tool::TypeToString".
    static std::string TypeToString(int nType);

    Tool();
    virtual ~Tool();
    virtual int GetToolType() const;
    virtual std::string GetToolName() const;
    virtual bool IsInteractive() const;
    virtual bool IsTransient() const;
    virtual bool IsModal() const;
    virtual void Initialize(boost::shared_ptr<ToolManager> pManager);
    virtual bool Activate();
    virtual bool Deactivate();
    virtual bool IsActive() const;
    virtual void PostActivate();
    virtual bool IsStarted() const;
    virtual void PreDeactivate();
    virtual void Shutdown();
    // Result codes: 2 stay, 4 close, 8 close and continue the sequence,
    // 16 close all.
    virtual int Accept() = 0;
    virtual int Cancel() = 0;
    virtual void PostAccept();
    virtual void Update();
    virtual void FlushParameterChanges();
    virtual void Refresh();
    virtual bool HasBrushState() const;
    virtual void GetBrushState(void* pState) const;
    virtual void ExtraHook();
    virtual void ApplyHistoryNode(boost::shared_ptr<ToolHistoryNode> pNode, bool bRedo);
    virtual void BeginAsyncParameterChange(int nID);
    virtual bool IsOtherAsyncParameterChangePending(int nID) const;
    virtual bool IsAsyncParameterChangePending(int nID) const;
    virtual void ProcessPendingParameterChange(bool bFlag);
    virtual void BeginAboutToMakeAsyncParamChange();
    virtual void EndAboutToMakeAsyncParamChange();
    virtual void ApplyAsyncParameterChange(bool bFlag);
    virtual void FinishAsyncParameterChange(bool bFlag);
    virtual void AddAssociatedObject(boost::shared_ptr<void> pObject);
    virtual void RemoveAssociatedObject(boost::shared_ptr<void> pObject);
    virtual void ClearAssociatedObjects();
    virtual std::list<boost::weak_ptr<void>>& GetAssociatedObjects();
    virtual void ReportFatalError(int nCode);
    virtual bool ReportAbortContinueError(int nCode);
    virtual void ReportWarning(int nCode);

    boost::shared_ptr<ToolManager> Manager() const;
    boost::shared_ptr<gsk::Camera> GetCamera() const;
    void AddListener(Tool_IListener* pListener);
    // For a listener that goes before the tool.
    void RemoveListener(Tool_IListener* pListener);
    void NotifyListeners();
    bool IsHistoryStepping() const;
    void PushInteractionGuard();
    void RecordToolStateChange(boost::shared_ptr<ToolStateChange> pChange, bool bCloseInteraction);
    void PublishFrame(const gsk::Frame3<float>& frame);
    void BeginParameterChange();
    void OnParameterHistoryNode(boost::shared_ptr<ToolHistoryNode> pNode);
    ToolParameterSet& GetParameters() { return m_Parameters; }
    const ToolParameterSet& GetParameters() const { return m_Parameters; }

    ToolSignal m_ChangedSignal;
    ToolSignal m_StateChangedSignal;
    ToolSignal m_ActivationSignal;
    ToolSignal m_TransformSignal;
    boost::signals2::signal<void(const std::vector<gsk::Frame3<float>>&)> m_FramesSignal;
    boost::signals2::signal<void(boost::shared_ptr<ToolHistoryNode>)> m_HistorySignal;

protected:
    bool m_bActive = false;
    bool m_bStarted = false;
    std::set<Tool_IListener*> m_Listeners;
    bool m_bAsyncParameterChangePending = false;
    int m_nAsyncParameterChangeID = 0;
    bool m_bAboutToMakeAsyncParamChange = false;
    ToolParameterSet m_Parameters;
    boost::weak_ptr<ToolManager> m_pManager;
    std::list<boost::weak_ptr<void>> m_vAssociatedObjects;
};

} // namespace px
