#pragma once
// Computes a surface's patch layout from its face groups: each group is a
// patch, the chains of edges where groups meet (or a group meets the open
// border) are patch edges, the vertices where several patch edges meet are
// patch vertices. Either from scratch or only inside a box after a local
// edit.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

namespace gsk {

class GSurface;
class PatchTopology;
struct PatchTopologyChangeReport;

class PatchTopologyBuilder
{
public:
    PatchTopologyBuilder(const boost::shared_ptr<GSurface>& pSurface, const boost::shared_ptr<PatchTopology>& pTopology);
    ~PatchTopologyBuilder();

    void RebuildAll(PatchTopologyChangeReport* pReport = nullptr);
    // Patches, then vertices, then edges inside the box. The report only
    // receives insertions: pass a new one.
    void UpdateWithinBounds(const Box3f& bounds, PatchTopologyChangeReport* pReport = nullptr);

private:
    // The triangles in the box and the topology's elements that touch it.
    struct BoxContents;
    void UpdateWithinBounds_Patches(const BoxContents& box, PatchTopologyChangeReport& report);
    void UpdateWithinBounds_Vertices(const BoxContents& box, PatchTopologyChangeReport& report);
    void UpdateWithinBounds_Edges(const BoxContents& box, PatchTopologyChangeReport& report);

    boost::shared_ptr<GSurface> m_pSurface;
    boost::shared_ptr<PatchTopology> m_pTopology;
};

} // namespace gsk
