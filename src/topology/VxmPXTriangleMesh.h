#pragma once
// The sculpting library's triangle mesh seen through the topology library's
// interface: vertex lists, closed-loop edge statistics, triangles around
// vertices and loop orientation. Adds no state, so any sculpting mesh can be
// handled through these methods.

#include "common/objects/Vector3.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <vector>

namespace Morvik::Topology {

class VxmPXTriangleMesh : public gsk::VFTriangleMesh
{
public:
    VxmPXTriangleMesh() = default;
    VxmPXTriangleMesh(const VxmPXTriangleMesh& other);
    VxmPXTriangleMesh& operator=(const VxmPXTriangleMesh& other);
    ~VxmPXTriangleMesh() override = default;

    // Positions of the listed vertices, in list order.
    std::vector<Morvik::Objects::Vector3<float>> getCoordinates(const std::vector<unsigned int>& vList) const;
    // Mean and population standard deviation of the closed loop's edge
    // lengths (the closing edge counts); 0 for fewer than two vertices.
    float computeAverageEdgeLength(const std::vector<unsigned int>& vLoop) const;
    float computeStandardDeviationEdgeLength(const std::vector<unsigned int>& vLoop) const;
    // Triangles of the first vertex that also hold every other listed vertex
    // (1 to 3 IDs; otherwise none).
    std::vector<unsigned int> getTrianglesSharingVertices(const std::vector<unsigned int>& vVertices) const;
    // Reverses the loop when its first edge runs along its one triangle's
    // winding; otherwise leaves it.
    void makeLoopCounterClockwise(std::vector<unsigned int>& vLoop) const;
    // The reverse of what makeLoopCounterClockwise leaves.
    void makeLoopClockwise(std::vector<unsigned int>& vLoop) const;

private:
    std::vector<float> EdgeLengths(const std::vector<unsigned int>& vLoop) const;
};

} // namespace Morvik::Topology
