#include "sculpt/libgeometry/geometry/BlockGenerator.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <vector>

namespace gsk {

namespace {

using Row = std::vector<unsigned>;

void JoinRows(VFTriangleMesh& mesh, const Row& P, const Row& Q, std::uint32_t nGroup)
{
    for (std::size_t c = 0; c + 1 < P.size(); ++c) {
        mesh.AppendTriangle(P[c], Q[c], Q[c + 1], nGroup, IMesh::InvalidID);
        mesh.AppendTriangle(P[c], Q[c + 1], P[c + 1], nGroup, IMesh::InvalidID);
    }
}

} // namespace

bool BlockGenerator::Generate(VFTriangleMesh& mesh)
{
    m_nGroupID = mesh.AllocateGroupID();
    const float h1 = m_fHalfExtent1, h2 = m_fHalfExtent2, h3 = m_fHalfExtent3;
    const std::uint32_t s1 = m_nSteps1, s2 = m_nSteps2, s3 = m_nSteps3;
    const auto along2 = [&](std::uint32_t k) { return -h2 + float(k) / float(s2) * 2 * h2; };
    const auto along3 = [&](std::uint32_t k) { return -h3 + float(k) / float(s3) * 2 * h3; };

    // The four sides wrap around axis 1 as one strip of rows; each row runs
    // along axis 1 at the given offsets on axes 2 and 3.
    std::vector<Row> strip;
    const auto addRow = [&](float f2, float f3, const Vector3f& normal) {
        Row row;
        for (std::uint32_t c = 0; c <= s1; ++c) {
            const Vector3f p =
                m_vCenter + m_vAxis1 * (float(c) / float(s1) * 2 * h1 - h1) + m_vAxis2 * f2 + m_vAxis3 * f3;
            row.push_back(mesh.AppendVertex(p, &normal));
        }
        if (!strip.empty())
            JoinRows(mesh, strip.back(), row, m_nGroupID);
        strip.push_back(std::move(row));
    };
    for (std::uint32_t r = 0; r <= s2; ++r)
        addRow(along2(r), -h3, -m_vAxis3);
    for (std::uint32_t r = 1; r <= s3; ++r)
        addRow(h2, along3(r), m_vAxis2);
    for (std::uint32_t r = 1; r <= s2; ++r)
        addRow(h2 - float(r) / float(s2) * 2 * h2, h3, m_vAxis3);
    for (std::uint32_t r = 1; r < s3; ++r)
        addRow(-h2, h3 - float(r) / float(s3) * 2 * h3, -m_vAxis2);
    JoinRows(mesh, strip.back(), strip.front(), m_nGroupID);

    // Strip row of the cap border vertex at (row r along axis 3, column c
    // along axis 2).
    const auto borderRow = [&](std::uint32_t r, std::uint32_t c) -> const Row& {
        if (r == 0)
            return strip[c];
        if (c == s2)
            return strip[s2 + r];
        if (r == s3)
            return strip[s2 + s3 + (s2 - c)];
        return strip[2 * s2 + s3 + (s3 - r)];
    };
    for (int side = 0; side < 2; ++side) {
        const bool bLow = side == 0;
        const std::uint32_t column = bLow ? 0 : s1;
        const Vector3f normal = bLow ? -m_vAxis1 : m_vAxis1;
        const Vector3f base = m_vCenter + m_vAxis1 * (bLow ? -h1 : h1);
        std::vector<Row> grid(s3 + 1, Row(s2 + 1));
        for (std::uint32_t r = 0; r <= s3; ++r)
            for (std::uint32_t c = 0; c <= s2; ++c) {
                if (r == 0 || r == s3 || c == 0 || c == s2)
                    grid[r][c] = borderRow(r, c)[column];
                else
                    grid[r][c] = mesh.AppendVertex(base + m_vAxis2 * along2(c) + m_vAxis3 * along3(r), &normal);
            }
        for (std::uint32_t r = 1; r <= s3; ++r) {
            const Row& P = grid[r - 1];
            const Row& Q = grid[r];
            for (std::uint32_t c = 0; c < s2; ++c) {
                if (bLow) {
                    mesh.AppendTriangle(P[c], Q[c], Q[c + 1], m_nGroupID, IMesh::InvalidID);
                    mesh.AppendTriangle(P[c], Q[c + 1], P[c + 1], m_nGroupID, IMesh::InvalidID);
                } else {
                    mesh.AppendTriangle(P[c], P[c + 1], Q[c], m_nGroupID, IMesh::InvalidID);
                    mesh.AppendTriangle(P[c + 1], Q[c + 1], Q[c], m_nGroupID, IMesh::InvalidID);
                }
            }
        }
    }
    return true;
}

} // namespace gsk
