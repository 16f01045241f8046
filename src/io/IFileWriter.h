#pragma once
// The streaming writing protocol: WriteStream creates the file and writes the
// model as a whole, WriteGroup writes one node, CloseStream finishes the file
// (WriteComplete on success). Besides the stream a writer may offer edits of
// an existing file; the defaults mean "not offered".

#include "common/objects/Group.h"
#include "common/objects/Model.h"
#include "common/objects/RawMaterialList.h"
#include "common/objects/VxmBorderInfo.h"
#include "io/MeshStatus.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvik::IO {

class IFileWriter {
public:
    IFileWriter() = default;
    IFileWriter(const IFileWriter&) = default;
    IFileWriter(IFileWriter&&) = default;
    IFileWriter& operator=(const IFileWriter&) = default;
    IFileWriter& operator=(IFileWriter&&) = default;
    virtual ~IFileWriter();

    // Lower case, without the dot.
    virtual const wchar_t* FileExtension() const = 0;
    virtual bool WriteStream(std::shared_ptr<Objects::Model> model, const std::wstring& path, MeshStatus& status) = 0;
    virtual bool WriteGroup(std::shared_ptr<Objects::Group> group, MeshStatus& status) = 0;
    virtual bool CloseStream(MeshStatus& status) = 0;

    virtual bool writeThumbnailPNG(const std::wstring& pngPath);
    virtual bool supportsThumbnail() const;
    virtual bool SupportsCameras() const;
    virtual bool SupportBorderInfo() const;
    virtual bool WriteBorderInfo(const std::wstring& path, const Objects::VxmBorderInfo& borderInfo);
    // The default only lets go of its share of `data`.
    virtual bool writeTextureFile(const std::wstring& path, const std::wstring& textureName,
                                  std::shared_ptr<unsigned char> data, std::uint64_t size,
                                  const std::wstring& extension);
    virtual bool removeTextureFile(const std::wstring& path, const std::wstring& textureName);
    virtual bool replaceMaterial(const std::wstring& path, const Objects::RawMaterialList* materials);
};

} // namespace Morvik::IO
