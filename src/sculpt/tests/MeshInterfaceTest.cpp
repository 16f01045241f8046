// Defaults of the abstract mesh interface: UV and scalar sets, vertex
// functions; and edge triangle lists that overflow their inline room.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh/VertexFunction.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

using gsk::Vector2f;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;

TEST(UVSetTest, MissingUVsLeaveOutputsAloneAndTriangleNeedsAllThree)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    EXPECT_FALSE(m.HasUVSet(0));
    const unsigned set = m.AppendUVSet();
    EXPECT_EQ(set, 0u);
    m.InitializeUVSet(set);
    m.SetUV(0, set, Vector2f(0.25f, 0.5f));
    m.SetUV(1, set, Vector2f(1, 0));
    Vector2f uv(7, 7);
    EXPECT_FALSE(m.GetUV(2, set, uv));
    EXPECT_EQ(uv, Vector2f(7, 7));
    Vector2f tri[3];
    EXPECT_FALSE(m.GetTriUVs(0, set, tri));
    m.SetUV(2, set, Vector2f(0, 1));
    EXPECT_TRUE(m.GetTriUVs(0, set, tri));
    EXPECT_EQ(tri[0], Vector2f(0.25f, 0.5f));
    // Beyond the sized range SetUV stores nothing; SetUVGrow grows first.
    m.SetUV(5000, set, Vector2f(3, 3));
    EXPECT_FALSE(m.GetUV(5000, set, uv));
    m.SetUVGrow(5000, set, Vector2f(3, 3));
    EXPECT_TRUE(m.GetUV(5000, set, uv));
    m.ClearUVSet(set);
    EXPECT_FALSE(m.GetUV(0, set, uv));
}

TEST(ScalarSetTest, ScalarsFollowTheSameRules)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    const unsigned set = m.AppendScalarSet();
    m.InitializeScalarSet(set);
    float values[3] = {0, 0, 0};
    m.SetScalar(0, set, 1.5f);
    m.SetScalar(1, set, 2.5f);
    EXPECT_FALSE(m.GetTriScalars(0, set, values));
    m.SetScalar(2, set, 3.5f);
    EXPECT_TRUE(m.GetTriScalars(0, set, values));
    EXPECT_EQ(values[2], 3.5f);
    m.Clear(false);
    EXPECT_TRUE(m.HasScalarSet(set));
}

TEST(VertexFunctionTest, SizedForTheIDRange)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    m.RemoveVertex(6);
    gsk::VertexFunction<float> f(&m);
    EXPECT_EQ(f.vValues.size(), 7u);
    f.SetValue(3, 2.f);
    float out = 0;
    f.GetValue(3, &out);
    EXPECT_EQ(out, 2.f);
    EXPECT_EQ(f.GetComponentCount(), 1u);
}

TEST(EdgeOverflowTest, FivePagesOnOneEdgeSurviveRemovalsInAnyOrder)
{
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(0, 0, 0));
    m.AppendVertex(Vector3f(1, 0, 0));
    std::vector<unsigned> pages;
    for (int i = 0; i < 5; ++i) {
        const unsigned v = m.AppendVertex(Vector3f(0.5f, float(i), 1));
        pages.push_back(m.AppendTriangle(0, 1, v));
    }
    const unsigned e = m.FindEdge(0, 1);
    std::vector<unsigned> listed;
    m.GetEdgeTriangles(e, listed);
    EXPECT_EQ(listed, pages);
    for (unsigned t : {pages[1], pages[4], pages[0]}) {
        m.RemoveTriangle(t);
        ASSERT_TRUE(MeshIsConsistent(m));
    }
    listed.clear();
    m.GetEdgeTriangles(e, listed);
    EXPECT_EQ(listed, (std::vector<unsigned>{pages[2], pages[3]}));
    EXPECT_TRUE(m.GetNonManifoldEdges().empty());
}

} // namespace
