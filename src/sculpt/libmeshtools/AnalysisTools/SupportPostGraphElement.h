#pragma once
// The semantic database's element that stores a mesh object's support post
// graph in the scene archive and keeps it following the object's
// transforms.

#include "sculpt/libmeshtools/SceneGraph/IStorableElement.h"

namespace gsk {
class SupportPostGraph;
}

namespace px {

class MeshSO;

class SupportPostGraphElement : public IStorableElement
{
public:
    SupportPostGraphElement() = default;
    // "SupportPostGraphElement".
    std::string TypeName() const override;
    // A new element sharing this element's graph; the target is not copied.
    IStorableElement* Clone() const override;
    bool IsStorable() const override;
    // One byte (1 with a graph, 0 without), then the graph.
    void Store(gsk::BinarySerializer& serializer) override;
    // A 0 byte restores as success and leaves the element as it was.
    bool Restore(gsk::BinarySerializer& serializer) override;
    void SetTarget(boost::shared_ptr<SceneObject> pObject) override;

    boost::shared_ptr<gsk::SupportPostGraph> m_pGraph;
    boost::shared_ptr<MeshSO> m_pTargetObject;
};

} // namespace px
