#pragma once

#include <atomic>
#include <cstdint>

namespace Kpx::Graphics {

class StyleGraph;

// What a node derived from its style for drawing (stroke geometry, screen
// symbols). Nodes rebuild it lazily; invalidating moves the revision, so
// anything built from an older revision is built again on next use.
class AttributeLODList {
public:
    // Drops what was derived from the style (every style for null).
    void InvalidateAllStylizedData(const StyleGraph* style);
    std::uint64_t StylizedRevision() const { return mRevision.load(); }
    // The style the last invalidation named (null: all of them).
    const StyleGraph* LastInvalidatedStyle() const { return mLast.load(); }

private:
    std::atomic<std::uint64_t> mRevision{0};
    std::atomic<const StyleGraph*> mLast{nullptr};
};

} // namespace Kpx::Graphics
