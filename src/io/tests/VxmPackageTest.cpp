#include "io/MeshIOService.h"
#include "io/VdpResources.h"
#include "io/VdpStreams.h"
#include "io/VxmPackageLoader.h"
#include "io/VxmPackageWriter.h"

#include "MeshTestSupport.h"
#include "common/objects/Node.h"
#include "io/xml/CxmlFormatter.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlImagePlane.h"
#include "io/xml/vexl/CvexlProject.h"
#include "io/xml/vexl/CvexlShot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

using namespace Morvik::IO;
using Morvik::Objects::Model;
using Morvik::Objects::Node;
using Morvik::Objects::VxmFileVersion;
namespace pkg = norvel::platform::package;

namespace {

std::shared_ptr<Node> makeNode(std::uint16_t level, Morvik::Objects::MeshIndexType type, bool textured, int shift)
{
    auto node = std::make_shared<Node>(type, level);
    auto& mesh = node->mesh;
    for (int i = 0; i < 4; ++i) {
        mesh.pushBackPosition(Morvik::Objects::Vector3<float>(float(i + shift), float(i % 2), float(level)));
        mesh.pushBackNormal(Morvik::Objects::Vector3<float>(0.0f, 0.0f, 1.0f));
        if (textured) mesh.pushBackTextureCoord(Morvik::Objects::Vector2<float>(0.25f * float(i), 0.5f));
    }
    for (std::uint32_t index : {0u, 1u, 2u, 2u, 1u, 3u}) {
        if (type == Morvik::Objects::UShortIndexType)
            mesh.pushBackIndex(std::uint16_t(index));
        else
            mesh.pushBackIndex(index);
    }
    node->name = (L"node " + std::to_wstring(level) + L"/" + std::to_wstring(shift)).c_str();
    node->cellAddress.push_back(std::uint8_t(level % 8));
    node->CalculateBoundingBox();
    return node;
}

// A model with nodes on three levels, a textured material (its tag a local
// file, as after reading an OBJ), cameras, border information and metadata.
std::shared_ptr<Model> sampleModel(const MeshTest::ScratchFolder& folder)
{
    auto model = std::make_shared<Model>();
    model->nodes = {makeNode(15, Morvik::Objects::UIntIndexType, true, 0), makeNode(15, Morvik::Objects::UIntIndexType, false, 10),
                    makeNode(5, Morvik::Objects::UShortIndexType, true, 20), makeNode(2, Morvik::Objects::UIntIndexType, false, 30)};
    model->numberOfNodes = 4;
    model->geographicCS = L"EPSG:32633";
    model->units = 1;
    Morvik::Objects::RawMaterial material;
    material.materialName(L"checker");
    material.textureTag(folder.write("cube_texture.png", MeshTest::readFile(MeshTest::testdata("models/cube_texture.png"))).c_str());
    material.opacity = 0.75f;
    model->materials.push_back(material);
    Morvik::Objects::RawMaterial plain;
    plain.materialName(L"plain");
    model->materials.push_back(plain);
    model->camerasDocument = std::shared_ptr<CvexlDocument>(new CvexlDocument);
    CvexlShot* shot = model->camerasDocument->CreateProject()->AddShot();
    shot->SetId(7);
    shot->SetWidth(4000);
    Morvik::Objects::VxmNodeVertex a, b;
    a.index = 3;
    b.index = 9;
    model->borderInfo.NewGlobalVertex({a, b});
    model->borderInfo.SetInitialized(true);
    model->metadata = std::make_shared<Morvik::Objects::Metadata>();
    model->metadata->issuesState = 2;
    return model;
}

struct Loaded {
    std::shared_ptr<Model> model;
    std::vector<std::shared_ptr<Node>> nodes;
    MeshStatus status = MeshStatus::LoadFailed;
    std::wstring error;
};

Loaded loadPackage(const std::wstring& path)
{
    Loaded result;
    VxmPackageLoader loader;
    result.model = loader.LoadStream(path, result.status);
    while (result.model && !loader.EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Node>(loader.ReadGroup());
        if (!node) {
            result.status = MeshStatus::LoadFailed;
            break;
        }
        EXPECT_TRUE(MeshTest::validate(node->mesh));
        result.nodes.push_back(node);
    }
    result.error = loader.errorText();
    return result;
}

bool sameMesh(const Node& a, const Node& b)
{
    const auto& m = a.mesh;
    const auto& n = b.mesh;
    if (m.positionsSize() != n.positionsSize() || m.indicesSize() != n.indicesSize() ||
        m.textureCoordsSize() != n.textureCoordsSize() || m.normalsSize() != n.normalsSize() ||
        m.indexType() != n.indexType())
        return false;
    for (std::size_t i = 0; i < m.positionsSize(); ++i)
        if (!(m.positionAt(i) == n.positionAt(i))) return false;
    for (std::size_t i = 0; i < m.indicesSize(); ++i)
        if (m.indexAt(i) != n.indexAt(i)) return false;
    return true;
}


} // namespace

TEST(VxmPackage, RoundTripKeepsEveryNodeLevelMaterialTextureCameraAndBorderRecord)
{
    MeshTest::ScratchFolder folder;
    auto model = sampleModel(folder);
    const std::wstring path = folder.wide("model.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, model));
    EXPECT_TRUE(VxmPackageLoader::isVxmPackage(path));
    EXPECT_FALSE(VxmPackageLoader::isCorrupted(path));
    EXPECT_EQ(VxmPackageLoader::getFileVersion(path), VxmFileVersion(1, 9));
    EXPECT_EQ(VxmPackageLoader::getGeographicCS(path), L"EPSG:32633");
    EXPECT_TRUE(VxmPackageLoader::isGeolocated(path));

    Loaded loaded = loadPackage(path);
    ASSERT_TRUE(loaded.model) << std::string(loaded.error.begin(), loaded.error.end());
    ASSERT_EQ(loaded.nodes.size(), 4u);
    EXPECT_EQ(loaded.nodes.front()->lodLevel, 2) << "level 2 comes first";
    EXPECT_TRUE(loaded.nodes.back()->isLast);
    for (std::size_t i = 0; i + 1 < loaded.nodes.size(); ++i) EXPECT_FALSE(loaded.nodes[i]->isLast);
    for (const auto& group : model->nodes) {
        const auto& original = static_cast<const Node&>(*group);
        bool found = false;
        for (const auto& node : loaded.nodes)
            if (node->id == original.id) {
                found = true;
                EXPECT_EQ(node->lodLevel, original.lodLevel);
                EXPECT_TRUE(sameMesh(*node, original));
                EXPECT_STREQ(node->name.c_str(), original.name.c_str());
                EXPECT_EQ(node->cellAddress.size(), 1u);
                EXPECT_EQ(node->boundingBox, original.boundingBox);
            }
        EXPECT_TRUE(found);
    }
    const Model& back = *loaded.model;
    EXPECT_EQ(back.numberOfNodes, 4u);
    EXPECT_EQ(back.units, 1u);
    ASSERT_EQ(back.materials.size(), 2u);
    EXPECT_STREQ(back.materials.begin()->textureTag(), L"cube_texture") << "textures are named inside the package";
    EXPECT_FLOAT_EQ(back.materials.begin()->opacity, 0.75f);
    std::uint64_t size = 0;
    std::wstring extension;
    auto texture = VxmPackageLoader::getTextureData(path, L"cube_texture", size, extension);
    ASSERT_TRUE(texture);
    EXPECT_EQ(size, MeshTest::readFile(MeshTest::testdata("models/cube_texture.png")).size());
    EXPECT_EQ(extension, L"png");
    ASSERT_TRUE(back.camerasDocument && back.camerasDocument->GetProject());
    ASSERT_EQ(back.camerasDocument->GetProject()->GetShotCount(), 1u);
    EXPECT_EQ(back.camerasDocument->GetProject()->GetShot(0)->GetWidth(), 4000);
    EXPECT_TRUE(back.borderInfo.IsInitialized());
    Morvik::Objects::VxmNodeVertex probe;
    EXPECT_TRUE(back.borderInfo.FindLocalVertices(0));
    ASSERT_TRUE(back.metadata);
    EXPECT_EQ(back.metadata->issuesState, 2u);

    // Written again to a second file, everything (the texture too) comes along.
    model = loaded.model;
    for (const auto& node : loaded.nodes) model->nodes.push_back(node);
    const std::wstring copy = folder.wide("copy.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(copy, model));
    Loaded again = loadPackage(copy);
    EXPECT_EQ(again.nodes.size(), 4u);
    EXPECT_TRUE(VxmPackageLoader::getTextureData(copy, L"cube_texture", size, extension));
    EXPECT_FALSE(VxmPackageLoader::isCorrupted(copy));

    // A thumbnail written with the package is answered by the service.
    const std::wstring thumbnail = folder.wide("cube_texture.png");
    const std::wstring withThumbnail = folder.wide("thumb.vxm");
    std::size_t next = 0;
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(
        withThumbnail, thumbnail, [model] { return model; },
        [&]() -> std::shared_ptr<Morvik::Objects::Group> {
            return next < model->nodes.size() ? model->nodes[next++] : nullptr;
        },
        {}));
    EXPECT_TRUE(MeshIOService::hasThumbnail(withThumbnail));
    std::uint64_t thumbnailSize = 0;
    EXPECT_TRUE(MeshIOService::getThumbnailData(withThumbnail, thumbnailSize));
    EXPECT_EQ(thumbnailSize, size);
}

TEST(VxmPackage, NodesAppendedToALoadedModelAreAllWritten)
{
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.wide("model.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, sampleModel(folder)));
    auto model = MeshIOService::loadMeshSynchronously(path);
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->nodes.back()->isLast);
    model->nodes.push_back(makeNode(9, Morvik::Objects::UIntIndexType, false, 40));
    model->nodes.push_back(makeNode(9, Morvik::Objects::UIntIndexType, false, 50));
    // Back into the file it came from: the package is reopened and saved in place.
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, model));
    EXPECT_EQ(loadPackage(path).nodes.size(), 6u);
}

TEST(VxmPackage, AFailedNodeLeavesTheOldFileAndReportsFailure)
{
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.wide("model.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, sampleModel(folder)));
    const std::string before = MeshTest::readFile(folder.file("model.vxm"));

    auto broken = sampleModel(folder);
    broken->nodes.insert(broken->nodes.begin() + 1, makeNode(20, Morvik::Objects::UIntIndexType, false, 60));
    std::vector<MeshStatus> statuses;
    EXPECT_FALSE(MeshIOService::writeMeshSynchronously(
        path, L"", [broken] { return broken; },
        [broken, next = std::size_t(0)]() mutable -> std::shared_ptr<Morvik::Objects::Group> {
            return next < broken->nodes.size() ? broken->nodes[next++] : nullptr;
        },
        [&statuses](MeshStatus s) { statuses.push_back(s); }));
    EXPECT_EQ(statuses, std::vector<MeshStatus>{MeshStatus::WriteFailed});
    EXPECT_EQ(MeshTest::readFile(folder.file("model.vxm")), before);

    VxmPackageWriter writer;
    MeshStatus status = MeshStatus::LoadComplete;
    EXPECT_FALSE(writer.WriteGroup(std::make_shared<Morvik::Objects::Group>(), status));
    EXPECT_EQ(status, MeshStatus::LoadComplete) << "a group that is no node leaves the status alone";
    Morvik::Objects::VxmBorderInfo uninitialised;
    EXPECT_FALSE(writer.WriteBorderInfo(path, uninitialised));
}

TEST(VxmPackage, VersionRulesOfTheHeader)
{
    MeshTest::ScratchFolder folder;
    struct Case {
        const char* version;
        MeshStatus status;
    };
    const Case cases[] = {
        {"0.5", MeshStatus::VersionTooOld}, {"0.6", MeshStatus::StreamOpened}, {"1.4", MeshStatus::StreamOpened},
        {"1.6", MeshStatus::StreamOpened},  {"1.7", MeshStatus::StreamOpened}, {"1.9", MeshStatus::StreamOpened},
        {"2.0", MeshStatus::VersionTooNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const VxmFileVersion version{std::string(c.version)};
        // A package of that version: its header, and one node in the mesh
        // layout of that version (flat group before 1.7, float level before 1.5).
        PackagePtr package;
        pkg::Semantics semantics;
        semantics.mode = pkg::eModeNew;
        ASSERT_TRUE(pkg::services::provider::zip::Broker()->createNewPackage(package, semantics));
        auto model = std::make_shared<Model>();
        model->version = version;
        ASSERT_TRUE(vdpWriteHeader(package, model));
        ResourcePtr mesh = version >= VxmFileVersion(1, 7) ? vdpCreateLODMeshResource(package, 15) : vdpCreateMeshResource(package);
        norvel::platform::core::IDataWriter* raw = nullptr;
        ASSERT_TRUE(mesh->getWriter(raw));
        DataWriterPtr writer(raw);
        writer->openForWrite();
        auto node = makeNode(15, Morvik::Objects::UIntIndexType, false, 0);
        Morvik::Objects::VxmMeshHeader header;
        header.id = node->id;
        header.lodLevel = 15;
        header.indexType = Morvik::Objects::UIntIndexType;
        header.positionsCount = 4;
        header.indicesCount = 6;
        if (version < VxmFileVersion(1, 5)) {
            const std::uint64_t tag = kVxmMeshHeaderTag;
            const float level = 1.0f;
            const std::int32_t indexType = 1;
            const std::uint32_t counts[8] = {4, 0, 0, 6, 0, 0, 0, 0};
            const double box[6] = {0, 0, 0, 1, 1, 1};
            const char16_t name = 0;
            const std::int32_t codes = 0;
            writer->writeAll(&tag, 8);
            writer->writeAll(node->id.data(), node->id.size());
            writer->writeAll(&level, 4);
            writer->writeAll(&indexType, 4);
            writer->writeAll(counts, sizeof(counts));
            writer->writeAll(box, sizeof(box));
            writer->writeAll(&name, 2);
            writer->writeAll(&codes, 4);
        } else {
            vdpWriteStream(writer, header);
        }
        writer->writeAll(node->mesh.positionsData(), 48);
        writer->writeAll(node->mesh.indicesData(), 24);
        writer->closeForWrite();
        writer.reset();
        const std::wstring path = folder.wide(std::string("v") + c.version + ".vxm");
        norvel::platform::core::memory::SharedPtr<pkg::ILocator> locator(pkg::CreatePackageLocator(path));
        ASSERT_TRUE(pkg::services::provider::zip::Broker()->getSaveService()->savePackageAs(package, locator.get()));

        Loaded loaded = loadPackage(path);
        EXPECT_EQ(loaded.status, c.status) << std::string(loaded.error.begin(), loaded.error.end());
        if (c.status == MeshStatus::StreamOpened) {
            ASSERT_EQ(loaded.nodes.size(), 1u);
            EXPECT_EQ(loaded.nodes[0]->lodLevel, 15);
            EXPECT_EQ(loaded.nodes[0]->mesh.indicesSize(), 6u);
        }
    }
}

TEST(VxmPackage, DamagedNodeRecordsAreErrors)
{
    MeshTest::ScratchFolder folder;
    struct Case {
        const char* name;
        std::uint32_t positions, indices, badIndex;
        std::size_t cutBytes;
        const wchar_t* complaint;
    };
    const Case cases[] = {
        {"counts beyond the data", 4000000, 6, 0, 0, L"remain"},
        {"index outside the vertices", 4, 6, 17, 0, L"names vertex 17 of 4"},
        {"short arrays", 4, 6, 0, 10, L"remain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackagePtr package;
        pkg::Semantics semantics;
        semantics.mode = pkg::eModeNew;
        ASSERT_TRUE(pkg::services::provider::zip::Broker()->createNewPackage(package, semantics));
        ASSERT_TRUE(vdpWriteHeader(package, std::make_shared<Model>()));
        ResourcePtr mesh = vdpCreateLODMeshResource(package, 15);
        norvel::platform::core::IDataWriter* raw = nullptr;
        ASSERT_TRUE(mesh->getWriter(raw));
        DataWriterPtr writer(raw);
        writer->openForWrite();
        Morvik::Objects::VxmMeshHeader header;
        header.lodLevel = 15;
        header.positionsCount = c.positions;
        header.indicesCount = c.indices;
        vdpWriteStream(writer, header);
        std::vector<float> positions(12, 0.5f);
        writer->writeAll(positions.data(), positions.size() * 4);
        std::vector<std::uint32_t> indices = {0, 1, 2, 2, 1, c.badIndex ? c.badIndex : 3};
        writer->writeAll(indices.data(), indices.size() * 4 - c.cutBytes);
        writer->closeForWrite();
        writer.reset();
        const std::wstring path = folder.wide("damaged.vxm");
        norvel::platform::core::memory::SharedPtr<pkg::ILocator> locator(pkg::CreatePackageLocator(path));
        ASSERT_TRUE(pkg::services::provider::zip::Broker()->getSaveService()->savePackageAs(package, locator.get()));

        VxmPackageLoader loader;
        MeshStatus status = MeshStatus::LoadFailed;
        ASSERT_TRUE(loader.LoadStream(path, status));
        EXPECT_FALSE(loader.ReadGroup());
        EXPECT_NE(loader.errorText().find(c.complaint), std::wstring::npos)
            << std::string(loader.errorText().begin(), loader.errorText().end());
        EXPECT_NE(loader.errorText().find(L"at byte"), std::wstring::npos);
        EXPECT_FALSE(MeshIOService::loadMeshSynchronously(path));
    }
}

TEST(VxmPackage, TextureTagsAreNamesInsideThePackage)
{
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.wide("model.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, sampleModel(folder)));
    // A package whose material names a local file outside it.
    const std::string secret = "secret bytes";
    const std::wstring outside = folder.write("outside/secret.png", secret);
    Morvik::Objects::RawMaterialList materials;
    Morvik::Objects::RawMaterial evil;
    evil.materialName(L"evil");
    evil.textureTag(outside.c_str());
    materials.push_back(evil);
    Morvik::Objects::RawMaterial climber;
    climber.materialName(L"climber");
    climber.textureTag(L"../../../../tmp/escape");
    materials.push_back(climber);
    VxmPackageWriter writer;
    ASSERT_TRUE(writer.replaceMaterial(path, &materials));

    std::uint64_t size = 0;
    std::wstring extension;
    EXPECT_FALSE(VxmPackageLoader::getTextureData(path, outside, size, extension)) << "no local file is read";
    EXPECT_FALSE(VxmPackageLoader::getTextureFileTemporary(path, outside));
    EXPECT_TRUE(VxmPackageLoader::isCorrupted(path)) << "the named textures are not in the package";
    EXPECT_TRUE(std::filesystem::exists(folder.file("outside/secret.png")));

    // Saving the loaded model elsewhere embeds nothing from outside.
    auto model = MeshIOService::loadMeshSynchronously(path);
    ASSERT_TRUE(model);
    const std::wstring copy = folder.wide("copy.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(copy, model));
    EXPECT_EQ(MeshTest::readFile(folder.file("copy.vxm")).find(secret), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.file("outside/secret.png")));

    // Names that would leave the image group are refused; an odd name and
    // extension still give a file in the temporary folder.
    auto data = std::shared_ptr<unsigned char>(new unsigned char[3]{1, 2, 3}, std::default_delete<unsigned char[]>());
    EXPECT_FALSE(writer.writeTextureFile(path, L"../../escape", data, 3, L"png"));
    ASSERT_TRUE(writer.writeTextureFile(path, L"esc ape*", data, 3, L"..p"));
    EXPECT_TRUE(VxmPackageLoader::isVxmPackage(path));
    auto temporary = VxmPackageLoader::getTextureFileTemporary(path, L"esc ape*");
    ASSERT_TRUE(temporary);
    const std::filesystem::path made(*temporary);
    EXPECT_EQ(made.parent_path(), std::filesystem::path(QDir::tempPath().toStdWString()));
    EXPECT_TRUE(std::filesystem::exists(made));
    temporary.reset();
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(VxmPackage, RepairRestoresLevelVariantsAndResetsLostTextures)
{
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.wide("model.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, sampleModel(folder)));
    VxmPackageWriter writer;
    std::uint64_t size = 0;
    std::wstring extension;
    auto png = VxmPackageLoader::getTextureData(path, L"cube_texture", size, extension);
    ASSERT_TRUE(png);
    ASSERT_TRUE(writer.writeTextureFile(path, L"cube_textureLVL-2", png, size, extension));
    ASSERT_TRUE(writer.removeTextureFile(path, L"cube_texture"));
    Morvik::Objects::RawMaterialList materials;
    auto model = MeshIOService::loadMeshSynchronously(path);
    ASSERT_TRUE(model);
    materials = model->materials;
    Morvik::Objects::RawMaterial lost;
    lost.materialName(L"lost");
    lost.textureTag(L"gone");
    lost.opacity = 0.1f;
    materials.push_back(lost);
    ASSERT_TRUE(writer.replaceMaterial(path, &materials));
    EXPECT_TRUE(VxmPackageLoader::isCorrupted(path));

    EXPECT_TRUE(VxmPackageLoader::repair(path));
    EXPECT_FALSE(VxmPackageLoader::isCorrupted(path));
    EXPECT_TRUE(VxmPackageLoader::getTextureData(path, L"cube_texture", size, extension));
    EXPECT_FALSE(VxmPackageLoader::getTextureData(path, L"cube_textureLVL-2", size, extension));
    auto repaired = MeshIOService::loadMeshSynchronously(path);
    ASSERT_TRUE(repaired);
    ASSERT_EQ(repaired->materials.size(), 3u);
    const auto& reset = *(repaired->materials.begin() + 2);
    EXPECT_STREQ(reset.materialName(), L"lost");
    EXPECT_STREQ(reset.textureTag(), L"");
    EXPECT_FLOAT_EQ(reset.opacity, 1.0f);
}

TEST(VxmPackage, FilesThatAreNoPackagesAreReportedUnreadable)
{
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.write("fake.vxm", "this is not a zip archive at all");
    EXPECT_FALSE(VxmPackageLoader::isVxmPackage(path));
    EXPECT_EQ(VxmPackageLoader::getFileVersion(path), VxmFileVersion::InvalidVersion);
    EXPECT_TRUE(VxmPackageLoader::isCorrupted(path));
    EXPECT_FALSE(VxmPackageLoader::repair(path));
    std::vector<MeshStatus> statuses;
    EXPECT_FALSE(MeshIOService::loadMeshSynchronously(path, {}, {}, [&](MeshStatus s) { statuses.push_back(s); }));
    EXPECT_EQ(statuses, std::vector<MeshStatus>{MeshStatus::LoadFailed});
    MeshStatus untouched = MeshStatus::WriteComplete;
    VxmPackageLoader loader;
    EXPECT_FALSE(loader.LoadStream(L"", untouched));
    EXPECT_EQ(untouched, MeshStatus::WriteComplete);
}

TEST(VxmPackage, AsynchronousWriteReportsOnAWorker)
{
    static int argc = 1;
    static char name[] = "mrv_mesh_io_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    MeshTest::ScratchFolder folder;
    auto model = sampleModel(folder);
    const std::wstring path = folder.wide("async.vxm");
    std::promise<MeshStatus> done;
    auto next = std::make_shared<std::size_t>(0);
    MeshIOService::writeMeshAsynchronously(
        path, L"", [model] { return model; },
        [model, next]() -> std::shared_ptr<Morvik::Objects::Group> {
            if (*next >= model->nodes.size()) return nullptr;
            auto group = model->nodes[(*next)++];
            group->isLast = *next == model->nodes.size();
            return group;
        },
        [&done](MeshStatus s) { done.set_value(s); });
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(future.get(), MeshStatus::WriteComplete);
    EXPECT_EQ(loadPackage(path).nodes.size(), 4u);
}

TEST(VxmPackage, CamerasFromASceneFileKeepOnlyWhatTheModelNeeds)
{
    MeshTest::ScratchFolder folder;
    CvexlDocument scene;
    CvexlProject* project = scene.CreateProject();
    project->AddCameraInfo();
    project->AddCameraInfo();
    CvexlShot* shot = project->AddShot();
    shot->SetId(3);
    shot->SetHeight(3000);
    shot->SetZ(9.5);
    shot->AddCameraFrame();
    shot->AddCameraFrame();
    CvexlImagePlane* plane = shot->SetImagePlane();
    plane->SetImagePath(L"photo.jpg");
    plane->AddImageFrame();
    std::ostringstream text;
    {
        CxmlFormatter formatter(text, true);
        formatter.WriteDocument(scene);
    }
    const std::wstring scenePath = folder.write("scene.xml", text.str());

    PackagePtr package;
    pkg::Semantics semantics;
    semantics.mode = pkg::eModeNew;
    ASSERT_TRUE(pkg::services::provider::zip::Broker()->createNewPackage(package, semantics));
    std::shared_ptr<CvexlDocument> document;
    vdpParseCamerasData(package, scenePath, document);
    ASSERT_TRUE(document && document->GetProject());
    std::shared_ptr<CvexlDocument> stored;
    ASSERT_TRUE(vdpReadCamerasData(package, stored));
    const CvexlProject* read = stored->GetProject();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetCameraInfoCount(), 2u);
    ASSERT_EQ(read->GetShotCount(), 1u);
    const CvexlShot* readShot = read->GetShot(0);
    EXPECT_EQ(readShot->GetId(), 3);
    EXPECT_EQ(readShot->GetHeight(), 3000);
    EXPECT_EQ(readShot->GetZ(), 0.0) << "other shot attributes are not taken";
    EXPECT_EQ(readShot->GetCameraFrameCount(), 1u);
    ASSERT_TRUE(readShot->GetImagePlane());
    EXPECT_EQ(readShot->GetImagePlane()->GetImagePath(), L"photo.jpg");
    EXPECT_EQ(readShot->GetImagePlane()->GetImageFrameCount(), 0u);

    // A package that has cameras keeps them; a missing scene file changes nothing.
    std::shared_ptr<CvexlDocument> untouched;
    vdpParseCamerasData(package, folder.wide("none.xml"), untouched);
    EXPECT_FALSE(untouched);
    EXPECT_FALSE(vdpWriteCamerasFile(package, folder.wide("none.xml")));
    EXPECT_TRUE(vdpWriteCamerasFile(package, scenePath));
}

TEST(VxmPackage, NodesOfSeveralLevelsWrittenFromSeveralThreads)
{
    MeshTest::ScratchFolder folder;
    auto model = std::make_shared<Model>();
    const std::wstring path = folder.wide("parallel.vxm");
    VxmPackageWriter writer;
    MeshStatus status = MeshStatus::WriteFailed;
    ASSERT_TRUE(writer.WriteStream(model, path, status));
    constexpr int kThreads = 8, kNodesPerThread = 25;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kNodesPerThread; ++i) {
                MeshStatus own = MeshStatus::WriteFailed;
                // Threads share levels: 2 to 5.
                auto node = makeNode(std::uint16_t(2 + (t + i) % 4), Morvik::Objects::UIntIndexType, i % 2 == 0, t * 100 + i);
                if (!writer.WriteGroup(node, own)) ++failures;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    ASSERT_TRUE(writer.CloseStream(status));
    EXPECT_EQ(status, MeshStatus::WriteComplete);
    Loaded loaded = loadPackage(path);
    ASSERT_EQ(loaded.nodes.size(), std::size_t(kThreads * kNodesPerThread));
    std::uint16_t previous = 0;
    for (const auto& node : loaded.nodes) {
        EXPECT_GE(node->lodLevel, previous) << "levels come in ascending order";
        previous = node->lodLevel;
        EXPECT_EQ(node->mesh.indicesSize(), 6u);
    }
}

TEST(VxmPackage, WritingOverAnotherPackageReplacesItWhole)
{
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.wide("target.vxm");
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, sampleModel(folder)));
    auto other = std::make_shared<Model>();
    other->nodes.push_back(makeNode(3, Morvik::Objects::UShortIndexType, false, 70));
    ASSERT_TRUE(MeshIOService::writeMeshSynchronously(path, other));
    Loaded loaded = loadPackage(path);
    ASSERT_TRUE(loaded.model);
    ASSERT_EQ(loaded.nodes.size(), 1u);
    EXPECT_EQ(loaded.nodes[0]->lodLevel, 3);
    EXPECT_FALSE(loaded.model->metadata) << "a model without metadata writes none";
    EXPECT_TRUE(loaded.model->materials.empty());
    EXPECT_FALSE(MeshIOService::hasThumbnail(path));
}
