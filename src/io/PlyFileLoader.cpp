#include "io/PlyFileLoader.h"

#include "common/objects/Node.h"
#include "io/detail/PlyModelReading.h"
#include "io/detail/VertexNormals.h"

namespace Morvik::IO {

PlyFileLoader::PlyFileLoader() : m_nodes(std::make_unique<std::deque<std::shared_ptr<Objects::Node>>>()) {}

PlyFileLoader::~PlyFileLoader() = default;

std::vector<std::wstring> PlyFileLoader::fileExtensions() const { return {L"ply"}; }

std::shared_ptr<Objects::Model> PlyFileLoader::LoadStream(const std::wstring& path, MeshStatus& status)
{
    status = LoadFailed;
    std::shared_ptr<Objects::Model> model = detail::readPlyModel(path, m_error);
    if (!model) return {};
    for (const auto& group : model->nodes) {
        // Every group of the model is a node; anything else would be a
        // broken model, reported as a failed load.
        auto node = std::dynamic_pointer_cast<Objects::Node>(group);
        if (!node) {
            m_nodes->clear();
            return {};
        }
        m_nodes->push_back(std::move(node));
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
