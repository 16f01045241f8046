#pragma once
// The half-edge triangle mesh every OpenMesh-based operation of the topology
// library works on. Besides OpenMesh's kernel it keeps the handles of the
// tangent, bitangent and error-quadric vertex properties and the table that
// hands out 8-bit texture indices to material names.
//
// Status bits used across the library: deleted 1, locked 2, selected 4,
// hidden 8. An element is live while its deleted bit is clear.

#include "topology/MyTraits.h"

#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
// After the mesh headers: the quadric needs their vector traits.
#include <OpenMesh/Core/Geometry/QuadricT.hh>

#include <map>
#include <string>

namespace Morvik::Topology {

template <class Traits>
class VxmOMTopologyT : public OpenMesh::TriMesh_ArrayKernelT<Traits> {
public:
    typedef OpenMesh::TriMesh_ArrayKernelT<Traits> Base;
    typedef OpenMesh::Geometry::QuadricT<double> Quadric;
    typedef typename Traits::TextureIndex TextureIndexType;
    // Texture index to texture file name (UTF-8), the mesh property
    // "TextureMapping".
    typedef std::map<TextureIndexType, std::string> TextureMap;

    VxmOMTopologyT() = default;
    VxmOMTopologyT(const VxmOMTopologyT&) = default;
    VxmOMTopologyT& operator=(const VxmOMTopologyT&) = default;
    ~VxmOMTopologyT() override = default;

    // "v:tangents" and "v:bitangents"; invalid until a raw mesh that carries
    // them is added.
    OpenMesh::VPropHandleT<OpenMesh::Vec3f> tangentHandle;
    OpenMesh::VPropHandleT<OpenMesh::Vec3f> bitangentHandle;
    // Per-vertex error quadrics of the decimation module; invalid until the
    // module first runs, and again once a module that was not told to keep
    // them is destroyed.
    OpenMesh::VPropHandleT<Quadric> quadricHandle;
    // Material name (UTF-8) to texture index, handed out 0, 1, 2, ... in
    // order of first arrival.
    std::map<std::string, unsigned char> materialIndices;

    // The "TextureMapping" property, looked up by name each time so that
    // copies and clears never leave a stale handle behind.
    bool getTextureMapping(OpenMesh::MPropHandleT<TextureMap>& handle) const
    {
        return this->get_property_handle(handle, "TextureMapping");
    }
    OpenMesh::MPropHandleT<TextureMap> requestTextureMapping()
    {
        OpenMesh::MPropHandleT<TextureMap> handle;
        if (!getTextureMapping(handle))
            this->add_property(handle, "TextureMapping");
        return handle;
    }
    bool hasTextureMapping() const
    {
        OpenMesh::MPropHandleT<TextureMap> handle;
        return getTextureMapping(handle);
    }

    // Creates the quadric property when it is missing.
    void requestQuadrics()
    {
        if (!quadricHandle.is_valid())
            this->add_property(quadricHandle);
    }
    void releaseQuadrics()
    {
        if (quadricHandle.is_valid())
            this->remove_property(quadricHandle);
        quadricHandle.reset();
    }
};

typedef VxmOMTopologyT<MyTraits> VxmOMTopology;

} // namespace Morvik::Topology
