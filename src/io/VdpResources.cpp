#include "io/VdpResources.h"

#include "common/objects/LODUtils.h"
#include "common/util/FileUtil.h"
#include "common/util/Util.h"
#include "io/VDPIOUtils.h"
#include "io/VxmPackageLoader.h"
#include "io/detail/TemporaryCopy.h"
#include "io/vxmdoc/VxmDocuments.h"
#include "io/xml/CxmlFormatter.h"
#include "io/xml/vexl/CvexlCameraFrame.h"
#include "io/xml/vexl/CvexlCameraInfo.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlImagePlane.h"
#include "io/xml/vexl/CvexlProject.h"
#include "io/xml/vexl/CvexlShot.h"
#include "io/xml/vexl/CvexlParser.h"
#include "platform/win/OsPath.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Morvik::IO {

namespace pkg = norvel::platform::package;
namespace core = norvel::platform::core;
using Objects::FileUtil;

namespace {

const wchar_t* const kXml = L"xml";
const wchar_t* const kImage = L"image";
const wchar_t* const kMesh = L"mesh";
const std::wstring kLevelSuffix = L"LVL-";

struct ResourceRow {
    const wchar_t* group;
    const wchar_t* name;
    const wchar_t* fileName;
    const wchar_t* mime;
    bool compressed;
};

const ResourceRow kHeaderRow{kXml, L"header", L"header.xml", L"application/xml", true};
const ResourceRow kMaterialsRow{kXml, L"materials", L"materials.xml", L"application/xml", true};
const ResourceRow kMetadataRow{kXml, L"metadata", L"metadata.xml", L"application/xml", true};
const ResourceRow kCamerasRow{kXml, L"cameras", L"cameras.xml", L"application/xml", true};
const ResourceRow kBorderRow{kXml, L"borderinfo", L"borderinfo.borders", L"application/binary-stream", false};
const ResourceRow kThumbnailRow{kImage, L"thumbnail", L"thumbnail.png", L"image/png", false};

PackagePtr findGroup(const PackagePtr& package, const std::wstring& name, bool create)
{
    if (!package) return {};
    PackagePtr group;
    if (package->getPackage(name, group) && group) return group;
    return create ? package->createPackage(name, L"") : PackagePtr();
}

ResourcePtr createPackageResource(const PackagePtr& group, const std::wstring& name, const std::wstring& fileName,
                                  const std::wstring& mime, bool compressed)
{
    if (!group) return {};
    ResourcePtr existing;
    if (group->getResource(name, existing)) {
        existing.reset();
        group->removeResource(name);
    }
    ResourcePtr resource = group->createResource(name, fileName, mime, L"", 0, 0);
    if (resource && !compressed)
        if (pkg::ICompressor* compressor = resource->getEncoder(L"compressor")) compressor->setCompression(0);
    return resource;
}

// Every byte written and the writer closed.
bool writeWhole(const ResourcePtr& resource, const void* bytes, std::uint64_t size)
{
    core::IDataWriter* raw = nullptr;
    if (!resource || !resource->getWriter(raw) || !raw) return false;
    std::unique_ptr<core::IDataWriter> writer(raw);
    if (!writer->openForWrite()) return false;
    const bool written = writer->writeAll(bytes, size);
    return writer->closeForWrite() && written;
}

bool readWholeUnguarded(const ResourcePtr& resource, std::vector<unsigned char>& bytes)
{
    core::IDataReadStream* raw = nullptr;
    if (!resource || !resource->getReader(raw, 0) || !raw) return false;
    std::unique_ptr<core::IDataReadStream> reader(raw);
    if (!reader->openForRead()) return false;
    const std::uint64_t size = reader->rseek(0, core::SeekEnd);
    reader->rseek(0, core::SeekBegin);
    bytes.assign(static_cast<std::size_t>(size), 0);
    const std::uint64_t got = size ? reader->read(bytes.data(), size) : 0;
    reader->closeForRead();
    return got == size;
}

// The resource's bytes, or nothing when it cannot be read whole (damaged
// entry data raises in the archive engine and counts as unreadable here).
bool readWhole(const ResourcePtr& resource, std::vector<unsigned char>& bytes)
{
    try {
        return readWholeUnguarded(resource, bytes);
    } catch (const std::exception&) {
        bytes.clear();
        return false;
    }
}

ByteBuffer toBuffer(const std::vector<unsigned char>& bytes)
{
    ByteBuffer buffer(new unsigned char[bytes.size() ? bytes.size() : 1], std::default_delete<unsigned char[]>());
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    return buffer;
}

ResourcePtr documentResource(const PackagePtr& package, const ResourceRow& row, bool create, bool alwaysMakeGroup)
{
    PackagePtr group = findGroup(package, row.group, create || alwaysMakeGroup);
    if (!group) return {};
    if (!create) {
        ResourcePtr resource;
        group->getResource(row.name, resource);
        return resource;
    }
    return createPackageResource(group, row.name, row.fileName, row.mime, row.compressed);
}

ResourcePtr createFromFile(const PackagePtr& package, const std::wstring& groupName, const std::wstring& name,
                           const std::wstring& mime, const std::wstring& sourceFile, bool compressed)
{
    std::ifstream in(::platform::win::toOsPath(sourceFile), std::ios::binary);
    if (!in) return {};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    PackagePtr group = findGroup(package, groupName, true);
    ResourcePtr resource =
        createPackageResource(group, name, FileUtil::GetFileNameFromFilePath(sourceFile), mime, compressed);
    if (!resource || !writeWhole(resource, bytes.data(), bytes.size())) {
        if (group) group->removeResource(name);
        return {};
    }
    return resource;
}

std::vector<ResourcePtr> resourcesOf(const PackagePtr& group)
{
    std::vector<ResourcePtr> result;
    norvel::platform::core::memory::SharedPtr<core::IEnumeration<ResourcePtr>> resources;
    if (!group || !group->getResources(resources) || !resources || !resources->isValid()) return result;
    do {
        result.push_back(resources->current());
    } while (resources->next());
    return result;
}

std::wstring levelGroup(std::uint16_t level) { return std::wstring(kMesh) + L"/" + std::to_wstring(level); }

// Resource names become entry names of the archive: they may not climb out
// of their group or name a folder.
bool isPlainResourceName(const std::wstring& name)
{
    return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"/\\:") == std::wstring::npos &&
           name.find(L'\0') == std::wstring::npos;
}

bool isBmp(const std::wstring& extension) { return Objects::Util::CaseInsensitiveCompare(extension, L"bmp"); }

std::wstring newIdentifierText()
{
    return Objects::Util::ConvertToWchar(Norvel::Esmira::Common::LMUUID().getString());
}

template <class Document, class Parser>
std::unique_ptr<Document> parseDocument(const ResourcePtr& resource)
{
    std::vector<unsigned char> bytes;
    if (!readWhole(resource, bytes)) return {};
    auto document = std::make_unique<Document>();
    Parser parser;
    if (!parser.ParseBuffer(bytes.data(), bytes.size(), document.get())) return {};
    return document;
}

ResourcePtr writeDocument(const ResourcePtr& resource, const CxmlElement& root)
{
    const std::string text = WriteVxmElementTree(root);
    return resource && writeWhole(resource, text.data(), text.size()) ? resource : ResourcePtr();
}

} // namespace

ResourcePtr vdpGetHeaderResource(PackagePtr package, bool create) { return documentResource(package, kHeaderRow, create, false); }
ResourcePtr vdpGetMaterialsResource(PackagePtr package, bool create) { return documentResource(package, kMaterialsRow, create, false); }
ResourcePtr vdpGetMetadataResource(PackagePtr package, bool create) { return documentResource(package, kMetadataRow, create, false); }
ResourcePtr vdpGetCamerasResource(PackagePtr package, bool create) { return documentResource(package, kCamerasRow, create, false); }
ResourcePtr vdpGetThumbnailResource(PackagePtr package, bool create) { return documentResource(package, kThumbnailRow, create, false); }
ResourcePtr vdpGetBorderInfoResource(PackagePtr package, bool create) { return documentResource(package, kBorderRow, create, true); }

ResourcePtr vdpCreateLODMeshResource(PackagePtr package, std::uint16_t level)
{
    PackagePtr group = findGroup(package, levelGroup(level), true);
    findGroup(package, kMesh, true);
    const std::wstring id = newIdentifierText();
    const std::wstring name = std::to_wstring(level) + L"_" + id;
    return createPackageResource(group, id, name + L".mesh", L"application/octet-stream", false);
}

ResourcePtr vdpCreateLODNodeMeshResource(PackagePtr package, const Norvel::Esmira::Common::LMUUID& node,
                                         std::uint16_t level)
{
    PackagePtr group = findGroup(package, levelGroup(level), true);
    const std::wstring name = std::to_wstring(level) + L"_" + Objects::Util::ConvertToWchar(node.getString());
    return createPackageResource(group, name, name + L".mesh", L"application/octet-stream", false);
}

ResourcePtr vdpCreateMeshResource(PackagePtr package)
{
    PackagePtr group = findGroup(package, kMesh, true);
    const std::wstring id = newIdentifierText();
    return createPackageResource(group, id, id + L".mesh", L"application/octet-stream", false);
}

std::vector<ResourcePtr> vdpGetLODMeshResources(PackagePtr package, std::uint16_t level)
{
    return resourcesOf(findGroup(package, levelGroup(level), false));
}

std::vector<ResourcePtr> vdpGetLODSortedMeshResources(PackagePtr package)
{
    std::vector<ResourcePtr> result;
    for (int level = 15; level >= 2; --level) {
        std::vector<ResourcePtr> of = vdpGetLODMeshResources(package, std::uint16_t(level));
        result.insert(result.end(), of.begin(), of.end());
    }
    return result;
}

std::vector<ResourcePtr> vdpGetMeshResources(PackagePtr package) { return resourcesOf(findGroup(package, kMesh, false)); }

void vdpRemoveMeshResources(PackagePtr package)
{
    PackagePtr flat = findGroup(package, kMesh, false);
    if (!flat) return;
    for (int level = 15; level >= 2; --level) {
        PackagePtr group = findGroup(package, levelGroup(std::uint16_t(level)), false);
        if (!group) continue;
        for (const ResourcePtr& resource : resourcesOf(group)) group->removeResource(resource->getName());
        group.reset();
        package->removePackage(levelGroup(std::uint16_t(level)));
    }
    for (const ResourcePtr& resource : resourcesOf(flat)) flat->removeResource(resource->getName());
}

ResourcePtr vdpGetTextureResource(PackagePtr package, const std::wstring& name)
{
    if (name.empty()) return {};
    PackagePtr group = findGroup(package, kImage, false);
    ResourcePtr resource;
    if (group) group->getResource(name, resource);
    return resource;
}

ResourcePtr vdpWriteTextureData(PackagePtr package, const std::wstring& name, ByteBuffer data, std::uint64_t size,
                                const std::wstring& extension)
{
    if (!isPlainResourceName(name) || !data || size == 0 || !package) return {};
    PackagePtr group = findGroup(package, kImage, true);
    ResourcePtr resource =
        createPackageResource(group, name, name + L"." + extension, L"image/" + extension, isBmp(extension));
    return resource && writeWhole(resource, data.get(), size) ? resource : ResourcePtr();
}

ResourcePtr vdpWriteTextureFile(PackagePtr package, const std::wstring& name, const std::wstring& filePath)
{
    if (!isPlainResourceName(name) || !package || !FileUtil::FileExists(filePath)) return {};
    const std::wstring extension = FileUtil::GetFileExtension(filePath);
    return createFromFile(package, kImage, name, L"image/" + extension, filePath, isBmp(extension));
}

ResourcePtr vdpReadTextureData(PackagePtr package, const std::wstring& name, ByteBuffer& data, std::uint64_t& size,
                               std::wstring& extension)
{
    ResourcePtr resource = vdpGetTextureResource(package, name);
    std::vector<unsigned char> bytes;
    if (!resource || !readWhole(resource, bytes)) return {};
    data = toBuffer(bytes);
    size = bytes.size();
    extension = FileUtil::GetFileExtension(resource->getFileName().value());
    return resource;
}

void vdpRemoveTextureResource(PackagePtr package, const std::wstring& name)
{
    PackagePtr group = name.empty() ? PackagePtr() : findGroup(package, kImage, false);
    if (group) group->removeResource(name);
}

void vdpRemoveUnusedImagesResources(PackagePtr package, const Objects::RawMaterialList& materials)
{
    if (materials.empty()) return;
    std::set<std::wstring> tags;
    for (const Objects::RawMaterial& material : materials)
        if (material.textureTag()[0] != L'\0') tags.insert(material.textureTag());
    PackagePtr group = findGroup(package, kImage, false);
    for (const ResourcePtr& resource : resourcesOf(group)) {
        const std::wstring name = resource->getName().value();
        const std::size_t suffix = name.rfind(kLevelSuffix);
        if (!tags.count(suffix == std::wstring::npos ? name : name.substr(0, suffix))) group->removeResource(name);
    }
}

ResourcePtr vdpWriteThumbnailPNGData(PackagePtr package, ByteBuffer data, std::uint64_t size)
{
    if (!data || size == 0 || !package) return {};
    ResourcePtr resource = vdpGetThumbnailResource(package, true);
    return resource && writeWhole(resource, data.get(), size) ? resource : ResourcePtr();
}

ResourcePtr vdpWriteThumbnailPNGFile(PackagePtr package, const std::wstring& filePath)
{
    if (!package || !FileUtil::FileExists(filePath)) return {};
    return createFromFile(package, kImage, kThumbnailRow.name, kThumbnailRow.mime, filePath, false);
}

ResourcePtr vdpReadThumbnailData(PackagePtr package, ByteBuffer& data, std::uint64_t& size)
{
    ResourcePtr resource = vdpGetThumbnailResource(package, false);
    std::vector<unsigned char> bytes;
    if (!resource || !readWhole(resource, bytes)) return {};
    data = toBuffer(bytes);
    size = bytes.size();
    return resource;
}

std::shared_ptr<std::wstring> vdpGetTextureTemporaryFile(PackagePtr package, const std::wstring& name)
{
    ByteBuffer data;
    std::uint64_t size = 0;
    std::wstring extension;
    if (!vdpReadTextureData(package, name, data, size, extension)) return {};
    return detail::writeTemporaryCopy(L"", extension, data.get(), size);
}

bool vdpReadBorderInfo(PackagePtr package, Objects::VxmBorderInfo& borderInfo)
{
    ResourcePtr resource = vdpGetBorderInfoResource(package, false);
    std::vector<unsigned char> bytes;
    if (!resource || !readWhole(resource, bytes)) return false;
    borderInfo.Clear();
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    borderInfo.read(in);
    return !in.fail();
}

bool vdpWriteBorderInfo(PackagePtr package, const Objects::VxmBorderInfo& borderInfo)
{
    ResourcePtr resource = vdpGetBorderInfoResource(package, true);
    if (!resource) return false;
    std::ostringstream out;
    borderInfo.write(out);
    const std::string text = out.str();
    return !text.empty() && writeWhole(resource, text.data(), text.size());
}

ResourcePtr vdpReadHeader(PackagePtr package, std::shared_ptr<Objects::Model>& model)
{
    model.reset();
    ResourcePtr resource = vdpGetHeaderResource(package, false);
    auto document = parseDocument<CVxmHeaderDocument, CVxmHeaderParser>(resource);
    if (!document || !document->GetHeaderData()) return {};
    model = VDPIOUtils::Convert(*document->GetHeaderData());
    return resource;
}

ResourcePtr vdpReadMaterials(PackagePtr package, Objects::RawMaterialList& materials)
{
    ResourcePtr resource = vdpGetMaterialsResource(package, false);
    auto document = parseDocument<CVxmMaterialsDocument, CVxmMaterialsParser>(resource);
    if (!document || !document->GetMaterialsData()) return {};
    std::unique_ptr<Objects::RawMaterialList> list(VDPIOUtils::Convert(*document->GetMaterialsData()));
    materials = *list;
    return resource;
}

ResourcePtr vdpReadMetadata(PackagePtr package, std::shared_ptr<Objects::Metadata>& metadata)
{
    ResourcePtr resource = vdpGetMetadataResource(package, false);
    auto document = parseDocument<CVxmMetaDocument, CVxmMetaParser>(resource);
    if (!document || !document->GetMetaData()) return {};
    metadata = VDPIOUtils::Convert(*document->GetMetaData());
    return resource;
}

ResourcePtr vdpWriteHeader(PackagePtr package, std::shared_ptr<Objects::Model> model)
{
    std::unique_ptr<CVxmHeaderData> root(VDPIOUtils::Convert(std::move(model)));
    return writeDocument(vdpGetHeaderResource(package, true), *root);
}

ResourcePtr vdpWriteMetadata(PackagePtr package, std::shared_ptr<Objects::Metadata> metadata)
{
    std::unique_ptr<CVxmMetaData> root(VDPIOUtils::Convert(std::move(metadata)));
    return writeDocument(vdpGetMetadataResource(package, true), *root);
}

ResourcePtr vdpWriteMaterials(PackagePtr package, const Objects::RawMaterialList& materials,
                              const std::wstring& sourcePath, MeshStatus&)
{
    if (materials.empty() || !package) return {};
    Objects::RawMaterialList copy(materials);
    // Tags of a model read from a package name textures inside that package;
    // only a model read from another format names local files by its tags.
    const bool fromPackage = !sourcePath.empty() && VxmPackageLoader::isVxmPackage(sourcePath);
    for (Objects::RawMaterial& material : copy) {
        const std::wstring tag = material.textureTag();
        if (tag.empty()) continue;
        for (int level = 5; level >= 0; --level) {
            const std::wstring name = Objects::LODUtils::GenerateLODTextureTag(tag, level);
            if (fromPackage) {
                if (vdpGetTextureResource(package, name)) continue;
                ByteBuffer data;
                std::uint64_t size = 0;
                std::wstring extension;
                data = VxmPackageLoader::getTextureData(sourcePath, name, size, extension);
                if (data) vdpWriteTextureData(package, name, data, size, extension);
            } else if (FileUtil::FileExists(name)) {
                const std::wstring shortName =
                    FileUtil::GetFileNameWithoutExtension(FileUtil::GetFileNameFromFilePath(name));
                if (vdpWriteTextureFile(package, shortName, name)) material.textureTag(shortName.c_str());
            }
        }
    }
    std::unique_ptr<CVxmMaterialsData> root(VDPIOUtils::Convert(copy));
    return writeDocument(vdpGetMaterialsResource(package, true), *root);
}

ResourcePtr vdpReadCamerasData(PackagePtr package, std::shared_ptr<CvexlDocument>& document)
{
    ResourcePtr resource = vdpGetCamerasResource(package, false);
    std::vector<unsigned char> bytes;
    if (!resource || !readWhole(resource, bytes)) return {};
    document = std::shared_ptr<CvexlDocument>(new CvexlDocument);
    CvexlParser parser;
    if (!parser.ParseBuffer(bytes.data(), bytes.size(), document.get())) {
        document.reset();
        return {};
    }
    return resource;
}

ResourcePtr vdpWriteCamerasData(PackagePtr package, std::shared_ptr<CvexlDocument> document)
{
    if (ResourcePtr existing = vdpGetCamerasResource(package, false)) return existing;
    if (!document) return {};
    std::ostringstream out;
    {
        CxmlFormatter formatter(out, true);
        formatter.WriteDocument(*document);
    }
    const std::string text = out.str();
    ResourcePtr resource = vdpGetCamerasResource(package, true);
    return resource && writeWhole(resource, text.data(), text.size()) ? resource : ResourcePtr();
}

ResourcePtr vdpWriteCamerasFile(PackagePtr package, const std::wstring& filePath)
{
    if (!package || !FileUtil::FileExists(filePath)) return {};
    return createFromFile(package, kXml, kCamerasRow.name, kCamerasRow.mime, filePath, true);
}

void vdpParseCamerasData(PackagePtr package, const std::wstring& filePath, std::shared_ptr<CvexlDocument>& document)
{
    std::shared_ptr<CvexlDocument> source = document;
    if (FileUtil::FileExists(filePath)) {
        std::ifstream in(::platform::win::toOsPath(filePath), std::ios::binary);
        if (!in) return;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        source = std::shared_ptr<CvexlDocument>(new CvexlDocument);
        CvexlParser parser;
        if (!parser.ParseBuffer(bytes.data(), bytes.size(), source.get())) source.reset();
    }
    const CvexlProject* from = source ? source->GetProject() : nullptr;
    if (!from) return;
    auto reduced = std::shared_ptr<CvexlDocument>(new CvexlDocument);
    CvexlProject* project = reduced->CreateProject();
    for (unsigned int i = 0; i < from->GetCameraInfoCount(); ++i) project->AddCameraInfo()->Copy(*from->GetCameraInfo(i), true);
    for (unsigned int i = 0; i < from->GetShotCount(); ++i) {
        const CvexlShot& shot = *from->GetShot(i);
        CvexlShot* copy = project->AddShot();
        copy->SetId(shot.GetId());
        copy->SetLabel(shot.GetLabel());
        copy->SetCameraInfoId(shot.GetCameraInfoId());
        copy->SetWidth(shot.GetWidth());
        copy->SetHeight(shot.GetHeight());
        if (shot.GetCameraFrameCount() == 0) continue;
        copy->AddCameraFrame()->Copy(*shot.GetCameraFrame(0), true);
        CvexlImagePlane* plane = copy->SetImagePlane();
        if (const CvexlImagePlane* sourcePlane = shot.GetImagePlane()) {
            plane->Copy(*sourcePlane, true);
            plane->RemoveAllImageFrames();
        }
    }
    document = reduced;
    vdpWriteCamerasData(package, document);
}

} // namespace Morvik::IO
