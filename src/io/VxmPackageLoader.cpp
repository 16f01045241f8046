#include "io/VxmPackageLoader.h"

#include "common/objects/LODUtils.h"
#include "common/objects/Node.h"
#include "common/util/FileUtil.h"
#include "io/VdpResources.h"
#include "io/VdpStreams.h"
#include "io/VxmPackageWriter.h"
#include "io/detail/PackageOpening.h"
#include "io/detail/TemporaryCopy.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/nvl/spatialref/LMSpatialReferenceUtils.h"
#include "platform/vdp/core/FileDataReadStream.h"
#include "platform/win/TextCodec.h"

#include <cstring>
#include <exception>

namespace Morvik::IO {

namespace pkg = norvel::platform::package;
namespace core = norvel::platform::core;
using Objects::FileUtil;
using Objects::VxmFileVersion;

namespace {

// The package, or nothing when it cannot be opened (damaged files included).
PackagePtr openPackage(const std::wstring& path, std::uint32_t mode)
{
    try {
        return detail::openModelPackage(path, mode);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

class VxmPackageLoader::Impl {
public:
    // Damaged packages raise exceptions in the package service and the
    // archive engine; each is a failed read here, with its message kept.
    std::shared_ptr<Objects::Model> load(const std::wstring& path, MeshStatus& status);
    std::shared_ptr<Objects::Group> readGroup();
    void unload();
    bool endOfStream();
    std::shared_ptr<Objects::Model> loadUnguarded(const std::wstring& path, MeshStatus& status);
    std::shared_ptr<Objects::Group> readGroupUnguarded();
    void noteException(const std::exception& e);
    std::shared_ptr<CvexlDocument> loadCameras(const std::wstring& path);

    std::wstring error;

private:
    bool advance();
    bool fail(const std::string& what);
    bool readArray(void* destination, std::uint64_t bytes, const char* what);

    PackagePtr m_package;
    std::vector<ResourcePtr> m_resources;
    DataReadStreamPtr m_stream;
    std::wstring m_streamName;
    std::uint64_t m_streamSize = 0;
    VxmFileVersion m_version;
    std::wstring m_path;
};

bool VxmPackageLoader::Impl::fail(const std::string& what)
{
    std::uint64_t at = m_stream ? m_stream->rseek(0, core::SeekCurrent) : 0;
    error = m_path + L", " + m_streamName + L" at byte " + std::to_wstring(at) + L": " +
            platform::win::fromOsText(what);
    return false;
}

bool VxmPackageLoader::Impl::advance()
{
    if (m_stream && m_stream->hasMoreData()) return true;
    if (m_stream) m_stream->closeForRead();
    m_stream.reset();
    while (!m_resources.empty() && !m_stream) {
        ResourcePtr resource = m_resources.back();
        m_resources.pop_back();
        core::IDataReadStream* raw = nullptr;
        if (resource && resource->getReader(raw, 0) && raw) {
            m_stream = DataReadStreamPtr(raw);
            m_streamName = resource->getFileName().value();
        }
    }
    if (!m_stream) return false;
    m_stream->openForRead();
    m_streamSize = m_stream->rseek(0, core::SeekEnd);
    m_stream->rseek(0, core::SeekBegin);
    if (!m_stream->hasMoreData()) return advance(); // an empty resource holds no node
    return true;
}

void VxmPackageLoader::Impl::unload()
{
    if (m_stream) m_stream->closeForRead();
    m_stream.reset();
    m_resources.clear();
    m_package.reset();
}

void VxmPackageLoader::Impl::noteException(const std::exception& e)
{
    const std::string what = e.what();
    error = m_path + L": " + platform::win::fromOsText(what);
    try {
        unload();
    } catch (const std::exception&) {
        m_stream = {};
        m_resources.clear();
        m_package = {};
    }
}

bool VxmPackageLoader::Impl::endOfStream()
{
    try {
        return !advance();
    } catch (const std::exception& e) {
        noteException(e);
        return true;
    }
}

std::shared_ptr<Objects::Model> VxmPackageLoader::Impl::load(const std::wstring& path, MeshStatus& status)
{
    try {
        return loadUnguarded(path, status);
    } catch (const std::exception& e) {
        noteException(e);
        return {};
    }
}

std::shared_ptr<Objects::Group> VxmPackageLoader::Impl::readGroup()
{
    try {
        return readGroupUnguarded();
    } catch (const std::exception& e) {
        noteException(e);
        return {};
    }
}

std::shared_ptr<Objects::Model> VxmPackageLoader::Impl::loadUnguarded(const std::wstring& path, MeshStatus& status)
{
    error.clear();
    if (path.empty() || !VxmPackageLoader::isVxmPackage(path)) {
        error = path + L": not a model package (no archive directory can be read)";
        return {};
    }
    unload();
    m_path = path;
    status = LoadFailed;
    m_package = openPackage(path, pkg::eModeRead);
    if (!m_package) {
        error = path + L": cannot be opened as a model package: " + pkg::LastPackageError();
        return {};
    }
    std::shared_ptr<Objects::Model> model;
    if (!vdpReadHeader(m_package, model) || !model) {
        error = path + L": the package has no readable header document";
        unload();
        return {};
    }
    model->setFilePath(path);
    m_version = model->version;
    if (m_version.IsOlderVersionThanSupported() || m_version.IsNewerVersionThanSupported()) {
        status = m_version.IsOlderVersionThanSupported() ? VersionTooOld : VersionTooNew;
        const std::string versionText = m_version.ToString();
        error = path + L": file version " + platform::win::fromOsText(versionText);
        unload();
        return {};
    }
    vdpReadMaterials(m_package, model->materials);
    vdpReadCamerasData(m_package, model->camerasDocument);
    vdpReadBorderInfo(m_package, model->borderInfo);
    if (!vdpReadMetadata(m_package, model->metadata)) model->metadata.reset();
    m_resources = m_version >= VxmFileVersion(std::string("1.7")) ? vdpGetLODSortedMeshResources(m_package)
                                                                 : vdpGetMeshResources(m_package);
    if (!advance()) {
        error = path + L": the package holds no mesh data";
        unload();
        return {};
    }
    status = StreamOpened;
    return model;
}

bool VxmPackageLoader::Impl::readArray(void* destination, std::uint64_t bytes, const char* what)
{
    if (bytes == 0) return true;
    if (m_stream->read(destination, bytes) != bytes) return fail(std::string("short read of the ") + what);
    return true;
}

std::shared_ptr<Objects::Group> VxmPackageLoader::Impl::readGroupUnguarded()
{
    if (!advance()) return {};
    m_stream->rseek(0, core::SeekCurrent);
    Objects::VxmMeshHeader header;
    const std::uint64_t start = m_stream->rseek(0, core::SeekCurrent);
    const std::uint64_t headerBytes = vdpReadStream(m_stream, header, m_version);
    if (headerBytes == 0 || header.tag != kVxmMeshHeaderTag) {
        fail("no node record header");
        return {};
    }
    const std::uint64_t position = m_stream->rseek(0, core::SeekCurrent);
    if (position - start != headerBytes) {
        fail("truncated node record header");
        return {};
    }
    const std::uint64_t indexSize = header.indexType == Objects::UShortIndexType ? 2 : 4;
    const std::uint64_t needed = std::uint64_t(header.positionsCount) * 12 + std::uint64_t(header.normalsCount) * 12 +
                                 std::uint64_t(header.textureCoordsCount) * 8 +
                                 std::uint64_t(header.indicesCount) * indexSize;
    const std::uint64_t remaining = m_streamSize > position ? m_streamSize - position : 0;
    if (needed > remaining) {
        fail("node record counts need " + std::to_string(needed) + " bytes, " + std::to_string(remaining) + " remain");
        return {};
    }
    auto node = std::make_shared<Objects::Node>(header.id, header.indexType, header.lodLevel);
    node->cellAddress = header.cellAddress;
    node->boundingBox = header.boundingBox;
    if (!header.name.empty()) node->name = header.name.c_str();
    Objects::RawMesh& mesh = node->mesh;
    mesh.resizePositions(header.positionsCount);
    mesh.resizeNormals(header.normalsCount);
    mesh.resizeTextureCoords(header.textureCoordsCount);
    mesh.resizeIndices(header.indicesCount);
    if (!readArray(mesh.positionsData(), std::uint64_t(header.positionsCount) * 12, "positions") ||
        !readArray(mesh.normalsData(), std::uint64_t(header.normalsCount) * 12, "normals") ||
        !readArray(mesh.textureCoordsData(), std::uint64_t(header.textureCoordsCount) * 8, "texture coordinates") ||
        !readArray(mesh.indicesData(), std::uint64_t(header.indicesCount) * indexSize, "indices"))
        return {};
    for (std::size_t i = 0; i < mesh.indicesSize(); ++i)
        if (mesh.indexAt(i) >= header.positionsCount) {
            fail("index " + std::to_string(i) + " names vertex " + std::to_string(mesh.indexAt(i)) + " of " +
                 std::to_string(header.positionsCount));
            return {};
        }
    if (!advance()) node->isLast = true;
    return node;
}

std::shared_ptr<CvexlDocument> VxmPackageLoader::Impl::loadCameras(const std::wstring& path)
{
    if (path.empty() || !VxmPackageLoader::isVxmPackage(path)) return {};
    unload();
    m_package = openPackage(path, pkg::eModeRead);
    if (!m_package) return {};
    std::shared_ptr<Objects::Model> model;
    if (!vdpReadHeader(m_package, model) || !model || !model->version.IsSupportedVersion()) {
        unload();
        return {};
    }
    vdpReadCamerasData(m_package, model->camerasDocument);
    return model->camerasDocument;
}

VxmPackageLoader::VxmPackageLoader() : m_impl(std::make_unique<Impl>()) {}

VxmPackageLoader::~VxmPackageLoader() = default;

std::vector<std::wstring> VxmPackageLoader::fileExtensions() const { return {L"vxm", L"lmv"}; }

std::shared_ptr<Objects::Model> VxmPackageLoader::LoadStream(const std::wstring& path, MeshStatus& status)
{
    return m_impl->load(path, status);
}

std::shared_ptr<Objects::Group> VxmPackageLoader::ReadGroup() { return m_impl->readGroup(); }

void VxmPackageLoader::UnloadStream() { m_impl->unload(); }

bool VxmPackageLoader::EndOfStream() const { return m_impl->endOfStream(); }

bool VxmPackageLoader::supportsThumbnail() const { return true; }

bool VxmPackageLoader::SupportsCameras() const { return true; }

std::shared_ptr<CvexlDocument> VxmPackageLoader::LoadCamerasData(const std::wstring& path)
{
    return m_impl->loadCameras(path);
}

const std::wstring& VxmPackageLoader::errorText() const { return m_impl->error; }

bool VxmPackageLoader::hasThumbnail(const std::wstring& path) const
{
    PackagePtr package = openPackage(path, pkg::eModeRead);
    return package && vdpGetThumbnailResource(package, false);
}

std::shared_ptr<unsigned char> VxmPackageLoader::getThumbnailData(const std::wstring& path, std::uint64_t& size) const
{
    PackagePtr package = openPackage(path, pkg::eModeRead);
    if (!package) return {};
    ByteBuffer data;
    std::uint64_t read = 0;
    if (!vdpReadThumbnailData(package, data, read)) return {};
    size = read;
    return data;
}

VxmFileVersion VxmPackageLoader::getFileVersion(const std::wstring& path)
{
    PackagePtr package = openPackage(path, pkg::eModeRead);
    std::shared_ptr<Objects::Model> model;
    if (!package || !vdpReadHeader(package, model) || !model) return VxmFileVersion::InvalidVersion;
    return model->version;
}

std::wstring VxmPackageLoader::getGeographicCS(const std::wstring& path)
{
    PackagePtr package = openPackage(path, pkg::eModeRead);
    std::shared_ptr<Objects::Model> model;
    if (!package || !vdpReadHeader(package, model) || !model) return {};
    return model->geographicCS;
}

bool VxmPackageLoader::isGeolocated(const std::wstring& path)
{
    const Norvel::Esmira::Common::LMString code(getGeographicCS(path));
    return Norvel::Esmira::Utility::LMSpatialReferenceUtils::isValidCoordinateSystem(code) == 100;
}

std::shared_ptr<unsigned char> VxmPackageLoader::getTextureData(const std::wstring& path,
                                                                const std::wstring& textureName, std::uint64_t& size,
                                                                std::wstring& extension)
{
    if (!FileUtil::hasVXMExtension(path) || !FileUtil::FileExists(path) || textureName.empty()) return {};
    PackagePtr package = openPackage(path, pkg::eModeRead);
    ByteBuffer data;
    if (!package || !vdpReadTextureData(package, textureName, data, size, extension)) return {};
    return data;
}

std::shared_ptr<std::wstring> VxmPackageLoader::getTextureFileTemporary(const std::wstring& path,
                                                                        const std::wstring& textureName)
{
    std::uint64_t size = 0;
    std::wstring extension;
    ByteBuffer data = getTextureData(path, textureName, size, extension);
    if (!data) return {};
    return detail::writeTemporaryCopy(textureName, extension, data.get(), size);
}

bool VxmPackageLoader::isVxmPackage(const std::wstring& path)
{
    if (!FileUtil::FileIsReadable(path)) return false;
    try {
        std::unique_ptr<norvel::platform::zip64::IZipArchive> archive(
            norvel::platform::zip64::createZipArchive(new core::FileDataReadStream(path, 4096), true));
        return archive && archive->loadCentralDirectory();
    } catch (const std::exception&) {
        return false;
    }
}

bool VxmPackageLoader::isCorrupted(const std::wstring& path)
{
    if (path.empty() || !FileUtil::FileExists(path) || !FileUtil::FileIsReadable(path) || !FileUtil::hasVXMExtension(path))
        return false;
    // A model file that cannot be read as a package is damaged, not fine.
    const VxmFileVersion version = getFileVersion(path);
    if (version == VxmFileVersion::InvalidVersion) return true;
    if (!version.IsSupportedVersion()) return false;
    auto loader = std::make_shared<VxmPackageLoader>();
    MeshStatus status = LoadFailed;
    std::shared_ptr<Objects::Model> model = loader->LoadStream(path, status);
    if (!model) return true;
    const Objects::RawMaterialList materials = model->materials;
    loader->UnloadStream();
    for (const Objects::RawMaterial& material : materials) {
        std::uint64_t size = 0;
        std::wstring extension;
        if (material.textureTag()[0] != L'\0' && !getTextureData(path, material.textureTag(), size, extension))
            return true;
    }
    return false;
}

bool VxmPackageLoader::repair(const std::wstring& path)
{
    if (path.empty() || !FileUtil::FileExists(path) || !FileUtil::FileIsReadable(path) || !FileUtil::hasVXMExtension(path))
        return false;
    auto loader = std::make_shared<VxmPackageLoader>();
    MeshStatus status = LoadFailed;
    std::shared_ptr<Objects::Model> model = loader->LoadStream(path, status);
    if (!model) return false;
    Objects::RawMaterialList materials = model->materials;
    loader->UnloadStream();
    auto writer = std::make_shared<VxmPackageWriter>();
    bool changed = false;
    for (Objects::RawMaterial& material : materials) {
        const std::wstring tag = material.textureTag();
        if (tag.empty()) continue;
        std::uint64_t size = 0;
        std::wstring extension;
        if (getTextureData(path, tag, size, extension)) continue;
        bool restored = false;
        for (int level = 1; level <= 5 && !restored; ++level) {
            const std::wstring variant = Objects::LODUtils::GenerateLODTextureTag(tag, level);
            ByteBuffer data = getTextureData(path, variant, size, extension);
            if (!data) continue;
            restored = true;
            if (writer->writeTextureFile(path, tag, data, size, extension)) writer->removeTextureFile(path, variant);
        }
        if (!restored) {
            Objects::RawMaterial reset;
            reset.materialName(material.materialName());
            material = reset;
            changed = true;
        }
    }
    return changed ? writer->replaceMaterial(path, &materials) : true;
}

} // namespace Morvik::IO
