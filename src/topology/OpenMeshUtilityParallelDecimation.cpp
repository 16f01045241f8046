// Partitioned parallel decimation. The mesh is cut into the cells of a grid,
// every cell is decimated on its own with its border fixed and the pieces
// are welded back together. Above a ratio of one half a second pass over a
// coarser grid decimates across the first pass's seams. The last pass
// decimates the merged mesh with fresh quadrics down to the target. The
// quadrics of the input travel with the vertices through every partition and
// merge until then. A decimation of the selection never moves the mesh
// boundary or anything unselected, in any pass.
//
// The input stays untouched until the result is complete, so a failure in
// any pass leaves it as it was.
#include "topology/OpenMeshUtility.h"

#include "topology/VxmModQuadric.h"
#include "topology/detail/DecimationSupport.h"
#include "topology/detail/FaceBuilder.h"
#include "topology/detail/GridPartitioner.h"
#include "platform/bytes/WeldTable.h"
#include "topology/detail/QuadricDecimater.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/parallel_for_each.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace Morvik::Topology {

namespace {

typedef OpenMeshUtility::Topology Topology;

constexpr int kSeamRings = 3;
constexpr float kPassFractions[2] = {0.9f, 0.1f};

double longestSide(const Objects::Box<float>& box)
{
    const double side = double(box.getLongestAxisLength());
    return std::isfinite(side) && side > 0.0 ? side : 0.0;
}

// Properties the decimation adds to the input while it reads from it, taken
// away again on every way out.
class InputScratch {
public:
    explicit InputScratch(Topology& input) : m_input(input), m_hadFaceNormals(input.has_face_normals())
    {
        m_hadQuadrics = input.quadricHandle.is_valid();
        input.requestQuadrics();
    }
    ~InputScratch() { release(); }
    void release()
    {
        if (m_released) return;
        m_released = true;
        if (!m_hadQuadrics) m_input.releaseQuadrics();
        if (!m_hadFaceNormals && m_input.has_face_normals()) m_input.release_face_normals();
    }

private:
    Topology& m_input;
    bool m_hadFaceNormals;
    bool m_hadQuadrics = false;
    bool m_released = false;
};

void updateAllNormals(Topology& mesh)
{
    mesh.request_face_normals();
    detail::computeFaceNormals(mesh);
    if (mesh.has_vertex_normals()) {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, mesh.n_vertices(), 2048), [&](const auto& r) {
            for (std::size_t v = r.begin(); v != r.end(); ++v) {
                const OpenMesh::VertexHandle vh(static_cast<int>(v));
                mesh.set_normal(vh, mesh.calc_vertex_normal(vh));
            }
        });
    }
    if (mesh.has_halfedge_normals()) mesh.update_halfedge_normals(0.8);
    mesh.release_face_normals();
}

// Replaces the input's elements by the working topology's positions and
// faces; the input's property declarations stay.
void rebuildInput(Topology& input, const Topology& working)
{
    input.clear();
    input.reserve(working.n_vertices(), working.n_edges(), working.n_faces());
    for (std::size_t v = 0; v < working.n_vertices(); ++v)
        input.add_vertex(working.point(OpenMesh::VertexHandle(static_cast<int>(v))));
    for (auto fh : working.all_faces()) {
        if (working.status(fh).deleted()) continue;
        OpenMesh::HalfedgeHandle h = working.halfedge_handle(fh);
        const auto a = working.to_vertex_handle(h);
        h = working.next_halfedge_handle(h);
        const auto b = working.to_vertex_handle(h);
        const auto c = working.to_vertex_handle(working.next_halfedge_handle(h));
        detail::addFaceIfManifold(input, a, b, c);
    }
}

} // namespace

bool OpenMeshUtility::DecimateMeshParallel(Topology* topology, float ratio, double errorFactor,
                                           double maxNormalDeviation, bool collectGarbage, bool selectedOnly,
                                           bool updateNormals)
{
    return DecimateMeshParallel(topology, ratio, errorFactor, maxNormalDeviation, collectGarbage, selectedOnly,
                                updateNormals, ParallelDecimationTuning());
}

bool OpenMeshUtility::DecimateMeshParallel(Topology* topology, float ratio, double errorFactor,
                                           double maxNormalDeviation, bool collectGarbage, bool selectedOnly,
                                           bool updateNormals, const ParallelDecimationTuning& tuning)
{
    if (!topology) return false;
    Topology& input = *topology;
    const Objects::Box<float> box = ComputeBoundingBox(topology);
    const double maxError = longestSide(box) * errorFactor;

    input.delete_isolated_vertices();
    input.garbage_collection(true, true, true);

    const std::uint64_t startFaces = selectedOnly ? GetSelectedFaceCount(input) : GetFaceCount(input);
    const float g = ratio > 0.0f ? std::min(ratio, 1.0f) : 0.0f; // NaN fails the test and becomes 0
    const std::uint64_t toRemove = static_cast<std::uint64_t>(float(startFaces) * g);
    if (toRemove == 0) return false;

    const float fine = std::ceil(std::max(std::log10(float(startFaces)), 5.0f));
    const float cells[2] = {fine, fine - 3.0f};
    int grid = selectedOnly ? 1 : 0;
    const int passes = g > 0.5f ? 2 : 1;
    const std::size_t grain = std::max<std::size_t>(1, tuning.grain);

    InputScratch scratch(input);
    std::shared_ptr<Topology> working;
    std::uint64_t collapses = 0;
    try {
        VxmModQuadric<Topology>::computeQuadrics(input, grain);
        std::uint64_t target = startFaces;
        Topology* source = &input;
        for (int pass = 0; pass < passes; ++pass) {
            if (tuning.beforePass) tuning.beforePass(pass);
            target -= static_cast<std::uint64_t>(float(toRemove) * kPassFractions[pass]);
            // Each pass's partitions aim at that pass's own target, so that the
            // serial seam pass after them is left only the seams. In the first
            // pass this is the share fraction × ratio; in the second it is what
            // remains of the request after the first.
            const std::uint64_t current = selectedOnly ? GetSelectedFaceCount(*source) : GetFaceCount(*source);
            const float passRatio =
                current > target ? float(current - target) / float(current) : 0.0f;

            PartitionMap partitions = detail::buildPartitions(*source, box, cells[grid], selectedOnly, grain);
            if (source != &input) source->clear();

            auto merged = std::make_shared<Topology>();
            merged->requestQuadrics();
            merged->request_face_normals();
            working.reset();
            ::platform::bytes::WeldTable<3> vertexMap;
            BoundaryVertexList boundaryVertices;
            std::mutex passLock;
            std::atomic<std::uint64_t> passCollapses{0};

            tbb::parallel_for_each(partitions.begin(), partitions.end(), [&](PartitionMap::value_type& entry) {
                Topology& partition = entry.second;
                // The share applies halfway between the faces off the border and
                // all (selected) faces: the interior takes up part of what the
                // fixed border cannot give, which keeps the serial seam pass
                // small without thinning the interior much more than the seams.
                const std::uint64_t faces = partition.n_faces();
                const std::uint64_t candidates =
                    (GetNonBoundaryAndSelectedFaceCount(partition) +
                     (selectedOnly ? GetSelectedFaceCount(partition) : faces)) / 2;
                const auto remove = std::min<std::uint64_t>(
                    static_cast<std::uint64_t>(float(candidates) * passRatio), faces);
                passCollapses += partitionDecimate(partition, faces - remove, maxError, maxNormalDeviation);
                std::lock_guard<std::mutex> lock(passLock);
                mergePartitionMesh(partition, boundaryVertices, vertexMap, merged.get(), selectedOnly);
                partition.clear();
            });
            partitions.clear();

            working = merged;
            collapses += passCollapses;
            // The seams of a first pass lie inside the coarser cells of the
            // second, whose partitions decimate them in parallel; only the
            // last pass ends with the serial pass over the merged mesh.
            const bool lastPass = pass == passes - 1;
            if (lastPass)
                collapses += boundaryDecimate(*working, boundaryVertices, target, lastPass, maxError,
                                              maxNormalDeviation, selectedOnly);
            source = working.get();
            grid = 1 - grid;
        }
    } catch (const std::exception&) {
        return false; // the input was only read; scratch properties go with `scratch`
    }

    scratch.release();
    if (collapses == 0) return false; // nothing achieved: keep the input with all its attributes
    rebuildInput(input, *working);
    working.reset();
    if (collectGarbage) input.garbage_collection(true, true, true);
    if (updateNormals) updateAllNormals(input);
    return true;
}

OpenMeshUtility::PartitionMap OpenMeshUtility::partitionMesh(Topology* source, const Objects::Box<float>& box,
                                                             float cellsPerAxis, bool selectedOnly, std::size_t grain)
{
    if (!source) return {};
    PartitionMap partitions = detail::buildPartitions(*source, box, cellsPerAxis, selectedOnly, grain);
    source->clear();
    return partitions;
}

std::uint64_t OpenMeshUtility::partitionDecimate(Topology& partition, std::uint64_t targetFaces, double maxError,
                                                 double maxNormalDeviation)
{
    // The partition's border (which holds the mesh boundary) and everything
    // unselected stay fixed.
    detail::lockBoundaryAndUnselected(partition, true);
    detail::QuadricDecimater::Settings settings;
    settings.maxError = maxError;
    settings.maxNormalDeviation = maxNormalDeviation;
    settings.keepQuadrics = true;
    settings.recomputeQuadrics = false;
    std::uint64_t performed = 0;
    {
        detail::QuadricDecimater decimater(partition, settings);
        if (!decimater.isReady()) return 0;
        performed = decimater.decimateToFaces(targetFaces);
    }
    partition.garbage_collection(true, true, true);
    return performed;
}

void OpenMeshUtility::mergePartitionMesh(Topology& partition, BoundaryVertexList& boundaryVertices,
                                         ::platform::bytes::WeldTable<3>& vertexMap, Topology* working,
                                         bool selectedOnly)
{
    if (partition.n_vertices() == 0 || partition.n_faces() == 0) return;
    if (!working->has_face_normals()) working->request_face_normals();
    working->requestQuadrics();
    const bool hasQuadrics = partition.quadricHandle.is_valid();

    // Working vertex of every partition vertex that carries a face; the first
    // partition to deliver a position decides its quadric.
    std::vector<OpenMesh::VertexHandle> toWorking(partition.n_vertices());
    for (std::size_t v = 0; v < partition.n_vertices(); ++v) {
        const OpenMesh::VertexHandle vh(static_cast<int>(v));
        if (partition.status(vh).deleted() || !partition.halfedge_handle(vh).is_valid()) continue;
        const OpenMesh::Vec3f& p = partition.point(vh);
        const ::platform::bytes::WeldKey<3> key = ::platform::bytes::positionWeldKey(p[0], p[1], p[2]);
        std::uint32_t index = vertexMap.find(key);
        if (index == vertexMap.kNone) {
            const OpenMesh::VertexHandle added = working->add_vertex(p);
            if (hasQuadrics) working->property(working->quadricHandle, added) = partition.property(partition.quadricHandle, vh);
            index = vertexMap.insert(key, static_cast<std::uint32_t>(added.idx())).value;
        }
        toWorking[v] = OpenMesh::VertexHandle(static_cast<int>(index));
        if (detail::isBoundaryVertex(partition, vh)) boundaryVertices.push_back(toWorking[v]);
        if (!selectedOnly || partition.status(vh).selected()) working->status(toWorking[v]).set_selected(true);
    }
    for (auto fh : partition.all_faces()) {
        if (partition.status(fh).deleted()) continue;
        OpenMesh::HalfedgeHandle h = partition.halfedge_handle(fh);
        const auto a = toWorking[partition.to_vertex_handle(h).idx()];
        h = partition.next_halfedge_handle(h);
        const auto b = toWorking[partition.to_vertex_handle(h).idx()];
        const auto c = toWorking[partition.to_vertex_handle(partition.next_halfedge_handle(h)).idx()];
        const OpenMesh::FaceHandle added = detail::addFaceIfManifold(*working, a, b, c);
        if (added.is_valid()) working->set_normal(added, partition.normal(fh));
    }
}

std::uint64_t OpenMeshUtility::boundaryDecimate(Topology& working, BoundaryVertexList& boundaryVertices,
                                                std::uint64_t targetFaces, bool lastPass, double maxError,
                                                double maxNormalDeviation, bool selectedOnly)
{
    if (!lastPass) {
        // Only bands around the former partition borders become decimatable.
        detail::lockAllVertices(working);
        std::vector<OpenMesh::VertexHandle> starts;
        starts.reserve(boundaryVertices.size());
        for (auto vh : boundaryVertices)
            if (vh.is_valid() && !working.status(vh).deleted() && working.status(vh).selected()) starts.push_back(vh);
        detail::setRingLock(working, starts, kSeamRings, false);
    }
    // A decimation of the selection never moves the mesh boundary or
    // anything unselected, in any pass.
    if (selectedOnly) detail::lockBoundaryAndUnselected(working, true);

    detail::QuadricDecimater::Settings settings;
    settings.maxError = maxError;
    settings.maxNormalDeviation = maxNormalDeviation;
    settings.keepQuadrics = !lastPass;
    settings.recomputeQuadrics = lastPass;
    std::uint64_t performed = 0;
    {
        detail::QuadricDecimater decimater(working, settings);
        if (!decimater.isReady()) return 0;
        performed = decimater.decimateToFaces(targetFaces);
    }
    working.garbage_collection(true, true, true);
    return performed;
}

void OpenMeshUtility::setNNeighbourRingLock(Topology& topology, OpenMesh::VertexHandle start, int rings, bool lock)
{
    detail::setRingLock(topology, {start}, rings, lock);
}

} // namespace Morvik::Topology
