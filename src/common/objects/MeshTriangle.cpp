#include "common/objects/MeshTriangle.h"

namespace Morvik::Objects {

template struct MeshTriangle<std::uint16_t>;
template struct MeshTriangle<std::uint32_t>;

} // namespace Morvik::Objects
