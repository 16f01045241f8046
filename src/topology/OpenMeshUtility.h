#pragma once
// Static operations over the system's OpenMesh topology: conversion from and
// to the common model, mesh files, queries and transforms, connected
// components and non-manifold repair, serial and partitioned parallel
// decimation, and smoothing.
//
// The operations keep no state between calls and run on the caller's thread,
// spreading data-parallel loops over TBB's workers; each returns only when
// its parallel work is done. A topology handed to an operation must not be
// used by another thread during the call. Pointer arguments are expected to
// be valid unless an operation says what it does with a null pointer.

#include "common/objects/Box.h"
#include "topology/VxmOMTopologyT.h"
#include "topology/vxmvertex.h"

#include <oneapi/tbb/cache_aligned_allocator.h>
#include <oneapi/tbb/concurrent_unordered_map.h>
#include <oneapi/tbb/concurrent_vector.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform::bytes {
template <std::size_t Words>
class WeldTable;
} // namespace platform::bytes

namespace Morvik::Objects {
class Model;
class RawMaterial;
class RawMesh;
template <class T>
class Matrix4;
} // namespace Morvik::Objects

namespace Morvik::Topology {


class OpenMeshUtility {
public:
    typedef VxmOMTopologyT<MyTraits> Topology;
    // Welding key to topology vertex; shared by a series of AddRawMesh calls
    // so that they weld across raw meshes.
    typedef std::map<Objects::vxmvertex, OpenMesh::VertexHandle> VertexWeldMap;
    // Raw mesh identity (its address) to the topology vertex of each of its
    // positions.
    typedef tbb::concurrent_unordered_map<std::uint64_t, std::vector<OpenMesh::VertexHandle>> RawMeshVertexTable;
    // One hash set of handle indices per connected component.
    typedef std::vector<std::unordered_set<int>> ComponentList;

    // ---- Mesh path (the mesh property "m:meshpath") ----
    static std::wstring GetMeshPath(const Topology* topology);
    static bool SetMeshPath(Topology* topology, const std::wstring& path);

    // ---- Conversion between models and topologies ----
    // One welded topology from every full-detail node of the model (which
    // must not be null). Faces that could not be added (non-manifold, or of
    // a material beyond the 256 a topology distinguishes) are counted into
    // *refusedFaces when it is given.
    static std::shared_ptr<Topology> fromModel(std::shared_ptr<Objects::Model> model,
                                               std::size_t* refusedFaces = nullptr);
    // Appends one raw mesh, welding against and into the given tables (null:
    // tables of the call's own). False, changing nothing, for a null or
    // invalid raw mesh, a null topology, or a material that would need a
    // 257th texture index. Faces that OpenMesh refuses are dropped and
    // counted into *refusedFaces when given.
    static bool AddRawMesh(Topology* topology, Objects::RawMesh* rawMesh, VertexWeldMap* weldMap,
                           RawMeshVertexTable* indexTable, Objects::RawMaterial* material,
                           std::size_t* refusedFaces = nullptr);
    // A new model, one node per texture index; empty for a null topology.
    static std::shared_ptr<Objects::Model> ToModel(Topology* topology);
    // A new raw mesh (32-bit indices, caller deletes) of the listed faces;
    // null for a null topology or an empty list.
    static Objects::RawMesh* CreateRawMeshFromFaces(Topology* topology, const std::vector<OpenMesh::FaceHandle>& faces);
    // Appends the listed faces to the raw mesh; false for a null topology or
    // raw mesh or an empty list.
    static bool CreateRawMeshFromFaces(Topology* topology, const std::vector<OpenMesh::FaceHandle>& faces,
                                       Objects::RawMesh* rawMesh);

    // ---- Mesh files (OBJ, OFF, OM, PLY, STL by extension) ----
    // A new topology the caller deletes, or null.
    static Topology* ReadMesh(const wchar_t* path);
    // A new model, empty on failure.
    static std::shared_ptr<Objects::Model> ReadToRawMesh(const wchar_t* path);
    // Writes the topology; the caller's topology is never changed. Without
    // texture coordinates the faces around non-manifold vertices are left
    // out of the file (their number goes to *removedFaces when given).
    // The file is written beside the target and moved over it only when
    // complete.
    static bool WriteMesh(const wchar_t* path, const Topology* topology, bool normals,
                          unsigned long long* removedFaces = nullptr);

    // ---- Queries and whole-mesh transforms ----
    static Objects::Box<float> ComputeBoundingBox(const Topology* topology);
    static unsigned long long GetVertexCount(const Topology& topology);
    static unsigned long long GetFaceCount(const Topology& topology);
    static unsigned long long GetSelectedFaceCount(const Topology& topology);
    static unsigned long long GetNonBoundaryFaceCount(const Topology& topology);
    static unsigned long long GetNonBoundaryAndSelectedFaceCount(const Topology& topology);
    static double calcSurfaceArea(const Topology& topology);
    static void TransformMesh(Topology& topology, const Objects::Matrix4<float>& matrix);
    static void FlipUVs(Topology* topology);

    // ---- Connected components and non-manifold repair ----
    static ComponentList GetConnectedVertexComponents(const Topology* topology);
    static ComponentList GetConnectedFaceComponents(const Topology* topology, const ComponentList* vertexComponents);
    static bool HasNonManifoldVertices(const Topology& topology);
    static unsigned long long RemoveFacesConnectedToNonManifoldVertices(Topology& topology, bool collectGarbage,
                                                                        unsigned int repeatCount);

    // ---- Decimation ----
    // Up to `collapses` halfedge collapses (0: as many as the limits allow);
    // returns the number performed.
    static std::uint64_t DecimateMesh(Topology* topology, std::uint64_t collapses, double errorFactor,
                                      double maxNormalDeviation, bool lockBoundary, bool collectGarbage);
    // Removes the share `ratio` of the faces with the boundary locked; true
    // when at least one collapse was performed.
    static bool DecimateMesh(Topology* topology, float ratio, double errorFactor, double maxNormalDeviation,
                             bool collectGarbage);
    // Removes the share `ratio` of the (selected) faces on all cores; the
    // result keeps positions and faces only (and normals when asked). False,
    // with the input unchanged, when nothing was to be or could be removed
    // or a pass failed. With `selectedOnly`, unselected faces and the mesh
    // boundary stay exactly as they were.
    static bool DecimateMeshParallel(Topology* topology, float ratio, double errorFactor, double maxNormalDeviation,
                                     bool collectGarbage, bool selectedOnly, bool updateNormals);

    // ---- Smoothing ----
    // Tangential Jacobi-Laplace smoothing with the boundary fixed; always
    // true. `iterations` must not be negative.
    static bool smoothMesh(Topology& topology, float relativeError, int iterations);

protected:
    typedef tbb::concurrent_unordered_map<int, Topology> PartitionMap;
    typedef tbb::concurrent_vector<OpenMesh::VertexHandle, tbb::cache_aligned_allocator<OpenMesh::VertexHandle>>
        BoundaryVertexList;

    // Knobs of the parallel decimation that tests turn: the grain of the
    // parallel loops (small values make small inputs take the parallel
    // paths) and a hook called before each pass.
    struct ParallelDecimationTuning {
        std::size_t grain = 2048;
        std::function<void(int pass)> beforePass;
    };
    static bool DecimateMeshParallel(Topology* topology, float ratio, double errorFactor, double maxNormalDeviation,
                                     bool collectGarbage, bool selectedOnly, bool updateNormals,
                                     const ParallelDecimationTuning& tuning);

    // Cuts the source along an n×n×n grid over `box` into welded partitions
    // (position, quadric and selected bit per vertex, normal per face) and
    // empties the source.
    static PartitionMap partitionMesh(Topology* source, const Objects::Box<float>& box, float cellsPerAxis,
                                      bool selectedOnly, std::size_t grain = 2048);
    static std::uint64_t partitionDecimate(Topology& partition, std::uint64_t targetFaces, double maxError,
                                           double maxNormalDeviation);
    static void mergePartitionMesh(Topology& partition, BoundaryVertexList& boundaryVertices,
                                   ::platform::bytes::WeldTable<3>& vertexMap, Topology* working, bool selectedOnly);
    static std::uint64_t boundaryDecimate(Topology& working, BoundaryVertexList& boundaryVertices,
                                          std::uint64_t targetFaces, bool lastPass, double maxError,
                                          double maxNormalDeviation, bool selectedOnly);
    static void setNNeighbourRingLock(Topology& topology, OpenMesh::VertexHandle start, int rings, bool lock);
};

} // namespace Morvik::Topology
