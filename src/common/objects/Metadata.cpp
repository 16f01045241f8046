#include "common/objects/Metadata.h"

namespace Morvik::Objects {

Metadata::~Metadata() = default;

} // namespace Morvik::Objects
