#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/vdp/core/IDataReadStream.h"

namespace norvel::platform::core {

// Serves positioned reads of named, decompressed data. Each name keeps one
// stream opened by its provider; reads of one name are serialised, reads of
// different names run side by side.
class MultiChannelCacheController {
public:
    class IStreamProvider {
    public:
        virtual ~IStreamProvider() = default;
        virtual bool isAvailable() = 0;
        // A new stream over the name's data, already open; the controller owns it.
        virtual IDataReadStream* createStream() = 0;
    };

    void config(std::uint32_t channels, std::uint64_t cacheSize, std::uint64_t blockSize);
    // Makes sure the name can be read; takes ownership of the provider.
    void ensure(const char* name, std::size_t nameLength, IStreamProvider* provider);
    // Copies up to count bytes of the name's data from position; returns the
    // number copied (0 at or past the end, or for an unknown name).
    std::uint64_t read(const char* name, std::size_t nameLength, std::uint64_t position, std::uint64_t count,
                       void* destination);
    // Drops what is held for the name.
    void update(const char* name, std::size_t nameLength, IDataReadStream* stream, bool keep);

    std::uint32_t channels() const { return m_channels; }
    std::uint64_t cacheSize() const { return m_cacheSize; }
    std::uint64_t blockSize() const { return m_blockSize; }

private:
    struct Channel {
        std::mutex lock;
        std::unique_ptr<IStreamProvider> provider;
        std::unique_ptr<IDataReadStream> stream;
    };

    std::uint32_t m_channels = 0;
    std::uint64_t m_cacheSize = 0;
    std::uint64_t m_blockSize = 0;
    std::mutex m_lock;
    std::map<std::string, std::shared_ptr<Channel>> m_byName;
};

} // namespace norvel::platform::core
