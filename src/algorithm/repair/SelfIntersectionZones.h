#pragma once
// Faces of a repair polyhedron that cut through other faces they share no
// corner with. The candidates come from the face-box tree and the box
// intersection of each face's candidates; the exact pairs are found with
// triangle predicates in parallel. The call keeps its own state: several
// searches may run at once on different polyhedra.

#include <cstddef>

#include "algorithm/repair/FaceBoxTree.h"

namespace Morvik::Algorithm::ReMesh {

// Whether two faces that share no corner and are not degenerate intersect.
bool facesIntersect(FaceHandle a, FaceHandle b);

// Gives the label to every face that intersects another one and to the
// faces around the corners of both, after setting every label to 0. Returns
// the number of intersecting pairs reported (a pair may be counted more than
// once). The leaf capacity only changes how the work is split.
std::size_t labelSelfIntersections(RepairPolyhedron& polyhedron, int label,
                                   std::size_t leafCapacity = FaceBoxTree::kLeafCapacity);

} // namespace Morvik::Algorithm::ReMesh
