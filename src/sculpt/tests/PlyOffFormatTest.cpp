#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/bytes/ByteCursor.h"

#include "support/MeshConsistency.h"
#include "support/MeshFileTestUtil.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

using gsk::MeshFileReader;
using gsk::MeshFileWriter;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

struct ReadResult {
    bool bRead = false;
    std::string sError;
    boost::shared_ptr<gsk::GSurface> pSurface;
};

ReadResult ReadFile(const meshfiles::TempFolder& folder, const std::string& name, const std::string& bytes)
{
    meshfiles::WriteBytes(folder.Path(name), bytes);
    MeshFileReader reader(folder.WidePath(name));
    ReadResult result;
    result.bRead = reader.Read();
    result.sError = reader.m_sError;
    if (!reader.m_vObjects.empty())
        result.pSurface = reader.m_vObjects[0].pSurface;
    if (result.pSurface)
        EXPECT_TRUE(meshcheck::MeshIsConsistent(result.pSurface->Mesh()));
    return result;
}

Vector3f Position(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

template <class T>
void Put(std::string& bytes, T value)
{
    char field[sizeof(T)];
    platform::bytes::storeLittle<T>(field, value);
    bytes.append(field, sizeof(T));
}

const char* const kSquareHeader = "element vertex 4\n";

} // namespace

TEST(PlyRead, AsciiColumnsColoursQuadsAndSkippedFaces)
{
    meshfiles::TempFolder folder;
    const ReadResult r = ReadFile(folder, "in.ply",
                                  "ply\nformat ascii 1.0\ncomment hand-made\n"
                                  "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                                  "property float quality\nproperty uchar red\nproperty uchar green\n"
                                  "property uchar blue\n"
                                  "element face 4\nproperty list uchar int vertex_indices\nend_header\r\n"
                                  "0 0 0 9 300 0 255\n1 0 0 9 0 0 0\n1 1 0 9 0 0 0\n0 1 0 9 0 0 0\n"
                                  "4 0 1 2 3 17 17\n"  // a quad; the extra words are ignored
                                  "3 0 0 1\n"          // repeated vertex: skipped
                                  "3 0 1 7\n"          // missing vertex: skipped
                                  "3 2 1\n");          // fewer words than its count: skipped
    ASSERT_TRUE(r.bRead) << r.sError;
    const VFTriangleMesh& mesh = r.pSurface->Mesh();
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(Position(mesh, 2), Vector3f(1, 1, 0));
    EXPECT_EQ(mesh.GetVertexColor(0), gsk::Color4f(44 / 255.0f, 0, 1, 1)); // the low 8 bits of 300
    EXPECT_EQ(mesh.GetTriangleCount(), 2u);
    ASSERT_EQ(r.pSurface->Polygons()->GetPolygonCount(), 1u);
}

TEST(PlyRead, HeaderErrors)
{
    meshfiles::TempFolder folder;
    const std::string vertex = "element vertex 1\nproperty float x\nproperty float y\nproperty float z\n";
    const std::string face = "element face 0\nproperty list uchar int vertex_indices\n";
    struct Case {
        const char* name;
        std::string header;
        const char* error;
    };
    const Case cases[] = {
        {"no end", "ply\nformat ascii 1.0\n" + vertex + face, "header did not terminate"},
        {"big endian", "ply\nformat binary_big_endian 1.0\n" + vertex + face + "end_header\n",
         "unknown PLY format (not ascii 1.0 or binary_little_endian 1.0)"},
        {"point cloud", "ply\nformat ascii 1.0\n" + vertex + "end_header\n", "face property has unknown type"},
        {"float32", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float32 x\nproperty float32 y\n"
                    "property float32 z\n" + face + "end_header\n", "position property has unknown type"},
        {"mixed", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nproperty double y\n"
                  "property float z\n" + face + "end_header\n", "position property has unknown type"},
        {"normals", "ply\nformat ascii 1.0\n" + vertex + "property double nx\n" + face + "end_header\n",
         "normal property has unknown type"},
        {"colours", "ply\nformat ascii 1.0\n" + vertex + "property float red\n" + face + "end_header\n",
         "color property has unknown type"},
        {"no position", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n" + face + "end_header\n",
         "no vertex position properties"},
        {"short vertex line", "ply\nformat ascii 1.0\n" + vertex + face + "end_header\n1 2\n", "invalid vertex record"},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadFile(folder, "in.ply", c.header);
        EXPECT_FALSE(r.bRead) << c.name;
        EXPECT_EQ(r.sError, c.error) << c.name;
    }
    // An ASCII file of another version is still read.
    EXPECT_TRUE(ReadFile(folder, "in.ply", "ply\nformat ascii 2.0\n" + vertex + face + "end_header\n0 0 0\n").bRead);
}

TEST(PlyRead, BinaryBodiesFollowTheirDeclaredLayout)
{
    meshfiles::TempFolder folder;
    // Properties in an order and of types the fixed layout would misread:
    // a double position, an int before the position, alpha, a ushort face
    // count of 300 indices and an extra face property.
    std::string bytes = "ply\nformat binary_little_endian 1.0\n"
                        "element vertex 300\nproperty int id\nproperty double x\nproperty double y\n"
                        "property double z\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n"
                        "property uchar alpha\n"
                        "element face 2\nproperty list ushort int vertex_indices\nproperty float weight\n"
                        "end_header\n";
    for (int i = 0; i < 300; ++i) {
        Put<std::int32_t>(bytes, 1000 + i);
        const double angle = i * 0.02;
        Put<double>(bytes, std::cos(angle));
        Put<double>(bytes, std::sin(angle));
        Put<double>(bytes, i == 0 ? 0.0 : 1.0);
        for (std::uint8_t c : {std::uint8_t(255), std::uint8_t(0), std::uint8_t(51), std::uint8_t(102)})
            Put<std::uint8_t>(bytes, c);
    }
    Put<std::uint16_t>(bytes, 300);
    for (int i = 0; i < 300; ++i)
        Put<std::int32_t>(bytes, i);
    Put<float>(bytes, 0.5f);
    Put<std::uint16_t>(bytes, 3);
    for (int i : {1, 150, 299})
        Put<std::int32_t>(bytes, i);
    Put<float>(bytes, 0.5f);
    const ReadResult r = ReadFile(folder, "in.ply", bytes);
    ASSERT_TRUE(r.bRead) << r.sError;
    const VFTriangleMesh& mesh = r.pSurface->Mesh();
    EXPECT_EQ(mesh.GetVertexCount(), 300u);
    EXPECT_EQ(Position(mesh, 0), Vector3f(1, 0, 0));
    EXPECT_EQ(mesh.GetVertexColor(7), gsk::Color4f(1, 0, 0.2f, 0.4f));
    EXPECT_EQ(mesh.GetTriangleCount(), 298u + 1u); // a fan of 298, then one triangle
    EXPECT_EQ(r.pSurface->Polygons()->GetPolygonCount(), 0u);

    // Cut short: refused with the place, not read as wrong geometry.
    const ReadResult cut = ReadFile(folder, "in.ply", bytes.substr(0, bytes.size() - 30));
    EXPECT_FALSE(cut.bRead);
    EXPECT_NE(cut.sError.find("PLY face 0 at byte"), std::string::npos) << cut.sError;
    // A type a binary body cannot be sized by is refused with its name.
    std::string odd = bytes;
    odd.replace(odd.find("property float weight"), 21, "property quad weight!");
    EXPECT_EQ(ReadFile(folder, "in.ply", odd).sError,
              "PLY property weight! of element face has a type a binary body cannot be read with");
}

TEST(PlyWrite, GoldenTextAndRoundTrip)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    meshfix::addVertices(mesh, {{9, 9, 9}, {0.1f, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.AppendTriangle(1, 2, 3);
    mesh.RemoveVertex(0); // the written indices are compacted
    mesh.SetVertexColor(1, gsk::Color4f(1, 0.5f, 0, 1));
    MeshFileWriter writer(folder.WidePath("out.ply"));
    writer.AddMesh(&mesh);
    ASSERT_TRUE(writer.Write());
    const std::string header = "ply\nformat ascii 1.0\ncomment plexar generated\nelement vertex 3\n"
                               "property float x\nproperty float y\nproperty float z\n"
                               "property float nx\nproperty float ny\nproperty float nz\n"
                               "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("out.ply")),
              header + "property uchar alpha\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
                       "0.1000000015 0 0 0 0 1 255 127 0 255\n1 0 0 0 0 1 255 255 255 255\n"
                       "0 1 0 0 0 1 255 255 255 255\n3 0 1 2 \n");

    MeshFileReader reader(folder.WidePath("out.ply"));
    ASSERT_TRUE(reader.Read());
    const VFTriangleMesh& back = reader.m_vObjects[0].pSurface->Mesh();
    EXPECT_EQ(back.GetTriangleCount(), 1u);
    EXPECT_EQ(Position(back, 0), Vector3f(0.1f, 0, 0));
    EXPECT_EQ(back.GetVertexColor(0), gsk::Color4f(1, 127 / 255.0f, 0, 1));

    // Without alpha the header leaves the property out too.
    writer.m_bColorAlpha = 0;
    ASSERT_TRUE(writer.Write());
    const std::string noAlpha = meshfiles::ReadBytes(folder.Path("out.ply"));
    EXPECT_EQ(noAlpha.find("alpha"), std::string::npos);
    EXPECT_NE(noAlpha.find("\n0.1000000015 0 0 0 0 1 255 127 0\n"), std::string::npos);
}

TEST(PlyWrite, AFailedWriteReportsFailure)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 40);
    EXPECT_FALSE(meshfiles::RunUnderFileSizeLimit(2048, [&] {
        MeshFileWriter writer(folder.WidePath("out.ply"));
        writer.AddMesh(&mesh);
        return writer.Write() || writer.m_sError != "Cannot write file";
    }));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.ply")));
}

TEST(OffRead, PolygonsFansAndErrors)
{
    meshfiles::TempFolder folder;
    const ReadResult cube = ReadFile(folder, "cube.off",
                                     "OFF\n8 6 12\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n"
                                     "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 1 2 6 5\n4 2 3 7 6\n4 3 0 4 7\n");
    ASSERT_TRUE(cube.bRead) << cube.sError;
    const VFTriangleMesh& mesh = cube.pSurface->Mesh();
    EXPECT_EQ(mesh.GetTriangleCount(), 12u);
    EXPECT_EQ(cube.pSurface->Polygons()->GetPolygonCount(), 6u);
    EXPECT_EQ(mesh.GetVertexColor(6), gsk::Color4f(1, 1, 1, 1));
    gsk::Vector3f n;
    mesh.GetNormal(6, n); // computed from the faces: the corner (1, 1, 1) points outward
    EXPECT_GT(n.X(), 0.5f);
    EXPECT_GT(n.Z(), 0.5f);

    EXPECT_TRUE(ReadFile(folder, "tri.off", "OFF 3 1 0 0 0 0 1 0 0 0 1 0 3 0 1 2").bRead);
    struct Case {
        const char* name;
        std::string text;
    };
    const Case failures[] = {
        {"coloured variant", "COFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
        {"comment line", "OFF\n# made by hand\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
        {"missing vertex", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n"},
        {"short vertices", "OFF\n3 1 0\n0 0 0\n1 0 0\n"},
        {"huge count", "OFF\n4000000000 1 0\n0 0 0\n"},
        {"short faces", "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n3 0\n"},
    };
    for (const Case& c : failures)
        EXPECT_FALSE(ReadFile(folder, "bad.off", c.text).bRead) << c.name;
}

// Elements without properties take no bytes however many there are, and a
// count beyond the bytes ends the read at the end of the body.
TEST(PlyRead, BinaryCountsAreBoundByTheBody)
{
    meshfiles::TempFolder folder;
    std::string bytes = "ply\nformat binary_little_endian 1.0\nelement junk 4000000000\n"
                        "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                        "element face 2000000000\nproperty list uchar int vertex_indices\nend_header\n";
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f})
        Put<float>(bytes, f);
    Put<std::uint8_t>(bytes, 3);
    for (int i : {0, 1, 2})
        Put<std::int32_t>(bytes, i);
    const ReadResult r = ReadFile(folder, "in.ply", bytes);
    EXPECT_FALSE(r.bRead);
    EXPECT_NE(r.sError.find("PLY face 1 at byte"), std::string::npos) << r.sError;
    ASSERT_TRUE(r.pSurface);
    EXPECT_EQ(r.pSurface->Mesh().GetTriangleCount(), 1u);
}
