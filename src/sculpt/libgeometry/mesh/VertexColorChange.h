#pragma once
// Undo record of new vertex colours.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/ChangeBounds.h"

#include <cstdint>
#include <vector>

namespace gsk {

class GSurface;
class VFTriangleMesh;

class VertexColorChange
{
public:
    // 36 bytes.
    struct ColorRecord
    {
        std::uint32_t vID;
        Color4f cOld;
        Color4f cNew;
    };

    VertexColorChange();
    ~VertexColorChange();

    void RecordColors(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vVertices,
                      const std::vector<Color4f>& vNewColors);
    void Apply(GSurface& surface, bool bForward) const;
    void GetBounds(ChangeBounds& bounds) const;
    // 36 bytes per record.
    std::uint64_t GetByteSize() const;

private:
    std::vector<ColorRecord> m_vColors;
    Box3f m_Bounds;
};

// Grows a colour-change box by one vertex's position.
void GrowBoxByVertex(Box3f& box, const VFTriangleMesh& mesh, std::uint32_t vID);

} // namespace gsk
