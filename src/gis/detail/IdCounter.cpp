#include "gis/detail/IdCounter.h"

namespace Morvik::GIS::detail {

std::int32_t IdCounter::next()
{
    return m_last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void IdCounter::reserve(std::int32_t id)
{
    std::int32_t last = m_last.load(std::memory_order_relaxed);
    while (id > last && !m_last.compare_exchange_weak(last, id, std::memory_order_relaxed)) {
    }
}

IdCounter& pointIds()
{
    static IdCounter counter;
    return counter;
}

IdCounter& distanceIds()
{
    static IdCounter counter;
    return counter;
}

} // namespace Morvik::GIS::detail
