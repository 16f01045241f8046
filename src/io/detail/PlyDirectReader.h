#pragma once
// Reads a PLY file straight into a raw mesh, without a halfedge mesh in
// between, and gives the result the topology path gives: faces in file
// order, polygons refused to the topology path, faces that repeat a vertex
// left out, and the vertices the faces use welded on their exact position
// (0 and -0 weld, as do NaNs) and numbered in order of first use.
//
// The common layouts (float x, y, z; faces of three 32-bit indices behind a
// one-byte count) are read in parallel straight from the mapped bytes; any
// other layout takes the general path over the same checks. What the fast
// reader cannot answer for as the topology path would (polygons, a layout
// of elements that reader treats its own way, ASCII numbers outside their
// type) is handed back so that the caller reads the file through that path.

#include <cstddef>

namespace Morvik::Objects {
class RawMesh;
}

namespace Morvik::IO::detail {

enum class PlyDirectOutcome {
    Read,           // the mesh holds the positions and triangles (maybe none)
    Refused,        // the file is damaged: the whole-file check says where
    NeedsReference, // only the topology path gives this file's result
};

// The mesh must be empty and have 32-bit indices.
PlyDirectOutcome readPlyDirect(const char* data, std::size_t size, Objects::RawMesh& mesh);

} // namespace Morvik::IO::detail
