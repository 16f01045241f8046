#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IMeshIOProgress.h"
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

class RecordingProgress : public gsk::IMeshIOProgress
{
public:
    void SetRange(std::uint32_t n) override { calls.push_back("range " + std::to_string(n)); }
    void SetValue(std::uint32_t n) override { values.push_back(n); }
    void SetArguments(std::uint32_t a, std::uint32_t b) override
    {
        calls.push_back("args " + std::to_string(a) + " " + std::to_string(b));
    }
    void SetText(const std::string& text) override { calls.push_back(text); }
    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    std::vector<std::string> calls;
    std::vector<std::uint32_t> values;
};

} // namespace

TEST(MeshFileProgress, ReadersReportTheFileSizeAndTheirSteps)
{
    meshfiles::TempFolder folder;
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 30); // 1800 triangles: past the every-1000 reports
    struct Case {
        const char* name;
        std::int32_t bBinary;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"p.obj", 0, {"Parsing OBJ", "Parsing OBJ (%1 vertices, %2 faces)", "args 1922 78"}},
        {"p.stl", 1, {"Reading Triangles", "args 1000 1800", "Read %1 of %2 faces", "Generating Mesh..."}},
        {"a.stl", 0, {"Parsing STL", "Parsing STL (%1 vertices, %2 faces)", "Generating Mesh..."}},
        {"p.ply", 0, {"Parsing PLY", "Parsing ascii PLY (%1 vertices, %2 faces)"}},
    };
    for (const Case& c : cases) {
        gsk::MeshFileWriter writer(folder.WidePath(c.name));
        writer.m_bBinary = c.bBinary;
        writer.AddMesh(&mesh);
        ASSERT_TRUE(writer.Write()) << c.name;
        RecordingProgress progress;
        gsk::MeshFileReader reader(folder.WidePath(c.name));
        reader.SetProgress(&progress);
        ASSERT_TRUE(reader.Read()) << c.name << ": " << reader.m_sError;
        ASSERT_FALSE(progress.calls.empty()) << c.name;
        EXPECT_EQ(progress.calls[0],
                  "range " + std::to_string(meshfiles::ReadBytes(folder.Path(c.name)).size())) << c.name;
        for (const std::string& text : c.texts)
            EXPECT_TRUE(progress.Saw(text)) << c.name << " never said " << text;
        ASSERT_FALSE(progress.values.empty()) << c.name;
        EXPECT_EQ(progress.values[0], 0u) << c.name;
    }

    gsk::VFTriangleMesh larger;
    meshfix::Grid(larger, 40); // 1681 vertices, 3200 triangles
    RecordingProgress writing;
    gsk::MeshFileWriter writer(folder.WidePath("w.obj"));
    writer.SetProgress(&writing);
    writer.AddMesh(&larger);
    ASSERT_TRUE(writer.Write());
    EXPECT_EQ(writing.calls[0], "range 4881");
    EXPECT_TRUE(writing.Saw("Wrote %1/%2 Vertices..."));
    EXPECT_TRUE(writing.Saw("args 1000 1681"));
    EXPECT_TRUE(writing.Saw("args 1000 3200"));
    EXPECT_TRUE(writing.Saw("Wrote %1/%2 Faces..."));
}

TEST(ObjWrite, UVLayerWithMaterialsRoundTrips)
{
    meshfiles::TempFolder folder;
    meshfiles::WriteBytes(folder.Path("m.mtl"), "newmtl red\nnewmtl blue\n");
    meshfiles::WriteBytes(folder.Path("in.obj"), "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                                                 "vt 0 0\nvt 1 0\nvt 0 1\nvt 1 1\n"
                                                 "usemtl red\nf 1/1 2/2 3/3\nusemtl blue\nf 2/2 4/4 3/3\n");
    gsk::MeshFileReader reader(folder.WidePath("in.obj"));
    ASSERT_TRUE(reader.Read());
    gsk::GSurface& surface = *reader.m_vObjects[0].pSurface;
    ASSERT_EQ(surface.GetNumUVLayers(), 1u);
    ASSERT_NE(surface.GetMaterials(), nullptr);
    EXPECT_EQ(surface.GetMaterials()->GetMaterialCount(), 2u);

    gsk::MeshFileWriter writer(folder.WidePath("out.obj"));
    writer.AddObject(&surface);
    writer.m_eUVMode = 4;
    ASSERT_TRUE(writer.Write());
    const std::string text = meshfiles::ReadBytes(folder.Path("out.obj"));
    EXPECT_NE(text.find("mtllib out.mtl\n"), std::string::npos);
    EXPECT_NE(text.find("vt 1 1\n"), std::string::npos);
    EXPECT_NE(text.find("usemtl red\nf 1/1/1 2/2/2 3/3/3 \nusemtl blue\nf 2/2/2 4/4/4 3/3/3 \n"), std::string::npos)
        << text;

    gsk::MeshFileReader back(folder.WidePath("out.obj"));
    ASSERT_TRUE(back.Read());
    const gsk::GSurface& again = *back.m_vObjects[0].pSurface;
    ASSERT_EQ(again.GetNumUVLayers(), 1u);
    EXPECT_TRUE(meshcheck::UVLayerIsConsistent(*again.UVLayers()[0]));
    EXPECT_EQ(again.UVLayers()[0]->GetTriangleCount(), 2u);
    EXPECT_EQ(again.GetMaterials()->GetMaterialCount(), 2u);
}

// The texture-coordinate sources of the OBJ writer: the surface's UV list
// after the vertices (no corner numbers), the mesh's first UV set (missing
// entries at -5, -5) and the UV kept in each vertex (both numbered like the
// vertex).
TEST(ObjWrite, TextureCoordinateSources)
{
    meshfiles::TempFolder folder;
    gsk::GSurface surface;
    gsk::VFTriangleMesh& mesh = surface.Mesh();
    meshfix::Triangle(mesh);
    mesh.SetVertexUV(1, gsk::Vector2f(0.5f, 0.25f));
    const unsigned set = mesh.AppendUVSet();
    ASSERT_EQ(set, 0u);
    mesh.SetUVGrow(0, 0, gsk::Vector2f(0.75f, 1));
    mesh.SetUVGrow(2, 0, gsk::Vector2f(0.125f, 0));
    surface.GetUVList().push_back(gsk::Vector2f(9, 8));
    struct Case {
        std::int32_t mode;
        std::string vertices, texCoords, face;
    };
    const Case cases[] = {
        {1, "v 0 0 0\nvn 0 0 1\nv 1 0 0\nvn 0 0 1\nv 0 1 0\nvn 0 0 1\n", "vt 9 8\n", "f 1//1 2//2 3//3 \n"},
        {2, "v 0 0 0\nvn 0 0 1\nvt 0.75 1\nv 1 0 0\nvn 0 0 1\nvt -5 -5\nv 0 1 0\nvn 0 0 1\nvt 0.125 0\n", "",
         "f 1/1/1 2/2/2 3/3/3 \n"},
        {3, "v 0 0 0\nvn 0 0 1\nvt 0 0\nv 1 0 0\nvn 0 0 1\nvt 0.5 0.25\nv 0 1 0\nvn 0 0 1\nvt 0 0\n", "",
         "f 1/1/1 2/2/2 3/3/3 \n"},
    };
    for (const Case& c : cases) {
        gsk::MeshFileWriter writer(folder.WidePath("uv.obj"));
        writer.AddObject(&surface);
        writer.m_eUVMode = c.mode;
        ASSERT_TRUE(writer.Write()) << c.mode;
        EXPECT_EQ(meshfiles::ReadBytes(folder.Path("uv.obj")), c.vertices + c.texCoords + c.face) << c.mode;
    }
}
