// Mesh subdivider: uniform 1-to-4 passes (shared midpoints, sphere
// projection, lone corners, reused triangle IDs) and the resumable split of
// bent edges under a control object.

#include "sculpt/libgeometry/mesh_processing/MeshSubdivider.h"

#include "support/MeshConsistency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace gsk;

namespace {
void Tetrahedron(VFTriangleMesh& m, float radius = 1.0f)
{
    const float s = radius / std::sqrt(3.0f);
    const Vector3f p[4] = {{s, s, s}, {s, -s, -s}, {-s, s, -s}, {-s, -s, s}};
    for (const Vector3f& q : p) {
        Vector3f n = q;
        n.Normalize();
        m.AppendVertex(q, &n);
    }
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(0, 3, 1);
    m.AppendTriangle(0, 2, 3);
    m.AppendTriangle(1, 3, 2);
}

// Sequence of statuses, then 0 for ever.
struct ScriptedControl : MeshSubdivider::IControl {
    std::vector<int> script;
    std::size_t calls = 0;
    int CheckStatus() override { return calls < script.size() ? script[calls++] : (++calls, 0); }
};
} // namespace

TEST(MeshSubdividerUniform, TetrahedronPassesShareMidpoints)
{
    VFTriangleMesh mesh;
    Tetrahedron(mesh);
    MeshSubdivider subdivider;
    subdivider.DoUniformSubdivide(mesh);
    EXPECT_EQ(mesh.GetTriangleCount(), 16u);
    EXPECT_EQ(subdivider.m_vNewVertices.size(), 6u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    subdivider.DoUniformSubdivide(mesh);
    EXPECT_EQ(mesh.GetTriangleCount(), 64u);
    EXPECT_EQ(subdivider.m_vNewVertices.size(), 30u);
    EXPECT_EQ(mesh.GetVertexCount(), 34u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
}

TEST(MeshSubdividerUniform, ProjectionRadiusTable)
{
    for (float radius : {2.5f, 0.0f, -1.0f}) {
        SCOPED_TRACE(radius);
        VFTriangleMesh mesh;
        Tetrahedron(mesh, 2.5f);
        MeshSubdivider subdivider;
        subdivider.m_fProjectionRadius = radius;
        subdivider.DoUniformSubdivide(mesh);
        for (unsigned v : subdivider.m_vNewVertices) {
            Vector3f p;
            mesh.GetVertex(v, p);
            if (radius > 0)
                EXPECT_NEAR(p.Length(), radius, 1e-5f);
            else
                EXPECT_LT(p.Length(), 2.5f - 0.1f);  // on the straight edge, inside the sphere
        }
    }
}

// A corner used by no other triangle survives the split of its triangle.
TEST(MeshSubdividerUniform, LoneCornersStayVertices)
{
    VFTriangleMesh mesh;
    mesh.AppendVertex(Vector3f(0, 0, 0));
    mesh.AppendVertex(Vector3f(1, 0, 0));
    mesh.AppendVertex(Vector3f(0, 1, 0));
    mesh.AppendTriangle(0, 1, 2);
    MeshSubdivider subdivider;
    subdivider.DoUniformSubdivide(mesh);
    EXPECT_EQ(mesh.GetTriangleCount(), 4u);
    EXPECT_EQ(mesh.GetVertexCount(), 6u);
    for (unsigned v = 0; v < 3; ++v)
        EXPECT_TRUE(mesh.IsVertex(v));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
}

// Free triangle IDs below the maximum are reused by the new triangles; each
// triangle of the start is split once and no midpoint lookup leaves the table.
TEST(MeshSubdividerUniform, ReusedTriangleIDsAreNotSplitAgain)
{
    VFTriangleMesh mesh;
    Tetrahedron(mesh);
    mesh.AppendVertex(Vector3f(5, 5, 5));
    mesh.AppendVertex(Vector3f(6, 5, 5));
    mesh.AppendVertex(Vector3f(5, 6, 5));
    const unsigned extra = mesh.AppendTriangle(4, 5, 6);
    mesh.AppendTriangle(4, 6, 5);
    mesh.RemoveTriangle(extra);
    ASSERT_EQ(mesh.GetTriangleCount(), 5u);
    MeshSubdivider subdivider;
    subdivider.DoUniformSubdivide(mesh);
    EXPECT_EQ(mesh.GetTriangleCount(), 20u);
    EXPECT_EQ(subdivider.m_vNewVertices.size(), 6u + 3u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
}

TEST(MeshSubdividerIterative, StatesAndControl)
{
    VFTriangleMesh mesh;
    Tetrahedron(mesh);
    MeshSubdivider subdivider;
    ScriptedControl go;
    EXPECT_TRUE(subdivider.DoIterativeSubdivide(mesh, go));  // not started: nothing
    EXPECT_EQ(mesh.GetTriangleCount(), 4u);

    subdivider.BeginIterativeSubdivide();
    ScriptedControl pause;
    pause.script = {0, 1};  // first poll passes, the first scan poll pauses
    EXPECT_FALSE(subdivider.DoIterativeSubdivide(mesh, pause));
    EXPECT_EQ(subdivider.m_nIterativeState, 2);
    ScriptedControl resume;
    EXPECT_TRUE(subdivider.DoIterativeSubdivide(mesh, resume));
    EXPECT_EQ(subdivider.m_nIterativeState, 0);
    // The six edges of a tetrahedron share one deviation: one candidate.
    EXPECT_EQ(subdivider.m_vNewVertices.size(), 1u);
    EXPECT_EQ(mesh.GetTriangleCount(), 6u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));

    subdivider.BeginIterativeSubdivide();
    ScriptedControl abort;
    abort.script = {0, 2};
    EXPECT_FALSE(subdivider.DoIterativeSubdivide(mesh, abort));
    EXPECT_EQ(subdivider.m_nIterativeState, 0);
}

TEST(MeshSubdividerIterative, FlatMeshIsLeftAlone)
{
    VFTriangleMesh mesh;
    const Vector3f up(0, 0, 1);
    for (int k = 0; k < 4; ++k)
        mesh.AppendVertex(Vector3f(float(k % 2), float(k / 2), 0), &up);
    mesh.AppendTriangle(0, 1, 3);
    mesh.AppendTriangle(0, 3, 2);
    MeshSubdivider subdivider;
    subdivider.BeginIterativeSubdivide();
    ScriptedControl go;
    EXPECT_TRUE(subdivider.DoIterativeSubdivide(mesh, go));
    EXPECT_EQ(mesh.GetTriangleCount(), 2u);
    EXPECT_EQ(subdivider.m_nIterativeState, 0);
}
