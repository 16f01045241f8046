// The package service: round trips, unreadable and truncated files, saving
// beside the target, and names that must not leave the package.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/vdp/package/PackageService.h"
#include "platform/win/testing/ScratchFolder.h"

using namespace norvel::platform;
using namespace norvel::platform::package;

namespace {

// A folder of this test process, gone when the process ends.
std::filesystem::path scratch(const std::string& name)
{
    static const ::platform::win::test::ScratchFolder processFolder;
    const auto folder = processFolder.path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string readAll(IResource& resource)
{
    core::IDataReadStream* reader = nullptr;
    EXPECT_TRUE(resource.getReader(reader, 0));
    std::unique_ptr<core::IDataReadStream> owned(reader);
    std::string text;
    char piece[4096];
    for (std::uint64_t got; owned && (got = owned->read(piece, sizeof piece)) > 0;)
        text.append(piece, got);
    return text;
}

void writeAll(IResource& resource, const std::string& text)
{
    core::IDataWriter* writer = nullptr;
    ASSERT_TRUE(resource.getWriter(writer));
    writer->write(text.data(), text.size());
    writer->closeForWrite();
    delete writer;
}

SharedPtr<IPackage> open(const std::filesystem::path& path, std::uint32_t mode = eModeUpdate)
{
    std::unique_ptr<ILocator> locator(CreatePackageLocator(path.wstring()));
    SharedPtr<IPackage> package;
    Semantics semantics;
    semantics.mode = mode;
    if (!services::provider::zip::Broker()->getOpenService()->openPackage(package, locator.get(), semantics))
        return {};
    return package;
}

std::filesystem::path makeSample(const std::filesystem::path& folder)
{
    SharedPtr<IPackage> package;
    Semantics semantics;
    semantics.mode = eModeNew;
    EXPECT_TRUE(services::provider::zip::Broker()->createNewPackage(package, semantics));
    SharedPtr<IPackage> xml = package->createPackage(L"xml", L"");
    writeAll(*xml->createResource(L"header", L"header.xml", L"text/xml", L"", 0, 0), "<header/>");
    SharedPtr<IPackage> level = package->createPackage(L"mesh/2", L"");
    SharedPtr<IResource> mesh = level->createResource(L"mesh0", L"mesh0.bin", L"application/octet-stream", L"", 0, 0);
    mesh->getEncoder(L"compressor")->setCompression(0);
    writeAll(*mesh, std::string(100000, 'm'));
    const auto path = folder / "model.vxm";
    std::unique_ptr<ILocator> locator(CreatePackageLocator(path.wstring()));
    EXPECT_TRUE(services::provider::zip::Broker()->getSaveService()->savePackageAs(package, locator.get()));
    return path;
}

TEST(PackageService, SavedPackagesReopenWithGroupsNamesAndBytes)
{
    const auto path = makeSample(scratch("roundtrip"));
    SharedPtr<IPackage> package = open(path, eModeRead);
    ASSERT_TRUE(package);
    SharedPtr<IPackage> level;
    ASSERT_TRUE(package->getPackage(L"mesh/2", level));
    SharedPtr<IResource> mesh;
    ASSERT_TRUE(level->getResource(L"mesh0", mesh));
    EXPECT_EQ(mesh->getFileName().value(), L"mesh0.bin");
    EXPECT_EQ(readAll(*mesh), std::string(100000, 'm'));
    SharedPtr<IPackage> xml;
    ASSERT_TRUE(package->getPackage(L"xml", xml));
    SharedPtr<core::IEnumeration<SharedPtr<IResource>>> resources;
    ASSERT_TRUE(xml->getResources(resources));
    ASSERT_TRUE(resources->isValid());
    EXPECT_EQ(readAll(*resources->current()), "<header/>");
    EXPECT_FALSE(resources->next());
}

TEST(PackageService, UpdatingInPlaceKeepsUntouchedResources)
{
    const auto path = makeSample(scratch("update"));
    {
        SharedPtr<IPackage> package = open(path);
        SharedPtr<IPackage> xml;
        ASSERT_TRUE(package->getPackage(L"xml", xml));
        writeAll(*xml->createResource(L"metadata", L"metadata.xml", L"text/xml", L"", 0, 0), "<meta/>");
        ASSERT_TRUE(services::provider::zip::Broker()->getSaveService()->savePackage(package));
    }
    SharedPtr<IPackage> package = open(path, eModeRead);
    SharedPtr<IPackage> level, xml;
    ASSERT_TRUE(package->getPackage(L"mesh/2", level));
    ASSERT_TRUE(package->getPackage(L"xml", xml));
    SharedPtr<IResource> mesh, meta;
    ASSERT_TRUE(level->getResource(L"mesh0", mesh));
    ASSERT_TRUE(xml->getResource(L"metadata", meta));
    EXPECT_EQ(readAll(*mesh).size(), 100000u);
    EXPECT_EQ(readAll(*meta), "<meta/>");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".saving"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), std::filesystem::directory_iterator()), 1);
}

TEST(PackageService, ResourcesAreReplacedAndRemovedByName)
{
    const auto folder = scratch("replace");
    const auto path = makeSample(folder);
    {
        SharedPtr<IPackage> package = open(path);
        SharedPtr<IPackage> xml;
        ASSERT_TRUE(package->getPackage(L"xml", xml));
        SharedPtr<IResource> header = xml->createResource(L"header", L"header2.xml", L"text/xml", L"", 0, 0);
        EXPECT_EQ(header->getEncoder(L"other"), nullptr);
        writeAll(*header, "<replaced/>");
        EXPECT_TRUE(package->removePackage(L"mesh/2"));
        EXPECT_FALSE(package->removePackage(L"mesh/2"));
        ASSERT_TRUE(services::provider::zip::Broker()->getSaveService()->savePackage(package));
    }
    SharedPtr<IPackage> package = open(path, eModeRead);
    SharedPtr<IPackage> xml, level;
    ASSERT_TRUE(package->getPackage(L"xml", xml));
    EXPECT_FALSE(package->getPackage(L"mesh/2", level));
    SharedPtr<IResource> header;
    ASSERT_TRUE(xml->getResource(L"header", header));
    EXPECT_EQ(header->getFileName().value(), L"header2.xml");
    EXPECT_EQ(readAll(*header), "<replaced/>");
    EXPECT_TRUE(xml->removeResource(L"header"));
    EXPECT_FALSE(xml->getResource(L"header", header));
    EXPECT_FALSE(services::provider::zip::Broker()->getSaveService()->savePackage(package)) << "opened for reading";
}

TEST(PackageService, UnreadableAndTruncatedFilesFailToOpen)
{
    const auto folder = scratch("bad");
    const auto path = makeSample(folder);
    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* label;
        std::string bytes;
    } cases[] = {{"not a package", "just some text, not an archive"},
                 {"empty", ""},
                 {"cut in the directory", whole.substr(0, whole.size() - 40)},
                 {"cut in the data", whole.substr(0, whole.size() / 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto bad = folder / "bad.vxm";
        std::ofstream(bad, std::ios::binary) << c.bytes;
        EXPECT_FALSE(open(bad));
        EXPECT_FALSE(LastPackageError().empty());
    }
    EXPECT_FALSE(open(folder / "missing.vxm"));
}

TEST(PackageService, FailedSaveLeavesTheOldFile)
{
    const auto folder = scratch("failedsave");
    const auto path = makeSample(folder);
    std::ifstream in(path, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    SharedPtr<IPackage> package = open(path);
    ASSERT_TRUE(package);
    // The source disappears under the package: its untouched resources cannot be copied.
    std::filesystem::rename(path, folder / "moved.vxm");
    std::ofstream(path, std::ios::binary) << before.substr(0, 100);
    EXPECT_FALSE(services::provider::zip::Broker()->getSaveService()->savePackage(package));
    EXPECT_EQ(std::filesystem::file_size(path), 100u);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".saving"));
    // Nothing of the failed save is left beside the package.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST(PackageService, EntryNamesNeverLeaveTheirFolder)
{
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {{"xml/header", true}, {"a/b/c.png", true},  {"../evil", false}, {"a/../../evil", false},
                 {"/etc/passwd", false}, {"a\\b", false}, {"C:/x", false}, {"", false}, {"..", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeEntryName(c.name), c.safe);
        const std::wstring resolved = ResolveInsideFolder(L"/tmp/target", std::wstring(c.name, c.name + std::strlen(c.name)));
        EXPECT_EQ(!resolved.empty(), c.safe);
        if (!resolved.empty())
            EXPECT_EQ(resolved.rfind(L"/tmp/target/", 0), 0u);
    }
}

} // namespace
