#pragma once
// Binary record of a triangle mesh (also of each UV layer): the used vertices
// and triangles with their own IDs, so that gaps in the ID ranges survive a
// round trip. Edges and adjacency are rebuilt by inserting the triangles.
// Writes "VFMesh 1.3"; reads "VFMesh 1.0" to "VFMesh 1.3".

namespace gsk {

class BinarySerializer;
class VFTriangleMesh;

void StoreMesh(const VFTriangleMesh& mesh, BinarySerializer& s);
// False for an unknown tag (the mesh is left as it was). A record cut short
// or holding impossible IDs raises the fatal assertion.
bool RestoreMesh(VFTriangleMesh& mesh, BinarySerializer& s);

} // namespace gsk
