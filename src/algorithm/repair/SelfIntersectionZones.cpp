#include "algorithm/repair/SelfIntersectionZones.h"

#include <atomic>

#include <CGAL/box_intersection_d.h>
#include <CGAL/intersections.h>
#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>

#include "algorithm/repair/ZoneDetector.h"

namespace Morvik::Algorithm::ReMesh {

namespace {

using Triangle = RepairKernel::Triangle_3;

Triangle triangleOf(FaceHandle face)
{
    HalfedgeHandle h = face->halfedge();
    return {h->vertex()->point(), h->next()->vertex()->point(), h->next()->next()->vertex()->point()};
}

bool shareCorner(FaceHandle a, FaceHandle b)
{
    HalfedgeHandle start = a->halfedge();
    HalfedgeHandle h = start;
    do {
        HalfedgeHandle g = h;
        do {
            if (g->face() == b)
                return true;
            g = g->next()->opposite();
        } while (g != h);
        h = h->next();
    } while (h != start);
    return false;
}

// The faces to label, gathered per worker thread while the polyhedron is
// only read; the labels are written once the parallel loop is over.
struct SearchState {
    tbb::enumerable_thread_specific<FaceSet> toLabel;
    std::atomic<std::size_t> pairs{0};

    void report(FaceHandle a, FaceHandle b)
    {
        if (!facesIntersect(a, b))
            return;
        FaceSet& faces = toLabel.local();
        faces.insert(a);
        faces.insert(b);
        ZoneDetector::facesAroundEdgeTriangles(a->halfedge(), faces);
        ZoneDetector::facesAroundEdgeTriangles(b->halfedge(), faces);
        pairs.fetch_add(1, std::memory_order_relaxed);
    }
};

} // namespace

bool facesIntersect(FaceHandle a, FaceHandle b)
{
    if (a == b || shareCorner(a, b))
        return false;
    const Triangle ta = triangleOf(a);
    const Triangle tb = triangleOf(b);
    if (ta.is_degenerate() || tb.is_degenerate())
        return false;
    return CGAL::do_intersect(ta, tb);
}

std::size_t labelSelfIntersections(RepairPolyhedron& polyhedron, int label, std::size_t leafCapacity)
{
    std::vector<FaceBox> boxes;
    boxes.reserve(polyhedron.size_of_facets());
    for (auto f = polyhedron.facets_begin(); f != polyhedron.facets_end(); ++f) {
        setZoneLabel(f, 0);
        boxes.push_back(faceBox(f));
    }
    SearchState state;
    {
        const FaceBoxTree tree(boxes, leafCapacity);
        tbb::parallel_for(std::size_t(0), boxes.size(), [&](std::size_t k) {
            std::vector<FaceBox> candidates = tree.query(boxes[k]);
            CGAL::box_self_intersection_d(candidates.begin(), candidates.end(),
                                          [&](const FaceBox& a, const FaceBox& b) { state.report(a.handle(), b.handle()); });
        });
    }
    for (const FaceSet& faces : state.toLabel)
        for (FaceHandle face : faces)
            setZoneLabel(face, label);
    return state.pairs.load();
}

std::size_t ZoneDetector::DetectSelfIntersectionZones(int label, std::vector<Zone>& zones, std::size_t leafCapacity)
{
    labelSelfIntersections(mPolyhedron, label, leafCapacity);
    // Grow each labelled group until it has no enclosed faces or pinches left.
    Zone gathered;
    for (auto f = mPolyhedron.facets_begin(); f != mPolyhedron.facets_end(); ++f) {
        if (!hasZoneLabel(f, label))
            continue;
        Zone zone;
        collectZone(f, zone, label);
        for (int pass = 0; pass < mLoopLimit; ++pass) {
            const std::size_t before = zone.size();
            absorbIsolatedFaces(zone, label);
            mergeSingularVertices(zone, label);
            if (zone.size() == before)
                break;
        }
        gathered.insert(zone.begin(), zone.end());
    }
    // Split the gathered faces into connected zones, relabelled 1 as they go.
    const std::size_t before = zones.size();
    for (FaceHandle face : gathered) {
        if (!hasZoneLabel(face, label))
            continue;
        Zone zone;
        collectZone(face, zone, label);
        setZoneLabel(zone, kReportedIntersectionLabel);
        zones.push_back(std::move(zone));
    }
    return zones.size() - before;
}

} // namespace Morvik::Algorithm::ReMesh
