#pragma once

#include <cstdint>

namespace Morvik::Objects {

// Uniform integers 0 to 32767, the range the sampling weights are scaled
// by. Each thread has a generator of its own, seeded differently, so that
// worker threads neither share state nor repeat one another's sequences.
class SampleRandom {
public:
    static constexpr std::int32_t MAX_VALUE = 32767;
    static std::int32_t next();
};

} // namespace Morvik::Objects
