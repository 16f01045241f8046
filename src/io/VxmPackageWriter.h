#pragma once
// Stores a model as a model package: WriteStream creates the package (or
// reopens the model's own file) and writes everything but the meshes;
// WriteGroup appends one node record to the mesh resource of the node's
// level (a new resource once one has taken 1 GiB); CloseStream saves. The
// package is written beside its file and renamed over it only when complete,
// and a write in which any node failed is not saved at all: the old file
// stays as it was. WriteGroup may run on several threads; nodes of one level
// are written one after another.
//
// The four edits open an existing package, change one thing and save it.

#include "io/IErrorText.h"
#include "io/IFileWriter.h"

#include <memory>
#include <string>

namespace Morvik::IO {

class VxmPackageWriter : public IFileWriter, public IErrorText {
public:
    VxmPackageWriter();
    VxmPackageWriter(const VxmPackageWriter&) = delete;
    VxmPackageWriter& operator=(const VxmPackageWriter&) = delete;
    ~VxmPackageWriter() override;

    const wchar_t* FileExtension() const override;
    bool WriteStream(std::shared_ptr<Objects::Model> model, const std::wstring& path, MeshStatus& status) override;
    // Refuses groups that are not nodes (status untouched) and nodes whose
    // level lies outside 2 to 15.
    bool WriteGroup(std::shared_ptr<Objects::Group> group, MeshStatus& status) override;
    bool CloseStream(MeshStatus& status) override;
    bool writeThumbnailPNG(const std::wstring& pngPath) override;
    bool supportsThumbnail() const override;
    bool SupportsCameras() const override;
    bool SupportBorderInfo() const override;
    bool WriteBorderInfo(const std::wstring& path, const Objects::VxmBorderInfo& borderInfo) override;
    bool writeTextureFile(const std::wstring& path, const std::wstring& textureName, std::shared_ptr<unsigned char> data,
                          std::uint64_t size, const std::wstring& extension) override;
    bool removeTextureFile(const std::wstring& path, const std::wstring& textureName) override;
    bool replaceMaterial(const std::wstring& path, const Objects::RawMaterialList* materials) override;

    // Why the last write failed.
    const std::wstring& errorText() const override;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Morvik::IO
