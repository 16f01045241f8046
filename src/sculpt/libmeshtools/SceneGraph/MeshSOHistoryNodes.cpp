#include "sculpt/libmeshtools/SceneGraph/MeshSOHistoryNodes.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeSet.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/MeshSO";

// The object the node replays on; null (after an assertion) when it is not
// a mesh object.
boost::shared_ptr<MeshSO> AsMesh(const boost::shared_ptr<SceneObject>& pObject)
{
    boost::shared_ptr<MeshSO> pMeshSO = boost::dynamic_pointer_cast<MeshSO>(pObject);
    lgASSERT(pMeshSO);
    return pMeshSO;
}

template <typename Record>
std::uint64_t SizeOf(const boost::shared_ptr<Record>& pRecord)
{
    return pRecord ? pRecord->GetByteSize() : 0;
}

std::uint64_t SizeOf(const boost::shared_ptr<gsk::GSurface>& pSurface)
{
    return pSurface ? pSurface->GetMemoryUsage() : 0;
}

} // namespace

int MeshSOMeshChangedHistoryNode::ContinuesStep() const { return 1; }
std::string MeshSOMeshChangedHistoryNode::GetName() const { return "[MeshSO - MeshChanged]"; }
std::uint64_t MeshSOMeshChangedHistoryNode::GetMemorySize() const { return SizeOf(m_pChange); }
void MeshSOMeshChangedHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    if (boost::shared_ptr<MeshSO> pMeshSO = AsMesh(pObject))
        pMeshSO->ReplayChange(m_pChange, bRedo);
}

int MeshSOMeshChangedSetHistoryNode::ContinuesStep() const { return 1; }
std::string MeshSOMeshChangedSetHistoryNode::GetName() const { return "[MeshSO - MeshChanged]"; }
std::uint64_t MeshSOMeshChangedSetHistoryNode::GetMemorySize() const { return SizeOf(m_pChange); }
void MeshSOMeshChangedSetHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    if (boost::shared_ptr<MeshSO> pMeshSO = AsMesh(pObject))
        pMeshSO->ReplayChange(m_pChange, bRedo);
}

int MeshSOVertexChangedHistoryNode::ContinuesStep() const { return 1; }
std::string MeshSOVertexChangedHistoryNode::GetName() const { return "[MeshSO - VertexChanged]"; }
std::uint64_t MeshSOVertexChangedHistoryNode::GetMemorySize() const { return SizeOf(m_pChange); }
void MeshSOVertexChangedHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    if (boost::shared_ptr<MeshSO> pMeshSO = AsMesh(pObject))
        pMeshSO->ReplayChange(m_pChange, bRedo);
}

int MeshSOSurfaceChangedHistoryNode::ContinuesStep() const { return 1; }
std::string MeshSOSurfaceChangedHistoryNode::GetName() const { return "[MeshSO - SurfaceChanged]"; }
std::uint64_t MeshSOSurfaceChangedHistoryNode::GetMemorySize() const { return SizeOf(m_pChange); }
void MeshSOSurfaceChangedHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    if (boost::shared_ptr<MeshSO> pMeshSO = AsMesh(pObject))
        pMeshSO->ReplayChange(m_pChange, bRedo);
}

int MeshSOTransformedHistoryNode::ContinuesStep() const { return 1; }
std::string MeshSOTransformedHistoryNode::GetName() const { return "[MeshSO - Transformed]"; }
std::uint64_t MeshSOTransformedHistoryNode::GetMemorySize() const { return SizeOf(m_pChange); }
void MeshSOTransformedHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    if (boost::shared_ptr<MeshSO> pMeshSO = AsMesh(pObject))
        pMeshSO->ReplayChange(m_pChange, bRedo);
}

int MeshSOMeshReplacedHistoryNode::ContinuesStep() const { return 1; }
std::string MeshSOMeshReplacedHistoryNode::GetName() const { return "[MeshSO - Mesh Replaced]"; }
std::uint64_t MeshSOMeshReplacedHistoryNode::GetMemorySize() const { return SizeOf(m_pBefore) + SizeOf(m_pAfter); }
void MeshSOMeshReplacedHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    if (boost::shared_ptr<MeshSO> pMeshSO = AsMesh(pObject))
        pMeshSO->SwapSurface(bRedo ? m_pAfter : m_pBefore);
}

int MeshSOLocalFrameChangedHistoryNode::ContinuesStep() const { return 1; }
std::string MeshSOLocalFrameChangedHistoryNode::GetName() const { return "[MeshSO - LocalFrame Changed]"; }
std::uint64_t MeshSOLocalFrameChangedHistoryNode::GetMemorySize() const { return 192; }
void MeshSOLocalFrameChangedHistoryNode::UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo)
{
    if (boost::shared_ptr<MeshSO> pMeshSO = AsMesh(pObject))
        pMeshSO->SetLocalFrame(bRedo ? m_frameAfter : m_frameBefore, false);
}

} // namespace px
