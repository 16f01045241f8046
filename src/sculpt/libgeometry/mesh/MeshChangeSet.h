#pragma once
// An ordered list of mesh changes, vertex changes and nested sets that
// replays as one unit: forward in order, backward in reverse order.

#include "sculpt/libgeometry/mesh/ChangeBounds.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class GSurface;
class MeshChange;
class MeshChangeSet;
class VertexChange;

// Exactly one slot is set.
struct MeshChangeSetEntry
{
    boost::shared_ptr<MeshChange> pMeshChange;
    boost::shared_ptr<VertexChange> pVertexChange;
    boost::shared_ptr<MeshChangeSet> pChangeSet;
};

class MeshChangeSet
{
public:
    MeshChangeSet();
    ~MeshChangeSet();

    void AppendChange(const boost::shared_ptr<MeshChange>& pChange);
    void AppendChange(const boost::shared_ptr<MeshChangeSet>& pChange);
    void AppendChange(const boost::shared_ptr<VertexChange>& pChange);

    void Apply(GSurface& surface, bool bForward, bool bUpdateSpatial, bool bUpdatePolygons) const;
    void ApplyUV(GSurface& surface, bool bForward) const;
    // Records the removed UV part of every mesh change that has none yet,
    // nested sets included.
    void RecordRemovedUV(GSurface& surface);
    bool HasSubMeshUV() const;
    void GetBounds(ChangeBounds& bounds) const;
    std::uint64_t GetByteSize() const;

    const std::vector<MeshChangeSetEntry>& Entries() const { return m_vEntries; }

private:
    std::vector<MeshChangeSetEntry> m_vEntries;
};

using MeshChangeSetPtr = boost::shared_ptr<MeshChangeSet>;

} // namespace gsk
