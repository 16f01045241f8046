#include "sculpt/libmeshtools/Core/MeshToolsContext.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/MeshToolsContext";

} // namespace

// The placeholder gives no exclusion; a host that locks the context installs
// a real mutex first.
void DummyMutex::Lock() { lgASSERT(false); }
void DummyMutex::Unlock() { lgASSERT(false); }

MeshToolsContext::MeshToolsContext() = default;

MeshToolsContext::~MeshToolsContext()
{
    DebugPrintf("[~MeshToolsContext] context destroyed\n");
    m_pMutex.reset();
    m_pActionHistory.reset();
    m_pToolManager.reset();
    m_pScene.reset();
}

void MeshToolsContext::Initialize()
{
    boost::shared_ptr<MeshToolsContext> pSelf = shared_from_this();
    m_pScene = boost::make_shared<Scene>(pSelf);
    m_pToolManager = boost::make_shared<ToolManager>(pSelf);
    m_pActionHistory = boost::make_shared<ActionHistory>(pSelf);
    m_pMutex = boost::make_shared<DummyMutex>();
}

void MeshToolsContext::Update()
{
    if (m_pToolManager)
        m_pToolManager->UpdateActiveTool();
}

void MeshToolsContext::Idle()
{
    if (m_pToolManager)
        m_pToolManager->IdleToolManager();
}

void MeshToolsContext::SetMutex(boost::shared_ptr<gsk::IMutex> pMutex) { m_pMutex = pMutex; }

void MeshToolsContext::LockMutex()
{
    if (m_pMutex)
        m_pMutex->Lock();
}

void MeshToolsContext::UnlockMutex()
{
    if (m_pMutex)
        m_pMutex->Unlock();
}

} // namespace px
