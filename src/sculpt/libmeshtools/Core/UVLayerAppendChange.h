#pragma once
// Undo record of UV triangles appended to one UV layer of a surface. It keeps
// the appended vertices and triangles under the IDs they received, so that
// reverting removes exactly them and replaying puts them back under the same
// IDs.

#include "sculpt/libgeometry/mesh/ISurfaceChangeRecord.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <vector>

namespace gsk {
class IDMap;
class UVLayerMesh;
} // namespace gsk

namespace px {

class UVLayerAppendChange : public gsk::ISurfaceChangeRecord
{
public:
    // Records what source gave to layer nLayer of the target: the vertex map
    // and triangle map lead from source IDs to the layer's new IDs.
    void InitializeFromUVLayer(unsigned nLayer, const gsk::UVLayerMesh& source, const gsk::UVLayerMesh& layer,
                               const gsk::IDMap& vertexMap, const gsk::IDMap& triangleMap);

    std::uint64_t GetByteSize() override;
    void Apply(gsk::GSurface* pSurface, bool bForward, bool bUpdateSpatial) override;
    void GetBounds(gsk::ChangeBounds& bounds) override;

private:
    struct AddedTriangle
    {
        unsigned tID;
        unsigned v[3];
        std::uint32_t nGroup;
    };
    unsigned m_nLayer = 0;
    std::vector<unsigned> m_vVertexIDs;
    std::vector<gsk::Vector3f> m_vPositions;
    std::vector<AddedTriangle> m_vTriangles;
};

} // namespace px
