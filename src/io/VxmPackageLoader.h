#pragma once
// Reads a model package: LoadStream returns the model with everything but its
// meshes (header values, materials, cameras, border information, metadata);
// ReadGroup then returns one node at a time, level 2 first. The static
// queries answer questions about a package file without loading its meshes.
//
// Every count read from a node record is checked against the bytes left in
// its mesh resource before anything is allocated, every read must deliver
// all its bytes, and every index must name a vertex of its node; a node that
// fails any of these is not handed out (ReadGroup returns nothing).

#include "io/IErrorText.h"
#include "io/IFileLoader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CvexlDocument;

namespace Morvik::IO {

class VxmPackageLoader : public IFileLoader, public IErrorText {
public:
    VxmPackageLoader();
    VxmPackageLoader(const VxmPackageLoader&) = delete;
    VxmPackageLoader& operator=(const VxmPackageLoader&) = delete;
    ~VxmPackageLoader() override;

    std::vector<std::wstring> fileExtensions() const override;
    std::shared_ptr<Objects::Model> LoadStream(const std::wstring& path, MeshStatus& status) override;
    std::shared_ptr<Objects::Group> ReadGroup() override;
    void UnloadStream() override;
    bool EndOfStream() const override;
    bool supportsThumbnail() const override;
    bool hasThumbnail(const std::wstring& path) const override;
    std::shared_ptr<unsigned char> getThumbnailData(const std::wstring& path, std::uint64_t& size) const override;
    bool SupportsCameras() const override;
    virtual std::shared_ptr<CvexlDocument> LoadCamerasData(const std::wstring& path);

    // Why the last read failed: the file, the resource and the byte offset.
    const std::wstring& errorText() const override;

    // Package queries; none keeps state between calls.
    static Objects::VxmFileVersion getFileVersion(const std::wstring& path);
    static std::wstring getGeographicCS(const std::wstring& path);
    static bool isGeolocated(const std::wstring& path);
    // A texture stored in the package under that name; never a local file.
    static std::shared_ptr<unsigned char> getTextureData(const std::wstring& path, const std::wstring& textureName,
                                                         std::uint64_t& size, std::wstring& extension);
    // The texture copied into a new file of the system temporary folder,
    // removed when the last holder lets the returned path go.
    static std::shared_ptr<std::wstring> getTextureFileTemporary(const std::wstring& path,
                                                                 const std::wstring& textureName);
    // Whether the file's zip64 structure loads.
    static bool isVxmPackage(const std::wstring& path);
    // True for a package file that cannot be read (not a package, no header,
    // no model) and for one whose materials name textures it does not hold.
    static bool isCorrupted(const std::wstring& path);
    // Restores textures stored only as a level variant and resets materials
    // whose texture is gone; false when the file cannot be read as a package.
    static bool repair(const std::wstring& path);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Morvik::IO
