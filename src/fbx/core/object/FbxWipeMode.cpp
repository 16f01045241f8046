// The process-wide teardown switch of the object model.
#include <atomic>

#include "fbx/core/object/FbxObject.h"

namespace didido {
namespace {
std::atomic<bool> gWipeMode{false};
} // namespace

void FbxObject::SetWipeMode(bool value) { gWipeMode.store(value); }
bool FbxObject::GetWipeMode() { return gWipeMode.load(); }

} // namespace didido
