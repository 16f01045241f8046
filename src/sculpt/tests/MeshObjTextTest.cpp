// OBJ text dump and the mesh's minimal OBJ reader.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace {

using gsk::Vector2f;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;

TEST(ObjDumpTest, VerticesAreRenumberedDenselyInIDOrder)
{
    VFTriangleMesh m;
    for (int i = 0; i < 10; ++i)
        m.AppendVertex(Vector3f(float(i), 0, 0));
    m.AppendTriangle(5, 9, 2);
    for (unsigned v : {0u, 1u, 3u, 4u, 6u, 7u, 8u})
        m.RemoveVertex(v);
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(m.WriteOBJ(out, error));
    EXPECT_EQ(error, "no error");
    EXPECT_EQ(out.str(), "v 2 0 0\nvn 0 0 1\nv 5 0 0\nvn 0 0 1\nv 9 0 0\nvn 0 0 1\nf 2//2 3//3 1//1\n");
}

TEST(ObjDumpTest, MissingUVsAreFilledAndWritten)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    m.AppendVertex(Vector3f(2, 2, 2));
    m.AppendVertex(Vector3f(3, 3, 3));
    m.AppendVertex(Vector3f(4, 4, 4));
    m.AppendTriangle(3, 4, 5);
    const unsigned set = m.AppendUVSet();
    m.InitializeUVSet(set);
    for (unsigned v : {0u, 1u, 2u, 3u, 5u})
        m.SetUV(v, 0, Vector2f(0.5f, 0.25f));
    std::ostringstream out;
    std::string error;
    ASSERT_TRUE(m.WriteOBJ(out, error));
    Vector2f uv;
    ASSERT_TRUE(m.GetUV(4, 0, uv));
    EXPECT_EQ(uv, Vector2f(10, 10));
    EXPECT_NE(out.str().find("vt 10 10\n"), std::string::npos);
    EXPECT_NE(out.str().find("f 4/4/4 5/5/5 6/6/6\n"), std::string::npos);
}

TEST(ObjDumpTest, EmptyMeshWritesNothing)
{
    VFTriangleMesh m;
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(m.WriteOBJ(out, error));
    EXPECT_TRUE(out.str().empty());
}

// A stream buffer that accepts a fixed number of characters, then fails, as
// a full disk does.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(std::size_t room) : m_room(room) {}

protected:
    int_type overflow(int_type c) override
    {
        if (m_room == 0)
            return traits_type::eof();
        --m_room;
        return c;
    }

private:
    std::size_t m_room;
};

TEST(ObjDumpTest, FailedStreamIsReportedBeforeAndDuringWriting)
{
    VFTriangleMesh m;
    meshfix::OpenGrid(m);
    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    std::string error = "untouched";
    EXPECT_FALSE(m.WriteOBJ(bad, error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(bad.str().empty());

    FullDisk disk(40);
    std::ostream out(&disk);
    EXPECT_FALSE(m.WriteOBJ(out, error));
    EXPECT_NE(error, "no error");
    EXPECT_NE(error.find("write"), std::string::npos);
}

TEST(ObjReadTest, VerticesAndFace)
{
    std::istringstream in("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    VFTriangleMesh m;
    ASSERT_TRUE(m.ReadOBJ(in));
    ASSERT_EQ(m.GetTriangleCount(), 1u);
    const unsigned* c = m.GetTriangle(0);
    EXPECT_EQ(c[0], 0u);
    EXPECT_EQ(c[1], 1u);
    EXPECT_EQ(c[2], 2u);
    Vector3f n;
    m.GetNormal(2, n);
    EXPECT_EQ(n, Vector3f(0, 0, 1));
}

TEST(ObjReadTest, NormalsAreNormalisedAndTexturesGoToUVSetZero)
{
    std::istringstream in("# comment\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 2\nvn 0 0 2\nvn 0 3 0\n"
                          "vt 0.5 0.5\nvt 1 0\nvt 0 1\nf 1/1/1 2/2/2 3/3/3\n");
    VFTriangleMesh m;
    ASSERT_TRUE(m.ReadOBJ(in));
    Vector3f n;
    m.GetNormal(2, n);
    EXPECT_EQ(n, Vector3f(0, 1, 0));
    Vector2f uv;
    ASSERT_TRUE(m.HasUVSet(0));
    ASSERT_TRUE(m.GetUV(1, 0, uv));
    EXPECT_EQ(uv, Vector2f(1, 0));
}

TEST(ObjReadTest, PointCloudGetsNormalsByIndex)
{
    std::istringstream in("v 0 0 0\nv 1 0 0\nvn 1 0 0\nvn 0 1 0\n");
    VFTriangleMesh m;
    ASSERT_TRUE(m.ReadOBJ(in));
    Vector3f n;
    m.GetNormal(1, n);
    EXPECT_EQ(n, Vector3f(0, 1, 0));
}

TEST(ObjReadTest, UnknownCommandsAndBadFacesAreReportedNotFatal)
{
    testing::internal::CaptureStderr();
    std::istringstream in("v 0 0 0\nv 1 0 0\nv 0 1 0\nvp 1 2\nf 1 2 9\nf 1 1 2\nf 1 2 3 4\nf 0 -1 2\n");
    VFTriangleMesh m;
    EXPECT_TRUE(m.ReadOBJ(in));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Got unknown OBJ command vp\n"), std::string::npos);
    EXPECT_NE(err.find("index outside"), std::string::npos);
    EXPECT_EQ(m.GetTriangleCount(), 1u);
    EXPECT_TRUE(MeshIsConsistent(m));
}

TEST(ObjReadTest, FailedStreamReturnsFalseAndClears)
{
    VFTriangleMesh m;
    meshfix::Triangle(m);
    std::istringstream in("v 0 0 0");
    in.setstate(std::ios::failbit);
    EXPECT_FALSE(m.ReadOBJ(in));
    EXPECT_EQ(m.GetVertexCount(), 0u);
}

TEST(ObjReadTest, DumpReadsBack)
{
    VFTriangleMesh m;
    meshfix::Tetrahedron(m);
    std::stringstream text;
    std::string error;
    ASSERT_TRUE(m.WriteOBJ(text, error));
    VFTriangleMesh back;
    ASSERT_TRUE(back.ReadOBJ(text));
    EXPECT_EQ(back.GetTriangleCount(), 4u);
    EXPECT_EQ(back.GetVertexCount(), 4u);
    for (unsigned t : m.Triangles())
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(back.GetTriVertexID(t, j), m.GetTriVertexID(t, j));
}

// Outside text: every truncation and every single-byte corruption of a
// small file must give a consistent mesh, never a crash or a broken one.
TEST(ObjReadTest, TruncatedAndCorruptedTextGivesConsistentMeshes)
{
    const std::string good = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n"
                             "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\nf 1/1/1 2/2/2 4/4/4\nf 1/1/1 4/4/4 3/3/3\n";
    const char replacements[] = {'/', ' ', '\n', '9', '-', 'f', 'v', '\0'};
    testing::internal::CaptureStderr();
    for (std::size_t cut = 0; cut <= good.size(); ++cut) {
        std::istringstream in(good.substr(0, cut));
        VFTriangleMesh m;
        ASSERT_TRUE(m.ReadOBJ(in));
        ASSERT_TRUE(MeshIsConsistent(m)) << "cut at " << cut;
    }
    for (std::size_t at = 0; at < good.size(); ++at)
        for (char r : replacements) {
            std::string bad = good;
            bad[at] = r;
            std::istringstream in(bad);
            VFTriangleMesh m;
            ASSERT_TRUE(m.ReadOBJ(in));
            ASSERT_TRUE(MeshIsConsistent(m)) << "byte " << at << " -> " << int(r);
        }
    testing::internal::GetCapturedStderr();
}

} // namespace
