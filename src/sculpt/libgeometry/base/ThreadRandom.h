#pragma once
// The library's random draws: the C generator's contract (values 0..32767,
// reseedable) kept per thread, so that draws made by worker threads (the
// random-ray inside tests) neither race with nor depend on other threads.
// A thread starts from seed 1, as the C generator does.

namespace gsk {

// 0 .. 32767.
int ThreadRand();
void ThreadSrand(unsigned nSeed);
inline constexpr int kThreadRandMax = 32767;

} // namespace gsk
