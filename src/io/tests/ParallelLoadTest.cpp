// Each loader gives at 15 threads with the smallest split sizes (one-line
// text chunks, welding blocks of four corners) the model it gives in one
// piece on one thread: same nodes, same vertices, same numbering.
#include "io/ObjFileLoader.h"
#include "io/PlyFileLoader.h"
#include "io/StlFileLoader.h"

#include "MeshTestSupport.h"
#include "common/objects/Node.h"
#include "platform/bytes/ParallelSplits.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/task_arena.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using Morvik::IO::IFileLoader;
using Morvik::IO::MeshStatus;

constexpr int kGrid = 12;

// Corners of a kGrid x kGrid grid, two triangles a cell, on a bumpy surface
// with one row at -0 height so that signed zeros weld.
std::vector<std::array<float, 3>> gridCorners()
{
    auto point = [](int i, int j) -> std::array<float, 3> {
        const float z = j == 0 ? -0.0f : float((i * 7 + j * 3) % 5) / 8.0f;
        return {float(i), float(j), z};
    };
    std::vector<std::array<float, 3>> corners;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            for (const auto& p : {point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j), point(i + 1, j + 1),
                                  point(i, j + 1)})
                corners.push_back(p);
    return corners;
}

std::string binaryStl()
{
    std::string bytes(80, ' ');
    const auto corners = gridCorners();
    const std::uint32_t count = std::uint32_t(corners.size() / 3);
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (std::size_t c = 0; c < corners.size(); c += 3) {
        const float normal[3] = {0, 0, 1};
        bytes.append(reinterpret_cast<const char*>(normal), 12);
        for (int k = 0; k < 3; ++k) bytes.append(reinterpret_cast<const char*>(corners[c + k].data()), 12);
        bytes.append(2, '\0');
    }
    return bytes;
}

std::string asciiStl()
{
    std::ostringstream out;
    out << "solid grid\n";
    const auto corners = gridCorners();
    for (std::size_t c = 0; c < corners.size(); c += 3) {
        out << "facet normal 0 0 1\nouter loop\n";
        for (int k = 0; k < 3; ++k) out << "vertex " << corners[c + k][0] << ' ' << corners[c + k][1] << ' ' << corners[c + k][2] << '\n';
        out << "endloop\nendfacet\n";
    }
    out << "endsolid grid\n";
    return out.str();
}

// Indexed grid with texture coordinates, normals and a material change
// every few rows; faces refer to vertices both forwards and backwards.
std::string objGrid()
{
    std::ostringstream out;
    out << "mtllib grid.mtl\n";
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) {
            out << "v " << i << ' ' << j << ' ' << (j == 0 ? "-0" : std::to_string((i * 7 + j * 3) % 5)) << '\n';
            out << "vt " << float(i) / kGrid << ' ' << float(j) / kGrid << '\n';
        }
    out << "vn 0 0 1\n";
    auto at = [](int i, int j) { return j * (kGrid + 1) + i + 1; };
    for (int j = 0; j < kGrid; ++j) {
        if (j % 4 == 0) out << "usemtl band" << (j / 4) % 2 << '\n';
        for (int i = 0; i < kGrid; ++i) {
            const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            out << "f " << a << '/' << a << "/1 " << b << '/' << b << "/1 " << c << '/' << c << "/1 " << d << '/' << d
                << "/1\n";
        }
    }
    return out.str();
}

// Positions alone: a face naming vertices given only later, tabs and CRLF
// line ends, quads by absolute and by relative indices, and a face naming a
// vertex the file lacks.
std::string objPlainGrid()
{
    std::ostringstream out;
    const int n = (kGrid + 1) * (kGrid + 1);
    out << "f 1 2 " << kGrid + 3 << "\n";
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) out << "v\t" << i << ' ' << j << ' ' << (i * 7 + j * 3) % 5 << "\r\n";
    auto at = [](int i, int j) { return j * (kGrid + 1) + i + 1; };
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            const int back = (i + j) % 2 ? -(n + 1) : 0;
            out << "f " << at(i, j) + back << ' ' << at(i + 1, j) + back << ' ' << at(i + 1, j + 1) + back << ' '
                << at(i, j + 1) + back << "\n";
        }
    out << "f 1 2 " << n + 1 << "\n";
    return out.str();
}

std::string plyGrid()
{
    std::ostringstream out;
    const int n = (kGrid + 1) * (kGrid + 1);
    out << "ply\nformat ascii 1.0\nelement vertex " << n + kGrid + 1
        << "\nproperty float x\nproperty float y\nproperty float z\nelement face " << 2 * kGrid * kGrid
        << "\nproperty list uchar int vertex_indices\nend_header\n";
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) out << i << ' ' << j << ' ' << (i * 7 + j * 3) % 5 << '\n';
    // A second copy of the first row, which welds with it.
    for (int i = 0; i <= kGrid; ++i) out << i << " 0 " << (i * 7) % 5 << '\n';
    auto at = [n](int i, int j) { return j == 0 ? n + i : j * (kGrid + 1) + i; };
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            out << "3 " << at(i, j) << ' ' << at(i + 1, j) << ' ' << at(i + 1, j + 1) << '\n';
            out << "3 " << at(i, j) << ' ' << at(i + 1, j + 1) << ' ' << at(i, j + 1) << '\n';
        }
    return out.str();
}

struct NodeCopy {
    std::vector<float> positions, texCoords, normals;
    std::vector<std::uint32_t> indices;
    bool operator==(const NodeCopy&) const = default;
};

std::vector<NodeCopy> loadAll(IFileLoader& loader, const std::wstring& path)
{
    MeshStatus status = MeshStatus::LoadFailed;
    EXPECT_TRUE(loader.LoadStream(path, status));
    EXPECT_EQ(status, MeshStatus::StreamOpened);
    std::vector<NodeCopy> nodes;
    while (!loader.EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Morvik::Objects::Node>(loader.ReadGroup());
        if (!node) break;
        EXPECT_TRUE(MeshTest::validate(node->mesh));
        const auto& mesh = node->mesh;
        NodeCopy copy;
        for (std::size_t i = 0; i < mesh.positionsSize(); ++i) {
            const auto& p = mesh.positionAt(i);
            copy.positions.insert(copy.positions.end(), {p.x, p.y, p.z});
        }
        for (std::size_t i = 0; i < mesh.textureCoordsSize(); ++i) {
            const auto& t = mesh.textureCoordAt(i);
            copy.texCoords.insert(copy.texCoords.end(), {t.x, t.y});
        }
        for (std::size_t i = 0; i < mesh.normalsSize(); ++i) {
            const auto& n = mesh.normalAt(i);
            copy.normals.insert(copy.normals.end(), {n.x, n.y, n.z});
        }
        for (std::size_t i = 0; i < mesh.indicesSize(); ++i) copy.indices.push_back(mesh.indexAt(i));
        nodes.push_back(std::move(copy));
    }
    return nodes;
}

TEST(ParallelLoad, EveryLoaderGivesTheSameModelInOnePieceAndSplit)
{
    struct Case {
        const char* file;
        std::string (*text)();
        std::function<std::unique_ptr<IFileLoader>()> make;
        std::size_t nodes, positions;
    };
    const Case cases[] = {
        {"grid.obj", objGrid, [] { return std::make_unique<Morvik::IO::ObjFileLoader>(); }, 2, 195},
        {"plain.obj", objPlainGrid, [] { return std::make_unique<Morvik::IO::ObjFileLoader>(); }, 1, 169},
        {"binary.stl", binaryStl, [] { return std::make_unique<Morvik::IO::StlFileLoader>(); }, 1, 169},
        {"ascii.stl", asciiStl, [] { return std::make_unique<Morvik::IO::StlFileLoader>(); }, 1, 169},
        {"grid.ply", plyGrid, [] { return std::make_unique<Morvik::IO::PlyFileLoader>(); }, 1, 169},
    };
    MeshTest::ScratchFolder folder;
    folder.write("grid.mtl", "newmtl band0\nKd 1 0 0\nnewmtl band1\nKd 0 1 0\n");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const std::wstring path = folder.write(test.file, test.text());
        std::vector<NodeCopy> onePiece, split;
        tbb::task_arena(1).execute([&] { onePiece = loadAll(*test.make(), path); });
        {
            ::platform::bytes::ScopedParallelSplits smallest(::platform::bytes::smallestParallelSplits());
            tbb::task_arena(15).execute([&] { split = loadAll(*test.make(), path); });
        }
        ASSERT_EQ(onePiece.size(), test.nodes);
        std::size_t positions = 0;
        for (const NodeCopy& node : onePiece) positions += node.positions.size() / 3;
        // Grid points once per node (the OBJ bands share their border rows).
        EXPECT_EQ(positions, test.positions);
        EXPECT_TRUE(onePiece == split);
    }
}

} // namespace
