// Vertex normals, tangent frames, bounds and surface area of RawMesh.
//
// Vertex normals from 90000 faces on (the geometry split size) are summed
// in parallel without locks: the vertices are cut into ranges and each range
// is summed by one task from the faces that touch it, listed in face order.
// Every vertex thus adds its faces in the order of the one-pass sum, and the
// normals are the same bits at any size and thread count.
//
// Tangent loops from the same size on scatter in parallel; several faces then
// add to the same vertex, so every addition to a vertex's sums happens under
// one of 977 striped spin mutexes (vertex index mod 977), held for one corner
// at a time so that no two are ever held together. The order in which faces
// reach a vertex is then not fixed and tangent sums may differ in their last
// bits between runs; below the threshold results are reproducible.
//
// Faces with a corner index outside the positions are skipped: indices come
// from files and other libraries, and a bad one must not write out of bounds.

#include "common/objects/ParallelBoundingBoxComputation.h"
#include "common/objects/RawMesh.h"
#include "common/objects/RawMeshPrivate.h"
#include "common/objects/VertexRangeSums.h"
#include "platform/bytes/ParallelSplits.h"

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_reduce.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/spin_mutex.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Morvik::Objects {

namespace {

constexpr std::size_t kVertexGrainSize = 90000;
constexpr std::size_t kLockPoolSize = 977;
constexpr float kDegenerateTextureSpaceLimit = 1.1920929e-7f;
constexpr double kTangentLengthLimit = 1.1920929e-7;
constexpr float kUpAxisLimit = 0.99999988f;

using Vec3 = Vector3<float>;

static_assert(sizeof(Vec3) == 3 * sizeof(float), "positions are read as packed float triples");

double lengthInDouble(const Vec3& v)
{
    const double x = v.x, y = v.y, z = v.z;
    return std::sqrt(x * x + y * y + z * z);
}

// v divided by its (double) length narrowed to float, or zero.
Vec3 unitOrZero(const Vec3& v)
{
    const double length = lengthInDouble(v);
    if (!(length > 0.0))
        return Vec3(0.0f, 0.0f, 0.0f);
    return v / static_cast<float>(length);
}

using Corners = FaceCorners;

class LockPool {
public:
    LockPool() : m_mutexes(new tbb::spin_mutex[kLockPoolSize]) {}
    tbb::spin_mutex& forVertex(std::uint32_t vertex) { return m_mutexes[vertex % kLockPoolSize]; }

private:
    std::unique_ptr<tbb::spin_mutex[]> m_mutexes;
};

// Runs faceBody(face, corners, locks) over every face whose corners lie
// inside the positions, in face order on the calling thread below the
// threshold and in parallel above it (locks is then non-null).
template <class FaceBody>
void forEachFace(const RawMeshPrivate& mesh, const FaceBody& faceBody)
{
    const std::size_t faceCount = mesh.indexCount() / 3;
    const std::size_t vertexCount = mesh.positions.size();
    const auto visit = [&](std::size_t face, LockPool* locks) {
        const Corners corners{mesh.index(3 * face), mesh.index(3 * face + 1), mesh.index(3 * face + 2)};
        if (corners.i0 >= vertexCount || corners.i1 >= vertexCount || corners.i2 >= vertexCount)
            return;
        faceBody(corners, locks);
    };
    if (faceCount < ::platform::bytes::parallelSplits().geometryFaces) {
        for (std::size_t face = 0; face < faceCount; ++face)
            visit(face, nullptr);
        return;
    }
    LockPool locks;
    tbb::parallel_for(std::size_t(0), faceCount, std::size_t(1), [&](std::size_t face) { visit(face, &locks); });
}

template <class VertexBody>
void forEachVertex(std::size_t vertexCount, const VertexBody& vertexBody)
{
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, vertexCount, kVertexGrainSize),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                          for (std::size_t v = range.begin(); v != range.end(); ++v)
                              vertexBody(v);
                      },
                      tbb::auto_partitioner());
}

void addPairAt(PointfList& first, PointfList& second, std::uint32_t vertex, const Vec3& a, const Vec3& b,
               LockPool* locks)
{
    if (locks == nullptr) {
        first[vertex] += a;
        second[vertex] += b;
        return;
    }
    tbb::spin_mutex::scoped_lock lock(locks->forVertex(vertex));
    first[vertex] += a;
    second[vertex] += b;
}

// The unit normal of a face, or zero for a face without one (no area, or
// coordinates too large for its length).
Vec3 unitFaceNormal(const PointfList& positions, const Corners& c)
{
    const Vec3& p0 = positions[c.i0];
    Vec3 faceNormal = Vec3::cross(positions[c.i1] - p0, positions[c.i2] - p0);
    const double length = lengthInDouble(faceNormal);
    if (!(length > 0.0))
        return Vec3(0.0f, 0.0f, 0.0f);
    faceNormal /= static_cast<float>(length);
    if (std::isnan(faceNormal.x) || std::isnan(faceNormal.y) || std::isnan(faceNormal.z))
        return Vec3(0.0f, 0.0f, 0.0f);
    return faceNormal;
}

bool isZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Adds a face's unit normal to those of its corners that `owns` accepts, in
// corner order; faces without a normal add nothing.
template <class Owns>
void addFaceNormal(RawMeshPrivate& mesh, const Corners& c, const Owns& owns)
{
    const Vec3 faceNormal = unitFaceNormal(mesh.positions, c);
    if (isZero(faceNormal))
        return;
    for (const std::uint32_t v : {c.i0, c.i1, c.i2})
        if (owns(v))
            mesh.normals[v] += faceNormal;
}

Corners faceCorners(const RawMeshPrivate& mesh, std::size_t face)
{
    return Corners{mesh.index(3 * face), mesh.index(3 * face + 1), mesh.index(3 * face + 2)};
}

bool inside(const Corners& c, std::size_t vertexCount)
{
    return c.i0 < vertexCount && c.i1 < vertexCount && c.i2 < vertexCount;
}

// Sums of unit face normals per vertex, face by face on the calling thread.
void sumNormalsInOnePass(RawMeshPrivate& mesh)
{
    const std::size_t faceCount = mesh.indexCount() / 3;
    const std::size_t vertexCount = mesh.positions.size();
    for (std::size_t face = 0; face < faceCount; ++face) {
        const Corners c = faceCorners(mesh, face);
        if (inside(c, vertexCount))
            addFaceNormal(mesh, c, [](std::uint32_t) { return true; });
    }
}

// The unit normals from those sums.
void normaliseInOnePass(RawMeshPrivate& mesh)
{
    forEachVertex(mesh.positions.size(), [&](std::size_t v) { mesh.normals[v] = unitOrZero(mesh.normals[v]); });
}

// The same normals in parallel, with the same bits.
void normalsByVertexRange(RawMeshPrivate& mesh)
{
    sumFacesByVertexRange(
        mesh.indexCount() / 3, mesh.positions.size(), [&](std::size_t face) { return faceCorners(mesh, face); },
        [&](std::size_t, const Corners& c, const auto& owns) { addFaceNormal(mesh, c, owns); },
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t v = begin; v < end; ++v)
                mesh.normals[v] = unitOrZero(mesh.normals[v]);
        });
}

// The tangent and bitangent of one vertex from its normal and summed face
// tangent and bitangent. The tangent is the summed tangent made
// perpendicular to the normal; only when nothing of it is left (no face gave
// a tangent, or it is parallel to the normal) does a frame built from the
// normal alone take its place.
void orthonormaliseFrame(const Vec3& normal, Vec3& tangent, Vec3& bitangent)
{
    const Vec3 summedBitangent = bitangent;
    const float h = static_cast<float>(static_cast<double>(normal.x) * tangent.x +
                                       static_cast<double>(normal.y) * tangent.y +
                                       static_cast<double>(normal.z) * tangent.z);
    const Vec3 perpendicular = tangent - normal * h;
    if (lengthInDouble(perpendicular) > kTangentLengthLimit) {
        tangent = unitOrZero(perpendicular);
        const Vec3 c = Vec3::cross(normal, tangent);
        bitangent = Vec3::dot(c, summedBitangent) < 0.0f ? c : -c;
    } else if (normal.y > kUpAxisLimit) {
        tangent = Vec3(1.0f, 0.0f, 0.0f);
        bitangent = Vec3(0.0f, 0.0f, 1.0f);
        return;
    } else {
        tangent = Vec3(-normal.z, 0.0f, normal.x);
        bitangent = Vec3::cross(normal, tangent);
    }
    tangent = unitOrZero(tangent);
    bitangent = unitOrZero(bitangent);
}

} // namespace

void RawMesh::calculate_normals() const
{
    RawMeshPrivate& mesh = *impl;
    const std::size_t n = mesh.positions.size();
    mesh.normals.clear();
    mesh.normals.resize(n);
    const std::size_t faceCount = mesh.indexCount() / 3;
    if (!vertexRangeSumsPay(faceCount) || faceCount >= std::numeric_limits<std::uint32_t>::max()) {
        sumNormalsInOnePass(mesh);
        normaliseInOnePass(mesh);
    } else {
        normalsByVertexRange(mesh);
    }
}

bool RawMesh::calculate_tangent_normals()
{
    RawMeshPrivate& mesh = *impl;
    const std::size_t n = mesh.positions.size();
    if (mesh.textureCoords.size() != n)
        return false;
    // Normals that do not match the positions cannot frame the tangents.
    if (mesh.normals.size() != n)
        calculate_normals();

    const auto& positions = mesh.positions;
    const auto& uvs = mesh.textureCoords;
    auto& tangents = mesh.tangents;
    auto& bitangents = mesh.bitangents;
    tangents.clear();
    tangents.resize(n);
    bitangents.clear();
    bitangents.resize(n);

    forEachFace(mesh, [&](const Corners& c, LockPool* locks) {
        const Vec3 e1 = positions[c.i1] - positions[c.i0];
        const Vec3 e2 = positions[c.i2] - positions[c.i0];
        const float du1 = uvs[c.i1].x - uvs[c.i0].x;
        const float dv1 = uvs[c.i1].y - uvs[c.i0].y;
        const float du2 = uvs[c.i2].x - uvs[c.i0].x;
        const float dv2 = uvs[c.i2].y - uvs[c.i0].y;
        const float d = du1 * dv2 - du2 * dv1;
        if (!(std::fabs(d) > kDegenerateTextureSpaceLimit))
            return;
        const float r = 1.0f / d;
        const Vec3 t = (e1 * dv2 - e2 * dv1) * r;
        const Vec3 b = (e2 * du1 - e1 * du2) * r;
        for (const std::uint32_t corner : {c.i0, c.i1, c.i2})
            addPairAt(tangents, bitangents, corner, t, b, locks);
    });

    const auto& normals = mesh.normals;
    forEachVertex(n, [&](std::size_t v) { orthonormaliseFrame(normals[v], tangents[v], bitangents[v]); });
    return true;
}

Box<double> RawMesh::getBoundindBox(bool force) const
{
    RawMeshPrivate& mesh = *impl;
    if (force || !mesh.boundsValid.load(std::memory_order_relaxed)) {
        const std::size_t n = mesh.positions.size();
        ParallelBoundingBoxComputation body(n > 0 ? &mesh.positions.begin()->x : nullptr);
        if (n > 0)
            tbb::parallel_reduce(tbb::blocked_range<std::size_t>(0, n, 1), body, tbb::auto_partitioner());
        mesh.boundingBox = Box<double>(Vector3<double>(body.minX, body.minY, body.minZ),
                                       Vector3<double>(body.maxX, body.maxY, body.maxZ));
        mesh.boundsValid.store(true, std::memory_order_relaxed);
    }
    return mesh.boundingBox;
}

float RawMesh::computeSurfaceArea() const
{
    const RawMeshPrivate& mesh = *impl;
    const std::size_t indexCount = mesh.indexCount();
    const std::size_t faceCount = indexCount / 3;
    const std::size_t vertexCount = mesh.positions.size();
    std::vector<float> areas(faceCount, 0.0f);
    if (faceCount > 0) {
        const auto completeFaceIndices = static_cast<std::int64_t>(faceCount * 3);
        tbb::parallel_for(std::int64_t(0), completeFaceIndices, std::int64_t(3), [&](std::int64_t k) {
            const auto polygonIndex = static_cast<std::size_t>(k);
            const std::uint32_t i0 = mesh.index(polygonIndex);
            const std::uint32_t i1 = mesh.index(polygonIndex + 1);
            const std::uint32_t i2 = mesh.index(polygonIndex + 2);
            if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
                return;
            const Vec3& p0 = mesh.positions[i0];
            areas[polygonIndex / 3] = Vec3::cross(mesh.positions[i1] - p0, mesh.positions[i2] - p0).length();
        });
    }
    double sum = 0.0;
    for (const float area : areas)
        sum += area;
    return static_cast<float>(sum) * 0.5f;
}

} // namespace Morvik::Objects
