#pragma once
// Reads Wavefront OBJ files, with the MTL material libraries they name, into
// one node per material (plus one unnamed node for faces before any material
// is selected). Faces are triangulated as fans that keep their winding;
// corners with the same position, texture coordinate and normal numbers are
// welded into one vertex. Nodes come out largest first.
//
// The file is mapped and cut into chunks at line ends; chunks are counted and
// parsed in parallel, so vertex numbers (negative ones included, which count
// back from the vertex line before the face) are resolved exactly as a
// sequential reader would.

#include "io/IErrorText.h"
#include "io/IFileLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvik::IO {

class ObjFileLoader : public IFileLoader, public IErrorText {
public:
    ObjFileLoader();
    ObjFileLoader(const ObjFileLoader&) = delete;
    ObjFileLoader& operator=(const ObjFileLoader&) = delete;
    ~ObjFileLoader() override;

    std::vector<std::wstring> fileExtensions() const override;
    std::shared_ptr<Objects::Model> LoadStream(const std::wstring& path, MeshStatus& status) override;
    std::shared_ptr<Objects::Group> ReadGroup() override;
    void UnloadStream() override;
    bool EndOfStream() const override;

    // Why the last LoadStream failed (no file, no faces, no face on vertices
    // of the file), or what it had to leave out: faces naming vertices the
    // file does not hold (counted), a material library or texture named
    // outside the file's folder.
    const std::wstring& errorText() const override;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Morvik::IO
