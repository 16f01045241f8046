// Faces are bucketed by cell with count → prefix sum → fill; every occupied
// cell is then welded and built by its own worker into its own topology, so
// no lock is taken per face.
#include "topology/detail/GridPartitioner.h"

#include "topology/OpenMeshPartition.h"
#include "topology/detail/FaceBuilder.h"
#include "platform/bytes/WeldTable.h"
#include "topology/detail/QuadricDecimater.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace Morvik::Topology::detail {

namespace {

constexpr int kMaxCellsPerAxis = 1024; // 1024³ cell ids still fit an int

struct Grid {
    int n = 1;
    float min[3] = {0, 0, 0};
    float size[3] = {0, 0, 0};

    int cellOf(const OpenMesh::Vec3f& p) const
    {
        const int ix = gridCoordinate(p[0], min[0], size[0], n);
        const int iy = gridCoordinate(p[1], min[1], size[1], n);
        const int iz = gridCoordinate(p[2], min[2], size[2], n);
        return (ix * n + iy) * n + iz;
    }
};

Grid makeGrid(const Objects::Box<float>& box, float cellsPerAxis)
{
    Grid grid;
    grid.n = gridResolution(cellsPerAxis);
    const float divisor = cellsPerAxis >= 1.0f && std::isfinite(cellsPerAxis) ? cellsPerAxis : float(grid.n);
    const Objects::Vector3<float> lo = box.getMin();
    const Objects::Vector3<float> hi = box.getMax();
    for (int a = 0; a < 3; ++a) {
        grid.min[a] = lo[a];
        grid.size[a] = (hi[a] - lo[a]) / divisor;
    }
    return grid;
}

// Welds the cell's faces into a flat record.
OpenMeshPartition collectCell(const VxmOMTopology& source, const int* faces, std::size_t faceCount)
{
    OpenMeshPartition record;
    const bool hasQuadrics = source.quadricHandle.is_valid();
    ::platform::bytes::WeldTable<3> weld(faceCount);
    record.faces.reserve(faceCount * 3);
    record.faceNormals.reserve(faceCount);
    for (std::size_t i = 0; i < faceCount; ++i) {
        const OpenMesh::FaceHandle fh(faces[i]);
        record.faceNormals.push_back(source.normal(fh));
        OpenMesh::HalfedgeHandle h = source.halfedge_handle(fh);
        for (int corner = 0; corner < 3; ++corner, h = source.next_halfedge_handle(h)) {
            const OpenMesh::VertexHandle vh = source.to_vertex_handle(h);
            const OpenMesh::Vec3f& p = source.point(vh);
            const auto [local, isNew] =
                weld.insert(::platform::bytes::positionWeldKey(p[0], p[1], p[2]), std::uint32_t(record.points.size()));
            if (isNew) {
                record.points.push_back(p);
                record.quadrics.push_back(hasQuadrics ? source.property(source.quadricHandle, vh)
                                                      : OpenMesh::Geometry::QuadricT<double>());
                record.selected.push_back(source.status(vh).selected() ? 1 : 0);
            }
            record.faces.push_back(static_cast<int>(local));
        }
    }
    return record;
}

void buildCell(const OpenMeshPartition& record, bool selectedOnly, VxmOMTopology& partition)
{
    partition.reserve(record.points.size(), record.faces.size(), record.faceNormals.size());
    for (std::size_t i = 0; i < record.points.size(); ++i) {
        const OpenMesh::VertexHandle vh = partition.add_vertex(record.points[i]);
        partition.property(partition.quadricHandle, vh) = record.quadrics[i];
        if (!selectedOnly || record.selected[i]) partition.status(vh).set_selected(true);
    }
    for (std::size_t j = 0; j < record.faceNormals.size(); ++j) {
        const int* t = &record.faces[3 * j];
        const OpenMesh::FaceHandle fh = addFaceIfManifold(partition, OpenMesh::VertexHandle(t[0]),
                                                          OpenMesh::VertexHandle(t[1]), OpenMesh::VertexHandle(t[2]));
        if (fh.is_valid()) partition.set_normal(fh, record.faceNormals[j]);
    }
}

} // namespace

int gridCoordinate(float value, float minimum, float cellSize, int n)
{
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) return 0;
    const float q = std::floor((value - minimum) / cellSize);
    if (!(q > 0.0f)) return 0; // also catches NaN
    if (q >= float(n - 1)) return n - 1;
    return static_cast<int>(q);
}

int gridResolution(float cellsPerAxis)
{
    if (!(cellsPerAxis >= 1.0f)) return 1;
    if (cellsPerAxis >= float(kMaxCellsPerAxis)) return kMaxCellsPerAxis;
    return static_cast<int>(cellsPerAxis);
}

PartitionMap buildPartitions(VxmOMTopology& source, const Objects::Box<float>& box, float cellsPerAxis,
                             bool selectedOnly, std::size_t grain)
{
    if (!source.has_face_normals()) {
        source.request_face_normals();
        computeFaceNormals(source, grain);
    }
    const Grid grid = makeGrid(box, cellsPerAxis);
    const std::size_t faceCount = source.n_faces();
    const std::size_t cellCount = std::size_t(grid.n) * grid.n * grid.n;

    std::vector<int> cellOfFace(faceCount);
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, faceCount, grain), [&](const auto& r) {
        for (std::size_t f = r.begin(); f != r.end(); ++f) {
            const OpenMesh::FaceHandle fh(static_cast<int>(f));
            cellOfFace[f] = source.status(fh).deleted()
                                ? -1
                                : grid.cellOf(source.point(source.to_vertex_handle(source.halfedge_handle(fh))));
        }
    });

    std::vector<std::size_t> start(cellCount + 1, 0);
    for (int cell : cellOfFace)
        if (cell >= 0) ++start[cell + 1];
    for (std::size_t c = 0; c < cellCount; ++c) start[c + 1] += start[c];
    std::vector<int> faceOrder(start[cellCount]);
    {
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t f = 0; f < faceCount; ++f)
            if (cellOfFace[f] >= 0) faceOrder[fill[cellOfFace[f]]++] = static_cast<int>(f);
    }
    cellOfFace = {};

    PartitionMap partitions;
    std::vector<std::pair<int, VxmOMTopology*>> occupied;
    for (std::size_t c = 0; c < cellCount; ++c) {
        if (start[c] == start[c + 1]) continue;
        VxmOMTopology& partition = partitions[static_cast<int>(c)];
        partition.request_face_normals();
        partition.requestQuadrics();
        occupied.emplace_back(static_cast<int>(c), &partition);
    }

    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, occupied.size(), 1), [&](const auto& r) {
        for (std::size_t i = r.begin(); i != r.end(); ++i) {
            const std::size_t cell = static_cast<std::size_t>(occupied[i].first);
            const OpenMeshPartition record =
                collectCell(source, faceOrder.data() + start[cell], start[cell + 1] - start[cell]);
            buildCell(record, selectedOnly, *occupied[i].second);
        }
    });
    return partitions;
}

} // namespace Morvik::Topology::detail
