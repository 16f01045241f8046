#pragma once
// Point samples on (parts of) a mesh surface by several strategies: hex and
// square lattices, random darts with a minimum spacing, uniform samples kept
// at local height maxima of a watershed (overhang tips), and local minima.
// Samples are only appended; random draws use the C library generator.

#include "sculpt/libgeometry/base/ISimpleBlockJob.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/mesh_processing/ParticleGrid.h"

#include <boost/function.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {

class IMeshOctree;
class VFTriangleMesh;

class MeshPointSampler
{
public:
    struct Sample
    {
        float fRadius = 0;
        Vector3f vPosition;
        // Triangle the sample lies on, or InvalidID.
        std::uint32_t tID = 0xFFFFFFFFu;
        // Vertex the sample sits at, or InvalidID.
        std::uint32_t vID = 0xFFFFFFFFu;
    };

    struct WatershedCandidate
    {
        Vector3f vPosition;
        std::uint32_t tID = 0xFFFFFFFFu;
        float fHeight = 0;
    };

    MeshPointSampler() = default;

    void SetMesh(VFTriangleMesh* pMesh);
    void SetTriangles(const std::vector<unsigned>& vTriangles);
    void SetTriangles(const std::set<unsigned>& vTriangles);
    void SetCheckSpacing(bool bCheck) { m_bCheckSpacing = bCheck; }
    // Sets up the neighbour grid over the triangles; call before the first
    // sample is added.
    void InitializeGrid(float fCellSize);

    bool HasSampleWithin(const Vector3f& p, float r) const;
    bool OverlapsSample(const Vector3f& p, float r) const;
    void AddSample(const Sample& sample);
    // rand() / 32767 scaled to [lo, hi]; seeds first when nSeed is not 0.
    static float RandomFloat(float lo, float hi, int nSeed);

    // nMaxSamples 0 means no limit.
    void Append_HexGrid(float s, const Vector3f& vOrigin, const Vector3f& u, const Vector3f& v, bool bCheck);
    void Append_SquareGrid(float s, const Vector3f& vOrigin, const Vector3f& u, const Vector3f& v, bool bCheck);
    void Append_RandomTriangles(float r, unsigned nMaxFailures, bool bFlag, unsigned nMaxSamples);
    void Append_RandomBox(float r, boost::function<bool(const Vector3f&)> predicate, unsigned nMaxFailures, bool bFlag,
                          unsigned nMaxSamples);
    void Append_Uniform_HeightWatershed(float s, const Frame3f& frame, float fMaxAngle, float fMaxHeight);
    void Append_LocalMinima(float s, const Frame3f& frame, bool bRejectFlat, bool bAllVertices);
    void Append_LocalMinimaInRadius(float s, float R, IMeshOctree& octree, const Frame3f& frame, bool bRejectFlat,
                                    bool bAllVertices);

    VFTriangleMesh* m_pMesh = nullptr;
    std::vector<unsigned> m_vTriangles;
    std::vector<Sample> m_vSamples;
    float m_fMaxRadius = 0;
    bool m_bCheckSpacing = true;
    bool m_bUseGrid = false;
    ParticleGrid<unsigned int, float> m_grid;
};

// Per worker: the watershed candidates it made.
class MeshPointSampler_UniformTriSampling_Data : public IBlockData
{
public:
    std::vector<MeshPointSampler::WatershedCandidate> vCandidates;
};

// Item i: candidates for the triangle at index i of the list.
class MeshPointSampler_UniformTriSampling_Job : public ISimpleBlockJob
{
public:
    std::uint32_t GetNumBlocks() override;
    IBlockDataPtr CreateBlockData() override;
    void ProcessBlock(IBlockData* pData, std::uint32_t nIndex) override;
    void CombineBlockData(const std::vector<IBlockDataPtr>& allData) override;

    VFTriangleMesh* m_pMesh = nullptr;
    const MeshPointSampler* m_pSampler = nullptr;
    const std::vector<unsigned>* m_pTriangles = nullptr;
    float m_fSpacing = 0;
    float m_fMaxAngle = 0;
    Vector3f m_vDirection;
    std::vector<MeshPointSampler::WatershedCandidate>* m_pOutput = nullptr;
};

} // namespace gsk
