#pragma once
// The resources of a model package: which group, name, file name and MIME
// type hold the header, materials, metadata and cameras documents, the border
// information, the thumbnail, the textures and the level-of-detail meshes,
// and the functions that find, create, fill, read and remove them. Every
// function takes the package by value; a null package gives the empty result.
//
// Groups: "xml" (documents, border information), "image" (thumbnail,
// textures), "mesh/<level>" (node records of one level), "mesh" (the flat
// mesh group of packages older than 1.7).
//
// Texture names are names inside the package. Nothing here opens a local
// file because of a name read from a package.

#include "common/objects/Metadata.h"
#include "common/objects/Model.h"
#include "common/objects/RawMaterialList.h"
#include "common/objects/VxmBorderInfo.h"
#include "io/MeshStatus.h"
#include "platform/nvl/common/LMUUID.h"
#include "platform/vdp/package/PackageService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CvexlDocument;

namespace Morvik::IO {

using PackagePtr = norvel::platform::core::memory::SharedPtr<norvel::platform::package::IPackage>;
using ResourcePtr = norvel::platform::core::memory::SharedPtr<norvel::platform::package::IResource>;
using ByteBuffer = std::shared_ptr<unsigned char>;

// Document resources; with `create` an existing resource of the name is
// replaced by an empty one.
ResourcePtr vdpGetHeaderResource(PackagePtr package, bool create);
ResourcePtr vdpGetMaterialsResource(PackagePtr package, bool create);
ResourcePtr vdpGetMetadataResource(PackagePtr package, bool create);
ResourcePtr vdpGetCamerasResource(PackagePtr package, bool create);
ResourcePtr vdpGetThumbnailResource(PackagePtr package, bool create);
// Adds the "xml" group when it is missing, even without `create`.
ResourcePtr vdpGetBorderInfoResource(PackagePtr package, bool create);

// Mesh resources.
ResourcePtr vdpCreateLODMeshResource(PackagePtr package, std::uint16_t level);
ResourcePtr vdpCreateLODNodeMeshResource(PackagePtr package, const Norvel::Esmira::Common::LMUUID& node,
                                         std::uint16_t level);
ResourcePtr vdpCreateMeshResource(PackagePtr package);
std::vector<ResourcePtr> vdpGetLODMeshResources(PackagePtr package, std::uint16_t level);
// Levels 15 down to 2, each level's resources in enumeration order.
std::vector<ResourcePtr> vdpGetLODSortedMeshResources(PackagePtr package);
std::vector<ResourcePtr> vdpGetMeshResources(PackagePtr package);
void vdpRemoveMeshResources(PackagePtr package);

// Textures and thumbnail. Texture names holding a separator, ":" or NUL, and
// "." and "..", are refused: they could not stay inside the "image" group.
ResourcePtr vdpGetTextureResource(PackagePtr package, const std::wstring& name);
ResourcePtr vdpWriteTextureData(PackagePtr package, const std::wstring& name, ByteBuffer data, std::uint64_t size,
                                const std::wstring& extension);
ResourcePtr vdpWriteTextureFile(PackagePtr package, const std::wstring& name, const std::wstring& filePath);
ResourcePtr vdpReadTextureData(PackagePtr package, const std::wstring& name, ByteBuffer& data, std::uint64_t& size,
                               std::wstring& extension);
void vdpRemoveTextureResource(PackagePtr package, const std::wstring& name);
// Removes the images (the thumbnail among them) that no material's texture
// tag names, a "LVL-" suffix disregarded.
void vdpRemoveUnusedImagesResources(PackagePtr package, const Objects::RawMaterialList& materials);
ResourcePtr vdpWriteThumbnailPNGData(PackagePtr package, ByteBuffer data, std::uint64_t size);
ResourcePtr vdpWriteThumbnailPNGFile(PackagePtr package, const std::wstring& filePath);
ResourcePtr vdpReadThumbnailData(PackagePtr package, ByteBuffer& data, std::uint64_t& size);
// The texture copied into a new file of the system temporary folder, removed
// when the last holder lets the returned path go.
std::shared_ptr<std::wstring> vdpGetTextureTemporaryFile(PackagePtr package, const std::wstring& name);

// Border information.
bool vdpReadBorderInfo(PackagePtr package, Objects::VxmBorderInfo& borderInfo);
bool vdpWriteBorderInfo(PackagePtr package, const Objects::VxmBorderInfo& borderInfo);

// Documents. vdpReadHeader empties `model` first; the others keep their
// argument on failure.
ResourcePtr vdpReadHeader(PackagePtr package, std::shared_ptr<Objects::Model>& model);
ResourcePtr vdpReadMaterials(PackagePtr package, Objects::RawMaterialList& materials);
ResourcePtr vdpReadMetadata(PackagePtr package, std::shared_ptr<Objects::Metadata>& metadata);
ResourcePtr vdpWriteHeader(PackagePtr package, std::shared_ptr<Objects::Model> model);
ResourcePtr vdpWriteMetadata(PackagePtr package, std::shared_ptr<Objects::Metadata> metadata);
// Writes the materials document and makes the package hold each material's
// texture (and its level variants "LVL-1" to "LVL-5"): taken from the source
// package when `sourcePath` is one, otherwise from the local files the tags
// name (a model read from OBJ). Null for an empty list.
ResourcePtr vdpWriteMaterials(PackagePtr package, const Objects::RawMaterialList& materials,
                              const std::wstring& sourcePath, MeshStatus& status);
ResourcePtr vdpReadCamerasData(PackagePtr package, std::shared_ptr<CvexlDocument>& document);
// Writes nothing when the package already has a cameras resource.
ResourcePtr vdpWriteCamerasData(PackagePtr package, std::shared_ptr<CvexlDocument> document);
// Stores a scene file's bytes as they are as the cameras resource.
ResourcePtr vdpWriteCamerasFile(PackagePtr package, const std::wstring& filePath);
// Makes the package's cameras document from the scene file at the path (or,
// without such a file, from `document`): its camera informations whole, and
// per shot only its identity, size, first camera frame and image plane
// without image frames. `document` becomes the reduced document; it stays as
// it was when there is no source with a project.
void vdpParseCamerasData(PackagePtr package, const std::wstring& filePath, std::shared_ptr<CvexlDocument>& document);

} // namespace Morvik::IO
