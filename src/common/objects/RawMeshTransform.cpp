// Whole-mesh rewrites of RawMesh: placement, texture-coordinate flip and
// index-width conversion. Each loop writes disjoint elements on TBB workers.

#include "common/objects/Matrix4.h"
#include "common/objects/RawMesh.h"
#include "common/objects/RawMeshPrivate.h"

#include <oneapi/tbb/parallel_for.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Morvik::Objects {

namespace {

// Columns of the linear part and the translation, in the column-vector
// reading of the matrix elements.
struct Affine {
    double a[3]; // image of the x axis
    double b[3]; // image of the y axis
    double c[3]; // image of the z axis
    float e[16];
};

Affine affineOf(const Matrix4<float>& matrix)
{
    const Kpx::mat4<float> m = matrix;
    Affine affine{};
    for (int i = 0; i < 16; ++i)
        affine.e[i] = m[i];
    for (int r = 0; r < 3; ++r) {
        affine.a[r] = m[r];
        affine.b[r] = m[4 + r];
        affine.c[r] = m[8 + r];
    }
    return affine;
}

void cross(const double* u, const double* v, double* out)
{
    out[0] = u[1] * v[2] - u[2] * v[1];
    out[1] = u[2] * v[0] - u[0] * v[2];
    out[2] = u[0] * v[1] - u[1] * v[0];
}

// Rows of the matrix that maps normals: the inverse transpose of the linear
// part up to a positive factor (its cofactor matrix with the sign of the
// determinant), which needs no division and still gives the right direction
// for mirroring matrices. Callers renormalise.
struct NormalMatrix {
    double columns[3][3];
};

NormalMatrix normalMatrixOf(const Affine& affine)
{
    NormalMatrix normal{};
    cross(affine.b, affine.c, normal.columns[0]);
    cross(affine.c, affine.a, normal.columns[1]);
    cross(affine.a, affine.b, normal.columns[2]);
    const double det = affine.a[0] * normal.columns[0][0] + affine.a[1] * normal.columns[0][1] +
                       affine.a[2] * normal.columns[0][2];
    if (det < 0.0)
        for (auto& column : normal.columns)
            for (double& value : column)
                value = -value;
    return normal;
}

Vector3<float> unitOrZero(double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0.0) || !std::isfinite(length))
        return Vector3<float>(0.0f, 0.0f, 0.0f);
    return Vector3<float>(static_cast<float>(x / length), static_cast<float>(y / length),
                          static_cast<float>(z / length));
}

Vector3<float> transformDirectionUnit(const Affine& affine, const Vector3<float>& v)
{
    const double x = v.x, y = v.y, z = v.z;
    return unitOrZero(affine.a[0] * x + affine.b[0] * y + affine.c[0] * z,
                      affine.a[1] * x + affine.b[1] * y + affine.c[1] * z,
                      affine.a[2] * x + affine.b[2] * y + affine.c[2] * z);
}

Vector3<float> transformNormalUnit(const NormalMatrix& normal, const Vector3<float>& n)
{
    const auto& c = normal.columns;
    const double x = n.x, y = n.y, z = n.z;
    return unitOrZero(c[0][0] * x + c[1][0] * y + c[2][0] * z, c[0][1] * x + c[1][1] * y + c[2][1] * z,
                      c[0][2] * x + c[1][2] * y + c[2][2] * z);
}

template <class Body>
void forEachIndex(std::size_t count, const Body& body)
{
    if (count == 0)
        return;
    tbb::parallel_for(std::int32_t(0), static_cast<std::int32_t>(count), std::int32_t(1), body);
}

} // namespace

void RawMesh::transform(const Matrix4<float>& matrix) const
{
    const Affine affine = affineOf(matrix);
    const float* e = affine.e;

    auto& positions = impl->positions;
    forEachIndex(positions.size(), [&](std::int32_t i) {
        Vector3<float>& p = positions[static_cast<std::size_t>(i)];
        const float x = p.x, y = p.y, z = p.z;
        p = Vector3<float>(x * e[0] + y * e[4] + z * e[8] + e[12], x * e[1] + y * e[5] + z * e[9] + e[13],
                           x * e[2] + y * e[6] + z * e[10] + e[14]);
    });

    const NormalMatrix normalMatrix = normalMatrixOf(affine);
    auto& normals = impl->normals;
    forEachIndex(normals.size(), [&](std::int32_t i) {
        Vector3<float>& n = normals[static_cast<std::size_t>(i)];
        n = transformNormalUnit(normalMatrix, n);
    });

    for (PointfList* directions : {&impl->tangents, &impl->bitangents}) {
        auto& list = *directions;
        forEachIndex(list.size(), [&](std::int32_t i) {
            Vector3<float>& v = list[static_cast<std::size_t>(i)];
            v = transformDirectionUnit(affine, v);
        });
    }

    getBoundindBox(true);
}

void RawMesh::flipTextureCoordV() const
{
    auto& coords = impl->textureCoords;
    const std::uint64_t count = coords.size();
    if (count == 0)
        return;
    tbb::parallel_for(std::uint64_t(0), count, std::uint64_t(1),
                      [&](std::uint64_t i) { coords[i].y = 1.0f - coords[i].y; });
}

bool RawMesh::convertToUShortIndexType() const
{
    if (impl->meshIndexType == UShortIndexType)
        return true;
    // Stored meshes were converted under this limit (65534 positions at
    // most), and readers of the narrow form rely on it.
    if (impl->positions.size() >= 0xFFFFu)
        return false;
    const auto& wide = impl->indices32;
    auto& narrow = impl->indices16;
    narrow.resize(wide.size());
    forEachIndex(wide.size(), [&](std::int32_t i) {
        narrow[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(wide[static_cast<std::size_t>(i)]);
    });
    impl->indices32.clear();
    impl->meshIndexType = UShortIndexType;
    return true;
}

} // namespace Morvik::Objects
