// Flat array copies of a mesh in the compacting and the ID-keeping form, in
// float and double, with their byte counts.

#include "sculpt/libgeometry/mesh_processing/ArrayMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <gtest/gtest.h>

namespace {

using gsk::Vector3f;
using gsk::VFTriangleMesh;
constexpr unsigned kNone = 0xFFFFFFFFu;

// Used vertex IDs 1, 4 and 6 (maximum 7) and one triangle, ID 2 (maximum
// 3), with vertices (6, 1, 4) and group 5.
void SparseMesh(VFTriangleMesh& m)
{
    for (int i = 0; i < 7; ++i) {
        const Vector3f n(0, 0, 1);
        m.AppendVertex(Vector3f(float(i), 0.1f * float(i), 1.0f / 3.0f), &n);
        m.SetVertexColor(unsigned(i), gsk::Color4f(0.1f * float(i), 0.2f, 0.3f, 1.0f / 7.0f));
    }
    m.AppendTriangle(0, 2, 3);
    m.AppendTriangle(0, 3, 5);
    const unsigned t = m.AppendTriangle(6, 1, 4, 5, kNone);
    ASSERT_EQ(t, 2u);
    m.RemoveTriangle(0);
    m.RemoveTriangle(1);
    for (unsigned v : {0u, 2u, 3u, 5u})
        if (m.IsVertex(v))
            m.RemoveVertex(v);
    ASSERT_EQ(m.GetVertexCount(), 3u);
    ASSERT_EQ(m.GetMaxVertexID(), 7u);
    ASSERT_EQ(m.GetMaxTriangleID(), 3u);
}

template <typename T>
class ArrayMeshTyped : public ::testing::Test {};
using Scalars = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ArrayMeshTyped, Scalars);

TYPED_TEST(ArrayMeshTyped, CompactingFormRenumbersVerticesAndTriangles)
{
    VFTriangleMesh m;
    SparseMesh(m);
    gsk::ArrayMesh<TypeParam> a;
    a.Initialize(m, true, true);
    ASSERT_EQ(a.GetPositions().size(), 9u);
    ASSERT_EQ(a.GetColors().size(), 12u);
    ASSERT_EQ(a.GetTriangles().size(), 1u);
    const unsigned ids[3] = {1, 4, 6};
    for (unsigned k = 0; k < 3; ++k) {
        EXPECT_TRUE(a.IsVertex(k));
        Vector3f p, n, mp, mn;
        a.GetVertex(k, p, &n);
        m.GetVertex(ids[k], mp, &mn);
        EXPECT_EQ(p, mp) << "widening and narrowing returns the same float";
        EXPECT_EQ(n, mn);
        EXPECT_EQ(a.GetVertexColor(k), m.GetVertexColor(ids[k]));
    }
    unsigned tri[3];
    a.GetTriangle(0, tri);
    EXPECT_EQ(tri[0], 2u);
    EXPECT_EQ(tri[1], 0u);
    EXPECT_EQ(tri[2], 1u);
    EXPECT_EQ(a.GetTriangleGroup(0), 5u);
    EXPECT_EQ(a.GetTriangleSecondID(0), kNone);
    EXPECT_TRUE(a.IsTriangle(0));
}

TYPED_TEST(ArrayMeshTyped, IDKeepingFormMarksTheUsedIDs)
{
    VFTriangleMesh m;
    SparseMesh(m);
    gsk::ArrayMesh<TypeParam> a;
    a.Initialize(m, false, false);
    ASSERT_EQ(a.GetPositions().size(), 21u);
    ASSERT_EQ(a.GetTriangles().size(), 3u);
    for (unsigned v = 0; v < 7; ++v)
        EXPECT_EQ(a.IsVertex(v), v == 1 || v == 4 || v == 6) << v;
    for (unsigned t = 0; t < 3; ++t)
        EXPECT_EQ(a.IsTriangle(t), t == 2) << t;
    unsigned tri[3];
    a.GetTriangle(2, tri);
    EXPECT_EQ(tri[0], 6u);
    EXPECT_EQ(tri[1], 1u);
    EXPECT_EQ(tri[2], 4u);
    EXPECT_EQ(a.GetTriangleGroup(2), 5u);
    Vector3f p;
    m.GetVertex(4, p);
    EXPECT_EQ(a.GetVertex(4), p);

    // Refilling from a smaller mesh shrinks everything; Clear empties the
    // arrays.
    VFTriangleMesh small;
    small.AppendVertex(Vector3f(0, 0, 0));
    a.Initialize(small, false, false);
    EXPECT_EQ(a.GetPositions().size(), 3u);
    EXPECT_EQ(a.GetTriangles().size(), 0u);
    EXPECT_TRUE(a.IsVertex(0));
    a.Clear(true);
    EXPECT_EQ(a.GetByteSize(), 0u);
    EXPECT_TRUE(a.GetPositions().empty() && a.GetNormals().empty() && a.GetColors().empty());
}

TEST(ArrayMesh, ByteSizeCountsEntriesOfTheFourArrays)
{
    VFTriangleMesh m;
    for (int i = 0; i < 10; ++i)
        m.AppendVertex(Vector3f(float(i), float(i * i), 0));
    for (unsigned i = 0; i < 8; ++i) {
        m.AppendTriangle(i, i + 1, i + 2);
        m.AppendTriangle(i, i + 2, (i + 4) % 10);
    }
    ASSERT_EQ(m.GetTriangleCount(), 16u);
    gsk::ArrayMesh<float> f;
    gsk::ArrayMesh<double> d;
    f.Initialize(m, true, true);
    d.Initialize(m, true, true);
    EXPECT_EQ(f.GetByteSize(), 720u);
    EXPECT_EQ(d.GetByteSize(), 1120u);
    VFTriangleMesh empty;
    f.Initialize(empty, false, false);
    EXPECT_EQ(f.GetByteSize(), 0u);
}

} // namespace
