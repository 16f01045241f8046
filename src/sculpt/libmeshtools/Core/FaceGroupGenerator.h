#pragma once
// Partitions a surface's triangles into face groups by growing regions
// across edges while a pair test accepts the neighbour: by opening angle, or
// by angle and triangle size with small groups dissolved into their best
// neighbours afterwards.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class FaceGroupChange;
class GSurface;
class VFTriangleMesh;

struct FaceGroup {
    std::uint32_t nGroupID = 0xFFFFFFFFu;
    // In the order the triangles joined.
    std::vector<std::uint32_t> vTriangles;
};

class FaceGroupGenerator
{
public:
    static constexpr std::uint32_t OpeningAngleMode = 1;

    void SetSurface(GSurface* pSurface);
    void SetMode(std::uint32_t nMode);
    // Degrees, clamped to [0, 90].
    void SetAngle(float fDegrees);
    // Clamped to [0, 0.5].
    void SetRatio(float fRatio);
    void Invalidate();
    float GetAngle() const { return m_fAngle; }
    float GetRatio() const { return m_fRatio; }
    bool Compute();
    bool ApplyGroups(FaceGroupChange& change);
    // Earlier IDs again after an invalidation, then new ones from the mesh.
    std::uint32_t AllocateGroupID();
    const std::vector<boost::shared_ptr<FaceGroup>>& GetGroups() const { return m_vGroups; }

private:
    void GenerateByEdgeLength(float fAngleRadians, float fRatio);
    void GenerateByOpeningAngle(float fAngleRadians);

    GSurface* m_pSurface = nullptr;
    float m_fAngle = 0.0f;
    float m_fRatio = 0.0f;
    std::uint32_t m_nMode = OpeningAngleMode;
    std::vector<boost::shared_ptr<FaceGroup>> m_vGroups;
    bool m_bComputed = false;
    std::vector<std::uint32_t> m_vGroupIDPool;
    std::uint32_t m_nNextPoolIndex = 0;
};

} // namespace gsk
