#pragma once
// A scene object with a local frame that transforms can move. The class
// keeps no frame itself; each concrete object stores its own.

#include "sculpt/libmeshtools/SceneGraph/SceneObject.h"

namespace gsk {
class MeshTransform;
}

namespace px {

class TransformableSceneObject : public SceneObject
{
public:
    TransformableSceneObject();
    ~TransformableSceneObject() override;

    virtual bool SupportsTransform() const;
    virtual bool SupportsLocalFrame() const;
    virtual Frame3f GetLocalFrame() const = 0;
    // With bKeepOrigin the frame's axes and scale are taken and the current
    // origin stays.
    virtual void SetLocalFrame(const Frame3f& frame, bool bKeepOrigin) = 0;
    // Applies a transform record to the geometry, records it for undo and
    // announces it.
    virtual void ApplyTransform(boost::shared_ptr<gsk::MeshTransform> pTransform) = 0;

    // The bool is true when the transform is applied or redone, false when
    // it is undone.
    boost::signals2::signal<void(boost::shared_ptr<TransformableSceneObject>, boost::shared_ptr<gsk::MeshTransform>,
                                 bool)>
        m_sigTransformed;
};

} // namespace px
