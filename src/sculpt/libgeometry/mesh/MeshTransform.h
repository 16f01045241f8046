#pragma once
// A list of rigid-and-scale transforms applied, first to last, to every
// vertex of a mesh; the record of transform edits.

#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/ScaledFrame3.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class IMeshOctree;
class VFTriangleMesh;

class MeshTransform
{
public:
    MeshTransform();
    virtual ~MeshTransform();

    void AppendTransform(const ScaledFrame3<double>& transform);
    // Empties the list, then appends.
    void SetTransform(const ScaledFrame3<double>& transform);

    void Apply(VFTriangleMesh& mesh, bool bForward, IMeshOctree* pOctree) const;
    void MapPoint(float vPoint[3], bool bForward) const;
    void MapVector(float vVector[3], bool bForward) const;
    // Maps the origin as a point and the axes as directions, then rebuilds
    // the frame from them.
    void MapFrame(Frame3<float>& frame, bool bForward) const;
    // 152 bytes per transform.
    std::uint64_t GetByteSize() const;

    const std::vector<ScaledFrame3<double>>& Transforms() const { return m_vTransforms; }

private:
    std::vector<ScaledFrame3<double>> m_vTransforms;
};

using MeshTransformPtr = boost::shared_ptr<MeshTransform>;

} // namespace gsk
