#pragma once
// Builds one defect record from polyhedron elements: node addresses are
// gathered once each in first-seen order, faces enter as (node, index).

#include "algorithm/defects/MeshDefects.h"
#include "common/objects/Defect.h"

namespace Morvik::Algorithm::detail {

class DefectRecord {
public:
    explicit DefectRecord(Objects::EVxmDefectType type) { mDefect.type = type; }

    Objects::Defect& defect() { return mDefect; }
    void addNode(const Objects::OctreeNodeAddress& address);
    // The face's own cell and index; a face without an index goes through
    // the locator (first entry only) when there is one.
    void addFace(ReMesh::FaceHandle face, const FaceLocator& faceLocator);
    void addFaceEntry(const Objects::OctreeCellFaceIndex& entry);
    void addVertexEntry(const Objects::OctreeCellVertexIndex& entry);
    // Appends the record unless it names no model cell.
    void appendTo(Objects::DefectList& defects) const;

private:
    Objects::Defect mDefect;
};

Objects::Vector3<float> position(ReMesh::VertexHandle vertex);

} // namespace Morvik::Algorithm::detail
