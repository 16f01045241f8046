#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshFileTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MeshFileCore, FormatComesFromTheLastExtensionInAnyCase)
{
    struct Case {
        const wchar_t* path;
        std::int32_t format;
    };
    const Case cases[] = {
        {L"a.obj", 0}, {L"dir.x/b.OFF", 1}, {L"c.STL", 2}, {L"c.Stl", 2}, {L"d.dae", 3}, {L"e.ply", 4},
        {L"f.amf", 5}, {L"g.wrl", 6},       {L"h.smesh", 7}, {L"i.asc", 8}, {L"c.stl.bak", 9}, {L"noext", 9},
    };
    for (const Case& c : cases) {
        gsk::MeshFileReader reader(c.path);
        EXPECT_EQ(reader.m_eFormat, c.format) << platform::win::toOsText(c.path);
    }
    gsk::MeshFileReader reader(L"/some/dir/part.v2.stl");
    EXPECT_EQ(reader.m_sBaseName, L"part.v2");
    EXPECT_EQ(reader.m_eUnits, 3);
    EXPECT_EQ(reader.m_bBinary, 0);
    EXPECT_EQ(reader.m_eSTLWeldStrategy, gsk::STLWeldStrategy::Adaptive);
    EXPECT_EQ(reader.m_dSTLWeldTolerance, 9.999999974752427e-07);
    EXPECT_TRUE(reader.m_sError.empty());
}

TEST(MeshFileCore, DispatchRefusesFormatsWithoutThatDirection)
{
    for (const wchar_t* path : {L"x.dae", L"x.wrl", L"x.smesh", L"noext"}) {
        gsk::MeshFileReader reader(path);
        EXPECT_FALSE(reader.Read());
        EXPECT_EQ(reader.m_sError, "Unrecognized format");
    }
    gsk::MeshFileReader asc(L"x.asc");
    EXPECT_FALSE(asc.Read());
    EXPECT_TRUE(asc.m_sError.empty());
    for (const wchar_t* path : {L"x.off", L"x.asc", L"noext"}) {
        gsk::MeshFileWriter writer(path);
        EXPECT_FALSE(writer.Write());
        EXPECT_EQ(writer.m_sError, "Unrecognized format");
    }
}

TEST(MeshFileCore, UnnamedObjectsAreNumberedAfterEveryObjectBefore)
{
    gsk::VFTriangleMesh mesh;
    gsk::MeshFileWriter writer(L"x.obj");
    writer.AddMesh(&mesh);
    const char* name = "named";
    writer.AddMesh(&mesh, name);
    writer.AddObject(nullptr);
    ASSERT_EQ(writer.m_vObjects.size(), 3u);
    EXPECT_EQ(writer.m_vObjects[0].sName, "Object1");
    EXPECT_EQ(writer.m_vObjects[1].sName, "named");
    EXPECT_EQ(writer.m_vObjects[2].sName, "Object3");

    gsk::ScaledFrame3d frame;
    writer.AddTransform(frame);
    writer.AddTransform(frame);
    writer.SetTransform(frame);
    EXPECT_EQ(writer.m_vTransforms.size(), 1u);
}

TEST(MeshFileCore, BoundsUniteTheObjectsFromTheEmptyBox)
{
    gsk::MeshFileWriter writer(L"x.obj");
    gsk::Box3f empty = writer.GetBounds();
    EXPECT_GT(empty.Min[0], empty.Max[0]);
    gsk::VFTriangleMesh a, b;
    a.AppendVertex(gsk::Vector3f(-1, 0, 2));
    b.AppendVertex(gsk::Vector3f(3, 5, -4));
    writer.AddMesh(&a);
    writer.AddMesh(&b);
    const gsk::Box3f box = writer.GetBounds();
    EXPECT_EQ(box.Min[0], -1);
    EXPECT_EQ(box.Max[1], 5);
    EXPECT_EQ(box.Min[2], -4);
}

TEST(MeshFileCore, NextTokenCopiesOneWordAndStopsAtTheBlankAfterIt)
{
    char token[32] = "untouched";
    const char* text = "  usemtl red";
    const char* after = gsk::NextToken(text, token);
    EXPECT_STREQ(token, "usemtl");
    EXPECT_EQ(after, text + 8);
    EXPECT_EQ(gsk::NextToken(after, token), text + std::strlen(text));
    EXPECT_STREQ(token, "red");
    std::strcpy(token, "kept");
    EXPECT_EQ(gsk::NextToken("   ", token), nullptr);
    EXPECT_STREQ(token, "kept");
    EXPECT_EQ(gsk::NextToken(nullptr, token), nullptr);
}

TEST(MeshFileCore, ReadersReportFilesThatCannotBeOpened)
{
    meshfiles::TempFolder folder;
    for (const char* name : {"missing.obj", "missing.stl", "missing.ply", "missing.off"}) {
        gsk::MeshFileReader reader(folder.WidePath(name));
        EXPECT_FALSE(reader.Read()) << name;
        EXPECT_EQ(reader.m_sError, "Cannot open file") << name;
    }
    gsk::VFTriangleMesh mesh;
    for (const char* name : {"no/such/folder/x.obj", "no/such/folder/x.stl", "no/such/folder/x.ply", "no/such/folder/x.dae", "no/such/folder/x.wrl", "no/such/folder/x.smesh", "no/such/folder/x.amf"}) {
        gsk::MeshFileWriter writer(folder.WidePath(name));
        writer.AddMesh(&mesh);
        EXPECT_FALSE(writer.Write()) << name;
        EXPECT_EQ(writer.m_sError, "Cannot open file") << name;
    }
}

// A folder opens as a stream but holds no bytes; naming one, directly or as
// a material library, must read as a file that cannot be opened.
TEST(MeshFileCore, FoldersAreNotFiles)
{
    meshfiles::TempFolder folder;
    for (const char* name : {"dir.obj", "dir.stl", "dir.ply", "dir.off"}) {
        std::filesystem::create_directory(folder.Path(name));
        gsk::MeshFileReader reader(folder.WidePath(name));
        EXPECT_FALSE(reader.Read()) << name;
        EXPECT_EQ(reader.m_sError, "Cannot open file") << name;
    }
    meshfiles::WriteBytes(folder.Path("lib.obj"), "mtllib .\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    gsk::MeshFileReader reader(folder.WidePath("lib.obj"));
    EXPECT_TRUE(reader.Read());
    EXPECT_EQ(reader.m_sError, "Cannot open material file.");
}
