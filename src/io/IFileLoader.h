#pragma once
// The streaming reading protocol every mesh file format implements:
// LoadStream opens the file and returns the model header (a model without
// nodes), ReadGroup hands out the nodes one by one until EndOfStream, and
// UnloadStream releases what LoadStream opened. The last group carries isLast.

#include "common/objects/Group.h"
#include "common/objects/Model.h"
#include "io/MeshStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Morvik::IO {

class IFileLoader {
public:
    IFileLoader() = default;
    IFileLoader(const IFileLoader&) = default;
    IFileLoader& operator=(const IFileLoader&) = default;
    virtual ~IFileLoader();

    // Lower case, without the dot.
    virtual std::vector<std::wstring> fileExtensions() const = 0;
    // Starts from LoadFailed in `status`; StreamOpened and the model on
    // success, an empty pointer and the reason otherwise.
    virtual std::shared_ptr<Objects::Model> LoadStream(const std::wstring& path, MeshStatus& status) = 0;
    // The next group; empty when the read failed.
    virtual std::shared_ptr<Objects::Group> ReadGroup() = 0;
    virtual void UnloadStream() = 0;
    virtual bool EndOfStream() const = 0;

    // Optional operations on a file; the defaults mean "not offered".
    virtual bool supportsThumbnail() const;
    virtual bool hasThumbnail(const std::wstring& path) const;
    // `size` is left unchanged when no data is returned.
    virtual std::shared_ptr<unsigned char> getThumbnailData(const std::wstring& path, std::uint64_t& size) const;
    virtual bool SupportsCameras() const;
    virtual void* GetCamerasInfoData(const std::wstring& path) const;
};

} // namespace Morvik::IO
