#pragma once
// The OpenMesh traits of the system's triangle topology: float points and
// normals, 8-bit colours and texture indices, and status on vertices, edges
// and faces so that decimation, repair and selection can flag elements.

#include <OpenMesh/Core/Geometry/VectorT.hh>
#include <OpenMesh/Core/Mesh/Traits.hh>

namespace Morvik::Topology {

struct MyTraits : public OpenMesh::DefaultTraits {
    typedef OpenMesh::VectorT<float, 3> Point;
    typedef OpenMesh::VectorT<float, 3> Normal;
    typedef OpenMesh::VectorT<unsigned char, 3> Color;
    typedef float TexCoord1D;
    typedef OpenMesh::VectorT<float, 2> TexCoord2D;
    typedef OpenMesh::VectorT<float, 3> TexCoord3D;
    // Eight bits: a topology tells at most 256 materials apart.
    typedef unsigned char TextureIndex;

    VertexAttributes(OpenMesh::Attributes::Normal | OpenMesh::Attributes::Status);
    HalfedgeAttributes(OpenMesh::Attributes::PrevHalfedge);
    EdgeAttributes(OpenMesh::Attributes::Status);
    FaceAttributes(OpenMesh::Attributes::Status);
};

} // namespace Morvik::Topology
