#pragma once
// Reads PLY files and hands the nodes out one by one. The common files are
// read straight into a raw mesh; the rest go through the topology interface,
// whose result the direct read reproduces.

#include "io/IErrorText.h"
#include "io/IFileLoader.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Morvik::Objects {
class Node;
}

namespace Morvik::IO {

class PlyFileLoader : public IFileLoader, public IErrorText {
public:
    PlyFileLoader();
    PlyFileLoader(const PlyFileLoader&) = delete;
    PlyFileLoader& operator=(const PlyFileLoader&) = delete;
    ~PlyFileLoader() override;

    std::vector<std::wstring> fileExtensions() const override;
    std::shared_ptr<Objects::Model> LoadStream(const std::wstring& path, MeshStatus& status) override;
    std::shared_ptr<Objects::Group> ReadGroup() override;
    void UnloadStream() override;
    bool EndOfStream() const override;

    // Why the last LoadStream failed, when the file itself was at fault.
    const std::wstring& errorText() const override;

private:
    std::unique_ptr<std::deque<std::shared_ptr<Objects::Node>>> m_nodes;
    std::wstring m_error;
};

} // namespace Morvik::IO
