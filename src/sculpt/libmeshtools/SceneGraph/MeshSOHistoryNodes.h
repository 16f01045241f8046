#pragma once
// The undo records of a mesh scene object. Each holds the change record (or
// the surfaces or frames) of one edit; none of them ends an undo step.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"

#include "sculpt/libgeometry/geometry/Frame3.h"

namespace gsk {
class GSurface;
class MeshChange;
class MeshChangeSet;
class MeshTransform;
class SurfaceChange;
class VertexChange;
} // namespace gsk

namespace px {

class MeshSOMeshChangedHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    boost::shared_ptr<gsk::MeshChange> m_pChange;
};

class MeshSOMeshChangedSetHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    boost::shared_ptr<gsk::MeshChangeSet> m_pChange;
};

class MeshSOVertexChangedHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    boost::shared_ptr<gsk::VertexChange> m_pChange;
};

class MeshSOSurfaceChangedHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    boost::shared_ptr<gsk::SurfaceChange> m_pChange;
};

class MeshSOTransformedHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    boost::shared_ptr<gsk::MeshTransform> m_pChange;
};

class MeshSOMeshReplacedHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    boost::shared_ptr<gsk::GSurface> m_pBefore;
    boost::shared_ptr<gsk::GSurface> m_pAfter;
};

class MeshSOLocalFrameChangedHistoryNode : public SOHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) override;

    gsk::Frame3<float> m_frameBefore;
    gsk::Frame3<float> m_frameAfter;
};

} // namespace px
