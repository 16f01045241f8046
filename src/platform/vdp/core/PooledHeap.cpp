#include "platform/vdp/core/PooledHeap.h"

#include <cstdlib>

namespace norvel::platform::core {

void* PooledHeap::malloc(std::size_t size) { return std::malloc(size ? size : 1); }

void PooledHeap::free(void* pointer, std::size_t) { std::free(pointer); }

} // namespace norvel::platform::core
