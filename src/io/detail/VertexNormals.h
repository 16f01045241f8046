#pragma once
// The last step of every loader's ReadGroup: vertex normals of unit length,
// whatever the file held and in whatever order it listed its faces.

namespace Morvik::Objects {
class Node;
}

namespace Morvik::IO::detail {

// Normals the file gave (or summed facet normals) are scaled to unit length.
// When any of them has no direction (zero, or not a number), none of them is
// trusted and all are computed from the faces, which gives unit normals and
// zero only where the faces around a vertex have no area.
void finishVertexNormals(Objects::Node& node);

} // namespace Morvik::IO::detail
