#include "sculpt/libgeometry/mesh_processing/VoxelGrid.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

namespace gsk {

template <typename Value, typename Real>
void VoxelGrid<Value, Real>::Initialize(const Point& vOrigin, Real fCellSize, int nx, int ny, int nz)
{
    m_vOrigin = vOrigin;
    m_fCellSize = fCellSize;
    m_nX = std::max(nx, 0);
    m_nY = std::max(ny, 0);
    m_nZ = std::max(nz, 0);
    m_vValues.assign(std::size_t(m_nX) * std::size_t(m_nY) * std::size_t(m_nZ), Value(0));
}

template <typename Value, typename Real>
Value VoxelGrid<Value, Real>::Sample(const Point& p, Point* pGradient) const
{
    if (m_vValues.empty())
        return Value(0);
    const int n[3] = {m_nX, m_nY, m_nZ};
    int lo[3], hi[3];
    Real f[3];
    const Real h = m_fCellSize;
    for (int a = 0; a < 3; ++a) {
        const Real t = (p[a] - m_vOrigin[a]) / h;
        const int c = int(std::floor(t));
        const Real centre = (Real(c) + Real(0.5)) * h + m_vOrigin[a];
        int lower = c;
        Real from = centre;
        if (p[a] < centre) {
            lower = c - 1;
            from = centre - h;
        }
        lo[a] = std::clamp(lower, 0, n[a] - 1);
        hi[a] = std::clamp(lower + 1, 0, n[a] - 1);
        f[a] = (p[a] - from) / h;
    }
    auto v = [&](int i, int j, int k) {
        return Real(m_vValues[std::size_t(i) + std::size_t(m_nX) * (std::size_t(j) + std::size_t(m_nY) * k)]);
    };
    const Real v000 = v(lo[0], lo[1], lo[2]), v100 = v(hi[0], lo[1], lo[2]);
    const Real v010 = v(lo[0], hi[1], lo[2]), v110 = v(hi[0], hi[1], lo[2]);
    const Real v001 = v(lo[0], lo[1], hi[2]), v101 = v(hi[0], lo[1], hi[2]);
    const Real v011 = v(lo[0], hi[1], hi[2]), v111 = v(hi[0], hi[1], hi[2]);
    const Real fx = f[0], fy = f[1], fz = f[2];
    const Real gx = 1 - fx, gy = 1 - fy, gz = 1 - fz;
    const Real value = v000 * gx * gy * gz + v100 * fx * gy * gz + v010 * gx * fy * gz + v110 * fx * fy * gz +
                       v001 * gx * gy * fz + v101 * fx * gy * fz + v011 * gx * fy * fz + v111 * fx * fy * fz;
    if (pGradient) {
        // Derivatives per cell fraction, not per unit length.
        (*pGradient)[0] = (v100 - v000) * gy * gz + (v110 - v010) * fy * gz + (v101 - v001) * gy * fz +
                          (v111 - v011) * fy * fz;
        (*pGradient)[1] = (v010 - v000) * gx * gz + (v110 - v100) * fx * gz + (v011 - v001) * gx * fz +
                          (v111 - v101) * fx * fz;
        (*pGradient)[2] = (v001 - v000) * gx * gy + (v101 - v100) * fx * gy + (v011 - v010) * gx * fy +
                          (v111 - v110) * fx * fy;
    }
    return Value(value);
}

template <typename Value, typename Real>
void VoxelGrid<Value, Real>::SplatSphere(const Point& c, Real r, int nExtra)
{
    const int n[3] = {m_nX, m_nY, m_nZ};
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::clamp(int(std::floor((c[a] - r - m_vOrigin[a]) / m_fCellSize)) - nExtra, 0, n[a] - 1);
        hi[a] = std::clamp(int(std::floor((c[a] + r - m_vOrigin[a]) / m_fCellSize)) + nExtra, 0, n[a] - 1);
    }
    if (m_vValues.empty())
        return;
    const Real h = m_fCellSize;
    for (int k = lo[2]; k <= hi[2]; ++k)
        for (int j = lo[1]; j <= hi[1]; ++j)
            for (int i = lo[0]; i <= hi[0]; ++i) {
                const double dx = double(m_vOrigin[0]) + (i + 0.5) * double(h) - double(c[0]);
                const double dy = double(m_vOrigin[1]) + (j + 0.5) * double(h) - double(c[1]);
                const double dz = double(m_vOrigin[2]) + (k + 0.5) * double(h) - double(c[2]);
                const Value d = Value(std::sqrt(dx * dx + dy * dy + dz * dz) - double(r));
                Value& cell = m_vValues[std::size_t(i) + std::size_t(m_nX) * (std::size_t(j) + std::size_t(m_nY) * k)];
                cell = std::min(cell, d);
            }
}

template <typename Value, typename Real>
void VoxelGrid<Value, Real>::ExtractBlockyMesh(const std::function<bool(Value, Value)>& predicate,
                                               VFTriangleMesh& mesh) const
{
    const int n[3] = {m_nX, m_nY, m_nZ};
    const std::size_t cx = std::size_t(m_nX) + 1, cy = std::size_t(m_nY) + 1;
    std::unordered_map<std::size_t, unsigned> corners;
    auto corner = [&](int i, int j, int k) {
        const std::size_t key = std::size_t(i) + cx * (std::size_t(j) + cy * std::size_t(k));
        auto it = corners.find(key);
        if (it == corners.end()) {
            const Point p = m_vOrigin + Point(Real(i), Real(j), Real(k)) * m_fCellSize;
            it = corners.emplace(key, mesh.AppendVertex(Vector3f(float(p[0]), float(p[1]), float(p[2])))).first;
        }
        return it->second;
    };
    auto value = [&](const int c[3]) {
        return m_vValues[std::size_t(c[0]) + std::size_t(m_nX) * (std::size_t(c[1]) + std::size_t(m_nY) * c[2])];
    };
    // The face between cell c and its +axis neighbour, wound to face +axis
    // (bPositive) or -axis.
    auto emitFace = [&](const int c[3], int axis, bool bPositive) {
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        int q[4][3];
        const int du[4] = {0, 1, 1, 0}, dw[4] = {0, 0, 1, 1};
        for (int m = 0; m < 4; ++m) {
            q[m][axis] = c[axis] + 1;
            q[m][u] = c[u] + du[m];
            q[m][w] = c[w] + dw[m];
        }
        unsigned id[4];
        for (int m = 0; m < 4; ++m)
            id[m] = corner(q[m][0], q[m][1], q[m][2]);
        if (bPositive) {
            mesh.AppendTriangle(id[0], id[1], id[2]);
            mesh.AppendTriangle(id[0], id[2], id[3]);
        } else {
            mesh.AppendTriangle(id[0], id[2], id[1]);
            mesh.AppendTriangle(id[0], id[3], id[2]);
        }
    };
    for (int k = 0; k < m_nZ; ++k)
        for (int j = 0; j < m_nY; ++j)
            for (int i = 0; i < m_nX; ++i) {
                const int c[3] = {i, j, k};
                for (int axis = 0; axis < 3; ++axis) {
                    if (c[axis] + 1 >= n[axis])
                        continue;
                    int d[3] = {i, j, k};
                    d[axis] += 1;
                    const Value a = value(c), b = value(d);
                    if (predicate(a, b))
                        emitFace(c, axis, true);
                    else if (predicate(b, a))
                        emitFace(c, axis, false);
                }
            }
}

template class VoxelGrid<float, float>;

float M2SGridImplicit::Value(const Vector3f& vPoint)
{
    return m_pGrid->Sample(vPoint);
}

Vector3f& M2SGridImplicit::Gradient(Vector3f& vGradient, const Vector3f& vPoint)
{
    m_pGrid->Sample(vPoint, &vGradient);
    return vGradient;
}

void M2SGridImplicit::ValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue)
{
    fValue = m_pGrid->Sample(vPoint, &vGradient);
}

void M2SGridImplicit::GetSeeds(float* pBuffer, int& nCount, int nCapacity)
{
    nCount = 0;
    for (const Vector3f& s : m_vSeeds) {
        if (nCount + 3 > nCapacity)
            break;
        pBuffer[nCount] = s[0];
        pBuffer[nCount + 1] = s[1];
        pBuffer[nCount + 2] = s[2];
        nCount += 3;
    }
}

void M2SGridImplicit::AddSeedPoints(M2SGridImplicit& implicit, GSurface& surface, float fSeedOffset,
                                    const Box3f* pBox)
{
    VFTriangleMesh& mesh = surface.Mesh();
    std::vector<std::vector<unsigned>> components;
    if (pBox == nullptr) {
        MeshUtils::FindConnectedComponents(mesh, components);
    } else {
        std::vector<std::uint32_t> vInBox;
        surface.Octree().CollectTrianglesInBox(*pBox, vInBox);
        const std::set<unsigned> inBox(vInBox.begin(), vInBox.end());
        MeshUtils::FindConnectedComponents(mesh, inBox, components);
    }
    for (const auto& component : components) {
        const std::size_t n = component.size();
        std::size_t stride = 1;
        if (n > 50)
            stride = std::max<std::size_t>(1, std::size_t(std::sqrt(double(n) / 50.0)));
        for (std::size_t i = 0; i < n; i += stride) {
            Vector3f p[3];
            mesh.GetTriVertices(component[i], p);
            Vector3f seed = (p[0] + p[1] + p[2]) * 0.33333334f;
            if (std::fabs(fSeedOffset) > 0)
                seed += TriangleNormal(p[0], p[1], p[2]) * fSeedOffset;
            implicit.m_vSeeds.push_back(seed);
        }
    }
}

void VoxelGridSmoother::Pass(float fAlpha)
{
    VoxelGrid<float, float>& src = *m_pSource;
    if (m_Scratch.m_nX != src.m_nX || m_Scratch.m_nY != src.m_nY || m_Scratch.m_nZ != src.m_nZ) {
        m_Scratch.m_vOrigin = src.m_vOrigin;
        m_Scratch.m_fCellSize = src.m_fCellSize;
        m_Scratch.m_nX = src.m_nX;
        m_Scratch.m_nY = src.m_nY;
        m_Scratch.m_nZ = src.m_nZ;
        m_Scratch.m_vValues.resize(src.m_vValues.size());
    }
    const std::size_t nx = std::size_t(src.m_nX), nxy = nx * std::size_t(src.m_nY);
    auto index = [&](int i, int j, int k) { return std::size_t(i) + nx * std::size_t(j) + nxy * std::size_t(k); };
    for (int k = 1; k + 1 < src.m_nZ; ++k)
        for (int j = 1; j + 1 < src.m_nY; ++j)
            for (int i = 1; i + 1 < src.m_nX; ++i) {
                float s = 0;
                for (int dk = -1; dk <= 1; ++dk)
                    for (int dj = -1; dj <= 1; ++dj)
                        for (int di = -1; di <= 1; ++di)
                            s += src.m_vValues[index(i + di, j + dj, k + dk)];
                const float c = src.m_vValues[index(i, j, k)];
                m_Scratch.m_vValues[index(i, j, k)] = (s - c) / 26.0f * fAlpha + (1.0f - fAlpha) * c;
            }
    for (int k = 1; k + 1 < src.m_nZ; ++k)
        for (int j = 1; j + 1 < src.m_nY; ++j)
            for (int i = 1; i + 1 < src.m_nX; ++i)
                src.m_vValues[index(i, j, k)] = m_Scratch.m_vValues[index(i, j, k)];
}

} // namespace gsk
