#pragma once

// The bytes of a resource written but not yet saved. Small resources stay in
// memory; past a threshold the bytes move to an anonymous temporary file, so
// that level-of-detail meshes of a gigabyte do not sit in memory until the
// package is saved. Reads are positioned and may come from several threads.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/vdp/core/IDataReadStream.h"

namespace norvel::platform::package {

class ResourceBuffer {
public:
    static constexpr std::size_t kDefaultSpillThreshold = 32u << 20;

    explicit ResourceBuffer(std::size_t spillThreshold = kDefaultSpillThreshold);
    ~ResourceBuffer();
    ResourceBuffer(const ResourceBuffer&) = delete;
    ResourceBuffer& operator=(const ResourceBuffer&) = delete;

    // False when the temporary file cannot take the bytes (disk full).
    bool append(const void* bytes, std::uint64_t count);
    std::uint64_t readAt(std::uint64_t position, void* destination, std::uint64_t count) const;
    std::uint64_t size() const;
    bool spilled() const;

    // A new read stream over the bytes; it shares the buffer.
    static core::IDataReadStream* openReader(std::shared_ptr<const ResourceBuffer> buffer);

private:
    mutable std::mutex m_lock;
    std::size_t m_threshold;
    std::vector<std::uint8_t> m_memory;
    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
};

} // namespace norvel::platform::package
