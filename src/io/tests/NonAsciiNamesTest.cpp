// Folder, model, material library, texture and scene file names outside
// ASCII, in the "C" locale and in a UTF-8 one: paths are UTF-8 on this
// platform whatever the locale says.

#include "MeshTestSupport.h"
#include "common/objects/Node.h"
#include "io/MeshIOService.h"
#include "io/VdpResources.h"
#include "io/VxmPackageLoader.h"
#include "io/xml/vexl/CvexlDocument.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

using namespace Morvik::IO;
namespace pkg = norvel::platform::package;

namespace {

// Runs a test with the C library's and the C++ library's locale set to one
// name, and puts both back afterwards.
class InLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        m_previousC = std::setlocale(LC_ALL, nullptr);
        m_previousCpp = std::locale();
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << "no locale " << GetParam();
        std::locale::global(std::locale(GetParam()));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_previousC.c_str());
        std::locale::global(m_previousCpp);
    }

private:
    std::string m_previousC;
    std::locale m_previousCpp;
};

const std::string kFolder = "m\xC3\xB8" "bler/";             // møbler/
const std::string kModel = "b\xC3\xB8x";                      // bøx
const std::string kTexture = "t\xC3\xABxtur\xE2\x82\xAC.png"; // tëxtur€.png

std::string texturedObj()
{
    return "mtllib " + kModel + ".mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nusemtl checker\n"
           "f 1/1 2/2 3/3\n";
}

// The textured model beside its library and texture, loaded back.
std::shared_ptr<Morvik::Objects::Model> writeAndLoadObj(const MeshTest::ScratchFolder& folder)
{
    folder.write(kFolder + kTexture, MeshTest::readFile(MeshTest::testdata("models/cube_texture.png")));
    folder.write(kFolder + kModel + ".mtl", "newmtl checker\nmap_Kd " + kTexture + "\n");
    return MeshIOService::loadMeshSynchronously(folder.write(kFolder + kModel + ".obj", texturedObj()));
}

} // namespace

TEST_P(InLocale, LoadersReadNonAsciiFolderModelAndTextureNames)
{
    MeshTest::ScratchFolder folder;
    const auto obj = writeAndLoadObj(folder);
    ASSERT_TRUE(obj);
    ASSERT_EQ(obj->materials.size(), 1u);
    EXPECT_EQ(std::wstring(obj->materials.begin()->textureTag()), folder.wide(kFolder + kTexture));

    const std::string stl = "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                            "endloop\nendfacet\nendsolid s\n";
    EXPECT_TRUE(MeshIOService::loadMeshSynchronously(folder.write(kFolder + kModel + ".stl", stl)));
    const std::string ply = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                            "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
                            "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    EXPECT_TRUE(MeshIOService::loadMeshSynchronously(folder.write(kFolder + kModel + ".ply", ply)));
}

TEST_P(InLocale, PackageWriterStoresNonAsciiTexturesAndScenesAndWritesOverItsOwnFile)
{
    MeshTest::ScratchFolder folder;
    const auto model = writeAndLoadObj(folder);
    ASSERT_TRUE(model);
    const std::wstring package = folder.wide(kFolder + kModel + ".vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(package, model));
    EXPECT_FALSE(VxmPackageLoader::isCorrupted(package)) << "the texture is in the package";

    // Written again over itself: the writer must tell that the target is the
    // file the model came from.
    const auto loaded = MeshIOService::loadMeshSynchronously(package);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(package, loaded));
    EXPECT_FALSE(VxmPackageLoader::isCorrupted(package));
    const auto again = MeshIOService::loadMeshSynchronously(package);
    ASSERT_TRUE(again);
    std::uint64_t size = 0;
    std::wstring extension;
    EXPECT_TRUE(VxmPackageLoader::getTextureData(package, again->materials.begin()->textureTag(), size, extension));
    EXPECT_GT(size, 0u);

    const std::wstring scene = folder.write(kFolder + "sc\xC3\xA8ne.xml",
                                            "<?xml version=\"1.0\"?><VEXL><SHOT i=\"3\" w=\"4\" h=\"3\"/></VEXL>");
    PackagePtr created;
    pkg::Semantics semantics;
    semantics.mode = pkg::eModeNew;
    ASSERT_TRUE(pkg::services::provider::zip::Broker()->createNewPackage(created, semantics));
    std::shared_ptr<CvexlDocument> document;
    vdpParseCamerasData(created, scene, document);
    ASSERT_TRUE(document && document->GetProject());
    EXPECT_TRUE(vdpWriteCamerasFile(created, scene));
}

INSTANTIATE_TEST_SUITE_P(Locales, InLocale, ::testing::Values("C", "C.UTF-8"),
                         [](const auto& info) { return std::string(info.param) == "C" ? "C" : "Utf8"; });
