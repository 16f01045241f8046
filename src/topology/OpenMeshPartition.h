#pragma once
// The record of one grid cell while a topology is cut into partitions: the
// cell's welded vertices (position, quadric, selected bit) and its faces with
// their normals. Built by one worker per cell, so it needs no lock.

#include "topology/VxmOMTopologyT.h"

#include <vector>

namespace Morvik::Topology {

class OpenMeshPartition {
public:
    OpenMeshPartition() = default;
    OpenMeshPartition(const OpenMeshPartition&) = default;
    OpenMeshPartition& operator=(const OpenMeshPartition&) = default;
    virtual ~OpenMeshPartition() = default;

    std::vector<OpenMesh::Vec3f> points;
    std::vector<OpenMesh::Geometry::QuadricT<double>> quadrics;
    std::vector<int> faces; // three local vertex indices per triangle
    std::vector<OpenMesh::Vec3f> faceNormals;
    std::vector<char> selected; // per local vertex
};

} // namespace Morvik::Topology
