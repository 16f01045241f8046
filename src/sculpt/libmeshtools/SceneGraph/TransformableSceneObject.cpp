#include "sculpt/libmeshtools/SceneGraph/TransformableSceneObject.h"

namespace px {

TransformableSceneObject::TransformableSceneObject() = default;

TransformableSceneObject::~TransformableSceneObject() = default;

bool TransformableSceneObject::SupportsTransform() const { return true; }

bool TransformableSceneObject::SupportsLocalFrame() const { return true; }

} // namespace px
