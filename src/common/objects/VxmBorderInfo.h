#pragma once
// The shared-vertex bookkeeping of a chunked model. Where chunks (nodes)
// meet, one surface point exists once in each node that touches it; each such
// point gets a global vertex number, every node remembers which of its local
// vertices carry which number, and which other nodes share a number with it
// (its node dependencies).
//
// A VxmBorderInfo is a handle: copies share one state, and every member but
// construction and assignment is const and acts on that shared state. One
// state is used from many threads; a reader-writer spin lock guards the
// tables. Lookups answer with copies taken under the lock, so what a caller
// holds stays valid whatever other threads do afterwards.
//
// Byte stream (little-endian, unpadded):
//   "^10OFNIB" (8 bytes), initialized flag (1 byte); when the flag is set:
//   node count N (int32), N x { node id (16 bytes), L (int32),
//     L x { local vertex index (int32), global number (int64) },
//     D (int32), D x node id }
//   global vertex count G (int32), G x { global number (int64), M (int32),
//     M x node vertex (20 bytes) }
//   next global number (int64)

#include "common/objects/VxmNodeVertex.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <set>

namespace Morvik::Objects {

class VxmBorderInfo {
public:
    class Imp;
    using NodeVertexSet = std::set<VxmNodeVertex>;
    using NodeIdSet = std::set<Norvel::Esmira::Common::LMUUID>;

    // A fresh, empty, uninitialised state.
    VxmBorderInfo();
    // Copies and assignment share the other handle's state.
    VxmBorderInfo(const VxmBorderInfo& other);
    void operator=(const VxmBorderInfo& other);
    ~VxmBorderInfo();

    // Records one point shared by the given node vertices and returns its new
    // global number (0, 1, 2, ... in one state).
    std::int64_t NewGlobalVertex(const NodeVertexSet& vertices) const;
    // Forgets the node and its vertices; false if the node has no entry.
    // Other nodes' dependency sets keep naming it.
    bool RemoveNode(const Norvel::Esmira::Common::LMUUID& node) const;
    // Empties both tables, restarts numbering at 0 and clears the flag.
    void Clear() const;

    // The node vertices that carry the global number, or null.
    std::shared_ptr<const NodeVertexSet> FindLocalVertices(const std::int64_t& globalVertex) const;
    // The nodes sharing a global vertex with the node, or null.
    std::shared_ptr<const NodeIdSet> FindNodeDependencies(const Norvel::Esmira::Common::LMUUID& node) const;
    // Every node vertex with the same global number as the given one (the
    // given one included), or null when it carries none.
    std::shared_ptr<const NodeVertexSet> FindVertexDependencies(const VxmNodeVertex& vertex) const;
    std::shared_ptr<const NodeVertexSet> FindVertexDependencies(const Norvel::Esmira::Common::LMUUID& node,
                                                                std::int32_t vertexIndex) const;
    // True when the node vertex carries a global number (0 included).
    bool HasDependency(const VxmNodeVertex& vertex) const;
    bool HasDependency(const Norvel::Esmira::Common::LMUUID& node, std::int32_t vertexIndex) const;

    bool IsInitialized() const;
    void SetInitialized(bool initialized) const;

    // Writes the stream; the tables only while the state is initialized.
    void write(std::ostream& out) const;
    // Merges a stream into the state (callers loading a whole model call
    // Clear first). A stream without the magic leaves the state unchanged
    // with its 8 bytes consumed. Counts larger than the bytes left are
    // refused; reading stops at the first short or refused read, with the
    // stream's failure flag set and every record read completely before it
    // kept.
    void read(std::istream& in) const;

private:
    std::shared_ptr<Imp> m_imp;
};

} // namespace Morvik::Objects
