#pragma once
// A set of face IDs that many threads can fill at once (addF is lock-free).
// It does not know its mesh and never checks the IDs. clear, assignment,
// moves and destruction must not overlap other operations on the region.

#include <oneapi/tbb/concurrent_unordered_set.h>

#include <vector>

namespace Morvik::Topology {

class MeshRegion
{
public:
    using FaceSet = tbb::concurrent_unordered_set<unsigned int>;

    MeshRegion() = default;
    MeshRegion(const MeshRegion& other) = default;
    MeshRegion(MeshRegion&& other) noexcept;
    MeshRegion& operator=(const MeshRegion& other);
    MeshRegion& operator=(MeshRegion&& other) noexcept;
    ~MeshRegion() = default;

    void addF(unsigned int nFace) { m_Faces.insert(nFace); }
    // Appends every ID (in the set's order) after what vOut holds.
    void Faces(std::vector<unsigned int>& vOut) const;
    FaceSet Faces() const { return m_Faces; }
    int Size() const { return int(m_Faces.size()); }
    bool empty() const { return m_Faces.empty(); }
    void clear() { m_Faces.clear(); }

private:
    FaceSet m_Faces;
};

} // namespace Morvik::Topology
