#include "io/StlFileLoader.h"

#include "MeshTestSupport.h"
#include "common/objects/Node.h"
#include "platform/bytes/ParallelSplits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using Morvik::IO::MeshStatus;
using Morvik::IO::StlFileLoader;
using Morvik::Objects::Node;

namespace {

struct Facet {
    float normal[3];
    float corners[3][3];
};

std::string binaryStl(const std::vector<Facet>& facets, const std::string& header = "binary",
                      std::uint32_t storedCount = 0xFFFFFFFF)
{
    std::string bytes = header;
    bytes.resize(80, ' ');
    const std::uint32_t count = storedCount == 0xFFFFFFFF ? std::uint32_t(facets.size()) : storedCount;
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (const Facet& f : facets) {
        bytes.append(reinterpret_cast<const char*>(f.normal), 12);
        bytes.append(reinterpret_cast<const char*>(f.corners), 36);
        bytes.append(2, '\0');
    }
    return bytes;
}

std::vector<Facet> cubeFacets()
{
    // Twelve facets of the unit cube, outward normals.
    const float p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    const float normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    std::vector<Facet> facets;
    for (int q = 0; q < 6; ++q)
        for (int half = 0; half < 2; ++half) {
            Facet f;
            std::memcpy(f.normal, normals[q], 12);
            const int corner[3] = {quads[q][0], quads[q][1 + half], quads[q][2 + half]};
            for (int k = 0; k < 3; ++k) std::memcpy(f.corners[k], p[corner[k]], 12);
            facets.push_back(f);
        }
    return facets;
}

struct Loaded {
    std::shared_ptr<Morvik::Objects::Model> model;
    std::shared_ptr<Node> node;
    MeshStatus status = MeshStatus::LoadFailed;
    std::wstring error;
};

Loaded load(const std::wstring& path)
{
    Loaded result;
    StlFileLoader loader;
    result.model = loader.LoadStream(path, result.status);
    result.error = loader.errorText();
    if (result.model && !loader.EndOfStream()) {
        // Normals before ReadGroup recomputes any.
        result.node = std::dynamic_pointer_cast<Node>(loader.ReadGroup());
        EXPECT_TRUE(result.node && result.node->isLast);
        EXPECT_TRUE(loader.EndOfStream());
        if (result.node) {
            EXPECT_TRUE(MeshTest::validate(result.node->mesh));
        }
    }
    return result;
}

} // namespace

TEST(StlFileLoader, BinaryCubeWeldsInOrderOfFirstAppearance)
{
    MeshTest::ScratchFolder folder;
    Loaded loaded = load(folder.write("cube.stl", binaryStl(cubeFacets(), "solid but binary")));
    ASSERT_TRUE(loaded.model) << std::string(loaded.error.begin(), loaded.error.end());
    EXPECT_EQ(loaded.status, MeshStatus::StreamOpened);
    EXPECT_EQ(loaded.model->numberOfNodes, 1u);
    const auto& mesh = loaded.node->mesh;
    EXPECT_EQ(mesh.positionsSize(), 8u);
    ASSERT_EQ(mesh.indicesSize(), 36u);
    EXPECT_EQ(mesh.indexType(), Morvik::Objects::UIntIndexType);
    // First facet's corners are vertices 0, 1, 2; each new position takes the next number.
    std::uint32_t highest = 0;
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_LE(mesh.indexAt(i), highest + (i == 0 ? 0 : 1));
        highest = std::max(highest, mesh.indexAt(i));
    }
    EXPECT_EQ(mesh.indexAt(0), 0u);
    EXPECT_EQ(mesh.indexAt(1), 1u);
    EXPECT_EQ(mesh.indexAt(2), 2u);
    ASSERT_EQ(mesh.normalsSize(), 8u);
    EXPECT_NEAR(mesh.normalAt(0).length(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(float(loaded.model->modelExtents.maxZ()), 1.0f);
}

TEST(StlFileLoader, WeldingIsExactButSignlessForZero)
{
    MeshTest::ScratchFolder folder;
    const float above = std::nextafter(1.0f, 2.0f);
    const std::vector<Facet> facets = {
        {{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {{0, 0, 1}, {{-0.0f, 0, 0}, {above, 0, 0}, {0, 1, 0}}},
    };
    Loaded loaded = load(folder.write("exact.stlb", binaryStl(facets)));
    ASSERT_TRUE(loaded.node);
    EXPECT_EQ(loaded.node->mesh.positionsSize(), 4u);
}

TEST(StlFileLoader, DetectionAndSizeRules)
{
    MeshTest::ScratchFolder folder;
    const std::string cube = binaryStl(cubeFacets());
    struct Case {
        const char* name;
        std::string bytes;
        MeshStatus status;
        std::size_t facets;
    };
    const Case cases[] = {
        {"short.stl", "0123456789", MeshStatus::LoadFailed, 0},
        {"trailing.stl", cube + "x", MeshStatus::LoadFailed, 0},
        {"wrongcount.stl", binaryStl(cubeFacets(), "binary", 5), MeshStatus::LoadFailed, 0},
        {"wrongcount.stlb", binaryStl(cubeFacets(), "binary", 5), MeshStatus::StreamOpened, 12},
        // 84 + 50 x this count wraps to the cube's size in 32 bits.
        {"wrappedcount.stl", binaryStl(cubeFacets(), "binary", 0x80000000u + 12), MeshStatus::LoadFailed, 0},
        {"trailing.STLB", cube + "x", MeshStatus::LoadFailed, 0},
        {"header.stlb", std::string(83, ' '), MeshStatus::LoadFailed, 0},
        {"empty.stlb", std::string(84, '\0'), MeshStatus::StreamOpened, 0},
        {"cube.STL", cube, MeshStatus::StreamOpened, 12},
        {"cube.txt", cube, MeshStatus::FormatNotSupported, 0},
        // A capital first letter only is not ASCII; without a fitting size, no binary either.
        {"Solid.stl", "Solid x\nfacet normal 0 0 1\nendsolid x\n", MeshStatus::LoadFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded = load(folder.write(c.name, c.bytes));
        EXPECT_EQ(loaded.status, c.status);
        EXPECT_EQ(bool(loaded.model), c.status == MeshStatus::StreamOpened);
        if (c.status != MeshStatus::StreamOpened) {
            EXPECT_FALSE(loaded.error.empty());
        }
        if (loaded.node) {
            EXPECT_EQ(loaded.node->mesh.indicesSize(), c.facets * 3);
        }
    }
    Loaded missing = load(folder.wide("nothing.stl"));
    EXPECT_EQ(missing.status, MeshStatus::NotFound);
}

TEST(StlFileLoader, AsciiFacetsAndTheirFaults)
{
    MeshTest::ScratchFolder folder;
    const std::string facet = "  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n      vertex 1 0 0\n"
                              "      vertex 0 1 0\n";
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        std::size_t positions, indices;
    };
    const Case cases[] = {
        {"one.stl", "solid one\n" + facet + "    endloop\n  endfacet\nendsolid one\n", true, 3, 3},
        {"four.stla", "solid four\n" + facet + "      vertex 9 9 9\n    endloop\n  endfacet\nendsolid\n", true, 3, 3},
        {"crlf.stl", "solid crlf\r\n  facet normal 0 0 1\r\n outer loop\r\n vertex 0 0 0\r\n vertex 1 0 0\r\n"
                     " vertex 0 1 0\r\n endloop\r\n endfacet\r\nendsolid crlf\r\n", true, 3, 3},
        {"empty.stl", "solid empty\nendsolid empty\n", true, 0, 0},
        // Any white space after the keyword: a tab, or the line end of a solid without a name.
        {"tab.stl", "solid\tname\n" + facet + "    endloop\n  endfacet\nendsolid name\n", true, 3, 3},
        {"noname.stl", "solid\r\n" + facet + "    endloop\n  endfacet\nendsolid\r\n", true, 3, 3},
        {"headeronly.stla", "solid", true, 0, 0},
        {"truncated.stla", "solid t\n" + facet, false, 0, 0},
        {"twovertices.stla", "solid t\n  facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\n",
         false, 0, 0},
        {"badnumber.stla", "solid t\n  facet normal 0 0 1\nouter loop\nvertex 0 zero 0\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded = load(folder.write(c.name, c.text));
        ASSERT_EQ(bool(loaded.model), c.loads) << std::string(loaded.error.begin(), loaded.error.end());
        if (!c.loads) {
            EXPECT_NE(loaded.error.find(L"line "), std::wstring::npos);
            continue;
        }
        ASSERT_TRUE(loaded.node);
        EXPECT_EQ(loaded.node->mesh.positionsSize(), c.positions);
        EXPECT_EQ(loaded.node->mesh.indicesSize(), c.indices);
    }
}

TEST(StlFileLoader, OppositeFacetsOnOneTriangleGetNormalsRecomputed)
{
    MeshTest::ScratchFolder folder;
    const std::vector<Facet> facets = {
        {{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {{0, 0, -1}, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
    };
    Loaded loaded = load(folder.write("flat.stl", binaryStl(facets)));
    ASSERT_TRUE(loaded.node);
    // The sums vanish, so the loader drops them and ReadGroup computes normals from the faces.
    EXPECT_EQ(loaded.node->mesh.normalsSize(), loaded.node->mesh.positionsSize());
}

// A vertex's facet normals are summed in file order, whatever the split: in
// that order 1 + 1e8 - 1e8 is 0 in floats, so the sums are dropped and the
// normals come from the faces (all in the z = 0 plane); another order
// (-1e8 + 1e8 + 1) would keep a sum along x.
TEST(StlFileLoader, FacetNormalsAreSummedInFileOrder)
{
    MeshTest::ScratchFolder folder;
    const std::vector<Facet> facets = {
        {{1, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {{1e8f, 0, 0}, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {{-1e8f, 0, 0}, {{0, 0, 0}, {-1, 0, 0}, {-1, -1, 0}}},
    };
    const std::string bytes = binaryStl(facets);
    for (bool small : {false, true}) {
        SCOPED_TRACE(small ? "split small" : "whole");
        ::platform::bytes::ScopedParallelSplits splits(small ? ::platform::bytes::smallestParallelSplits()
                                                             : ::platform::bytes::ParallelSplitSizes{});
        Loaded loaded = load(folder.write("order.stl", bytes));
        ASSERT_TRUE(loaded.node);
        const auto& mesh = loaded.node->mesh;
        ASSERT_EQ(mesh.normalsSize(), mesh.positionsSize());
        for (std::size_t v = 0; v < mesh.positionsSize(); ++v) {
            EXPECT_NEAR(std::fabs(mesh.normalAt(v).z), 1.0f, 1e-5f) << "vertex " << v;
            EXPECT_NEAR(mesh.normalAt(v).x, 0.0f, 1e-5f) << "vertex " << v;
        }
    }
}
