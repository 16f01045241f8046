#include "algorithm/defects/MeshDefects.h"

#include <boost/thread/thread.hpp>

#include "algorithm/defects/DefectRecord.h"
#include "algorithm/repair/ZoneDetector.h"

namespace Morvik::Algorithm {

namespace {

using detail::DefectRecord;
using ReMesh::FaceHandle;
using ReMesh::HalfedgeHandle;

constexpr int kIslandMarker = 1;
constexpr int kHoleMarker = 2;
constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
// The kind value of a degenerate border vertex.
constexpr auto kDegenerateBorderVertex = Objects::Print;

void interruptionPoint() { boost::this_thread::interruption_point(); }

bool onBorderEdge(HalfedgeHandle h) { return h->face() == FaceHandle() || h->opposite()->face() == FaceHandle(); }

// Calls visit(g) for each halfedge g into h's target, starting at h.
template <class Visit>
void aroundTarget(HalfedgeHandle h, Visit visit)
{
    HalfedgeHandle g = h;
    do {
        interruptionPoint();
        visit(g);
        g = g->next()->opposite();
    } while (g != h);
}

void addHoleVertex(DefectRecord& record, HalfedgeHandle into, const VertexLocator& vertexLocator,
                   const FaceLocator& faceLocator)
{
    auto vertex = into->vertex();
    const auto p = detail::position(vertex);
    record.defect().points.push_back(p);
    if (vertex->index == kNoIndex && vertexLocator && faceLocator) {
        record.addVertexEntry(vertexLocator(p));
        Objects::PointfList at;
        at.push_back(p);
        for (const auto& entry : faceLocator(at))
            record.addFaceEntry(entry);
        return;
    }
    if (vertex->cell == nullptr)
        return;
    record.addVertexEntry(Objects::OctreeCellVertexIndex(*vertex->cell, vertex->index));
    // Faces around the loop enter the first hole that reaches them only.
    aroundTarget(into, [&](HalfedgeHandle g) {
        FaceHandle face = g->face();
        if (face == FaceHandle() || face->cell == nullptr || ReMesh::reportMarker(face) == kHoleMarker)
            return;
        record.addFaceEntry(Objects::OctreeCellFaceIndex(*face->cell, face->index));
        ReMesh::setReportMarker(face, kHoleMarker);
    });
}

} // namespace

void MeshDefects::IdentifyIslands(ReMesh::RepairPolyhedron& polyhedron, Objects::DefectList& defects,
                                  double islandSizeFactor, bool mark, FaceLocator faceLocator)
{
    ReMesh::ZoneDetector detector(polyhedron);
    detector.respectMarker(kIslandMarker);
    std::vector<ReMesh::Zone> pieces;
    detector.DetectSmallConnexComponents(islandSizeFactor, pieces);
    for (const auto& piece : pieces) {
        interruptionPoint();
        DefectRecord record(Objects::Island);
        record.defect().size = static_cast<std::int32_t>(piece.size());
        for (FaceHandle face : piece) {
            interruptionPoint();
            if (mark)
                ReMesh::setReportMarker(face, kIslandMarker);
            record.addFace(face, faceLocator);
        }
        record.appendTo(defects);
    }
}

void MeshDefects::IdentifyDegeneratedBorderVertices(ReMesh::RepairPolyhedron& polyhedron,
                                                    Objects::DefectList& defects, bool mark,
                                                    FaceLocator faceLocator)
{
    for (auto v = polyhedron.vertices_begin(); v != polyhedron.vertices_end(); ++v) {
        interruptionPoint();
        HalfedgeHandle start = v->halfedge();
        if (start == HalfedgeHandle())
            continue;
        int borderEdges = 0;
        aroundTarget(start, [&](HalfedgeHandle g) { borderEdges += onBorderEdge(g); });
        // An ordinary border vertex has two border edges; more means two or
        // more holes pinch the surface at this vertex.
        if (borderEdges <= 2)
            continue;
        DefectRecord record(kDegenerateBorderVertex);
        aroundTarget(start, [&](HalfedgeHandle g) {
            FaceHandle face = g->face();
            if (face == FaceHandle() || ReMesh::reportMarker(face) == kIslandMarker)
                return;
            if (mark)
                ReMesh::setReportMarker(face, kIslandMarker);
            record.addFace(face, faceLocator);
        });
        record.defect().size = static_cast<std::int32_t>(record.defect().faces.size());
        record.appendTo(defects);
    }
}

void MeshDefects::IdentifyHoles(ReMesh::RepairPolyhedron& polyhedron, Objects::DefectList& defects,
                                VertexLocator vertexLocator, FaceLocator faceLocator)
{
    ReMesh::ZoneDetector detector(polyhedron);
    detector.respectMarker(kIslandMarker);
    std::vector<ReMesh::BorderLoop> loops, touchingIslands;
    detector.DetectHoles(kIslandMarker, loops, touchingIslands);
    for (const auto& loop : loops) {
        if (loop.size() <= 2)
            continue;
        interruptionPoint();
        DefectRecord record(Objects::Hole);
        record.defect().size = static_cast<std::int32_t>(loop.size());
        for (HalfedgeHandle h : loop) {
            interruptionPoint();
            addHoleVertex(record, h, vertexLocator, faceLocator);
        }
        record.appendTo(defects);
    }
}

void MeshDefects::IdentifySelfIntersections(ReMesh::RepairPolyhedron& polyhedron, Objects::DefectList& defects,
                                            FaceLocator faceLocator)
{
    ReMesh::ZoneDetector detector(polyhedron);
    std::vector<ReMesh::Zone> zones;
    detector.DetectSelfIntersectionZones(ReMesh::ZoneDetector::kSelfIntersectionLabel, zones);
    for (const auto& zone : zones) {
        interruptionPoint();
        DefectRecord record(Objects::Intersection);
        for (FaceHandle face : zone) {
            interruptionPoint();
            record.addFace(face, faceLocator);
        }
        record.appendTo(defects);
    }
}

} // namespace Morvik::Algorithm
