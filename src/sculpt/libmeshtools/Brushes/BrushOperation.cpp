#include "sculpt/libmeshtools/Brushes/BrushOperation.h"

#include "sculpt/libmeshtools/Brushes/BrushOperationsUV.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"

namespace gsk {

boost::shared_ptr<BrushOperation> BrushOperation3D::Clone() const { return CloneOperation3D(); }

void BrushOperation3D::ApplyToMesh(VFTriangleMesh&, px::StampRegion&, const px::BrushParameters&, StampPtr,
                                   ProjectedBounds*)
{
}

void BrushOperation3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                             StampPtr pStamp, ProjectedBounds* pBounds)
{
    // No target mesh, nothing to brush.
    if (!target.pMesh)
        return;
    ApplyToMesh(*target.pMesh, region, parameters, std::move(pStamp), pBounds);
}

void BrushOperation3D::SetStrokeSegment(const Wm4::Vector3<float>& vStart, const Wm4::Vector3<float>& vEnd)
{
    m_vSegmentStart = vStart;
    m_vSegmentEnd = vEnd;
}

boost::shared_ptr<BrushOperation> BrushOperationUV::Clone() const { return CloneOperationUV(); }

void BrushOperationUV::SetStrokeSegment(const Wm4::Vector3<float>& vStart, const Wm4::Vector3<float>& vEnd)
{
    m_vSegmentStart = vStart;
    m_vSegmentEnd = vEnd;
}

} // namespace gsk
