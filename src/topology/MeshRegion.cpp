#include "topology/MeshRegion.h"

#include <utility>

namespace Morvik::Topology {

MeshRegion::MeshRegion(MeshRegion&& other) noexcept : m_Faces(std::move(other.m_Faces))
{
    other.m_Faces.clear();
}

MeshRegion& MeshRegion::operator=(const MeshRegion& other)
{
    if (this != &other)
        m_Faces = other.m_Faces;
    return *this;
}

MeshRegion& MeshRegion::operator=(MeshRegion&& other) noexcept
{
    if (this != &other) {
        m_Faces = std::move(other.m_Faces);
        other.m_Faces.clear();
    }
    return *this;
}

void MeshRegion::Faces(std::vector<unsigned int>& vOut) const
{
    for (unsigned int nFace : m_Faces)
        vOut.push_back(nFace);
}

} // namespace Morvik::Topology
