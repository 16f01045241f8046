#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshConsistency.h"
#include "support/MeshFileTestUtil.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

using gsk::MeshFileReader;
using gsk::MeshFileWriter;
using gsk::VFTriangleMesh;

std::vector<boost::shared_ptr<gsk::GSurface>> ReadObj(const meshfiles::TempFolder& folder, const std::string& text,
                                                      bool bSingleSurface = false)
{
    meshfiles::WriteBytes(folder.Path("in.obj"), text);
    MeshFileReader reader(folder.WidePath("in.obj"));
    reader.m_bSingleSurface = bSingleSurface;
    std::vector<boost::shared_ptr<gsk::GSurface>> surfaces;
    if (reader.Read())
        reader.GetSurfaces(surfaces);
    for (const auto& surface : surfaces)
        EXPECT_TRUE(meshcheck::MeshIsConsistent(surface->Mesh()));
    return surfaces;
}

std::vector<std::array<unsigned, 3>> Triangles(const VFTriangleMesh& mesh)
{
    std::vector<std::array<unsigned, 3>> out;
    for (unsigned t : mesh.Triangles()) {
        const unsigned* v = mesh.GetTriangle(t);
        out.push_back({v[0], v[1], v[2]});
    }
    return out;
}

gsk::Vector3f Position(const VFTriangleMesh& mesh, unsigned v)
{
    gsk::Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

} // namespace

TEST(ObjRead, GroupsNegativeIndicesAndGroupKeys)
{
    meshfiles::TempFolder folder;
    const auto surfaces = ReadObj(folder,
                                  "# a hand-made file\r\n"
                                  "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nv 5 5 5\n"
                                  "f 1 2 3\n"
                                  "g lid\n"
                                  "f -4 -2 -3\n"       // relative: vertices 2, 4, 3
                                  "# px_gid 7\n"
                                  "f 2/ 3/ 1/\n"
                                  "g base\n"
                                  "f 1 2 3 4\n"        // quad: fan (1,2,3), (1,3,4)
                                  "g lid\n"
                                  "f 0 1 2\nf 1 1 2\nf 1 2 9\n" // out of range or repeated: dropped
                                  "f 1 2 4 \n");
    ASSERT_EQ(surfaces.size(), 3u);
    EXPECT_EQ(surfaces[0]->GetName(), "");
    EXPECT_EQ(surfaces[1]->GetName(), "lid");
    EXPECT_EQ(surfaces[2]->GetName(), "base");

    const VFTriangleMesh& lid = surfaces[1]->Mesh();
    // Only the vertices its faces use, in order of first use: 2, 4, 3, then 1.
    ASSERT_EQ(lid.GetVertexCount(), 4u);
    EXPECT_EQ(Position(lid, 0), gsk::Vector3f(1, 0, 0));
    EXPECT_EQ(Position(lid, 1), gsk::Vector3f(1, 1, 0));
    EXPECT_EQ(Position(lid, 3), gsk::Vector3f(0, 0, 0));
    EXPECT_EQ(Triangles(lid), (std::vector<std::array<unsigned, 3>>{{0, 1, 2}, {0, 2, 3}, {3, 0, 1}}));
    // The first named group shares ID 0 with the default group; px_gid sets 7
    // until the next g line; a repeated name returns to its own ID.
    EXPECT_EQ(lid.GetTriangleGroup(0), 0u);
    EXPECT_EQ(lid.GetTriangleGroup(1), 7u);
    EXPECT_EQ(lid.GetTriangleGroup(2), 0u);

    const VFTriangleMesh& base = surfaces[2]->Mesh();
    EXPECT_EQ(Triangles(base), (std::vector<std::array<unsigned, 3>>{{0, 1, 2}, {0, 2, 3}}));
    EXPECT_EQ(base.GetTriangleGroup(0), 1u);
}

TEST(ObjRead, WithoutGroupsEveryVertexIsKeptAndNormalsColoursFollowTheFile)
{
    meshfiles::TempFolder folder;
    const auto surfaces = ReadObj(folder,
                                  "v 1 2 3 0.5 0.25 1\nv 0 0 0\nv 1 0 0\nv 9 9 9\n"
                                  "vn 0 0 2\nvn 0 2 0\nvn 2 0 0\nvn 0 0 -1\n"
                                  "f 1//3 2//3 3//3\n");
    ASSERT_EQ(surfaces.size(), 1u);
    const VFTriangleMesh& mesh = surfaces[0]->Mesh();
    EXPECT_EQ(mesh.GetVertexCount(), 4u); // the unused vertex 4 too
    EXPECT_EQ(mesh.GetVertexColor(0), gsk::Color4f(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(mesh.GetVertexColor(1), gsk::Color4f(1, 1, 1, 1));
    gsk::Vector3f n;
    mesh.GetNormal(1, n); // by vertex position, normalised; the corners' numbers do not count
    EXPECT_EQ(n, gsk::Vector3f(0, 1, 0));
    EXPECT_EQ(surfaces[0]->GetMaterials(), nullptr);
}

TEST(ObjRead, CornerPartsOfAnyLengthAndTextureCoordinatesMakeAUVLayer)
{
    meshfiles::TempFolder folder;
    const std::string longNumber = "000000000000000000000000000000000000000000000000000000000000000000000000001";
    const auto surfaces = ReadObj(folder,
                                  "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                  "vt 0 0\nvt 1 0\nvt 0 1\n"
                                  "f " + longNumber + "/-3/1 2/-2/1 3/-1/1/7\n");
    ASSERT_EQ(surfaces.size(), 1u);
    ASSERT_EQ(surfaces[0]->GetNumUVLayers(), 1u);
    const gsk::UVLayerMesh& layer = *surfaces[0]->UVLayers()[0];
    EXPECT_EQ(layer.GetVertexCount(), 3u);
    EXPECT_TRUE(layer.IsTriangle(0));
    EXPECT_EQ(Position(layer, 2), gsk::Vector3f(0, 1, 0));
    // A UV layer without materials still gets an (empty) material set.
    ASSERT_NE(surfaces[0]->GetMaterials(), nullptr);
    EXPECT_EQ(surfaces[0]->GetMaterials()->GetMaterialCount(), 0u);

    const auto noUV = ReadObj(folder, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1//1 2//1 3//1\n");
    ASSERT_EQ(noUV.size(), 1u);
    EXPECT_EQ(noUV[0]->GetNumUVLayers(), 0u);
}

TEST(ObjRead, MaterialLibraryWithABlankInItsNameAndRestrictedMaterialSets)
{
    meshfiles::TempFolder folder;
    meshfiles::WriteBytes(folder.Path("my lib.mtl"), "newmtl red\nKd 1 0 0\nmap_Kd  \"red tex.png\" \n"
                                                     "newmtl blue\n");
    const auto surfaces = ReadObj(folder,
                                  "mtllib my lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                  "g a\nusemtl red\nf 1 2 3\n"
                                  "g b\nusemtl nothing\nf 1 2 3\n");
    ASSERT_EQ(surfaces.size(), 2u);
    const auto materials = surfaces[0]->GetMaterials();
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->GetMaterialCount(), 1u);
    const gsk::MaterialPtr red = materials->Materials().front();
    EXPECT_EQ(red->GetName(), "red");
    EXPECT_EQ(platform::win::toOsText(red->GetDiffuseMapPath()), folder.Path("red tex.png"));
    EXPECT_EQ(surfaces[1]->GetMaterials(), nullptr);

    // A library outside the file's folder is not opened; the read goes on.
    meshfiles::WriteBytes(folder.Path("in.obj"), "mtllib ../../etc/x.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    MeshFileReader reader(folder.WidePath("in.obj"));
    EXPECT_TRUE(reader.Read());
    EXPECT_EQ(reader.m_sError, "Cannot open material file../../etc/x.mtl");
}

TEST(ObjRead, FilesWithoutFacesAndOverlongLines)
{
    meshfiles::TempFolder folder;
    EXPECT_TRUE(ReadObj(folder, "v 0 0 0\nv 1 0 0\nv 0 1 0\n").empty());
    // Reading stops at a line beyond the buffer; what came before is kept.
    const auto surfaces = ReadObj(folder, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n# " + std::string(20000, 'x') +
                                              "\nf 1 3 2\n");
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0]->Mesh().GetTriangleCount(), 1u);
}

TEST(ObjWrite, DefaultLayoutAndDigits)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    mesh.AppendVertex(gsk::Vector3f(0.1f, 1.5f, -2));
    mesh.AppendVertex(gsk::Vector3f(1, 0, 0));
    mesh.AppendVertex(gsk::Vector3f(0, 1, 1234567));
    mesh.AppendTriangle(0, 1, 2);
    MeshFileWriter writer(folder.WidePath("out.obj"));
    writer.AddMesh(&mesh);
    ASSERT_TRUE(writer.Write());
    EXPECT_EQ(writer.m_sError, "no error");
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("out.obj")),
              "v 0.1000000015 1.5 -2\nvn 0 0 1\n"
              "v 1 0 0\nvn 0 0 1\n"
              "v 0 1 1234567\nvn 0 0 1\n"
              "f 1//1 2//2 3//3 \n");
}

TEST(ObjWrite, KeptVertexIDsGroupsColoursAndTransforms)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    for (int i = 0; i < 5; ++i)
        mesh.AppendVertex(gsk::Vector3f(float(i), 0, 0));
    mesh.AppendTriangle(1, 3, 4, 5, gsk::IMesh::InvalidID);
    mesh.AppendTriangle(1, 4, 2, 2, gsk::IMesh::InvalidID);
    mesh.RemoveVertex(0);
    mesh.SetVertexColor(3, gsk::Color4f(1, 0.5f, 0, 1));
    MeshFileWriter writer(folder.WidePath("out.obj"));
    writer.AddMesh(&mesh);
    writer.m_bKeepVertexIDs = true;
    writer.m_bWriteGroupIDs = true;
    writer.m_bWriteGroups = true;
    writer.m_bWriteVertexColors = true;
    gsk::ScaledFrame3d shift;
    shift.vTranslation = {10, 0, 0};
    writer.AddTransform(shift);
    ASSERT_TRUE(writer.Write());
    // Vertex 0 is gone: vertex 1 is written twice so that numbers equal ID + 1;
    // faces sorted by group.
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("out.obj")),
              "v 11 0 0 1 1 1\nvn 0 0 1\nv 11 0 0 1 1 1\nvn 0 0 1\n"
              "v 12 0 0 1 1 1\nvn 0 0 1\nv 13 0 0 1 0.5 0\nvn 0 0 1\nv 14 0 0 1 1 1\nvn 0 0 1\n"
              "# px_gid 2\ng pxGroup2\nf 2//2 5//5 3//3 \n"
              "# px_gid 5\ng pxGroup5\nf 2//2 4//4 5//5 \n");
}

TEST(ObjWrite, RoundTripKeepsPositionsTrianglesAndMaterials)
{
    meshfiles::TempFolder folder;
    gsk::GSurface surface;
    meshfix::Grid(surface.Mesh(), 4);
    gsk::MaterialSetPtr materials(new gsk::MaterialSet());
    materials->AddMaterial("stone slab")->SetDiffuseMapPath(L"slab.png");
    surface.SetMaterials(materials);
    MeshFileWriter writer(folder.WidePath("round trip.obj"));
    writer.AddObject(&surface);
    ASSERT_TRUE(writer.Write());
    const std::string obj = meshfiles::ReadBytes(folder.Path("round trip.obj"));
    EXPECT_EQ(obj.substr(0, obj.find('\n')), "mtllib \"round trip.mtl\"");
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("round trip.mtl")),
              "newmtl stone slab\nKa 1.000000 1.000000 1.000000\nKs 0.000000 0.000000 0.000000\nd 1\n"
              "Ns 0.00000\nillum 1\nmap_Kd slab.png\n\n"
              "newmtl NO_MATERIAL\nKa 1.000000 0.000000 0.000000\nKs 0.000000 0.000000 0.000000\nd 1\n"
              "Ns 0.00000\nillum 1\n");

    MeshFileReader reader(folder.WidePath("round trip.obj"));
    ASSERT_TRUE(reader.Read());
    ASSERT_EQ(reader.m_vObjects.size(), 1u);
    const VFTriangleMesh& back = reader.m_vObjects[0].pSurface->Mesh();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(back));
    const VFTriangleMesh& original = surface.Mesh();
    ASSERT_EQ(back.GetVertexCount(), original.GetVertexCount());
    EXPECT_EQ(Triangles(back), Triangles(original));
    for (unsigned v : original.Vertices())
        EXPECT_EQ(Position(back, v), Position(original, v));
    EXPECT_NE(reader.m_pMaterials->FindMaterialByName("stone"), nullptr); // newmtl names end at a blank
}

TEST(ObjWrite, AFailedWriteReportsFailureAndKeepsTheOldFile)
{
    meshfiles::TempFolder folder;
    meshfiles::WriteBytes(folder.Path("keep.obj"), "old content\n");
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 60);
    const bool written = meshfiles::RunUnderFileSizeLimit(4096, [&] {
        MeshFileWriter writer(folder.WidePath("keep.obj"));
        writer.AddMesh(&mesh);
        return writer.Write() || writer.m_sError != "Cannot write file";
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("keep.obj")), "old content\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
        EXPECT_EQ(entry.path().filename().string(), "keep.obj");
}

TEST(ObjRead, SingleSurfaceKeepsTheGroupIDsOfGLines)
{
    meshfiles::TempFolder folder;
    const auto surfaces = ReadObj(folder,
                                  "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                  "g a\nf 1 2 3\ng b\nf 2 4 3\ng a\nf 1 3 4\n",
                                  true);
    ASSERT_EQ(surfaces.size(), 1u);
    const VFTriangleMesh& mesh = surfaces[0]->Mesh();
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    ASSERT_EQ(mesh.GetTriangleCount(), 3u);
    EXPECT_EQ(mesh.GetTriangleGroup(0), 0u);
    EXPECT_EQ(mesh.GetTriangleGroup(1), 1u);
    EXPECT_EQ(mesh.GetTriangleGroup(2), 0u);
}
