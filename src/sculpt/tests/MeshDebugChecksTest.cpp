#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/IndexListPair.h"
#include "sculpt/libgeometry/mesh/MeshBoundary.h"
#include "sculpt/libgeometry/mesh/MeshDebugChecks.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshFileTestUtil.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using gsk::VFTriangleMesh;

class DebugText
{
public:
    DebugText()
    {
        qvt_debug::get_outputter()->use_stream(&m_text);
        qvt_debug::set_message_level("general", 1);
    }
    ~DebugText()
    {
        qvt_debug::set_message_level("general", 0);
        qvt_debug::get_outputter()->use_stdout();
    }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
};

} // namespace

TEST(MeshDebugPrints, BoundaryLoopsAndOneRings)
{
    VFTriangleMesh closed;
    meshfix::Tetrahedron(closed);
    {
        DebugText text;
        gsk::MeshBoundary(&closed, false).Print(nullptr);
        EXPECT_EQ(text.Text(), "[MeshBoundary ] - 0 loops\n");
    }
    VFTriangleMesh triangle;
    meshfix::Triangle(triangle);
    {
        DebugText text;
        gsk::MeshBoundary boundary(&triangle, true);
        ASSERT_EQ(boundary.GetLoops().size(), 1u);
        boundary.Print("tri");
        EXPECT_EQ(text.Text(), "[MeshBoundary tri] - 1 loops\n  [LOOP 0]  0  1  2 \n");
    }
    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    {
        DebugText text;
        gsk::MeshDebug::PrintOneRing(fin, 0);
        const std::string out = text.Text();
        EXPECT_NE(out.find("[MeshDebug::PrintOneRing] vertex 0  (3 tris, "), std::string::npos) << out;
        EXPECT_NE(out.find("m "), std::string::npos) << out; // the edge with three triangles
        EXPECT_NE(out.find("b "), std::string::npos) << out; // and the boundary edges
    }
}

TEST(MeshDebugChecks, ComparisonsFindTheFirstDifference)
{
    VFTriangleMesh a, b;
    meshfix::Grid(a, 2);
    meshfix::Grid(b, 2);
    EXPECT_TRUE(gsk::CompareMeshes(a, b, false));
    EXPECT_TRUE(gsk::CheckTopology(a, false));
    EXPECT_TRUE(gsk::CheckVertexRefCounts(a, false));

    gsk::Vector3f p;
    b.GetVertex(4, p);
    b.SetVertex(4, p + gsk::Vector3f(0.5e-4f, 0, 0));
    EXPECT_TRUE(gsk::CompareVertices(a, b, false));
    b.SetVertex(4, p + gsk::Vector3f(2e-4f, 0, 0));
    EXPECT_FALSE(gsk::CompareVertices(a, b, false));
    b.SetVertex(4, p);

    const unsigned* v = b.GetTriangle(0);
    const unsigned rotated[3] = {v[1], v[2], v[0]};
    b.SetTriangle(0, rotated[0], rotated[1], rotated[2]);
    EXPECT_FALSE(gsk::CompareTriangles(a, b, false));
    EXPECT_FALSE(gsk::CompareMeshes(a, b, false));

    // An isolated vertex whose count still says two references.
    VFTriangleMesh loose;
    meshfix::Triangle(loose);
    loose.IncrementVertexRef(0);
    EXPECT_FALSE(gsk::CheckVertexRefCounts(loose, false));

    gsk::IndexListPair pairs;
    pairs.vFirst = {0, 1};
    pairs.vSecond = {0, 1};
    EXPECT_TRUE(gsk::CheckVertexPairPositions(a, a, pairs));
    pairs.vSecond = {0, 99};
    EXPECT_FALSE(gsk::CheckVertexPairPositions(a, a, pairs));

    gsk::GSurface sa, sb;
    meshfix::Grid(sa.Mesh(), 2);
    meshfix::Grid(sb.Mesh(), 2);
    EXPECT_TRUE(gsk::CompareSurfaces(sa, sb, false));
    sb.GetUVList().push_back(gsk::Vector2f(0, 0));
    EXPECT_FALSE(gsk::CompareSurfaces(sa, sb, false));
    gsk::MeshPolygons pa, pb;
    pa.NewPolygon(1);
    EXPECT_FALSE(gsk::ComparePolygons(pa, pb, false));
    pb.NewPolygon(1);
    EXPECT_TRUE(gsk::ComparePolygons(pa, pb, false));
}

TEST(MeshDebugChecks, TriangleMappingFollowsNeighbours)
{
    VFTriangleMesh a;
    meshfix::Grid(a, 2);
    gsk::IDMap identity(a.GetMaxTriangleID(), a.GetMaxTriangleID(), false);
    for (unsigned t : a.Triangles())
        identity.SetMapping(t, t);
    EXPECT_TRUE(gsk::CheckTriangleMapping(a, a, identity, false));
    gsk::IDMap swapped(a.GetMaxTriangleID(), a.GetMaxTriangleID(), false);
    for (unsigned t : a.Triangles())
        swapped.SetMapping(t, t);
    swapped.SetMapping(0, 7);
    swapped.SetMapping(7, 0);
    EXPECT_FALSE(gsk::CheckTriangleMapping(a, a, swapped, false));
}

TEST(MeshDebugChecks, PlanarMeshGoesBelowTheDebugFolder)
{
    meshfiles::TempFolder folder;
    qvt_debug::set_debug_directory(folder.WidePath(""));
    VFTriangleMesh mesh;
    meshfix::Triangle(mesh);
    mesh.SetVertexUV(1, gsk::Vector2f(0.25f, 0.75f));
    gsk::DebugWritePlanarMesh(mesh, "c:\\temp\\5_planar_mesh.obj");
    qvt_debug::get_outputter()->set_directory(L".");
    bool bFound = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Root()))
        if (entry.path().extension() == ".obj") {
            bFound = true;
            EXPECT_NE(meshfiles::ReadBytes(entry.path().string()).find("v 0.25 0.75 0\n"), std::string::npos);
        }
    EXPECT_TRUE(bFound);
}
