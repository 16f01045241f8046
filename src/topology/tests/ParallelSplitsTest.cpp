// Every parallel path of the conversion, the partitioning and the mesh
// geometry gives at 15 threads with the smallest split sizes what it gives
// in one piece on one thread: same vertices, same numbering.
#include "TopologyFixtures.h"

#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "common/objects/RawMesh.h"
#include "platform/bytes/ParallelSplits.h"

#include <oneapi/tbb/task_arena.h>

#include <functional>
#include <map>
#include <vector>

namespace Morvik::Topology::Testing {
namespace {

struct Access : OpenMeshUtility {
    using OpenMeshUtility::partitionMesh;
};

// A textured grid whose seams repeat positions with other texture
// coordinates, plus separate vertices that weld by position alone (one of
// them at -0).
Mesh makeTexturedGridWithSeams(int n)
{
    Mesh mesh = makeGrid(n);
    mesh.request_vertex_texcoords2D();
    for (auto vh : mesh.vertices()) {
        const auto& p = mesh.point(vh);
        mesh.set_texcoord2D(vh, OpenMesh::Vec2f(p[0], p[1]));
    }
    // A second copy of a band of cells, sharing positions but not texture
    // coordinates, and a copy that shares both (it welds).
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < n; ++i) {
            const float x0 = float(i) / n, x1 = float(i + 1) / n;
            const auto a = addVertex(mesh, x0, 0, copy ? -0.0f : 0.0f), b = addVertex(mesh, x1, 0, 0),
                       c = addVertex(mesh, x1, 0, 1);
            mesh.set_texcoord2D(a, OpenMesh::Vec2f(x0, copy ? 0.0f : 0.5f));
            mesh.set_texcoord2D(b, OpenMesh::Vec2f(x1, copy ? 0.0f : 0.5f));
            mesh.set_texcoord2D(c, OpenMesh::Vec2f(x1, 1));
            mesh.add_face(a, b, c);
        }
    return mesh;
}

struct RawCopy {
    std::vector<float> positions, texCoords;
    std::vector<std::uint32_t> indices;
    bool operator==(const RawCopy&) const = default;
};

RawCopy copyOf(const Objects::RawMesh& raw)
{
    RawCopy copy;
    for (std::size_t i = 0; i < raw.positionsSize(); ++i) {
        const auto& p = raw.positionAt(i);
        copy.positions.insert(copy.positions.end(), {p.x, p.y, p.z});
    }
    for (std::size_t i = 0; i < raw.textureCoordsSize(); ++i) {
        const auto& t = raw.textureCoordAt(i);
        copy.texCoords.insert(copy.texCoords.end(), {t.x, t.y});
    }
    for (std::size_t i = 0; i < raw.indicesSize(); ++i) copy.indices.push_back(raw.indexAt(i));
    return copy;
}

template <class Result>
void expectSameInOnePieceAndSplit(const std::function<Result()>& run)
{
    Result onePiece, split;
    tbb::task_arena(1).execute([&] { onePiece = run(); });
    {
        ::platform::bytes::ScopedParallelSplits smallest(::platform::bytes::smallestParallelSplits());
        tbb::task_arena(15).execute([&] { split = run(); });
    }
    EXPECT_EQ(onePiece, split);
}

TEST(ParallelSplits, ConversionToRawMeshNumbersVerticesAlike)
{
    struct Case {
        const char* name;
        int n;
        bool allFaces; // all faces, or every third (the sparse corner numbering)
    };
    const Case cases[] = {{"small grid, all faces", 3, true}, {"larger grid, all faces", 24, true},
                          {"larger grid, a third of the faces", 24, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Mesh mesh = makeTexturedGridWithSeams(test.n);
        std::vector<OpenMesh::FaceHandle> faces;
        for (auto fh : mesh.faces())
            if (test.allFaces || fh.idx() % 3 == 0) faces.push_back(fh);
        expectSameInOnePieceAndSplit<RawCopy>([&] {
            Objects::RawMesh raw(Objects::UIntIndexType);
            EXPECT_TRUE(OpenMeshUtility::CreateRawMeshFromFaces(&mesh, faces, &raw));
            return copyOf(raw);
        });
    }
}

TEST(ParallelSplits, ConversionWeldsSeamsByPositionAndTextureCoordinate)
{
    const int n = 24;
    Mesh mesh = makeTexturedGridWithSeams(n);
    std::vector<OpenMesh::FaceHandle> faces(mesh.faces().begin(), mesh.faces().end());
    ::platform::bytes::ScopedParallelSplits smallest(::platform::bytes::smallestParallelSplits());
    Objects::RawMesh raw(Objects::UIntIndexType);
    ASSERT_TRUE(OpenMeshUtility::CreateRawMeshFromFaces(&mesh, faces, &raw));
    // The grid, the band with other texture coordinates (n + 1 at y = 0 and
    // n at z = 1), and nothing for the copy that welds into the band.
    EXPECT_EQ(raw.positionsSize(), std::size_t((n + 1) * (n + 1) + (n + 1) + n));
}

TEST(ParallelSplits, PartitionsAreAlike)
{
    using Partition = std::pair<std::vector<float>, std::vector<int>>;
    Mesh source = makeSphere(20, 24);
    const Objects::Box<float> box(Objects::Vector3<float>(-1, -1, -1), Objects::Vector3<float>(1, 1, 1));
    auto run = [&](std::size_t grain) {
        Mesh copy = source;
        const auto partitions = Access::partitionMesh(&copy, box, 3.0f, false, grain);
        std::map<int, Partition> result;
        for (const auto& [cell, partition] : partitions) {
            Partition& out = result[cell];
            for (auto vh : partition.vertices()) {
                const auto& p = partition.point(vh);
                out.first.insert(out.first.end(), {p[0], p[1], p[2]});
            }
            for (auto fh : partition.faces())
                for (auto vh : partition.fv_range(fh)) out.second.push_back(vh.idx());
        }
        return result;
    };
    std::map<int, Partition> onePiece, split;
    tbb::task_arena(1).execute([&] { onePiece = run(1u << 20); });
    tbb::task_arena(15).execute([&] { split = run(1); });
    EXPECT_GT(onePiece.size(), 1u);
    EXPECT_EQ(onePiece, split);
}

TEST(ParallelSplits, VertexNormalsAgreeWhenComputedInParallel)
{
    // Parallel face loops add to shared vertices in no fixed order: the sums
    // agree to rounding, not bit for bit.
    Mesh mesh = makeSphere(16, 20);
    std::vector<OpenMesh::FaceHandle> faces(mesh.faces().begin(), mesh.faces().end());
    Objects::RawMesh raw(Objects::UIntIndexType);
    ASSERT_TRUE(OpenMeshUtility::CreateRawMeshFromFaces(&mesh, faces, &raw));
    std::vector<Objects::Vector3<float>> onePiece, split;
    auto normals = [&] {
        raw.calculate_normals();
        std::vector<Objects::Vector3<float>> result;
        for (std::size_t i = 0; i < raw.normalsSize(); ++i) result.push_back(raw.normalAt(i));
        return result;
    };
    tbb::task_arena(1).execute([&] { onePiece = normals(); });
    {
        ::platform::bytes::ScopedParallelSplits smallest(::platform::bytes::smallestParallelSplits());
        tbb::task_arena(15).execute([&] { split = normals(); });
    }
    ASSERT_EQ(onePiece.size(), raw.positionsSize());
    ASSERT_EQ(split.size(), onePiece.size());
    for (std::size_t i = 0; i < onePiece.size(); ++i) {
        EXPECT_NEAR(onePiece[i].x, split[i].x, 1e-6f) << "vertex " << i;
        EXPECT_NEAR(onePiece[i].y, split[i].y, 1e-6f) << "vertex " << i;
        EXPECT_NEAR(onePiece[i].z, split[i].z, 1e-6f) << "vertex " << i;
    }
}

} // namespace
} // namespace Morvik::Topology::Testing
