#pragma once
// Undo record of triangles whose winding was reversed; replaying it in
// either direction flips them again.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/ChangeBounds.h"

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {

class GSurface;
class VFTriangleMesh;

class TriangleFlipChange
{
public:
    TriangleFlipChange();
    ~TriangleFlipChange();

    void RecordTriangles(const VFTriangleMesh& mesh, const std::set<std::uint32_t>& triangles);
    void RecordTriangles(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vTriangles);
    void Apply(GSurface& surface) const;
    void GetBounds(ChangeBounds& bounds) const;
    // 4 bytes per triangle ID.
    std::uint64_t GetByteSize() const;

private:
    std::vector<std::uint32_t> m_vTriangles;
    Box3f m_Bounds;
};

} // namespace gsk
