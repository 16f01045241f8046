#pragma once
// The data of one raw mesh. Internal to the common library: other libraries
// reach it only through RawMesh's members.

#include "common/objects/Box.h"
#include "common/objects/MeshIndexType.h"
#include "common/objects/Point2fList.h"
#include "common/objects/PointfList.h"
#include "common/objects/SurfaceData.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Morvik::Objects {

class RawMeshPrivate {
public:
    explicit RawMeshPrivate(MeshIndexType type) : meshIndexType(type) {}

    bool usesUIntIndices() const { return meshIndexType == UIntIndexType; }
    std::size_t indexCount() const { return usesUIntIndices() ? indices32.size() : indices16.size(); }
    std::uint32_t index(std::size_t polygonIndex) const
    {
        return usesUIntIndices() ? indices32[polygonIndex] : indices16[polygonIndex];
    }

    // Marks the cached bounds stale. Called from writers and from the
    // accessors that hand out writable positions; those may run on many
    // threads at once, hence the atomic flag, and the load first keeps
    // repeated marking from bouncing the cache line between cores.
    void invalidateBounds() const
    {
        if (boundsValid.load(std::memory_order_relaxed))
            boundsValid.store(false, std::memory_order_relaxed);
    }

    PointfList positions;
    PointfList normals;
    PointfList tangents;
    PointfList bitangents;
    Point2fList textureCoords;
    std::vector<std::uint32_t> vertexColors;
    std::vector<SurfaceData> surfaceData;
    Box<double> boundingBox;
    mutable std::atomic<bool> boundsValid{false};
    std::vector<std::uint32_t> indices32;
    std::vector<std::uint16_t> indices16;
    MeshIndexType meshIndexType;
};

} // namespace Morvik::Objects
