#pragma once
// Decimation priority module after Garland and Heckbert, "Surface
// Simplification Using Quadric Error Metrics" (SIGGRAPH 1997): a collapse
// costs the summed error quadric of its two vertices evaluated at the kept
// vertex's position.
//
// Unlike a plain quadric module, the quadrics live in a property owned by the
// topology (`quadricHandle`), so that they travel with copies of the topology
// and can outlive the module (`keepQuadrics`), and stored quadrics can be
// reused instead of recomputed (`recomputeQuadrics` false). The quadrics are
// computed in parallel, each vertex summing the area-weighted plane quadrics
// of its own faces, so no two workers ever write the same value.
//
// Precondition: the mesh type provides `quadricHandle`, `requestQuadrics()`
// and `releaseQuadrics()` (VxmOMTopologyT does).

#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Core/Geometry/QuadricT.hh>
#include <OpenMesh/Tools/Decimater/ModBaseT.hh>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>

#include <cfloat>
#include <limits>
#include <string>

namespace Morvik::Topology {

template <class MeshT>
class VxmModQuadric : public OpenMesh::Decimater::ModBaseT<MeshT> {
public:
    typedef OpenMesh::Decimater::ModBaseT<MeshT> Base;
    typedef typename Base::CollapseInfo CollapseInfo;
    typedef VxmModQuadric<MeshT> Self;
    typedef OpenMesh::Decimater::ModHandleT<Self> Handle;
    typedef OpenMesh::Geometry::QuadricT<double> Quadric;

    explicit VxmModQuadric(MeshT& mesh) : Base(mesh, false) { mesh.requestQuadrics(); }

    ~VxmModQuadric() override
    {
        if (!keepQuadrics) this->mesh().releaseQuadrics();
    }

    const std::string& name() const override
    {
        static const std::string moduleName("VxmQuadric");
        return moduleName;
    }

    void initialize() override
    {
        MeshT& mesh = this->mesh();
        if (!recomputeQuadrics && mesh.quadricHandle.is_valid()) return;
        mesh.requestQuadrics();
        computeQuadrics(mesh);
    }

    float collapse_priority(const CollapseInfo& ci) override
    {
        const MeshT& mesh = this->mesh();
        Quadric q = mesh.property(mesh.quadricHandle, ci.v0);
        q += mesh.property(mesh.quadricHandle, ci.v1);
        const double error = q(ci.p1);
        return error < maxQuadricError ? float(error) : float(Base::ILLEGAL_COLLAPSE);
    }

    void postprocess_collapse(const CollapseInfo& ci) override
    {
        MeshT& mesh = this->mesh();
        mesh.property(mesh.quadricHandle, ci.v1) += mesh.property(mesh.quadricHandle, ci.v0);
    }

    void set_error_tolerance_factor(double factor) override
    {
        if (!this->is_binary() || factor < 0.0 || factor > 1.0) return;
        maxQuadricError = maxQuadricError * factor / this->error_tolerance_factor_;
        this->set_binary(false);
        this->error_tolerance_factor_ = factor;
        initialize();
    }

    // Fills the quadric property of every vertex (zero for a vertex without
    // live faces). Faces with the deleted bit set take no part.
    static void computeQuadrics(MeshT& mesh, std::size_t grain = 1024)
    {
        const std::size_t vertexCount = mesh.n_vertices();
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, vertexCount, grain),
                          [&mesh](const tbb::blocked_range<std::size_t>& range) {
                              for (std::size_t v = range.begin(); v != range.end(); ++v) {
                                  const typename MeshT::VertexHandle vh(static_cast<int>(v));
                                  Quadric sum;
                                  for (auto heh : mesh.voh_range(vh)) {
                                      const auto fh = mesh.face_handle(heh);
                                      if (fh.is_valid() && !mesh.status(fh).deleted()) sum += faceQuadric(mesh, fh);
                                  }
                                  mesh.property(mesh.quadricHandle, vh) = sum;
                              }
                          });
    }

    // Plane quadric of the face weighted by its area; a degenerate face
    // (area at or below the smallest normal float) adds nothing measurable.
    static Quadric faceQuadric(const MeshT& mesh, typename MeshT::FaceHandle fh)
    {
        const auto h0 = mesh.halfedge_handle(fh);
        const auto h1 = mesh.next_halfedge_handle(h0);
        const auto h2 = mesh.next_halfedge_handle(h1);
        const OpenMesh::Vec3d p0 = OpenMesh::vector_cast<OpenMesh::Vec3d>(mesh.point(mesh.to_vertex_handle(h0)));
        const OpenMesh::Vec3d p1 = OpenMesh::vector_cast<OpenMesh::Vec3d>(mesh.point(mesh.to_vertex_handle(h1)));
        const OpenMesh::Vec3d p2 = OpenMesh::vector_cast<OpenMesh::Vec3d>(mesh.point(mesh.to_vertex_handle(h2)));
        OpenMesh::Vec3d n = OpenMesh::cross(p1 - p0, p2 - p0);
        double area = n.norm();
        if (area > double(FLT_MIN)) {
            n /= area;
            area *= 0.5;
        }
        const double d = -OpenMesh::dot(p0, n);
        Quadric q(n[0], n[1], n[2], d);
        q *= area;
        return q;
    }

    double maxQuadricError = std::numeric_limits<double>::max();
    bool keepQuadrics = false;
    bool recomputeQuadrics = true;
};

} // namespace Morvik::Topology
