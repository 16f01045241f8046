#pragma once
// The repair polyhedron: a halfedge polyhedron whose vertices and faces
// remember the model cell and index they came from, and whose faces carry
// one status byte (a zone label in the low six bits, a report marker in the
// top two) that the defect searches share.
//
// This header pulls in the polyhedron library; include it only from the
// sources that walk a repair polyhedron, never from a widely used header.

#include <cstdint>

#include <CGAL/HalfedgeDS_default.h>
#include <CGAL/Polyhedron_3.h>
#include <CGAL/Simple_cartesian.h>
#include <tbb/tbb_allocator.h>

namespace Morvik::Objects {
struct OctreeNodeAddress;
}

namespace Morvik::Algorithm::ReMesh {

// Where a vertex or face of the polyhedron came from; null cell and the
// invalid index when it came from nowhere in particular.
struct CellIndexData {
    const Objects::OctreeNodeAddress* cell = nullptr;
    std::uint32_t index = 0xFFFFFFFFu;
};

struct NoData {};

template <class VertexData, class HalfedgeData, class FaceData>
struct PolyhedronFactory {
    template <class Refs, class Traits>
    struct MyVertex : CGAL::HalfedgeDS_vertex_base<Refs, CGAL::Tag_true, typename Traits::Point_3>,
                      VertexData {
        using Base = CGAL::HalfedgeDS_vertex_base<Refs, CGAL::Tag_true, typename Traits::Point_3>;
        MyVertex() = default;
        explicit MyVertex(const typename Traits::Point_3& point) : Base(point) {}
    };

    template <class Refs>
    struct MyHalfedge : CGAL::HalfedgeDS_halfedge_base<Refs>, HalfedgeData {};

    template <class Refs>
    struct MyFace : CGAL::HalfedgeDS_face_base<Refs>, FaceData {
        std::uint8_t status = 0;
    };

    struct PolyhedronItemsWrappers {
        template <class Refs, class Traits>
        struct Vertex_wrapper {
            using Vertex = MyVertex<Refs, Traits>;
        };
        template <class Refs, class Traits>
        struct Halfedge_wrapper {
            using Halfedge = MyHalfedge<Refs>;
        };
        template <class Refs, class Traits>
        struct Face_wrapper {
            using Face = MyFace<Refs>;
        };
    };
};

using RepairKernel = CGAL::Simple_cartesian<double>;
using RepairItems = PolyhedronFactory<CellIndexData, NoData, CellIndexData>::PolyhedronItemsWrappers;
using RepairPolyhedron =
    CGAL::Polyhedron_3<RepairKernel, RepairItems, CGAL::HalfedgeDS_default, tbb::tbb_allocator<int>>;
using RepairHDS = RepairPolyhedron::HalfedgeDS;
using FaceHandle = RepairPolyhedron::Face_handle;
using HalfedgeHandle = RepairPolyhedron::Halfedge_handle;
using VertexHandle = RepairPolyhedron::Vertex_handle;

// Status byte: zone label in bits 0-5, report marker in bits 6-7.
constexpr std::uint8_t kZoneLabelMask = 0x3F;
constexpr std::uint8_t kReportMarkerMask = 0xC0;

inline int zoneLabel(FaceHandle face) { return face->status & kZoneLabelMask; }
inline int reportMarker(FaceHandle face) { return face->status >> 6; }
inline bool hasZoneLabel(FaceHandle face, int label) { return zoneLabel(face) == (label & kZoneLabelMask); }
inline void setZoneLabel(FaceHandle face, int label)
{
    face->status = static_cast<std::uint8_t>((face->status & kReportMarkerMask) | (label & kZoneLabelMask));
}
inline void setReportMarker(FaceHandle face, int marker)
{
    face->status = static_cast<std::uint8_t>(((marker & 0x3) << 6) | (face->status & kZoneLabelMask));
}

// Handles are ordered by the identity of the element they name.
struct HandleLess {
    template <class Handle>
    bool operator()(Handle a, Handle b) const
    {
        return &*a < &*b;
    }
};

} // namespace Morvik::Algorithm::ReMesh
