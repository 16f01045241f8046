#pragma once

#include <cstdint>

namespace Morvik::Objects {

// Index width of a raw mesh. A mesh picks its 32-bit index array exactly when
// its type equals UIntIndexType.
enum MeshIndexType : std::int32_t {
    UShortIndexType = 0,
    UIntIndexType = 1,
};

} // namespace Morvik::Objects
