#include "sculpt/libgeometry/base/ThreadRandom.h"

namespace gsk {
namespace {

thread_local unsigned long g_nNext = 1;

} // namespace

int ThreadRand()
{
    g_nNext = g_nNext * 1103515245ul + 12345ul;
    return int((g_nNext / 65536ul) % 32768ul);
}

void ThreadSrand(unsigned nSeed)
{
    g_nNext = nSeed;
}

} // namespace gsk
