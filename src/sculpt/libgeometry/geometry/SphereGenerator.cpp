#include "sculpt/libgeometry/geometry/SphereGenerator.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MidpointSubdivider.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace gsk {

namespace {

const double kGolden = (1 + std::sqrt(5.0)) / 2;

// Largest gap between a triangle centroid and the sphere of radius r about
// the origin; every triangle goes into nGroup on the way.
float LargestCentroidGap(VFTriangleMesh& mesh, float r, std::uint32_t nGroup)
{
    float fGap = 0;
    for (unsigned tID : mesh.Triangles()) {
        mesh.SetTriangleGroup(tID, nGroup);
        fGap = std::max(fGap, r - mesh.GetTriCentroid(tID).Length());
    }
    return fGap;
}

} // namespace

bool SphereGenerator::Generate(VFTriangleMesh& mesh)
{
    m_nGroupID = mesh.AllocateGroupID();
    if (m_bSubdivided)
        return GenerateSubdivided(mesh);

    const int S = m_nStacks;
    const std::uint32_t N = m_nSlices;
    const float r = m_fRadius;
    std::vector<unsigned> previous, ring, firstRing;
    for (int i = 1; i < S; ++i) {
        const float phi = float(std::numbers::pi) / float(S) * float(i);
        ring.clear();
        for (std::uint32_t j = 0; j < N; ++j) {
            const float theta = 2 * float(std::numbers::pi) / float(N) * float(j);
            const Vector3f p = m_vCenter + m_vAxisX * (r * std::sin(phi) * std::cos(theta)) +
                               m_vAxisY * (r * std::sin(phi) * std::sin(theta)) + m_vAxisZ * (r * std::cos(phi));
            Vector3f n = p - m_vCenter;
            const float fLength = n.Length();
            n = fLength > 1e-6f ? n * (1 / fLength) : Vector3f(0, 0, 0);
            ring.push_back(mesh.AppendVertex(p, &n));
            if (i >= 2 && j >= 1) {
                mesh.AppendTriangle(ring[j - 1], ring[j], previous[j - 1], m_nGroupID, IMesh::InvalidID);
                mesh.AppendTriangle(ring[j], previous[j], previous[j - 1], m_nGroupID, IMesh::InvalidID);
            }
        }
        if (i >= 2 && N > 0) {
            mesh.AppendTriangle(ring[N - 1], ring[0], previous[N - 1], m_nGroupID, IMesh::InvalidID);
            mesh.AppendTriangle(ring[0], previous[0], previous[N - 1], m_nGroupID, IMesh::InvalidID);
        }
        if (i == 1)
            firstRing = ring;
        previous.swap(ring);
    }
    // `previous` now holds the last ring.
    const Vector3f northNormal = m_vAxisZ, southNormal = -m_vAxisZ;
    const unsigned north = mesh.AppendVertex(m_vCenter + m_vAxisZ * r, &northNormal);
    if (S >= 2) {
        for (std::uint32_t j = 0; j < N; ++j)
            mesh.AppendTriangle(north, firstRing[j], firstRing[(j + 1) % N], m_nGroupID, IMesh::InvalidID);
    }
    const unsigned south = mesh.AppendVertex(m_vCenter - m_vAxisZ * r, &southNormal);
    if (S >= 2) {
        const std::vector<unsigned>& last = previous;
        for (std::uint32_t j = 0; j < N; ++j)
            mesh.AppendTriangle(south, last[(j + 1) % N], last[j], m_nGroupID, IMesh::InvalidID);
    }
    return true;
}

bool SphereGenerator::GenerateSubdivided(VFTriangleMesh& mesh)
{
    // The twenty triangles name the twelve corners by their order of
    // appending, and every refinement pass covers the whole mesh.
    lgASSERT(mesh.GetTriangleCount() == 0);
    const float r = m_fRadius;
    const double g = kGolden;
    const double corners[12][3] = {{1, g, 0},  {0, 1, g},  {g, 0, 1},  {-1, g, 0}, {g, 0, -1},  {0, -1, g},
                                   {-g, 0, 1}, {0, 1, -g}, {1, -g, 0}, {-g, 0, -1}, {0, -1, -g}, {-1, -g, 0}};
    const double scale = r / std::sqrt(g * g + 1);
    unsigned ids[12];
    for (int i = 0; i < 12; ++i)
        ids[i] = mesh.AppendVertex(Vector3f(float(corners[i][0] * scale), float(corners[i][1] * scale),
                                            float(corners[i][2] * scale)));
    const int faces[20][3] = {{0, 1, 2},  {0, 2, 4},  {1, 3, 6},  {0, 3, 1},   {0, 4, 7},  {2, 5, 8},  {1, 5, 2},
                              {1, 6, 5},  {3, 7, 9},  {0, 7, 3},  {4, 8, 10},  {2, 8, 4},  {5, 6, 11}, {6, 9, 11},
                              {3, 9, 6},  {4, 10, 7}, {5, 11, 8}, {7, 10, 9}, {8, 11, 10}, {9, 10, 11}};
    unsigned first = IMesh::InvalidID;
    for (const auto& f : faces) {
        const unsigned tID = mesh.AppendTriangle(ids[f[0]], ids[f[1]], ids[f[2]], 0, IMesh::InvalidID);
        if (first == IMesh::InvalidID)
            first = tID;
    }

    // A tolerance of 0 can never be met; it is treated like a negative one.
    if (!(m_fMaxError > 0))
        m_fMaxError = float((1 - std::cos(std::numbers::pi / double(m_nSlices))) * r);
    const float fTolerance = m_fMaxError;
    float fGap = r - mesh.GetTriCentroid(first).Length();
    if (!(fTolerance < fGap))
        return true;
    MidpointSubdivider subdivider;
    subdivider.m_fProjectionRadius = r;
    do {
        const float fBefore = fGap;
        subdivider.Subdivide(mesh);
        fGap = LargestCentroidGap(mesh, r, m_nGroupID);
        if (!(fGap < fBefore))
            break; // float precision reached: further passes gain nothing
    } while (fGap > fTolerance);
    return true;
}

} // namespace gsk
