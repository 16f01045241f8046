#pragma once
// Sorting of 16-byte ID records: parallel when the process-wide job manager
// is free and parallel and the range holds at least 500 records, otherwise
// the standard sort. Either way the result is the same ordering.

#include <cstddef>
#include <cstdint>

namespace gsk {

struct IDRecord4 {
    std::uint32_t n[4];
};
static_assert(sizeof(IDRecord4) == 16, "16-byte records");

using IDRecord4Less = bool (*)(const IDRecord4&, const IDRecord4&);

void ParallelSort(IDRecord4* pBegin, IDRecord4* pEnd, IDRecord4Less less);

} // namespace gsk
