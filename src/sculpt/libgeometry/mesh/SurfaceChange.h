#pragma once
// The unit of undo of one surface: an ordered list of change records of
// several kinds that together describe one user-visible edit. Forward replay
// applies the entries in order, backward replay reverts them last first.

#include "sculpt/libgeometry/mesh/ChangeBounds.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {

class FaceGroupChange;
class GSurface;
class ISurfaceChangeRecord;
class MaterialSetChange;
class MeshChange;
class MeshChangeSet;
class SurfaceChange;
class VertexChange;

// Exactly one slot is set in an entry made by AppendChange.
struct SurfaceChangeEntry
{
    boost::shared_ptr<MeshChange> pMeshChange;
    boost::shared_ptr<VertexChange> pVertexChange;
    boost::shared_ptr<FaceGroupChange> pFaceGroupChange;
    boost::shared_ptr<MeshChangeSet> pMeshChangeSet;
    boost::shared_ptr<SurfaceChange> pSurfaceChange;
    boost::shared_ptr<MaterialSetChange> pMaterialSetChange;
    boost::shared_ptr<ISurfaceChangeRecord> pRecord;
};

class SurfaceChange : public boost::enable_shared_from_this<SurfaceChange>
{
public:
    SurfaceChange();
    virtual ~SurfaceChange();

    // Collects, through nested surface changes, the triangles each mesh
    // change removed and added; false when a record cannot tell (the sets
    // are then partial).
    static bool GetChangedTriangles(boost::shared_ptr<SurfaceChange> pChange, std::set<unsigned>& removed,
                                    std::set<unsigned>& added);
    void AppendChange(boost::shared_ptr<MeshChange> pChange);
    void AppendChange(boost::shared_ptr<VertexChange> pChange);
    void AppendChange(boost::shared_ptr<FaceGroupChange> pChange);
    void AppendChange(boost::shared_ptr<MeshChangeSet> pChange);
    void AppendChange(boost::shared_ptr<SurfaceChange> pChange);
    void AppendChange(boost::shared_ptr<MaterialSetChange> pChange);
    void AppendChange(boost::shared_ptr<ISurfaceChangeRecord> pChange);

    void Apply(GSurface& surface, bool bForward, bool bUpdateSpatial) const;
    // Union of the regions of all entries.
    void GetBounds(ChangeBounds& bounds) const;
    std::uint64_t GetByteSize() const;

    const std::vector<SurfaceChangeEntry>& Entries() const { return m_vEntries; }

private:
    std::vector<SurfaceChangeEntry> m_vEntries;
};

using SurfaceChangePtr = boost::shared_ptr<SurfaceChange>;

} // namespace gsk
