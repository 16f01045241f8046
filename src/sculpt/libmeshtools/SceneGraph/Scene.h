#pragma once
// The sculpting scene: holds, names, selects and finds its objects,
// announces their changes to its listeners, records every change as an
// undoable history node in its context's action history, and stores itself
// into and restores itself from a scene archive.

#include "sculpt/libmeshtools/SceneGraph/SceneObject.h"

#include "sculpt/libgeometry/mesh/MeshFileTransform.h"

#include <functional>
#include <map>
#include <vector>

namespace px {

class HistoryNode;
class MeshToolsContext;
class SemanticDB;
class SOFactory;

// Scene change flags passed to the scene's listeners.
class FlagSet
{
public:
    enum : unsigned {
        ObjectAdded = 4,
        ObjectRemoved = 8,
        SceneRepopulated = 16,
        ObjectRenamed = 64,
    };
    FlagSet() = default;
    explicit FlagSet(unsigned nBits) : m_nBits(nBits) {}
    unsigned Bits() const { return m_nBits; }
    bool Has(unsigned nBit) const { return (m_nBits & nBit) != 0; }

private:
    unsigned m_nBits = 0;
};

// One hit of a ray against the scene's objects.
struct SceneRayHit {
    boost::shared_ptr<SceneObject> pObject;
    SurfaceFrame hit;
};

class Scene : public boost::enable_shared_from_this<Scene>
{
public:
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnSceneCleared() = 0;
        virtual void OnSceneChanged(boost::shared_ptr<SceneObject> pObject, const FlagSet& flags) = 0;
    };

    using ObjectFilter = std::function<bool(const boost::shared_ptr<SceneObject>&)>;

    explicit Scene(boost::weak_ptr<MeshToolsContext> pContext);
    virtual ~Scene();
    virtual Wm4::AxisAlignedBox3<float> GetBounds(bool bFlag);

    void SetDefaultBounds(const Wm4::AxisAlignedBox3<float>& box);
    void ClearDefaultBounds();
    void AddSceneObject(boost::shared_ptr<SceneObject> pObject, bool bSelect);
    boost::shared_ptr<SceneObject> AddDecal(boost::shared_ptr<SceneObject> pObject, bool bSelect);
    void RemoveSceneObject(boost::shared_ptr<SceneObject> pObject);
    void Clear();
    void Reset();
    unsigned GetSceneObjectCount() const { return unsigned(m_vObjects.size()); }
    const std::vector<boost::shared_ptr<SceneObject>>& GetSceneObjects() const { return m_vObjects; }
    boost::shared_ptr<SceneObject> FindSceneObjectByID(unsigned nID) const;
    boost::shared_ptr<SceneObject> FindSceneObjectByUUID(const std::string& sUUID) const;
    boost::shared_ptr<SceneObject> FindSceneObjectByName(const std::u16string& sName) const;
    void FindSceneObjectsByNamePart(const std::u16string& sText,
                                    std::vector<boost::shared_ptr<SceneObject>>& vFound) const;
    bool IsDecal(boost::shared_ptr<SceneObject> pObject) const;
    bool SetSceneObjectName(boost::shared_ptr<SceneObject> pObject, const std::u16string& sName,
                            bool bRequireUnique);
    std::u16string MakeUniqueName(const std::u16string& sBaseName) const;
    void Select(boost::shared_ptr<SceneObject> pObject, bool bToggle, bool bReplace);
    void Deselect(boost::shared_ptr<SceneObject> pObject);
    void SelectAll();
    void ClearSelection();
    bool IsSelected(boost::shared_ptr<SceneObject> pObject) const;
    bool HasSelection() const { return !m_vSelection.empty(); }
    const std::vector<boost::shared_ptr<SceneObject>>& GetSelection() const { return m_vSelection; }
    boost::shared_ptr<SceneObject> GetProjectionTarget() const { return m_pProjectionTarget; }
    void SetProjectionTarget(boost::shared_ptr<SceneObject> pObject);
    void ClearProjectionTarget();
    bool ShowSceneObject(boost::shared_ptr<SceneObject> pObject);
    bool HideSceneObject(boost::shared_ptr<SceneObject> pObject);
    void ShowAll();
    void ToggleSelectedVisibility();
    bool FindRayHits(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                     std::vector<SceneRayHit>& vHits, const ObjectFilter* pFilter = nullptr);
    boost::shared_ptr<SceneObject> FindNearestRayHit(const Wm4::Vector3<float>& vOrigin,
                                                     const Wm4::Vector3<float>& vDirection, SurfaceFrame& hit,
                                                     const ObjectFilter* pFilter);
    boost::shared_ptr<SceneObject> FindNearestRayHit(const Wm4::Vector3<float>& vOrigin,
                                                     const Wm4::Vector3<float>& vDirection, SurfaceFrame& hit);
    void AddListener(IListener* pListener);
    void RemoveListener(IListener* pListener);
    void NotifySceneObjectChanged(boost::shared_ptr<SceneObject> pObject, const FlagSet& flags);
    void NotifySceneCleared();
    void OnMemberChanged(boost::shared_ptr<SceneObject> pObject, SOChangedFlagSet flags);

    // History: the scene wraps each record as a scene action of the
    // context's action history, unless that history is stepping.
    void PushHistoryNode(boost::shared_ptr<HistoryNode> pNode);
    void UndoHistoryNode(boost::shared_ptr<HistoryNode> pNode);
    void RedoHistoryNode(boost::shared_ptr<HistoryNode> pNode);
    bool IsHistoryStepping() const;

    boost::shared_ptr<SemanticDB> GetSemanticDB() const { return m_pSemanticDB; }

    void Store(boost::shared_ptr<SceneArchive> pArchive);
    bool Restore(boost::shared_ptr<SceneArchive> pArchive, bool bStripTextures);
    bool Append(boost::shared_ptr<SceneArchive> pArchive);

    // Units (0 none, 1 centimeters, 2 inches, 3 millimeters), grid increment
    // and scene transform.
    int GetWorldUnits() const { return m_eWorldUnits; }
    double GetWorldUnitIncrement() const { return m_dWorldUnitIncrement; }
    const gsk::MeshFileTransform& GetSceneTransform() const { return m_sceneTransform; }
    void SetSceneTransform(const gsk::MeshFileTransform& transform);
    double GetSceneScale() const;
    double GetInverseSceneScale() const;
    double GetScaledWorldUnitIncrement() const;
    void SetWorldUnits(int eUnits, bool bRescale);
    void SetWorldUnitIncrement(double dIncrement);
    void UpdateWorldUnitIncrement(float fThreshold);
    static double ComputeWorldUnitIncrement(double dExtent);

    boost::signals2::signal<void()> m_sigProjectionTargetChanged;
    boost::signals2::signal<void()> m_sigSceneCleared;
    boost::signals2::signal<void()> m_sigSelectionChanged;
    boost::signals2::signal<void(boost::shared_ptr<SceneObject>, const FlagSet&)> m_sigSceneChanged;
    boost::signals2::signal<void(boost::shared_ptr<SceneObject>, const FlagSet&)> m_sigSceneObjectModified;
    boost::signals2::signal<void()> m_sigTransformChanged;

private:
    struct MemberConnections {
        boost::signals2::connection history;
        boost::signals2::connection changed;
    };

    // Undo (bRedo false) or redo of one record, by the record's kind.
    void ReplayHistoryNode(const boost::shared_ptr<HistoryNode>& pNode, bool bRedo);
    void ConnectMember(const boost::shared_ptr<SceneObject>& pObject);
    void DisconnectMember(const boost::shared_ptr<SceneObject>& pObject);
    void FinishSelectionChange(std::vector<boost::shared_ptr<SceneObject>> vSelected,
                               std::vector<boost::shared_ptr<SceneObject>> vDeselected);
    bool IsRayCandidate(const boost::shared_ptr<SceneObject>& pObject, const ObjectFilter* pFilter) const;
    // The record makers: each pushes its node unless the history is
    // stepping, and returns it (empty when nothing was recorded).
    boost::shared_ptr<HistoryNode> RecordExistenceChanged(const boost::shared_ptr<SceneObject>& pObject, bool bAdded);
    boost::shared_ptr<HistoryNode> RecordSelectionChanged(std::vector<boost::shared_ptr<SceneObject>> vSelected,
                                                          std::vector<boost::shared_ptr<SceneObject>> vDeselected);
    boost::shared_ptr<HistoryNode> RecordProjectionTargetChanged(const boost::shared_ptr<SceneObject>& pOld,
                                                                 const boost::shared_ptr<SceneObject>& pNew);
    boost::shared_ptr<HistoryNode> RecordNameChanged(unsigned nObjectID, const std::u16string& sOld,
                                                     const std::u16string& sNew);
    boost::shared_ptr<HistoryNode> RecordTransformChanged(const gsk::MeshFileTransform& oldTransform,
                                                          const gsk::MeshFileTransform& newTransform);

    boost::weak_ptr<MeshToolsContext> m_pContext;
    boost::shared_ptr<SOFactory> m_pFactory;
    boost::shared_ptr<SemanticDB> m_pSemanticDB;
    std::vector<boost::shared_ptr<SceneObject>> m_vObjects;
    std::vector<boost::shared_ptr<SceneObject>> m_vDecals;
    std::vector<boost::shared_ptr<SceneObject>> m_vSelection;
    Wm4::AxisAlignedBox3<float> m_boxEmptyBounds;
    boost::shared_ptr<SceneObject> m_pProjectionTarget;
    int m_eWorldUnits = 3;
    double m_dWorldUnitIncrement = 1.0;
    double m_dWorldUnitsScale = 1.0;
    gsk::MeshFileTransform m_sceneTransform;
    std::set<IListener*> m_sListeners;
    std::map<SceneObject*, MemberConnections> m_mapConnections;
};

} // namespace px
