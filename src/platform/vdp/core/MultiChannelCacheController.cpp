#include "platform/vdp/core/MultiChannelCacheController.h"

namespace norvel::platform::core {

void MultiChannelCacheController::config(std::uint32_t channels, std::uint64_t cacheSize, std::uint64_t blockSize)
{
    m_channels = channels;
    m_cacheSize = cacheSize;
    m_blockSize = blockSize;
}

void MultiChannelCacheController::ensure(const char* name, std::size_t nameLength, IStreamProvider* provider)
{
    std::unique_ptr<IStreamProvider> owned(provider);
    std::lock_guard guard(m_lock);
    auto& channel = m_byName[std::string(name, nameLength)];
    if (!channel)
        channel = std::make_shared<Channel>();
    std::lock_guard channelGuard(channel->lock);
    if (!channel->provider && owned)
        channel->provider = std::move(owned);
}

std::uint64_t MultiChannelCacheController::read(const char* name, std::size_t nameLength, std::uint64_t position,
                                                std::uint64_t count, void* destination)
{
    std::shared_ptr<Channel> channel;
    {
        std::lock_guard guard(m_lock);
        auto found = m_byName.find(std::string(name, nameLength));
        if (found == m_byName.end())
            return 0;
        channel = found->second;
    }
    std::lock_guard channelGuard(channel->lock);
    if (!channel->stream) {
        if (!channel->provider || !channel->provider->isAvailable())
            return 0;
        channel->stream.reset(channel->provider->createStream());
        if (!channel->stream)
            return 0;
    }
    if (channel->stream->rseek(static_cast<std::int64_t>(position), SeekBegin) != position)
        return 0;
    return channel->stream->read(destination, count);
}

void MultiChannelCacheController::update(const char* name, std::size_t nameLength, IDataReadStream*, bool)
{
    std::lock_guard guard(m_lock);
    m_byName.erase(std::string(name, nameLength));
}

} // namespace norvel::platform::core
