#include "sculpt/libgeometry/mesh/MeshFileReader.h"

#include "sculpt/libgeometry/mesh/GSurface.h"

namespace gsk {

MeshFileReader::MeshFileReader(const std::wstring& sPath) : MeshIO(sPath) {}

MeshFileReader::~MeshFileReader() = default;

bool MeshFileReader::Read()
{
    switch (m_eFormat) {
    case FormatOBJ:
        return Read_OBJ(*this);
    case FormatOFF:
        return Read_OFF(*this);
    case FormatSTL:
        return Read_STL(*this);
    case FormatPLY:
        return Read_PLY(*this);
    case FormatAMF:
        return Read_AMF(*this);
    case FormatASC:
        return false;
    default:
        m_sError = "Unrecognized format";
        return false;
    }
}

void MeshFileReader::GetSurfaces(std::vector<boost::shared_ptr<GSurface>>& vSurfaces) const
{
    vSurfaces.clear();
    for (const ReadObject& object : m_vObjects)
        vSurfaces.push_back(object.pSurface);
}

void MeshFileReader::ClearObjects()
{
    m_vObjects.clear();
}

} // namespace gsk
