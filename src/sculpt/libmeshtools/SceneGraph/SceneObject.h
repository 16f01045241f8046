#pragma once
// The base of every object a sculpting scene holds: identity (ID, UUID,
// name), visibility, a weak link to its scene, change notification to
// direct listeners and through signals, and the geometric queries that
// scenes and tools ask without knowing the object's kind.

#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libmeshtools/EditTools/SurfaceFrame.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox3.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <string>

namespace gsk {
class SerializerRecord;
}

namespace px {

class Scene;
class SceneArchive;
class SOHistoryNode;

using Frame3f = gsk::Frame3<float>;

// The bits an object sends with its change notification.
class SOChangedFlagSet
{
public:
    enum : unsigned {
        SO_GEOMETRY_CHANGED = 2,
        SO_REMOVE_REQUESTED = 4,
        SO_DECAL_CHANGED = 0x10000,
    };
    SOChangedFlagSet() = default;
    explicit SOChangedFlagSet(unsigned nBits) : m_nBits(nBits) {}
    unsigned Bits() const { return m_nBits; }
    bool Has(unsigned nBit) const { return (m_nBits & nBit) != 0; }

private:
    unsigned m_nBits = 0;
};

// Old-to-new ID and UUID maps handed to PostRestore while a scene archive is
// appended to a scene; a plain restore passes none.
struct SORestoreRemap {
    std::map<int, int>* pIDMap = nullptr;
    std::map<std::string, std::string>* pUUIDMap = nullptr;
};

class SceneObject : public boost::enable_shared_from_this<SceneObject>
{
public:
    class IListener
    {
    public:
        virtual void OnSceneObjectChanged(SceneObject* pObject, const SOChangedFlagSet& flags) = 0;

    protected:
        ~IListener() = default;
    };

    SceneObject();
    virtual ~SceneObject();

    virtual void AttachToScene(boost::shared_ptr<Scene> pScene);
    virtual std::string GetClassName() const;
    virtual boost::shared_ptr<SceneObject> Clone() = 0;
    virtual Wm4::AxisAlignedBox3<float> GetBoundingBox(bool bFlag) = 0;
    virtual bool FindRayIntersection(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                                     SurfaceFrame& hit) = 0;
    virtual bool ProjectToSurface(const Frame3f& in, Frame3f& out);
    virtual bool IsMeshObject() const;
    virtual bool IsInside(const Wm4::Vector3<float>& vPoint);
    // The distance to the nearest point; 3.4028235e38 (and vNearest left
    // alone) when the object has none.
    virtual float FindNearestPoint(const Wm4::Vector3<float>& vPoint, Wm4::Vector3<float>& vNearest);
    virtual void SetVisible(bool bVisible);
    virtual void DetachFromScene();
    virtual void ApplyHistoryNode(boost::shared_ptr<SOHistoryNode> pNode, bool bRedo);
    virtual void Store(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord);
    virtual bool Restore(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord);
    virtual bool PostRestore(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord,
                             SORestoreRemap* pRemap);
    virtual bool IsEmpty() const;

    static unsigned AllocateID();
    unsigned GetID() const { return m_nID; }
    void SetID(unsigned nID) { m_nID = nID; }
    std::string GetUUID() const { return m_sUUID; }
    void RegenerateUUID();
    std::u16string GetName() const { return m_sName; }
    void SetName(const std::u16string& sName) { m_sName = sName; }
    void SetNameFromString(const std::string& sName);
    std::string EncodeName() const;
    void DecodeName(const std::string& sText);
    std::string GetRecordName() const;
    bool IsVisible() const { return m_bVisible; }
    boost::shared_ptr<Scene> GetScene() const;
    bool IsHistoryLocked() const;
    void NotifyChanged(const SOChangedFlagSet& flags);
    void RequestRemoval();
    void AddListener(IListener* pListener);
    void RemoveListener(IListener* pListener);

    boost::signals2::signal<void(boost::shared_ptr<SceneObject>, SOChangedFlagSet)> m_sigChanged;
    boost::signals2::signal<void(boost::shared_ptr<SceneObject>)> m_sigRemoved;
    boost::signals2::signal<void(boost::shared_ptr<SOHistoryNode>)> m_sigHistoryNode;

protected:
    boost::weak_ptr<Scene> m_pScene;
    unsigned m_nID = 0;
    std::string m_sUUID;
    bool m_bVisible = true;
    std::set<IListener*> m_listeners;
    std::u16string m_sName;
};

} // namespace px
