#include "common/objects/Group.h"

namespace Morvik::Objects {

Group::~Group() = default;

} // namespace Morvik::Objects
