#include <gtest/gtest.h>

#include "algorithm/repair/ZoneDetector.h"
#include "algorithm/tests/support/PolyhedronFixtures.h"

namespace Morvik::Algorithm::ReMesh {
namespace {

using namespace Morvik::Algorithm::testing;

struct SmallPieceCase {
    const char* name;
    MeshLists mesh;
    double factor;
    bool result;
    std::vector<std::size_t> zoneSizes;
};

TEST(ZoneDetectorSmallPieces, FindsPiecesUnderTheLimitOnly)
{
    const std::vector<SmallPieceCase> cases = {
        {"one closed piece", cube(), 0.01, true, {}},
        {"tetrahedron beside a 1024-vertex grid", MeshLists(grid(31)).add(tetrahedron(50)), 0.01, true, {4}},
        {"two tetrahedra beside the grid", MeshLists(grid(31)).add(tetrahedron(50)).add(tetrahedron(60)), 0.01,
         true, {4, 4}},
        {"factor zero gives limit zero", MeshLists(grid(31)).add(tetrahedron(50)), 0.0, true, {}},
        {"factor one half is refused", MeshLists(grid(31)).add(tetrahedron(50)), 0.5, false, {}},
        {"negative factor is refused", MeshLists(grid(31)).add(tetrahedron(50)), -0.1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepairPolyhedron polyhedron = build(c.mesh);
        ZoneDetector detector(polyhedron);
        std::vector<Zone> zones;
        EXPECT_EQ(detector.DetectSmallConnexComponents(c.factor, zones), c.result);
        std::vector<std::size_t> sizes;
        for (const auto& zone : zones)
            sizes.push_back(zone.size());
        EXPECT_EQ(sizes, c.zoneSizes);
        std::size_t labelled = 0;
        for (FaceHandle f : faces(polyhedron))
            labelled += zoneLabel(f) == ZoneDetector::kSmallPieceLabel;
        // Only the faces of small pieces are labelled; a refused call labels nothing.
        std::size_t expected = 0;
        for (auto s : c.zoneSizes)
            expected += s;
        EXPECT_EQ(labelled, expected);
    }
}

TEST(ZoneDetectorSmallPieces, PassesOverPiecesWithTheRespectedMarker)
{
    RepairPolyhedron polyhedron = build(MeshLists(grid(31)).add(tetrahedron(50)).add(tetrahedron(60)));
    auto all = faces(polyhedron);
    // The grid has 2 * 31 * 31 faces; mark a face of the first tetrahedron.
    setReportMarker(all[2 * 31 * 31 + 1], 1);
    ZoneDetector detector(polyhedron);
    detector.respectMarker(1);
    std::vector<Zone> zones;
    ASSERT_TRUE(detector.DetectSmallConnexComponents(0.01, zones));
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].count(all[2 * 31 * 31 + 4]), 1u) << "the unmarked tetrahedron is the zone";

    detector.respectMarker(-1);
    EXPECT_FALSE(detector.skipsMarkedZones());
}

TEST(ZoneDetectorSmallPieces, FacesAlreadyCarryingTheLabelAreNotCollected)
{
    RepairPolyhedron polyhedron = build(MeshLists(grid(31)).add(tetrahedron(50)));
    auto all = faces(polyhedron);
    setZoneLabel(all[2 * 31 * 31], ZoneDetector::kSmallPieceLabel);
    ZoneDetector detector(polyhedron);
    std::vector<Zone> zones;
    ASSERT_TRUE(detector.DetectSmallConnexComponents(0.01, zones));
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].size(), 3u);
    EXPECT_EQ(zones[0].count(all[2 * 31 * 31]), 0u);
}

std::vector<std::size_t> loopSizes(const std::vector<BorderLoop>& loops)
{
    std::vector<std::size_t> sizes;
    for (const auto& loop : loops)
        sizes.push_back(loop.size());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

TEST(ZoneDetectorHoles, FindsEachBorderLoopOnce)
{
    struct Case {
        const char* name;
        MeshLists mesh;
        std::vector<std::size_t> loops;
    } cases[] = {
        {"closed cube", cube(), {}},
        {"cube without its top", cube(true, false), {4}},
        {"open tube", cube(false, false), {4, 4}},
        {"single triangle", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}}, {3}},
        {"grid 3x3", grid(3), {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepairPolyhedron polyhedron = build(c.mesh);
        ZoneDetector detector(polyhedron);
        std::vector<BorderLoop> accepted, setAside;
        EXPECT_TRUE(detector.DetectHoles(1, accepted, setAside));
        EXPECT_EQ(loopSizes(accepted), c.loops);
        EXPECT_TRUE(setAside.empty());
        for (const auto& loop : accepted) {
            for (std::size_t k = 0; k < loop.size(); ++k) {
                EXPECT_EQ(loop[k]->face(), FaceHandle()) << "loops hold border halfedges";
                EXPECT_EQ(loop[k]->next(), loop[(k + 1) % loop.size()]) << "loops are cycles";
            }
        }
        EXPECT_TRUE(polyhedron.is_valid());
    }
}

TEST(ZoneDetectorHoles, LoopNextToAMarkedFaceIsSetAside)
{
    RepairPolyhedron polyhedron = build(cube(false, false));
    // Side face 0 (0,1,5) has its edge 0-1 on the bottom loop only.
    setReportMarker(faces(polyhedron)[0], 1);
    ZoneDetector detector(polyhedron);
    std::vector<BorderLoop> accepted, setAside;
    detector.DetectHoles(1, accepted, setAside);
    EXPECT_EQ(loopSizes(accepted), std::vector<std::size_t>{4});
    EXPECT_EQ(loopSizes(setAside), std::vector<std::size_t>{4});
    EXPECT_EQ(detector.respectedMarker(), 1);

    // Another marker value does not set anything aside.
    accepted.clear();
    setAside.clear();
    detector.DetectHoles(2, accepted, setAside);
    EXPECT_EQ(accepted.size(), 2u);
    EXPECT_TRUE(setAside.empty());
}

TEST(ZoneDetectorMeasures, EulerCharacteristicOfZones)
{
    struct Case {
        const char* name;
        MeshLists mesh;
        int euler;
    } cases[] = {
        {"single triangle", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}}, 1},
        {"disc", hexagonFan(), 1},
        {"closed tetrahedron", tetrahedron(), 2},
        {"ring", cube(false, false), 0},
        {"closed cube", cube(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepairPolyhedron polyhedron = build(c.mesh);
        auto all = faces(polyhedron);
        EXPECT_EQ(ZoneDetector::eulerCharacteristic(Zone(all.begin(), all.end())), c.euler);
    }
}

TEST(ZoneDetectorMeasures, BorderTests)
{
    RepairPolyhedron polyhedron = build(grid(3));
    auto all = faces(polyhedron);
    // Faces 8 and 9 fill the middle square (1,1)-(2,2).
    EXPECT_FALSE(ZoneDetector::faceIsOnBorder(all[8]));
    EXPECT_FALSE(ZoneDetector::faceIsOnBorder(all[9]));
    EXPECT_TRUE(ZoneDetector::faceIsOnBorder(all[0]));
    EXPECT_FALSE(ZoneDetector::zoneTouchesBorder(Zone{all[8], all[9]}));
    EXPECT_TRUE(ZoneDetector::zoneTouchesBorder(Zone{all[8], all[0]}));

    int borderVertices = 0;
    for (auto v = polyhedron.vertices_begin(); v != polyhedron.vertices_end(); ++v)
        borderVertices += ZoneDetector::vertexIsOnBorder(v->halfedge());
    EXPECT_EQ(borderVertices, 12);

    RepairPolyhedron closed = build(cube());
    for (FaceHandle f : faces(closed))
        EXPECT_FALSE(ZoneDetector::faceIsOnBorder(f));
}

TEST(ZoneDetectorLabels, LabelsAndMarkersShareTheStatusByteWithoutClobbering)
{
    RepairPolyhedron polyhedron = build(tetrahedron());
    auto all = faces(polyhedron);
    setReportMarker(all[0], 2);
    setZoneLabel(all[0], 55);
    EXPECT_EQ(reportMarker(all[0]), 2);
    EXPECT_EQ(zoneLabel(all[0]), 55);
    setZoneLabel(all[1], 7);
    ZoneDetector detector(polyhedron);
    detector.resetLabels();
    for (FaceHandle f : all)
        EXPECT_EQ(zoneLabel(f), 0);
    EXPECT_EQ(reportMarker(all[0]), 2) << "markers survive a label reset";
    EXPECT_TRUE(ZoneDetector::zoneHasMarker(Zone{all[0]}, 2));
    EXPECT_FALSE(ZoneDetector::zoneHasMarker(Zone{all[1], all[2]}, 2));
}

TEST(ZoneDetectorGrowth, CollectZoneFollowsTheLabelAcrossEdges)
{
    RepairPolyhedron polyhedron = build(grid(3));
    auto all = faces(polyhedron);
    // Faces 0,1 (square 0,0) and 3 (square 1,0, across an edge of face 0)
    // labelled 5; face 17 labelled 5 but far off; face 2 only touches at a corner.
    for (int k : {0, 1, 3, 17})
        setZoneLabel(all[k], 5);
    setReportMarker(all[3], 1); // the marker does not hide the label
    ZoneDetector detector(polyhedron);
    Zone zone;
    detector.collectZone(all[1], zone, 5);
    EXPECT_EQ(zone, (Zone{all[0], all[1], all[3]}));

    Zone unlabelledSeed;
    detector.collectZone(all[10], unlabelledSeed, 5);
    EXPECT_EQ(unlabelledSeed, Zone{all[10]}) << "the seed enters untested; no labelled neighbour";
}

TEST(ZoneDetectorGrowth, AbsorbsAFaceEnclosedByTheZone)
{
    RepairPolyhedron polyhedron = build(tetrahedron());
    auto all = faces(polyhedron);
    ZoneDetector detector(polyhedron);
    Zone zone{all[0], all[1], all[2]};
    ZoneDetector::setZoneLabel(zone, 6);
    detector.absorbIsolatedFaces(zone, 6);
    EXPECT_EQ(zone.size(), 4u);
    EXPECT_EQ(zoneLabel(all[3]), 6);
}

TEST(ZoneDetectorGrowth, AMarkedNeighbourDoesNotCountForAbsorption)
{
    RepairPolyhedron polyhedron = build(tetrahedron());
    auto all = faces(polyhedron);
    ZoneDetector detector(polyhedron);
    Zone zone{all[0], all[1], all[2]};
    ZoneDetector::setZoneLabel(zone, 6);
    setReportMarker(all[1], 1);
    detector.absorbIsolatedFaces(zone, 6);
    EXPECT_EQ(zone.size(), 3u);
    EXPECT_EQ(zoneLabel(all[3]), 0);
}

TEST(ZoneDetectorGrowth, MergesFacesAroundAVertexWhereTheZoneTouchesItself)
{
    struct Case {
        const char* name;
        std::vector<int> zoneFaces;
        std::size_t sizeAfter;
    } cases[] = {
        {"two opposite fans meet at the centre", {0, 3}, 6},
        {"one triangle is a plain disc", {0}, 1},
        {"two neighbours are a plain disc", {0, 1}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepairPolyhedron polyhedron = build(hexagonFan());
        auto all = faces(polyhedron);
        ZoneDetector detector(polyhedron);
        Zone zone;
        for (int k : c.zoneFaces)
            zone.insert(all[k]);
        ZoneDetector::setZoneLabel(zone, 8);
        detector.mergeSingularVertices(zone, 8);
        EXPECT_EQ(zone.size(), c.sizeAfter);
        for (FaceHandle f : zone)
            EXPECT_EQ(zoneLabel(f), 8);
    }
}

TEST(ZoneDetectorGrowth, FacesAroundAnEdgeAndAVertex)
{
    RepairPolyhedron polyhedron = build(grid(3));
    auto all = faces(polyhedron);
    // The diagonal of the middle square (1,1)-(2,2) joins faces 8 and 9.
    HalfedgeHandle diagonal;
    auto h = all[8]->halfedge();
    for (int k = 0; k < 3; ++k, h = h->next())
        if (h->opposite()->face() == all[9])
            diagonal = h;
    ASSERT_NE(diagonal, HalfedgeHandle());

    FaceSet one;
    ZoneDetector::facesAroundEdgeTriangles(diagonal, one);
    EXPECT_EQ(one.count(all[8]), 0u);
    EXPECT_EQ(one.count(all[9]), 1u);

    FaceSet both;
    ZoneDetector::facesAroundEdgeTriangles(diagonal, both);
    ZoneDetector::facesAroundEdgeTriangles(diagonal->opposite(), both);
    // All four corners are inner vertices of six faces each; together they
    // reach every face of the grid but the two far triangles of squares
    // (2,0) and (0,2).
    EXPECT_EQ(both.size(), 16u);
    EXPECT_EQ(both.count(all[4]), 0u);
    EXPECT_EQ(both.count(all[13]), 0u);
    EXPECT_EQ(both.count(all[8]), 1u);

    FaceSet around;
    ZoneDetector::facesAroundVertex(diagonal, around);
    EXPECT_EQ(around.size(), 6u);
}

} // namespace
} // namespace Morvik::Algorithm::ReMesh
