#include <gtest/gtest.h>

#include <cmath>

#include <tbb/parallel_invoke.h>

#include "algorithm/defects/MeshDefects.h"
#include "algorithm/repair/SelfIntersectionZones.h"
#include "algorithm/repair/ZoneDetector.h"
#include "algorithm/tests/support/PolyhedronFixtures.h"
#include "common/objects/OctreeNodeAddress.h"

namespace Morvik::Algorithm::ReMesh {
namespace {

using namespace Morvik::Algorithm::testing;

MeshLists moved(MeshLists m, double dx, double dy, double dz)
{
    for (auto& p : m.points) {
        p[0] += dx;
        p[1] += dy;
        p[2] += dz;
    }
    return m;
}

// A grid standing upright (in the plane y = y0), crossing the plane z = 0.
MeshLists uprightGrid(int n, double x0, double y0, double z0)
{
    MeshLists m = grid(n);
    for (auto& p : m.points)
        p = {p[0] + x0, y0, p[1] + z0};
    return m;
}

// A wavy grid that does not cut itself, with an upright grid through it.
MeshLists crossingSheets()
{
    MeshLists m = grid(9);
    for (auto& p : m.points)
        p[2] = 0.3 * std::sin(p[0]) * std::cos(p[1]);
    return m.add(uprightGrid(5, 1.3, 4.4, -2.6));
}

// Faces that intersect a face they share no corner with, and the faces
// around the corners of both, by testing every pair.
FaceSet bruteForce(RepairPolyhedron& polyhedron)
{
    auto all = faces(polyhedron);
    FaceSet expected;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (facesIntersect(all[i], all[j])) {
                expected.insert(all[i]);
                expected.insert(all[j]);
                ZoneDetector::facesAroundEdgeTriangles(all[i]->halfedge(), expected);
                ZoneDetector::facesAroundEdgeTriangles(all[j]->halfedge(), expected);
            }
    return expected;
}

TEST(SelfIntersectionSearch, LabelsTheSameFacesAsBruteForceWhateverTheSplit)
{
    struct Case {
        const char* name;
        MeshLists mesh;
        bool intersects;
    } cases[] = {
        {"closed cube", cube(), false},
        {"grid", grid(8), false},
        {"intersecting boxes", MeshLists(cube()).add(moved(cube(), 0.5, 0.4, 0.3)), true},
        {"crossing sheets", crossingSheets(), true},
        {"boxes far apart", MeshLists(cube()).add(moved(cube(), 3, 0, 0)), false},
    };
    for (const auto& c : cases) {
        for (std::size_t leafCapacity : {std::size_t(25), std::size_t(1), std::size_t(3)}) {
            SCOPED_TRACE(std::string(c.name) + ", leaf capacity " + std::to_string(leafCapacity));
            RepairPolyhedron polyhedron = build(c.mesh);
            const FaceSet expected = bruteForce(polyhedron);
            EXPECT_EQ(!expected.empty(), c.intersects);
            for (FaceHandle f : faces(polyhedron))
                setZoneLabel(f, 33); // stale labels from an earlier search
            labelSelfIntersections(polyhedron, 8, leafCapacity);
            FaceSet labelled;
            for (FaceHandle f : faces(polyhedron)) {
                if (zoneLabel(f) == 8)
                    labelled.insert(f);
                else
                    EXPECT_EQ(zoneLabel(f), 0);
            }
            EXPECT_EQ(labelled, expected);
        }
    }
}

TEST(SelfIntersectionSearch, FacesSharingACornerOrDegenerateNeverIntersect)
{
    // Triangle 1 folds back onto triangle 0 across their shared edge;
    // triangle 2 touches triangle 0 at a corner and lies in its plane;
    // triangle 3 has collinear corners and passes through triangle 0.
    MeshLists m;
    m.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1.5, 1.5, 0}, {0, 0, 0},
                {-1, -1, 0}, {-1, 1, 0}, {0.5, 0.5, -1}, {0.5, 0.5, 0}, {0.5, 0.5, 1}};
    m.triangles = {{0, 1, 2}, {1, 0, 3}, {0, 5, 6}, {7, 8, 9}};
    RepairPolyhedron polyhedron = build(m);
    auto all = faces(polyhedron);
    EXPECT_FALSE(facesIntersect(all[0], all[1]));
    EXPECT_FALSE(facesIntersect(all[0], all[2]));
    EXPECT_FALSE(facesIntersect(all[0], all[3]));
    EXPECT_EQ(labelSelfIntersections(polyhedron, 8), 0u);
}

TEST(SelfIntersectionSearch, ZonesAreConnectedGroupsLabelledOne)
{
    // Two box pairs far apart. Zones grow across edges only, so each box of a
    // pair gives its own zone.
    MeshLists pair = MeshLists(cube()).add(moved(cube(), 0.5, 0.4, 0.3));
    RepairPolyhedron polyhedron = build(MeshLists(pair).add(moved(pair, 10, 0, 0)));
    ZoneDetector detector(polyhedron);
    std::vector<Zone> zones;
    EXPECT_EQ(detector.DetectSelfIntersectionZones(8, zones, 2), 4u);
    ASSERT_EQ(zones.size(), 4u);
    std::size_t reported = 0;
    for (const auto& zone : zones)
        reported += zone.size();
    for (FaceHandle f : faces(polyhedron)) {
        bool inZone = false;
        for (const auto& zone : zones)
            inZone = inZone || zone.count(f);
        EXPECT_EQ(zoneLabel(f), inZone ? 1 : 0);
    }
    EXPECT_GT(reported, 0u);
}

TEST(SelfIntersectionSearch, SearchesOnSeveralPolyhedraMayRunAtOnce)
{
    RepairPolyhedron first = build(crossingSheets());
    RepairPolyhedron second = build(MeshLists(cube()).add(moved(cube(), 0.5, 0.4, 0.3)));
    const FaceSet expectedFirst = bruteForce(first);
    const FaceSet expectedSecond = bruteForce(second);
    tbb::parallel_invoke([&] { labelSelfIntersections(first, 8, 2); },
                         [&] { labelSelfIntersections(second, 9, 2); });
    for (FaceHandle f : faces(first))
        EXPECT_EQ(zoneLabel(f), expectedFirst.count(f) ? 8 : 0);
    for (FaceHandle f : faces(second))
        EXPECT_EQ(zoneLabel(f), expectedSecond.count(f) ? 9 : 0);
}

TEST(SelfIntersectionDefects, OneRecordPerZoneIncludingMarkedFaces)
{
    static const Objects::OctreeNodeAddress cell;
    RepairPolyhedron polyhedron = build(MeshLists(cube()).add(moved(cube(), 0.5, 0.4, 0.3)));
    assignCells(polyhedron, &cell);
    for (FaceHandle f : faces(polyhedron))
        setReportMarker(f, 1);
    Objects::DefectList defects;
    MeshDefects::IdentifySelfIntersections(polyhedron, defects, {});
    ASSERT_EQ(defects.size(), 2u) << "one zone on each box";
    for (const auto& defect : defects) {
        EXPECT_EQ(defect.type, Objects::Intersection);
        EXPECT_EQ(defect.size, 0);
        EXPECT_GT(defect.faces.size(), 0u);
    }
    for (FaceHandle f : faces(polyhedron))
        EXPECT_EQ(reportMarker(f), 1) << "markers are left alone";
}

} // namespace
} // namespace Morvik::Algorithm::ReMesh
