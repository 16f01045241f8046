#pragma once
// The zone detector that every defect search builds for one call: grows,
// cleans and measures zones (ordered sets of faces) of a repair polyhedron
// through the zone labels of its faces, and finds its small pieces and its
// border loops. Single-threaded: the caller owns the polyhedron meanwhile.

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "algorithm/repair/RepairPolyhedron.h"

namespace Morvik::Algorithm::ReMesh {

using Zone = std::set<FaceHandle, HandleLess>;
using FaceSet = std::set<FaceHandle, HandleLess>;
using BorderLoop = std::vector<HalfedgeHandle>;

class ZoneDetector {
public:
    static constexpr int kSmallPieceLabel = 3;
    static constexpr int kSelfIntersectionLabel = 8;
    // Faces of reported self-intersection zones end with this label.
    static constexpr int kReportedIntersectionLabel = 1;

    explicit ZoneDetector(RepairPolyhedron& polyhedron) : mPolyhedron(polyhedron) {}

    // A zone holding a face with this report marker is passed over; -1 lifts it.
    void respectMarker(int marker);
    int respectedMarker() const { return mRespectedMarker; }
    bool skipsMarkedZones() const { return mbSkipMarkedZones; }
    int loopLimit() const { return mLoopLimit; }

    // Border loops, each a cycle of border halfedges. A loop next to a face
    // carrying the marker goes to setAside. Reorders the halfedge list so
    // that border halfedges come last. Always true.
    bool DetectHoles(int marker, std::vector<BorderLoop>& accepted, std::vector<BorderLoop>& setAside);
    // Pieces with fewer faces than factor times the vertex count, as zones
    // labelled 3. False, and nothing touched, unless 0 <= factor < 0.5.
    bool DetectSmallConnexComponents(double factor, std::vector<Zone>& zones);
    // Connected zones of faces that cut through other faces, with their
    // neighbourhood; every other face ends with label 0. Marked faces are
    // reported too. Returns the number of zones appended.
    std::size_t DetectSelfIntersectionZones(int label, std::vector<Zone>& zones,
                                            std::size_t leafCapacity = 25);

    // Adds to the zone the faces reachable from the seed across edges
    // through faces with the label (the seed itself is added untested).
    void collectZone(FaceHandle seed, Zone& zone, int label) const;
    // Adds the faces next to the zone that have all three neighbours
    // carrying exactly the status byte `label` (so no marker).
    void absorbIsolatedFaces(Zone& zone, int label) const;
    // Where the zone touches itself at a vertex, adds every face around it.
    void mergeSingularVertices(Zone& zone, int label) const;
    // V + F - E over the zone's faces: 1 for a disc, 0 for an annulus.
    static int eulerCharacteristic(const Zone& zone);
    static bool zoneHasMarker(const Zone& zone, int marker);

    static bool faceIsOnBorder(FaceHandle face);
    // The vertex is the target of the given halfedge.
    static bool vertexIsOnBorder(HalfedgeHandle into);
    static bool zoneTouchesBorder(const Zone& zone);

    void resetLabels();
    static void setZoneLabel(const Zone& zone, int label);
    // Every face around the four corners of the halfedge's triangle other
    // than the triangle itself; call with both halves of an edge for both.
    static void facesAroundEdgeTriangles(HalfedgeHandle halfedge, FaceSet& faces);
    // Every existing face around the halfedge's target vertex.
    static void facesAroundVertex(HalfedgeHandle into, FaceSet& faces);

private:
    RepairPolyhedron& mPolyhedron;
    int mRespectedMarker = -1;
    bool mbSkipMarkedZones = false;
    int mLoopLimit = 50;
};

} // namespace Morvik::Algorithm::ReMesh
