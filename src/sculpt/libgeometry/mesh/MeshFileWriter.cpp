#include "sculpt/libgeometry/mesh/MeshFileWriter.h"

#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cfloat>

namespace gsk {

MeshFileWriter::MeshFileWriter(const std::wstring& sPath) : MeshIO(sPath) {}

MeshFileWriter::~MeshFileWriter() = default;

void MeshFileWriter::AddObject(GSurface* pSurface, const char* pName)
{
    WriteObject object;
    object.sName = pName ? std::string(pName) : FormatString("Object%d", int(m_vObjects.size()) + 1);
    object.pSurface = pSurface;
    object.pMesh = pSurface ? &pSurface->Mesh() : nullptr;
    m_vObjects.push_back(object);
}

void MeshFileWriter::AddMesh(const VFTriangleMesh* pMesh, const char* pName)
{
    WriteObject object;
    object.sName = pName ? std::string(pName) : FormatString("Object%d", int(m_vObjects.size()) + 1);
    object.pMesh = pMesh;
    m_vObjects.push_back(object);
}

void MeshFileWriter::AddTransform(const ScaledFrame3<double>& transform)
{
    m_vTransforms.push_back(transform);
}

void MeshFileWriter::SetTransform(const ScaledFrame3<double>& transform)
{
    m_vTransforms.clear();
    m_vTransforms.push_back(transform);
}

bool MeshFileWriter::Write()
{
    for (const WriteObject& object : m_vObjects)
        if (!object.pMesh) {
            m_sError = "Object " + object.sName + " has no mesh";
            return false;
        }
    switch (m_eFormat) {
    case FormatOBJ:
        return Write_OBJ(*this);
    case FormatSTL:
        return m_bBinary ? Write_STL_BINARY(*this) : Write_STL_ASCII(*this);
    case FormatDAE:
        return Write_DAE(*this);
    case FormatPLY:
        return Write_PLY(*this);
    case FormatAMF:
        return Write_AMF(*this);
    case FormatWRL:
        return Write_VRML(*this);
    case FormatSMESH:
        return Write_SMESH(*this);
    default:
        m_sError = "Unrecognized format";
        return false;
    }
}

void MeshFileWriter::ClearObjects(bool bDeleteSurfaces)
{
    if (bDeleteSurfaces)
        for (WriteObject& object : m_vObjects)
            delete object.pSurface;
    m_vObjects.clear();
}

Box3f MeshFileWriter::GetBounds() const
{
    Box3f bounds;
    EmptyBox3(bounds);
    for (const WriteObject& object : m_vObjects) {
        if (!object.pMesh)
            continue;
        Box3f box;
        object.pMesh->GetBounds(box);
        BoxUnion(bounds, box);
    }
    return bounds;
}

} // namespace gsk
