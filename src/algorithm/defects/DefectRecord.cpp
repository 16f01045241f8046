#include "algorithm/defects/DefectRecord.h"

namespace Morvik::Algorithm::detail {

namespace {
constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
}

Objects::Vector3<float> position(ReMesh::VertexHandle vertex)
{
    const auto& p = vertex->point();
    return {static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())};
}

void DefectRecord::addNode(const Objects::OctreeNodeAddress& address)
{
    for (const auto& known : mDefect.nodes)
        if (known == address)
            return;
    mDefect.nodes.push_back(address);
}

void DefectRecord::addFaceEntry(const Objects::OctreeCellFaceIndex& entry)
{
    addNode(entry.address);
    mDefect.faces.push_back(entry);
}

void DefectRecord::addVertexEntry(const Objects::OctreeCellVertexIndex& entry)
{
    addNode(entry.address);
    mDefect.vertices.push_back(entry);
}

void DefectRecord::addFace(ReMesh::FaceHandle face, const FaceLocator& faceLocator)
{
    if (face->index == kNoIndex && faceLocator) {
        Objects::PointfList corners;
        auto h = face->halfedge();
        do {
            corners.push_back(position(h->vertex()));
            h = h->next();
        } while (h != face->halfedge());
        Objects::OctreeCellFaceIndexList found = faceLocator(corners);
        if (!found.empty())
            addFaceEntry(found.front());
        return;
    }
    if (face->cell != nullptr)
        addFaceEntry(Objects::OctreeCellFaceIndex(*face->cell, face->index));
}

void DefectRecord::appendTo(Objects::DefectList& defects) const
{
    if (!mDefect.nodes.empty())
        defects.push_back(mDefect);
}

} // namespace Morvik::Algorithm::detail
