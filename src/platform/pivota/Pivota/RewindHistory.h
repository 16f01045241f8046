#pragma once

#include "platform/pivota/Pivota/Camera.h"

#include <cstddef>
#include <deque>

namespace Pivota {

// The cameras at the start of recent operations, newest last, so that an
// application can step back through them. Holds at most Capacity records.
class RewindHistory {
public:
    explicit RewindHistory(std::size_t capacity = 64) : mCapacity(capacity == 0 ? 1 : capacity) {}

    // Records the camera an operation starts from; a camera equal to the
    // newest record is not recorded again.
    void BeginElementRecord(const CameraParameters& camera);
    std::size_t Count() const { return mRecords.size(); }
    const CameraParameters& Element(std::size_t i) const { return mRecords[i]; }
    // Takes the newest record out; false when there is none.
    bool Rewind(CameraParameters& out);
    void Clear() { mRecords.clear(); }
    std::size_t Capacity() const { return mCapacity; }

private:
    std::size_t mCapacity;
    std::deque<CameraParameters> mRecords;
};

} // namespace Pivota
