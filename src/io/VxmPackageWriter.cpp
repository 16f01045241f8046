#include "io/VxmPackageWriter.h"

#include "common/objects/Node.h"
#include "common/util/FileUtil.h"
#include "io/VdpResources.h"
#include "io/VdpStreams.h"
#include "io/VxmPackageLoader.h"
#include "io/detail/PackageOpening.h"
#include "platform/win/OsPath.h"

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>

namespace Morvik::IO {

namespace pkg = norvel::platform::package;
namespace core = norvel::platform::core;

namespace {

constexpr int kLevels = 14; // levels 2 to 15
constexpr std::uint64_t kResourceLimit = 0x40000000ull;

PackagePtr openExisting(const std::wstring& path, std::uint32_t mode)
{
    PackagePtr package = detail::openModelPackage(path, mode);
    if (package) pkg::SetupPiecing(package, pkg::tZIPSettings{1, 0xFFFFFFFFu});
    return package;
}

bool saveInPlace(const PackagePtr& package)
{
    pkg::IServiceBroker* broker = pkg::services::provider::zip::Broker();
    pkg::ISaveService* service = broker ? broker->getSaveService() : nullptr;
    return service && package && service->savePackage(package);
}

// Opens an existing package for one edit, or nothing.
PackagePtr openForEdit(const std::wstring& path)
{
    if (path.empty() || !VxmPackageLoader::isVxmPackage(path)) return {};
    return openExisting(path, pkg::eModeUpdateItems);
}

bool sameFile(const std::wstring& a, const std::wstring& b)
{
    std::error_code error;
    return !a.empty() && !b.empty() &&
           std::filesystem::equivalent(::platform::win::toOsPath(a), ::platform::win::toOsPath(b), error) && !error;
}

} // namespace

class VxmPackageWriter::Impl {
public:
    bool writeStream(std::shared_ptr<Objects::Model> model, const std::wstring& path, MeshStatus& status);
    bool writeGroup(std::shared_ptr<Objects::Group> group, MeshStatus& status);
    bool closeStream(MeshStatus& status);
    void reset();

    PackagePtr package;
    std::wstring error;

private:
    bool writeNode(const Objects::Node& node, int slot);

    struct Level {
        DataWriterPtr writer;
        std::uint64_t bytes = 0;
        std::mutex lock;
    };
    std::array<Level, kLevels> m_levels;
    std::wstring m_targetPath;
    std::atomic<bool> m_groupFailed{false};
};

void VxmPackageWriter::Impl::reset()
{
    for (Level& level : m_levels) {
        level.writer.reset();
        level.bytes = 0;
    }
    package.reset();
    m_targetPath.clear();
    m_groupFailed = false;
}

bool VxmPackageWriter::Impl::writeStream(std::shared_ptr<Objects::Model> model, const std::wstring& path,
                                         MeshStatus& status)
{
    status = WriteFailed;
    reset();
    error.clear();
    if (!model || path.empty()) return false;
    try {
        std::error_code ignored;
        if (std::filesystem::exists(::platform::win::toOsPath(path), ignored) && sameFile(path, model->getFilePath()))
            package = openExisting(path, pkg::eModeUpdate);
        if (!package) {
            pkg::IServiceBroker* broker = pkg::services::provider::zip::Broker();
            pkg::Semantics semantics;
            semantics.mode = pkg::eModeNew;
            if (!broker || !broker->createNewPackage(package, semantics) || !package) {
                error = path + L": a new package cannot be made";
                return false;
            }
            pkg::SetupPiecing(package, pkg::tZIPSettings{1, 0xFFFFFFFFu});
            m_targetPath = path;
        }
        vdpRemoveMeshResources(package);
        vdpRemoveUnusedImagesResources(package, model->materials);
        if (!vdpWriteHeader(package, model)) {
            error = path + L": the header document cannot be written";
            return false;
        }
        if (!model->materials.empty() && !vdpWriteMaterials(package, model->materials, model->getFilePath(), status)) {
            error = path + L": the materials document cannot be written";
            return false;
        }
        vdpWriteCamerasData(package, model->camerasDocument);
        if (model->metadata && !vdpWriteMetadata(package, model->metadata)) {
            error = path + L": the metadata document cannot be written";
            return false;
        }
        vdpWriteBorderInfo(package, model->borderInfo);
    } catch (const std::exception& e) {
        error = path + L": " + std::wstring(e.what(), e.what() + std::strlen(e.what()));
        return false;
    }
    status = StreamOpened;
    return true;
}

bool VxmPackageWriter::Impl::writeNode(const Objects::Node& node, int slot)
{
    Level& level = m_levels[std::size_t(slot)];
    if (level.writer && level.bytes >= kResourceLimit) {
        if (!level.writer->closeForWrite()) return false;
        level.writer.reset();
    }
    if (!level.writer) {
        ResourcePtr resource = vdpCreateLODMeshResource(package, node.lodLevel);
        core::IDataWriter* raw = nullptr;
        if (!resource || !resource->getWriter(raw) || !raw) return false;
        level.writer = DataWriterPtr(raw);
        if (!level.writer->openForWrite()) return false;
        level.bytes = 0;
    }
    if (!level.writer->canWrite()) return false;
    const Objects::RawMesh& mesh = node.mesh;
    const std::uint64_t limit = 0xFFFFFFFFull;
    if (mesh.positionsSize() > limit || mesh.normalsSize() > limit || mesh.textureCoordsSize() > limit ||
        mesh.indicesSize() > limit)
        return false;
    Objects::VxmMeshHeader header;
    header.tag = kVxmMeshHeaderTag;
    header.id = node.id;
    header.lodLevel = node.lodLevel;
    header.indexType = mesh.indexType();
    header.positionsCount = std::uint32_t(mesh.positionsSize());
    header.normalsCount = std::uint32_t(mesh.normalsSize());
    header.textureCoordsCount = std::uint32_t(mesh.textureCoordsSize());
    header.indicesCount = std::uint32_t(mesh.indicesSize());
    header.boundingBox = node.boundingBox;
    header.cellAddress = node.cellAddress;
    header.name = node.name.c_str();
    const std::uint64_t headerBytes = vdpWriteStream(level.writer, header);
    if (headerBytes != vdpMeshHeaderSize(header)) return false;
    level.bytes += headerBytes;
    const std::uint64_t indexSize = mesh.indexType() == Objects::UShortIndexType ? 2 : 4;
    const std::pair<const void*, std::uint64_t> arrays[] = {
        {mesh.positionsData(), mesh.positionsSize() * 12},
        {mesh.normalsData(), mesh.normalsSize() * 12},
        {mesh.textureCoordsData(), mesh.textureCoordsSize() * 8},
        {mesh.indicesData(), mesh.indicesSize() * indexSize},
    };
    for (const auto& [data, bytes] : arrays) {
        if (bytes == 0) continue;
        if (!level.writer->writeAll(data, bytes)) return false;
        level.bytes += bytes;
    }
    return true;
}

bool VxmPackageWriter::Impl::writeGroup(std::shared_ptr<Objects::Group> group, MeshStatus& status)
{
    auto node = std::dynamic_pointer_cast<Objects::Node>(group);
    if (!node) return false;
    status = WriteFailed;
    if (!package || node->lodLevel < 2 || node->lodLevel > 15) {
        m_groupFailed = true;
        return false;
    }
    const int slot = node->lodLevel - 2;
    std::lock_guard<std::mutex> guard(m_levels[std::size_t(slot)].lock);
    bool written = false;
    try {
        written = writeNode(*node, slot);
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) {
        m_groupFailed = true;
        return false;
    }
    status = StreamOpened;
    return true;
}

bool VxmPackageWriter::Impl::closeStream(MeshStatus& status)
{
    status = WriteFailed;
    bool closed = true;
    for (Level& level : m_levels)
        if (level.writer && !level.writer->closeForWrite()) closed = false;
    for (Level& level : m_levels) level.writer.reset(); // hands the last bytes to the package
    bool saved = false;
    if (!package) {
        error = L"no package is open";
    } else if (m_groupFailed || !closed) {
        // A package that misses nodes is not saved: the file keeps what it held.
        error = L"a node could not be written; the package was not saved";
    } else {
        pkg::IServiceBroker* broker = pkg::services::provider::zip::Broker();
        pkg::ISaveService* service = broker ? broker->getSaveService() : nullptr;
        try {
            if (service && !m_targetPath.empty()) {
                core::memory::SharedPtr<pkg::ILocator> locator(pkg::CreatePackageLocator(detail::cleanPackagePath(m_targetPath)));
                saved = service->savePackageAs(package, locator.get());
            } else if (service) {
                saved = service->savePackage(package);
            }
        } catch (const std::exception&) {
            saved = false;
        }
        if (!saved) error = L"the package cannot be saved: " + pkg::LastPackageError();
    }
    if (saved) status = WriteComplete;
    reset();
    return saved;
}

VxmPackageWriter::VxmPackageWriter() : m_impl(std::make_unique<Impl>()) {}

VxmPackageWriter::~VxmPackageWriter() = default;

const wchar_t* VxmPackageWriter::FileExtension() const { return L"vxm"; }

bool VxmPackageWriter::WriteStream(std::shared_ptr<Objects::Model> model, const std::wstring& path, MeshStatus& status)
{
    return m_impl->writeStream(std::move(model), path, status);
}

bool VxmPackageWriter::WriteGroup(std::shared_ptr<Objects::Group> group, MeshStatus& status)
{
    return m_impl->writeGroup(std::move(group), status);
}

bool VxmPackageWriter::CloseStream(MeshStatus& status) { return m_impl->closeStream(status); }

bool VxmPackageWriter::writeThumbnailPNG(const std::wstring& pngPath)
{
    return m_impl->package && vdpWriteThumbnailPNGFile(m_impl->package, pngPath);
}

bool VxmPackageWriter::supportsThumbnail() const { return true; }

bool VxmPackageWriter::SupportsCameras() const { return true; }

bool VxmPackageWriter::SupportBorderInfo() const { return true; }

bool VxmPackageWriter::WriteBorderInfo(const std::wstring& path, const Objects::VxmBorderInfo& borderInfo)
{
    if (path.empty() || !borderInfo.IsInitialized()) return false;
    PackagePtr package = openForEdit(path);
    return package && vdpWriteBorderInfo(package, borderInfo) && saveInPlace(package);
}

bool VxmPackageWriter::writeTextureFile(const std::wstring& path, const std::wstring& textureName,
                                        std::shared_ptr<unsigned char> data, std::uint64_t size,
                                        const std::wstring& extension)
{
    if (path.empty() || textureName.empty() || !data) return false;
    PackagePtr package = openForEdit(path);
    const bool written = package && vdpWriteTextureData(package, textureName, data, size, extension);
    data.reset();
    return written && saveInPlace(package);
}

bool VxmPackageWriter::removeTextureFile(const std::wstring& path, const std::wstring& textureName)
{
    if (path.empty() || textureName.empty()) return false;
    PackagePtr package = openForEdit(path);
    if (!package) return false;
    vdpRemoveTextureResource(package, textureName);
    return saveInPlace(package);
}

bool VxmPackageWriter::replaceMaterial(const std::wstring& path, const Objects::RawMaterialList* materials)
{
    if (path.empty() || !materials) return false;
    PackagePtr package = openForEdit(path);
    MeshStatus status = WriteFailed;
    return package && vdpWriteMaterials(package, *materials, path, status) && saveInPlace(package);
}

const std::wstring& VxmPackageWriter::errorText() const { return m_impl->error; }

} // namespace Morvik::IO
