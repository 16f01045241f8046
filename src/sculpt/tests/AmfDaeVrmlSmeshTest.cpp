#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshConsistency.h"
#include "support/MeshFileTestUtil.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

using gsk::MeshFileReader;
using gsk::MeshFileWriter;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

// Vertex 0 removed: IDs 1..3 in use, so written numbers must be compacted.
void SparseTriangle(VFTriangleMesh& mesh)
{
    meshfix::addVertices(mesh, {{9, 9, 9}, {0.1f, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.AppendTriangle(1, 2, 3);
    mesh.RemoveVertex(0);
}

std::string Write(const meshfiles::TempFolder& folder, const std::string& name,
                  const std::function<void(MeshFileWriter&)>& fill)
{
    MeshFileWriter writer(folder.WidePath(name));
    fill(writer);
    EXPECT_TRUE(writer.Write()) << name << ": " << writer.m_sError;
    EXPECT_EQ(writer.m_sError, "no error");
    return meshfiles::ReadBytes(folder.Path(name));
}

} // namespace

TEST(AmfRead, UnitsObjectsAndSkippedParts)
{
    meshfiles::TempFolder folder;
    meshfiles::WriteBytes(folder.Path("in.amf"),
                          "<?xml version=\"1.0\"?>\n<amf unit=\"inch\">\n"
                          " <object id=\"0\"><mesh><vertices>\n"
                          "  <vertex><coordinates><x>1,5</x><y>0</y><z>0</z></coordinates></vertex>\n"
                          "  <vertex><color/></vertex>\n"
                          "  <vertex><coordinates><x>0</x><y>1</y></coordinates></vertex>\n"
                          "  <vertex><coordinates><x>0</x><y>0</y><z>1</z></coordinates></vertex>\n"
                          " </vertices><volume materialid=\"3\">\n"
                          "  <triangle><v1>0</v1><v2>1</v2><v3>2</v3></triangle>\n"
                          "  <triangle><v1>0</v1><v2>1</v2><v3>7</v3></triangle>\n"
                          "  <triangle><v1>0</v1><v2>0</v2><v3>2</v3></triangle>\n"
                          " </volume><volume><triangle><v1>2</v1><v2>1</v2><v3>0</v3></triangle></volume>\n"
                          " </mesh></object>\n"
                          " <object id=\"1\"><mesh><vertices/></mesh></object>\n"
                          "</amf>\n");
    MeshFileReader reader(folder.WidePath("in.amf"));
    ASSERT_TRUE(reader.Read()) << reader.m_sError;
    EXPECT_EQ(reader.m_eUnits, 2);
    ASSERT_EQ(reader.m_vObjects.size(), 1u); // the object without a volume is dropped
    const VFTriangleMesh& mesh = reader.m_vObjects[0].pSurface->Mesh();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 3u);
    EXPECT_EQ(mesh.GetTriangleCount(), 1u); // missing and repeated vertices left out
    Vector3f p;
    mesh.GetVertex(0, p);
    EXPECT_EQ(p, Vector3f(1.5f, 0, 0));

    meshfiles::WriteBytes(folder.Path("bad.amf"), "<amf unit=\"meter\"><object>");
    MeshFileReader bad(folder.WidePath("bad.amf"));
    EXPECT_FALSE(bad.Read());
    EXPECT_EQ(bad.m_vObjects.size(), 0u);
    meshfiles::WriteBytes(folder.Path("meter.amf"), "<amf unit=\"meter\"/>");
    MeshFileReader meter(folder.WidePath("meter.amf"));
    EXPECT_TRUE(meter.Read());
    EXPECT_EQ(meter.m_eUnits, 3);
}

TEST(AmfWrite, GoldenTextMaterialsAndRoundTrip)
{
    meshfiles::TempFolder folder;
    gsk::GSurface surface;
    SparseTriangle(surface.Mesh());
    gsk::MaterialSetPtr materials(new gsk::MaterialSet());
    const gsk::MaterialPtr stone = materials->AddMaterial("stone<1>");
    stone->Color(1)[0] = 1.2f;
    stone->Color(1)[1] = -0.1f;
    stone->Color(1)[2] = 0.5f;
    materials->SetCurrentMaterial(stone);
    surface.SetMaterials(materials);
    VFTriangleMesh bare;
    meshfix::Triangle(bare);
    const std::string text = Write(folder, "out.amf", [&](MeshFileWriter& w) {
        w.m_eUnits = 0;
        w.AddObject(&surface);
        w.AddMesh(&bare);
    });
    EXPECT_EQ(text.substr(0, text.find("  <object id=\"1\">")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<amf unit=\"\">\n"
              "  <material id=\"1\">\n    <metadata type=\"name\">stone&lt;1&gt;</metadata>\n    <color>\n"
              "      <r>255</r>\n      <g>0</g>\n      <b>127</b>\n    </color>\n  </material>\n"
              "  <object id=\"0\">\n    <mesh>\n      <vertices>\n"
              "        <vertex><coordinates>\n           <x>0.1000000015</x> <y>0</y> <z>0</z>\n"
              "        </coordinates></vertex>\n"
              "        <vertex><coordinates>\n           <x>1</x> <y>0</y> <z>0</z>\n"
              "        </coordinates></vertex>\n"
              "        <vertex><coordinates>\n           <x>0</x> <y>1</y> <z>0</z>\n"
              "        </coordinates></vertex>\n"
              "      </vertices>\n      <volume materialid=\"1\">\n"
              "        <triangle>\n           <v1>0</v1> <v2>1</v2> <v3>2</v3>\n        </triangle>\n"
              "      </volume>\n    </mesh>\n  </object>\n");
    EXPECT_NE(text.find("  <object id=\"1\">\n    <mesh>\n      <vertices>\n"), std::string::npos);
    EXPECT_NE(text.find("      <volume>\n"), std::string::npos);

    MeshFileReader reader(folder.WidePath("out.amf"));
    ASSERT_TRUE(reader.Read());
    ASSERT_EQ(reader.m_vObjects.size(), 2u);
    EXPECT_EQ(reader.m_vObjects[0].pSurface->Mesh().GetTriangleCount(), 1u);
    EXPECT_EQ(reader.m_vObjects[1].pSurface->Mesh().GetVertexCount(), 3u);
}

TEST(DaeWrite, GoldenDocumentOfASparseMesh)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    SparseTriangle(mesh);
    mesh.SetVertexColor(1, gsk::Color4f(1, 0, 0, 0.5f));
    const std::string text = Write(folder, "out.dae", [&](MeshFileWriter& w) { w.AddMesh(&mesh); });
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
        "<asset>\n  <contributor>\n    <authoring_tool>plexar</authoring_tool>\n  </contributor>\n"
        "  <unit name=\"millimeters\" meter=\"0.001\"/>\n  <up_axis>Y_UP</up_axis>\n</asset>\n"
        "<library_geometries>\n  <geometry id=\"mesh1-geometry\" name=\"mesh1-geometry\">\n    <mesh>\n"
        "        <source id=\"mesh1-geometry-position\">\n"
        "        <float_array id=\"mesh1-geometry-position-array\" count=\"9\">0.1 0 0 1 0 0 0 1 0 </float_array>\n"
        "          <technique_common>\n"
        "            <accessor source=\"#mesh1-geometry-position-array\" count=\"3\" stride=\"3\">\n"
        "              <param name=\"X\" type=\"float\"/>\n              <param name=\"Y\" type=\"float\"/>\n"
        "              <param name=\"Z\" type=\"float\"/>\n            </accessor>\n          </technique_common>\n"
        "        </source>\n"
        "        <source id=\"mesh1-geometry-normal\">\n"
        "        <float_array id=\"mesh1-geometry-normal-array\" count=\"9\">0 0 1 0 0 1 0 0 1 </float_array>\n"
        "          <technique_common>\n"
        "            <accessor source=\"#mesh1-geometry-normal-array\" count=\"3\" stride=\"3\">\n"
        "              <param name=\"X\" type=\"float\"/>\n              <param name=\"Y\" type=\"float\"/>\n"
        "              <param name=\"Z\" type=\"float\"/>\n            </accessor>\n          </technique_common>\n"
        "        </source>\n"
        "        <source id=\"mesh1-geometry-color\">\n"
        "        <float_array id=\"mesh1-geometry-color-array\" count=\"12\">1 0 0 1 1 1 1 1 1 1 1 1 </float_array>\n"
        "          <technique_common>\n"
        "            <accessor source=\"#mesh1-geometry-color-array\" count=\"3\" stride=\"4\">\n"
        "              <param name=\"R\" type=\"float\"/>\n              <param name=\"G\" type=\"float\"/>\n"
        "              <param name=\"B\" type=\"float\"/>\n              <param name=\"A\" type=\"float\"/>\n"
        "            </accessor>\n          </technique_common>\n        </source>\n"
        "      <vertices id=\"mesh1-geometry-vertex\">\n"
        "        <input semantic=\"POSITION\" source=\"#mesh1-geometry-position\"/>\n      </vertices>\n"
        "      <triangles count=\"1\">\n"
        "        <input semantic=\"VERTEX\" source=\"#mesh1-geometry-vertex\" offset=\"0\"/>\n"
        "        <input semantic=\"NORMAL\" source=\"#mesh1-geometry-normal\" offset=\"1\"/>\n"
        "        <input semantic=\"COLOR\" source=\"#mesh1-geometry-color\" offset=\"2\"/>\n"
        "          <p>0 0 0 1 1 1 2 2 2 </p>\n"
        "      </triangles>\n    </mesh>\n  </geometry>\n</library_geometries>\n"
        "<library_visual_scenes>\n  <visual_scene id=\"PlexarScene\" name=\"PlexarScene\">\n"
        "    <node id=\"Model\" name=\"Model\">\n      <node id=\"mesh1\" name=\"mesh1\">\n"
        "        <instance_geometry url=\"#mesh1-geometry\">\n        </instance_geometry>\n      </node>\n"
        "    </node>\n  </visual_scene>\n</library_visual_scenes>\n"
        "<scene>\n  <instance_visual_scene url=\"#PlexarScene\"/>\n</scene>\n</COLLADA>\n";
    EXPECT_EQ(text, expected);

    // Without alpha: stride 3 and no A parameter; inches.
    const std::string noAlpha = Write(folder, "out.dae", [&](MeshFileWriter& w) {
        w.AddMesh(&mesh);
        w.m_bColorAlpha = 0;
        w.m_eUnits = 2;
    });
    EXPECT_NE(noAlpha.find("count=\"9\">1 0 0 1 1 1 1 1 1 </float_array>"), std::string::npos);
    EXPECT_NE(noAlpha.find("count=\"3\" stride=\"3\">\n              <param name=\"R\""), std::string::npos);
    EXPECT_EQ(noAlpha.find("name=\"A\""), std::string::npos);
    EXPECT_NE(noAlpha.find("<unit name=\"inches\" meter=\"0.0254\"/>"), std::string::npos);

    // Two objects get their own identifiers under one scene.
    const std::string two = Write(folder, "two.dae", [&](MeshFileWriter& w) {
        w.AddMesh(&mesh);
        w.AddMesh(&mesh);
    });
    EXPECT_NE(two.find("<geometry id=\"mesh2-geometry\""), std::string::npos);
    EXPECT_EQ(two.find("<scene>"), two.rfind("<scene>"));
}

TEST(SmeshWrite, NodesAcrossObjectsAndCompactedFaces)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh four, sparse;
    meshfix::addVertices(four, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    four.AppendTriangle(0, 1, 2);
    SparseTriangle(sparse);
    const std::string text = Write(folder, "out.smesh", [&](MeshFileWriter& w) {
        w.AddMesh(&four);
        w.AddMesh(&sparse);
        gsk::ScaledFrame3d shift;
        shift.vTranslation = {0, 0, 1234567};
        w.AddTransform(shift);
    });
    EXPECT_EQ(text, "#.smesh file produced by plexar\n### Nodes ###\n"
                    "# node count, 3 dimensions, no attributes, no boundary marker\n7 3 0 0\n"
                    "# Node index, coordinates\n"
                    "1 0 0 1.23457e+06\n2 1 0 1.23457e+06\n3 0 1 1.23457e+06\n4 0 0 1.23457e+06\n"
                    "5 0.1 0 1.23457e+06\n6 1 0 1.23457e+06\n7 0 1 1.23457e+06\n"
                    "### Facets ###\n# facet count, no boundary marker\n2 0\n# vertices count, indices\n"
                    "3 1 2 3\n3 5 6 7\n"
                    "### Holes ###\n0   # no holes\n### Regions ###\n0   # no regions\n");
}

TEST(VrmlWrite, ListsOfFourPerLineAndCompactedIndices)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    meshfix::addVertices(mesh, {{5, 5, 5}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.AppendTriangle(1, 2, 3);
    mesh.AppendTriangle(3, 2, 4);
    mesh.RemoveVertex(0);
    const std::string text = Write(folder, "out.wrl", [&](MeshFileWriter& w) { w.AddMesh(&mesh); });
    EXPECT_EQ(text, "#VRML V2.0 utf8\n#Produced by plexar\nTransform {\n  translation 0 0 0\n  children [\n"
                    "   Shape {\n    geometry IndexedFaceSet {\n      ccw TRUE\n      solid TRUE\n"
                    "      colorPerVertex TRUE\n      normalPerVertex TRUE\n"
                    "      color Color { color [\n        1 1 1, 1 1 1, 1 1 1, 1 1 1\n        \n      ] }\n"
                    "      coord Coordinate { point [\n        0 0 0, 1 0 0, 0 1 0, 1 1 0\n        \n      ] }\n"
                    "      normal Normal { vector [\n        0 0 1, 0 0 1, 0 0 1, 0 0 1\n        \n      ] }\n"
                    "      coordIndex [\n        0,1,2,-1, 2,1,3,-1\n      ]\n"
                    "      }\n    }\n  ]\n}\n");
    const std::string empty = Write(folder, "empty.wrl", [](MeshFileWriter&) {});
    EXPECT_EQ(empty, "#VRML V2.0 utf8\n#Produced by plexar\nTransform {\n  translation 0 0 0\n  children [\n  ]\n}\n");
}

TEST(SceneWriters, FailedWritesReportFailure)
{
    meshfiles::TempFolder folder;
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 30);
    for (const char* name : {"out.dae", "out.wrl", "out.smesh", "out.amf"}) {
        EXPECT_FALSE(meshfiles::RunUnderFileSizeLimit(2048, [&] {
            MeshFileWriter writer(folder.WidePath(name));
            writer.AddMesh(&mesh);
            return writer.Write() || writer.m_sError != "Cannot write file";
        })) << name;
        EXPECT_FALSE(std::filesystem::exists(folder.Path(name))) << name;
    }
}
