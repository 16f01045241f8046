#include "io/PlyFileLoader.h"

#include "common/objects/Node.h"
#include "io/detail/MappedFile.h"
#include "io/detail/PlyCheck.h"
#include "io/detail/TemporaryCopy.h"
#include "io/detail/VertexNormals.h"
#include "topology/OpenMeshUtility.h"

namespace Morvik::IO {

PlyFileLoader::PlyFileLoader() : m_nodes(std::make_unique<std::deque<std::shared_ptr<Objects::Node>>>()) {}

PlyFileLoader::~PlyFileLoader() = default;

std::vector<std::wstring> PlyFileLoader::fileExtensions() const { return {L"ply"}; }

std::shared_ptr<Objects::Model> PlyFileLoader::LoadStream(const std::wstring& path, MeshStatus& status)
{
    status = LoadFailed;
    m_error.clear();
    // A copy of the file for the reader when the header needs mending.
    std::shared_ptr<std::wstring> mended;
    {
        // The topology interface's reader trusts its input; nothing damaged reaches it.
        detail::MappedFile file;
        if (!file.open(path)) {
            m_error = path + L": cannot be opened for reading";
            return {};
        }
        detail::PlyHeaderFacts header;
        const std::string problem = detail::checkPly(file.data(), file.size(), &header);
        if (!problem.empty()) {
            m_error = path + L": " + std::wstring(problem.begin(), problem.end());
            return {};
        }
        // That reader also refuses header lines without a keyword, which
        // other readers skip as comments: it gets a copy without them.
        if (!header.strayLines.empty()) {
            const std::string text = detail::withoutStrayLines(file.data(), file.size(), header.strayLines);
            mended = detail::writeTemporaryCopy(L"header", L"ply", reinterpret_cast<const unsigned char*>(text.data()),
                                                text.size());
            if (!mended) {
                m_error = path + L": a copy with its header mended cannot be written to the temporary folder";
                return {};
            }
        }
    }
    const std::wstring& readPath = mended ? *mended : path;
    std::shared_ptr<Objects::Model> model = Topology::OpenMeshUtility::ReadToRawMesh(readPath.c_str());
    if (!model) {
        m_error = path + L": the file cannot be read as a mesh";
        return {};
    }
    model->setFilePath(path);
    std::size_t corners = 0;
    for (const auto& group : model->nodes) {
        // Every group the topology interface makes is a node; anything else
        // would be a broken model, reported as a failed load.
        auto node = std::dynamic_pointer_cast<Objects::Node>(group);
        if (!node) {
            m_nodes->clear();
            return {};
        }
        corners += node->mesh.indicesSize();
        // The reader takes no normals from the file; what its vertices carry
        // in their place is no normal at all. ReadGroup computes them.
        node->mesh.resizeNormals(0);
        m_nodes->push_back(std::move(node));
    }
    // Points alone are no model: converting them would give an empty one.
    if (corners == 0) {
        m_nodes->clear();
        m_error = path + L": the file holds no faces, so there is no model to load";
        return {};
    }
    model->nodes.clear();
    status = StreamOpened;
    return model;
}

std::shared_ptr<Objects::Group> PlyFileLoader::ReadGroup()
{
    if (m_nodes->empty()) return {};
    std::shared_ptr<Objects::Node> node = std::move(m_nodes->front());
    m_nodes->pop_front();
    if (m_nodes->empty()) node->isLast = true;
    detail::finishVertexNormals(*node);
    return node;
}

void PlyFileLoader::UnloadStream() { m_nodes->clear(); }

bool PlyFileLoader::EndOfStream() const { return m_nodes->empty(); }

const std::wstring& PlyFileLoader::errorText() const { return m_error; }

} // namespace Morvik::IO
