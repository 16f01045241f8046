#pragma once

#include <atomic>
#include <cstdint>

namespace Morvik::GIS::detail {

// A process-wide source of ids. Ids given explicitly are reserved as they
// appear, so a generated id is always above every id the process has seen
// and never equals one given by hand or read from a file.
class IdCounter {
public:
    // The next unused id (1 in a fresh process).
    std::int32_t next();
    // Marks an explicitly given id as taken.
    void reserve(std::int32_t id);

private:
    std::atomic<std::int32_t> m_last{0};
};

// One counter for tie, ground control and check points, one for distance
// constraints.
IdCounter& pointIds();
IdCounter& distanceIds();

} // namespace Morvik::GIS::detail
