#pragma once
// Defect records for a repair polyhedron: each search appends one record per
// defect it finds to the caller's list, naming the model cells and faces
// (and, for holes, the vertices) involved. Searches mark the faces they
// report in the faces' status bytes, and later searches respect those marks,
// so the order of calls matters: islands and degenerate border vertices
// (marker 1) before holes (marker 2).
//
// Faces or vertices that came from no model index (index 0xFFFFFFFF) are
// placed through the locators when these are given; an empty locator is
// never called. A record that names no model cell is dropped.
//
// The searches pass thread interruption points; when interrupted, what was
// appended and marked so far stays.

#include <functional>

#include "algorithm/repair/RepairPolyhedron.h"
#include "common/objects/DefectList.h"
#include "common/objects/OctreeCellFaceIndexList.h"
#include "common/objects/OctreeCellVertexIndex.h"
#include "common/objects/PointfList.h"

namespace Morvik::Algorithm {

using VertexLocator = std::function<Objects::OctreeCellVertexIndex(const Objects::Vector3<float>&)>;
using FaceLocator = std::function<Objects::OctreeCellFaceIndexList(const Objects::PointfList&)>;

class MeshDefects {
public:
    // Connected pieces with fewer faces than factor times the vertex count;
    // none unless 0 <= factor < 0.5. With mark, their faces take marker 1.
    static void IdentifyIslands(ReMesh::RepairPolyhedron& polyhedron, Objects::DefectList& defects,
                                double islandSizeFactor, bool mark, FaceLocator faceLocator);
    // Vertices where more than two border edges meet (holes touching at a
    // vertex). The faces around them, unless already marked 1, take marker 1
    // with mark and enter the record.
    static void IdentifyDegeneratedBorderVertices(ReMesh::RepairPolyhedron& polyhedron, Objects::DefectList& defects,
                                                  bool mark, FaceLocator faceLocator);
    // Border loops of three or more edges that touch no face with marker 1;
    // the faces around their vertices take marker 2 and enter only the first
    // hole that meets them. Reorders the halfedge list.
    static void IdentifyHoles(ReMesh::RepairPolyhedron& polyhedron, Objects::DefectList& defects,
                              VertexLocator vertexLocator, FaceLocator faceLocator);
    // One record per connected zone of faces that cut through other faces
    // (with their neighbourhood); marked faces are reported too.
    static void IdentifySelfIntersections(ReMesh::RepairPolyhedron& polyhedron, Objects::DefectList& defects,
                                          FaceLocator faceLocator);
};

} // namespace Morvik::Algorithm
