#pragma once
// Writes a list of surfaces or meshes into one file (OBJ with MTL, PLY, STL,
// AMF, COLLADA, smesh, VRML; the format by the path's extension). The writer
// does not own what it writes; it must outlive Write.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/ScaledFrame3.h"
#include "sculpt/libgeometry/mesh/MeshIO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gsk {

class GSurface;
class VFTriangleMesh;

class MeshFileWriter : public MeshIO
{
public:
    struct WriteObject
    {
        std::string sName;
        GSurface* pSurface = nullptr; // null for a bare mesh
        const VFTriangleMesh* pMesh = nullptr;
    };

    explicit MeshFileWriter(const std::wstring& sPath);
    ~MeshFileWriter() override;

    // A null name becomes "Object%d" with the number of objects already
    // added plus one.
    void AddObject(GSurface* pSurface, const char* pName = nullptr);
    void AddMesh(const VFTriangleMesh* pMesh, const char* pName = nullptr);
    void AddTransform(const ScaledFrame3<double>& transform);
    // Empties the transform list, then appends.
    void SetTransform(const ScaledFrame3<double>& transform);
    bool Write() override;
    // With bDeleteSurfaces first destroys every object's surface.
    void ClearObjects(bool bDeleteSurfaces);
    // Union of the objects' mesh bounds, from the empty box.
    Box3f GetBounds() const;

    std::vector<WriteObject> m_vObjects;
    // OBJ texture-coordinate source.
    std::int32_t m_eUVMode = 0;
    // Applied in order to every written position (and normal).
    std::vector<ScaledFrame3<double>> m_vTransforms;
    bool m_bWriteVertexColors = false;
    bool m_bWriteGroupIDs = false;
    bool m_bWriteGroups = false;
    // Colours with alpha in COLLADA and PLY files.
    std::int32_t m_bColorAlpha = 1;
    bool m_bKeepVertexIDs = false;
};

} // namespace gsk
