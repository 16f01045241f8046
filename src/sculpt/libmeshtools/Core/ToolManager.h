#pragma once
// Owns the tools of a scene as a stack: activation, acceptance and
// cancellation, sequence actions, the shared brush settings, the error
// handler, execution control, the tool space and projection target, and the
// undo records of all of it.

#include "sculpt/libmeshtools/Core/ExecutionController.h"
#include "sculpt/libmeshtools/Core/Tool.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace gsk {
class Camera;
class ISpatialTargetQuery;
template <typename Real>
class ICoordinateXForm3;
} // namespace gsk

namespace px {

class ActionHistory;
class BrushSettingsManager;
class HistoryNode;
class MeshToolsContext;
class SceneObject;
class SemanticDB;
class ToolErrorHandler;
class ToolRegistry;
class ToolSequenceAction;
class ToolStackChangeHistoryNode;

// Result codes of a tool's Accept and Cancel and of the activation checks.
enum ToolResult : int {
    ToolStays = 2,
    CloseTool = 4,
    CloseToolAndContinue = 8,
    CloseAllTools = 16,
};

// An object tied to a tool's stay on the stack.
class ToolAttachment
{
public:
    virtual ~ToolAttachment() = default;
    virtual void OnToolClosed(bool bFlag) = 0;
};

struct ToolStackEntry {
    int nToolType = 0;
    std::vector<boost::shared_ptr<SceneObject>> vTargets;
    boost::shared_ptr<Tool> pTool;
    std::vector<ToolAttachment*> vAttachments;
};

// What a builder's availability test sees of the targets.
struct ToolTargetDescription {
    // 2 a tool is active, 4 it is transient, 8 it is a selection holding
    // triangles, 16 a projection target exists.
    int nStateFlags = 0;
    int nSceneObjects = 0;
    int nTargets = 0;
    int nMeshTargets = 0;
    int nNonManifoldMeshTargets = 0;
    int nPivotTargets = 0;
    int nTransformableTargets = 0;
};

class IToolActivationListener
{
public:
    virtual ~IToolActivationListener() = default;
    // A return of 4 or 16 vetoes the tool.
    virtual int CheckBeforeActivation(boost::shared_ptr<Tool> pTool) = 0;
    virtual int CheckAfterActivation(boost::shared_ptr<Tool> pTool) = 0;
};

class ToolManager : public Tool::Tool_IListener,
                    public gsk::IExectionController,
                    public boost::enable_shared_from_this<ToolManager>
{
public:
    using ObjectList = std::vector<boost::shared_ptr<SceneObject>>;

    explicit ToolManager(boost::shared_ptr<MeshToolsContext> pContext);
    ~ToolManager() override;
    void OnToolNotified(boost::shared_ptr<Tool> pTool) override;
    virtual bool IsExecuting();
    virtual void WaitForExecution();

    // Construction and accessors.
    boost::shared_ptr<MeshToolsContext> GetContext() const;
    boost::shared_ptr<ActionHistory> GetActionHistory() const;
    bool IsHistoryStepping() const;
    boost::shared_ptr<ToolErrorHandler> GetErrorHandler() const { return m_pErrorHandler; }
    void SetErrorHandler(boost::shared_ptr<ToolErrorHandler> pHandler);
    boost::shared_ptr<gsk::Camera> GetCamera() const { return m_pCamera; }
    void SetCamera(boost::shared_ptr<gsk::Camera> pCamera);
    boost::shared_ptr<BrushSettingsManager> GetBrushSettingsManager() const { return m_pBrushSettings; }
    void SetBrushSettingsManager(boost::shared_ptr<BrushSettingsManager> pManager);
    boost::shared_ptr<ToolRegistry> GetToolRegistry() const { return m_pRegistry; }
    void SetExecutor(gsk::IGenericFunctionExecutor* pExecutor);
    boost::shared_ptr<Tool> ActiveTool() const;
    bool HaveActiveTool() const { return !m_vStack.empty(); }
    bool IsActiveToolTransient() const;
    bool ActiveToolHasSelection() const;
    int FindStackIndex(boost::shared_ptr<Tool> pTool) const;
    void CollectStackTools(std::vector<boost::shared_ptr<Tool>>& out, bool bStopAtModal) const;
    void NotifyStackedToolsFlush();
    void NotifyStackedToolsRefresh();
    void UpdateActiveTool();
    void IdleToolManager();
    void AttachToTool(boost::shared_ptr<Tool> pTool, ToolAttachment* pObject);

    // Tool outputs kept by the manager.
    std::string GetLastChangedParameter() const { return m_sLastChangedParameter; }
    void OnToolParameterChanged(const std::string& sName);
    std::vector<gsk::Frame3<float>> GetToolFrames() const { return m_vToolFrames; }
    void SetToolFrames(const std::vector<gsk::Frame3<float>>& vFrames);
    void AddCreatedObject(boost::shared_ptr<SceneObject> pObject);
    void GetCreatedObjects(ObjectList& vObjects) const;
    void AddToolValue(std::uint64_t nValue);
    void AddToolValues(const std::vector<std::uint64_t>& vValues);
    std::vector<std::uint64_t> GetToolValues() const { return m_vToolValues; }

    // Tool stack and activation.
    boost::shared_ptr<Tool> ActivateTool(int nType, const ObjectList& targets, IToolActivationListener* pListener,
                                         boost::shared_ptr<ToolSequenceAction> pSequenceAction,
                                         bool bKeepAllTargets);
    bool IsToolAvailable(int nType, const ObjectList* pTargets) const;
    bool IsActiveToolBuilderFlagSet() const;
    void DescribeTargets(ToolTargetDescription& out, const ObjectList* pTargets) const;
    boost::shared_ptr<Tool> CreateTool(int nType, const ObjectList& targets);
    bool PushTool(boost::shared_ptr<Tool> pTool, const ObjectList& targets, bool bRecord);
    bool PushToolEntry(ToolStackEntry entry, bool bRecord);
    bool PopTool(bool bNotify, bool bRecord);
    void PopAllTools();
    void CloseAllTools(bool bPushGuard);
    bool ActivateTopTool(bool bRecord);
    bool DeactivateTopTool(bool bRecord);
    void AcceptActiveTool();
    void CancelActiveTool();
    bool AbortToolActivation();

    // Sequence actions, first in first out.
    bool PushToolSequenceAction(boost::shared_ptr<ToolSequenceAction> pAction);
    void AddToolSequenceAction(boost::shared_ptr<ToolSequenceAction> pAction);
    boost::shared_ptr<ToolSequenceAction> PopToolSequenceAction();
    bool HasToolSequenceActions() const { return !m_vSequenceActions.empty(); }
    boost::shared_ptr<Tool> RunNextToolSequenceAction(const std::vector<boost::shared_ptr<Tool>>& vPreviousTools);

    // Errors and execution control.
    void EnableMemoryWarning(bool bEnable);
    void SetMemoryWarningThreshold(std::uint64_t nBytes);
    bool ConfirmMemoryUse(std::uint64_t nBytes);
    bool ExecuteFunction(boost::function<bool()> function, bool bFlag) override;
    void ExecuteFunction(boost::function<void()> function, bool bFlag) override;
    void LockContext() override;
    void UnlockContext() override;

    // Tool space, projection target and scene measures.
    int GetWorldUnits() const;
    double GetWorldUnitIncrement() const;
    double GetSceneScale() const;
    double GetInverseSceneScale() const;
    double GetSceneUnitIncrement() const;
    Wm4::Vector3<double> GetSceneOrigin() const;
    float MillimetersToWorldUnits(float x) const;
    float WorldUnitsToMillimeters(float x) const;
    float WorldToSceneLength(float x) const;
    float SceneToWorldLength(float x) const;
    float MillimetersToSceneLength(float x) const;
    float SceneLengthToMillimeters(float x) const;
    boost::shared_ptr<gsk::ICoordinateXForm3<float>> CreateToolCoordinateXForm() const;
    boost::shared_ptr<gsk::ICoordinateXForm3<float>> CreateWorldCoordinateXForm() const;
    boost::shared_ptr<gsk::ISpatialTargetQuery> GetProjectionTarget() const;
    bool HaveProjectionTarget() const;
    boost::shared_ptr<SceneObject> GetProjectionTargetObject() const;
    boost::shared_ptr<SemanticDB> GetSemanticDB() const;

    // History.
    void PushHistoryNode(boost::shared_ptr<HistoryNode> pNode);
    void UndoHistoryNode(boost::shared_ptr<HistoryNode> pNode);
    void RedoHistoryNode(boost::shared_ptr<HistoryNode> pNode);
    void RecreateToolFromNode(boost::shared_ptr<ToolStackChangeHistoryNode> pNode);

    boost::signals2::signal<void()> ToolNotified;
    boost::signals2::signal<void()> ToolChanged;
    boost::signals2::signal<void()> ToolStateChanged;
    boost::signals2::signal<void()> ToolStackChanged;
    boost::signals2::signal<void()> ToolActivationStarting;
    boost::signals2::signal<void()> ToolActivationFinished;

private:
    // Record makers: they create nothing while the history steps.
    void RecordStackChange(bool bPushed, bool bTransient);
    void RecordActivationChange(bool bActivated);
    void RecordTransientActivation();
    void RecordSequenceActionChange(bool bPushed, const boost::shared_ptr<ToolSequenceAction>& pAction);
    void PushGuard();
    // Shuts the top tool down and releases its entry and attachments.
    void RemoveTopEntry();

    boost::weak_ptr<MeshToolsContext> m_pContext;
    boost::shared_ptr<gsk::Camera> m_pCamera;
    boost::shared_ptr<ToolRegistry> m_pRegistry;
    boost::shared_ptr<BrushSettingsManager> m_pBrushSettings;
    std::mutex m_ExecutionMutex;
    gsk::IGenericFunctionExecutor* m_pExecutor = nullptr;
    std::string m_sLastChangedParameter;
    std::vector<ToolStackEntry> m_vStack;
    bool m_bInToolActivation = false;
    std::deque<boost::shared_ptr<ToolSequenceAction>> m_vSequenceActions;
    std::vector<std::uint64_t> m_vToolValues;
    std::vector<gsk::Frame3<float>> m_vToolFrames;
    std::vector<unsigned> m_vCreatedObjects;
    boost::shared_ptr<ToolErrorHandler> m_pErrorHandler;
    std::uint64_t m_nMemoryWarningThreshold = ~std::uint64_t(0);
    bool m_bMemoryWarningEnabled = false;
};

} // namespace px
