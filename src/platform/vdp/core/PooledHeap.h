#pragma once

#include <cstddef>

namespace norvel::platform::core {

// Storage for buffers that are freed with the size they were taken with.
class PooledHeap {
public:
    static void* malloc(std::size_t size);
    static void free(void* pointer, std::size_t size);
};

} // namespace norvel::platform::core
