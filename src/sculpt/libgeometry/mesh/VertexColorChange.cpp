#include "sculpt/libgeometry/mesh/VertexColorChange.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshChange";
}

void GrowBoxByVertex(Box3f& box, const VFTriangleMesh& mesh, std::uint32_t vID)
{
    BoxContain(box, mesh.GetVertexRecord(vID).vPosition);
}

VertexColorChange::VertexColorChange()
{
    EmptyBox3(m_Bounds);
}

VertexColorChange::~VertexColorChange() = default;

void VertexColorChange::RecordColors(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vVerts,
                                     const std::vector<Color4f>& vNewCols)
{
    if (vVerts.size() != vNewCols.size()) {
        lgASSERT(vVerts.size() == vNewCols.size());
        return;
    }
    m_vColors.reserve(m_vColors.size() + vVerts.size());
    for (std::size_t i = 0; i < vVerts.size(); ++i) {
        m_vColors.push_back(ColorRecord{vVerts[i], mesh.GetVertexColor(vVerts[i]), vNewCols[i]});
        GrowBoxByVertex(m_Bounds, mesh, vVerts[i]);
    }
}

void VertexColorChange::Apply(GSurface& surface, bool bForward) const
{
    VFTriangleMesh& mesh = surface.Mesh();
    for (const ColorRecord& r : m_vColors)
        mesh.SetVertexColor(r.vID, bForward ? r.cNew : r.cOld);
}

void VertexColorChange::GetBounds(ChangeBounds& bounds) const
{
    bounds = ChangeBounds();
    bounds.NewRegion = m_Bounds;
}

std::uint64_t VertexColorChange::GetByteSize() const
{
    return 36 * std::uint64_t(m_vColors.size());
}

} // namespace gsk
