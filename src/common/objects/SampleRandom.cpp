#include "common/objects/SampleRandom.h"

#include <atomic>
#include <random>

namespace Morvik::Objects {

namespace {

std::mt19937 makeGenerator()
{
    static std::atomic<std::uint32_t> threadCounter{0};
    std::random_device device;
    std::seed_seq seed{device(), device(), threadCounter.fetch_add(1)};
    return std::mt19937(seed);
}

} // namespace

std::int32_t SampleRandom::next()
{
    thread_local std::mt19937 generator = makeGenerator();
    // The top 15 bits of a 32-bit draw: uniform over 0 to 32767.
    return static_cast<std::int32_t>(generator() >> 17);
}

} // namespace Morvik::Objects
