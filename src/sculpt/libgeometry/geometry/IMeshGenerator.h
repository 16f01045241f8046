#pragma once
// Procedural shapes built straight into a mesh. The caller creates a
// generator as a local value, fills its public parameter fields, calls
// Generate with the target mesh and reads the output fields (the face groups
// and vertex IDs the run created). Generators only append; each surface they
// build takes a fresh face group; triangles wind counter-clockwise seen from
// outside; outputs a run does not create are IMesh::InvalidID. Axis vectors
// are used unchanged (a non-unit axis scales the shape along it).

namespace gsk {

class VFTriangleMesh;

class IMeshGenerator
{
public:
    // Appends the shape to the mesh; true on success.
    virtual bool Generate(VFTriangleMesh& mesh) = 0;

protected:
    // Generators are values on the caller's stack, never deleted through
    // this interface.
    ~IMeshGenerator() = default;
};

} // namespace gsk
