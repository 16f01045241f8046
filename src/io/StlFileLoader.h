#pragma once
// Reads binary and ASCII STL files into one node of 32-bit indices, welding
// corners with exactly equal coordinates into shared vertices. Vertices are
// numbered in the order in which distinct positions first appear.

#include "io/IErrorText.h"
#include "io/IFileLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvik::IO {

enum STL_STATUS { STL_BINARY = 0, STL_ASCII = 1, STL_ERROR = 2 };

class StlFileLoader : public IFileLoader, public IErrorText {
public:
    StlFileLoader();
    StlFileLoader(const StlFileLoader&) = delete;
    StlFileLoader& operator=(const StlFileLoader&) = delete;
    ~StlFileLoader() override;

    std::vector<std::wstring> fileExtensions() const override;
    std::shared_ptr<Objects::Model> LoadStream(const std::wstring& path, MeshStatus& status) override;
    std::shared_ptr<Objects::Group> ReadGroup() override;
    void UnloadStream() override;
    bool EndOfStream() const override;

    // Why the last LoadStream failed: the file and the byte offset or line.
    const std::wstring& errorText() const override;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Morvik::IO
