#pragma once
// Binds one scene, one tool manager and one action history; the only strong
// owner of the three. Must live under a shared pointer before Initialize.

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace gsk {

class IMutex
{
public:
    virtual ~IMutex() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

} // namespace gsk

namespace px {

class ActionHistory;
class Scene;
class ToolManager;

// The placeholder mutex: both operations report a developer assertion and
// provide no exclusion.
class DummyMutex : public gsk::IMutex
{
public:
    void Lock() override;
    void Unlock() override;
};

class MeshToolsContext : public boost::enable_shared_from_this<MeshToolsContext>
{
public:
    MeshToolsContext();
    virtual ~MeshToolsContext();
    virtual void Initialize();
    virtual void Update();
    virtual void Idle();

    boost::shared_ptr<Scene> GetScene() const { return m_pScene; }
    boost::shared_ptr<ToolManager> GetToolManager() const { return m_pToolManager; }
    boost::shared_ptr<ActionHistory> GetActionHistory() const { return m_pActionHistory; }
    void SetMutex(boost::shared_ptr<gsk::IMutex> pMutex);
    void LockMutex();
    void UnlockMutex();

private:
    boost::shared_ptr<Scene> m_pScene;
    boost::shared_ptr<ToolManager> m_pToolManager;
    boost::shared_ptr<ActionHistory> m_pActionHistory;
    boost::shared_ptr<gsk::IMutex> m_pMutex;
};

} // namespace px
