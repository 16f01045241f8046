#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshDebugChecks.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/STLCleanup.h"
#include "sculpt/libgeometry/mesh/STLSoupWeld.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/bytes/ByteCursor.h"
#include "platform/bytes/ParallelSplits.h"

#include "support/MeshConsistency.h"
#include "support/MeshFileTestUtil.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using gsk::MeshFileReader;
using gsk::MeshFileWriter;
using gsk::STLSolid;
using gsk::STLWeldStrategy;
using gsk::Vector3d;
using gsk::VFTriangleMesh;

// Two triangles sharing the edge (1,0,0)-(0,1,0), as an STL file lists them.
STLSolid TwoTriangleSoup()
{
    STLSolid soup;
    soup.vPositions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    soup.vTriangles = {{{0, 1, 2}}, {{3, 4, 5}}};
    return soup;
}

struct BinaryTriangle {
    float corners[9];
    std::uint16_t attribute = 0;
};

std::string BinaryStl(const std::string& header, const std::vector<std::vector<BinaryTriangle>>& blocks)
{
    std::string bytes = header;
    bytes.resize(80, '\0');
    for (const auto& block : blocks) {
        char count[4];
        platform::bytes::storeLittle<std::uint32_t>(count, std::uint32_t(block.size()));
        bytes.append(count, 4);
        for (const BinaryTriangle& t : block) {
            char record[50] = {};
            for (int k = 0; k < 9; ++k)
                platform::bytes::storeLittle<float>(record + 12 + 4 * k, t.corners[k]);
            platform::bytes::storeLittle<std::uint16_t>(record + 48, t.attribute);
            bytes.append(record, 50);
        }
    }
    return bytes;
}

const BinaryTriangle kTri{{0, 0, 0, 1, 0, 0, 0, 1, 0}};
const BinaryTriangle kTri2{{1, 0, 0, 1, 1, 0, 0, 1, 0}};

const char* const kAsciiSquare = "solid square\n"
                                 " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                                 "   vertex 1 1 0\n   vertex 0 1 0\n  endloop\n endfacet\n"
                                 "endsolid square\n";

struct ReadResult {
    bool bRead = false;
    std::int32_t bBinary = -1;
    std::string sError;
    std::vector<boost::shared_ptr<gsk::GSurface>> surfaces;
};

ReadResult ReadStl(const meshfiles::TempFolder& folder, const std::string& bytes,
                   STLWeldStrategy eStrategy = STLWeldStrategy::Adaptive)
{
    meshfiles::WriteBytes(folder.Path("in.stl"), bytes);
    MeshFileReader reader(folder.WidePath("in.stl"));
    reader.m_eSTLWeldStrategy = eStrategy;
    ReadResult result;
    result.bRead = reader.Read();
    result.bBinary = reader.m_bBinary;
    result.sError = reader.m_sError;
    reader.GetSurfaces(result.surfaces);
    for (const auto& surface : result.surfaces)
        EXPECT_TRUE(meshcheck::MeshIsConsistent(surface->Mesh()));
    return result;
}

} // namespace

TEST(StlWeld, BuildsByStrategy)
{
    struct Case {
        const char* name;
        bool bTolerance, bWeld;
        unsigned nVertices;
    };
    const Case cases[] = {{"none", false, false, 6}, {"exact", false, true, 4}, {"tolerance", true, false, 4}};
    for (const Case& c : cases) {
        VFTriangleMesh mesh;
        if (c.bTolerance)
            gsk::GenerateMesh_Tolerance(TwoTriangleSoup(), mesh, 1e-12, false);
        else
            gsk::GenerateMesh_Exact(TwoTriangleSoup(), mesh, c.bWeld, false);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh)) << c.name;
        EXPECT_EQ(mesh.GetVertexCount(), c.nVertices) << c.name;
        EXPECT_EQ(mesh.GetTriangleCount(), 2u) << c.name;
        EXPECT_EQ(gsk::CountOpenEdges(mesh), c.nVertices == 4 ? 4u : 6u) << c.name;
    }
}

TEST(StlWeld, ToleranceJoinsNearCornersButNotAcrossCellsOrFoldedFaces)
{
    STLSolid soup = TwoTriangleSoup();
    soup.vPositions[3] = Vector3d(1 + 1e-7, 0, 0);
    soup.vPositions[4] = Vector3d(2, 1, 0); // keeps both corners inside one cell
    VFTriangleMesh exact, tolerance;
    gsk::GenerateMesh_Exact(soup, exact, true, false);
    gsk::GenerateMesh_Tolerance(soup, tolerance, 1e-12, false);
    EXPECT_EQ(exact.GetVertexCount(), 5u);
    EXPECT_EQ(tolerance.GetVertexCount(), 4u);

    // The same pair split by a cell boundary (cells are 1/128 of the extent).
    STLSolid split = TwoTriangleSoup();
    split.vPositions[1] = Vector3d(0.0078125 - 1e-9, 0, 0);
    split.vPositions[3] = Vector3d(0.0078125 + 1e-9, 0, 0);
    VFTriangleMesh cells;
    gsk::GenerateMesh_Tolerance(split, cells, 1e-12, false);
    // The two triangles now share only (0, 1, 0): two components, and a
    // shared point becomes one vertex in each.
    EXPECT_EQ(cells.GetVertexCount(), 6u);

    // A face folded back flat onto its neighbour is not joined across the edge.
    STLSolid folded;
    folded.vPositions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0.5, 1, 0}};
    folded.vTriangles = {{{0, 1, 2}}, {{3, 4, 5}}};
    VFTriangleMesh foldedMesh;
    gsk::GenerateMesh_Tolerance(folded, foldedMesh, 1e-12, false);
    EXPECT_EQ(foldedMesh.GetVertexCount(), 6u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(foldedMesh));
}

TEST(StlWeld, CollapsedTrianglesAreDroppedAndColoursAveraged)
{
    STLSolid soup = TwoTriangleSoup();
    soup.vPositions.push_back({2, 2, 2});
    soup.vPositions.push_back({2, 2, 2});
    soup.vPositions.push_back({3, 2, 2});
    soup.vTriangles.push_back({{6, 7, 8}});
    for (auto& t : soup.vTriangles)
        t.color = gsk::Color4f(1, 0, 0, 1);
    VFTriangleMesh exact, none, tolerance;
    gsk::GenerateMesh_Exact(soup, exact, true, true);
    gsk::GenerateMesh_Exact(soup, none, false, true);
    gsk::GenerateMesh_Tolerance(soup, tolerance, 1e-12, true);
    EXPECT_EQ(exact.GetTriangleCount(), 2u);
    EXPECT_EQ(tolerance.GetTriangleCount(), 2u);
    EXPECT_EQ(exact.GetVertexColor(0), gsk::Color4f(1, 0, 0, 1));
    EXPECT_EQ(none.GetVertexColor(0), gsk::Color4f(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(tolerance.GetVertexColor(0), gsk::Color4f(1, 0.5f, 0.5f, 1));
    // The welded vertex no kept triangle uses ends white, not divided by zero.
    EXPECT_EQ(exact.GetVertexColor(4), gsk::Color4f(1, 1, 1, 1));

    VFTriangleMesh empty;
    EXPECT_TRUE(gsk::GenerateMesh_Tolerance(STLSolid(), empty, 1.0, false));
    EXPECT_EQ(empty.GetVertexCount(), 0u);
    STLSolid point;
    point.vPositions = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    point.vTriangles = {{{0, 1, 2}}};
    EXPECT_TRUE(gsk::GenerateMesh_Tolerance(point, empty, 1.0, false));
    EXPECT_EQ(empty.GetTriangleCount(), 0u);
}

TEST(StlCleanup, ClosesTrivialTinyAndColinearHoles)
{
    // A tetrahedron one triangle short: one loop of three, closed reversed.
    VFTriangleMesh open;
    meshfix::Tetrahedron(open);
    const unsigned* removed = open.GetTriangle(3);
    const std::array<unsigned, 3> missing{removed[0], removed[1], removed[2]};
    open.RemoveTriangle(3);
    gsk::CleanupSTL(open);
    EXPECT_EQ(open.GetTriangleCount(), 4u);
    EXPECT_EQ(open.GetVertexCount(), 4u);
    EXPECT_EQ(gsk::CountOpenEdges(open), 0u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(open));
    (void)missing;

    // A sliver hole: a loop of four vertices on one line gets a centroid fan.
    VFTriangleMesh mesh;
    meshfix::addVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh.AppendTriangle(0, 1, 3);
    mesh.AppendTriangle(1, 2, 3);
    mesh.AppendTriangle(0, 4, 2);
    std::vector<unsigned> line{0, 1, 2};
    EXPECT_TRUE(gsk::IsColinearHole(mesh, line, 1e-3));
    EXPECT_FALSE(gsk::IsColinearHole(mesh, {0, 1, 3}, 1e-3));
    EXPECT_TRUE(gsk::IsTinyHole(mesh, {0, 1}, 1.5));
    EXPECT_FALSE(gsk::IsTinyHole(mesh, {0, 2}, 1.5));
    const unsigned before = mesh.GetMaxVertexID();
    gsk::FillHoleWithCentroidFan(mesh, {0, 1, 2});
    EXPECT_EQ(mesh.GetVertexColor(before), gsk::Color4f(1, 1, 1, 1));
    gsk::Vector3f c;
    mesh.GetVertex(before, c);
    EXPECT_EQ(c, gsk::Vector3f(1, 0, 0));
    EXPECT_EQ(mesh.GetTriangleCount(), 6u);
}

namespace {
// A four-sided cone over the unit square ring at z = 0, apex at height h,
// with a ring of its own; facing down when h < 0.
void AddCone(VFTriangleMesh& mesh, float h)
{
    const unsigned apex = mesh.AppendVertex(gsk::Vector3f(0, 0, h));
    unsigned ring[4];
    const float xy[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i)
        ring[i] = mesh.AppendVertex(gsk::Vector3f(xy[i][0], xy[i][1], 0));
    for (int i = 0; i < 4; ++i) {
        if (h > 0)
            mesh.AppendTriangle(apex, ring[i], ring[(i + 1) % 4]);
        else
            mesh.AppendTriangle(apex, ring[(i + 1) % 4], ring[i]);
    }
}
} // namespace

// Two halves of a solid cut apart and not welded: their rims coincide and are
// welded shut; three coincident rims are only logged and stay open.
TEST(StlCleanup, WeldsTwoCoincidentLoopsAndLeavesThreeOpen)
{
    VFTriangleMesh two;
    AddCone(two, 1);
    AddCone(two, -1);
    EXPECT_EQ(gsk::CountOpenEdges(two), 8u);
    gsk::CleanupSTL(two);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(two));
    EXPECT_EQ(gsk::CountOpenEdges(two), 0u);
    EXPECT_EQ(two.GetVertexCount(), 6u);

    VFTriangleMesh three;
    AddCone(three, 1);
    AddCone(three, -1);
    AddCone(three, -2);
    gsk::CleanupSTL(three);
    EXPECT_EQ(gsk::CountOpenEdges(three), 12u);
    EXPECT_EQ(three.GetVertexCount(), 15u);
}

TEST(StlRead, AsciiOrBinaryByTheFirstBytes)
{
    meshfiles::TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        bool bRead;
        std::int32_t bBinary;
        std::size_t nSurfaces;
    };
    const std::string ascii = kAsciiSquare;
    const Case cases[] = {
        {"ascii", ascii, true, 0, 1},
        {"ten blanks", std::string(10, ' ') + ascii, true, 0, 1},
        // Eleven blanks or mixed case: binary, and this text is no binary file.
        {"eleven blanks", std::string(11, ' ') + ascii, false, 1, 1},
        {"mixed case", "Solid x\n" + ascii.substr(6), false, 1, 1},
        {"binary", BinaryStl("PLAIN HEADER", {{kTri, kTri2}}), true, 1, 1},
        // A binary file whose header starts with "solid": the text pass finds
        // no facets and the file is read as binary, the flag left at 0.
        {"solid-headed binary", BinaryStl("solid made by a tool", {{kTri, kTri2}}), true, 0, 1},
        {"two blocks", BinaryStl("x", {{kTri}, {kTri2}}), true, 1, 2},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadStl(folder, c.bytes);
        EXPECT_EQ(r.bRead, c.bRead) << c.name << ": " << r.sError;
        EXPECT_EQ(r.bBinary, c.bBinary) << c.name;
        EXPECT_EQ(r.surfaces.size(), c.nSurfaces) << c.name;
    }
    const ReadResult square = ReadStl(folder, ascii);
    ASSERT_EQ(square.surfaces.size(), 1u);
    // A loop of four corners is a fan of two triangles, welded to 4 vertices.
    EXPECT_EQ(square.surfaces[0]->Mesh().GetTriangleCount(), 2u);
    EXPECT_EQ(square.surfaces[0]->Mesh().GetVertexCount(), 4u);
}

TEST(StlRead, BinaryErrorsAreReportedWithTheirPlace)
{
    meshfiles::TempFolder folder;
    const std::string good = BinaryStl("h", {{kTri, kTri2}});
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    std::string zeroCount = good;
    platform::bytes::storeLittle<std::uint32_t>(&zeroCount[80], 0);
    std::string overBound = good;
    platform::bytes::storeLittle<std::uint32_t>(&overBound[80], 1000);
    std::string cut = good.substr(0, good.size() - 10);
    const Case cases[] = {
        {"empty file", "", "Binary STL file is shorter than its 80-byte header (0 bytes)"},
        {"short header", std::string(40, 'x'), "Binary STL file is shorter than its 80-byte header (40 bytes)"},
        {"count 0", zeroCount, "Binary STL block at byte 80 declares 0 triangles"},
        {"count over bound", overBound, "Binary STL block at byte 80 declares 1000 triangles"},
        {"cut short", cut, "Binary STL block at byte 80 declares 2 triangles, but only 90 bytes follow"},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadStl(folder, c.bytes);
        EXPECT_FALSE(r.bRead) << c.name;
        EXPECT_EQ(r.sError, c.error) << c.name;
    }
    // Trailing bytes too few for another count end the file.
    EXPECT_TRUE(ReadStl(folder, good + "ab").bRead);
}

TEST(StlWrite, AsciiGoldenText)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    meshfix::addVertices(mesh, {{0.1f, 0, 0}, {1.5f, 0, 0}, {0, 1, 0}});
    mesh.AppendTriangle(0, 1, 2);
    MeshFileWriter writer(folder.WidePath("my \"part\".stl"));
    writer.AddMesh(&mesh);
    ASSERT_TRUE(writer.Write());
    EXPECT_EQ(writer.m_sError, "no error");
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("my \"part\".stl")),
              "solid \"my &\"part&\"\"\n"
              "  facet normal 0 0 1\n"
              "    outer loop\n"
              "      vertex 0.10000000149 0 0\n"
              "      vertex 1.5 0 0\n"
              "      vertex 0 1 0\n"
              "    endloop\n"
              "  endfacet\n"
              "endsolid \"my &\"part&\"\"\n");
}

TEST(StlWrite, BinaryLayoutColoursAndRoundTrip)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh a, b;
    meshfix::addVertices(a, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    a.AppendTriangle(0, 1, 2);
    a.SetVertexColor(0, gsk::Color4f(1, 0, 0, 1));
    a.SetVertexColor(1, gsk::Color4f(0, 1, 0, 1));
    a.SetVertexColor(2, gsk::Color4f(0, 0, 1, 1));
    meshfix::Tetrahedron(b);
    MeshFileWriter writer(folder.WidePath("out.stl"));
    writer.m_bBinary = 1;
    writer.AddMesh(&a);
    writer.AddMesh(&b);
    gsk::ScaledFrame3d shift;
    shift.vTranslation = {0, 0, 5};
    writer.AddTransform(shift);
    ASSERT_TRUE(writer.Write());
    const std::string bytes = meshfiles::ReadBytes(folder.Path("out.stl"));
    ASSERT_EQ(bytes.size(), 80u + 4 + 50 + 4 + 4 * 50);
    EXPECT_EQ(std::string(bytes.data(), 24), "PLEXAR-STL-BINARY-FORMAT");
    EXPECT_EQ(bytes[78], '-');
    EXPECT_EQ(bytes[79], '\0');
    EXPECT_EQ(platform::bytes::loadLittle<std::uint32_t>(&bytes[80]), 1u);
    EXPECT_EQ(platform::bytes::loadLittle<float>(&bytes[84 + 12 + 8]), 5.0f); // first corner's z, moved
    EXPECT_EQ(platform::bytes::loadLittle<std::uint16_t>(&bytes[84 + 48]), 0xA94A);
    EXPECT_EQ(platform::bytes::loadLittle<std::uint32_t>(&bytes[134]), 4u);

    MeshFileReader reader(folder.WidePath("out.stl"));
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.m_bBinary, 1);
    ASSERT_EQ(reader.m_vObjects.size(), 2u);
    const VFTriangleMesh& back = reader.m_vObjects[1].pSurface->Mesh();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(back));
    EXPECT_EQ(back.GetVertexCount(), 4u);
    EXPECT_EQ(back.GetTriangleCount(), 4u);
    EXPECT_EQ(gsk::CountOpenEdges(back), 0u);
}

TEST(StlWrite, AFailedWriteReportsFailureAndKeepsTheOldFile)
{
    meshfiles::TempFolder folder;
    meshfiles::WriteBytes(folder.Path("keep.stl"), "old");
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 40);
    for (std::int32_t binary : {0, 1}) {
        const bool written = meshfiles::RunUnderFileSizeLimit(2048, [&] {
            MeshFileWriter writer(folder.WidePath("keep.stl"));
            writer.m_bBinary = binary;
            writer.AddMesh(&mesh);
            return writer.Write() || writer.m_sError != "Cannot write file";
        });
        EXPECT_FALSE(written) << binary;
        EXPECT_EQ(meshfiles::ReadBytes(folder.Path("keep.stl")), "old");
    }
}

// The exact weld goes through the weld table, which welds large soups in
// parallel partitions; its numbering must not depend on the split.
TEST(StlWeld, ExactWeldNumbersAlikeWhenSplitForParallelWelding)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 12);
    STLSolid soup;
    for (unsigned t : grid.Triangles()) {
        gsk::Vector3f p[3];
        grid.GetTriVertices(t, p);
        const std::uint32_t first = std::uint32_t(soup.vPositions.size());
        for (const gsk::Vector3f& corner : p)
            soup.vPositions.emplace_back(corner.X(), corner.Y(), corner.Z());
        soup.vTriangles.push_back({{first, first + 1, first + 2}});
    }
    VFTriangleMesh whole, split;
    gsk::GenerateMesh_Exact(soup, whole, true, false);
    {
        platform::bytes::ScopedParallelSplits smallest(platform::bytes::smallestParallelSplits());
        gsk::GenerateMesh_Exact(soup, split, true, false);
    }
    EXPECT_EQ(whole.GetVertexCount(), grid.GetVertexCount());
    EXPECT_TRUE(gsk::CompareMeshes(whole, split, false));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(split));
}

// A loop left open when the next solid starts must not carry its corners
// (indices into the old solid) into the new one.
TEST(StlRead, ALoopLeftOpenAcrossSolidsAddsNothing)
{
    meshfiles::TempFolder folder;
    const ReadResult r = ReadStl(folder, "solid a\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
                                         "outer loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 2 0 0\nvertex 5 0 0\n"
                                         "solid b\nvertex 0 0 1\nvertex 1 0 1\nendloop\nendsolid\n");
    ASSERT_TRUE(r.bRead) << r.sError;
    ASSERT_EQ(r.surfaces.size(), 2u);
    // The one triangle, and its back closing the trivial three-vertex hole.
    EXPECT_EQ(r.surfaces[0]->Mesh().GetTriangleCount(), 2u);
    EXPECT_EQ(r.surfaces[1]->Mesh().GetTriangleCount(), 0u);
}
