#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "algorithm/defects/MeshDefects.h"
#include "algorithm/tests/support/PolyhedronFixtures.h"
#include "common/objects/OctreeNodeAddress.h"

namespace Morvik::Algorithm {
namespace {

using namespace Morvik::Algorithm::testing;
using Objects::DefectList;
using Objects::EVxmDefectType;
using ReMesh::FaceHandle;

const Objects::OctreeNodeAddress& cellA()
{
    static const Objects::OctreeNodeAddress address(Objects::OctreeCellAdress(1),
                                                    Norvel::Esmira::Common::LMUUID::nil_uuid());
    return address;
}

const Objects::OctreeNodeAddress& cellB()
{
    static const Objects::OctreeNodeAddress address(Objects::OctreeCellAdress(2),
                                                    Norvel::Esmira::Common::LMUUID::nil_uuid());
    return address;
}

// A 4x4 grid without squares (1,1) and (2,2): the two holes touch at vertex (2,2).
MeshLists touchingHoles()
{
    MeshLists m = grid(4);
    // Square (i, j) holds triangles 2 * (j * 4 + i) and the one after.
    for (int square : {2 * 4 + 2, 1 * 4 + 1})
        m.triangles.erase(m.triangles.begin() + 2 * square, m.triangles.begin() + 2 * square + 2);
    return m;
}

// The islands, degenerate vertices and holes of a polyhedron, searched in
// that order as the defect manager does.
DefectList runCoreSearches(RepairPolyhedron& polyhedron, double islandFactor = 0.01)
{
    DefectList defects;
    MeshDefects::IdentifyIslands(polyhedron, defects, islandFactor, true, {});
    MeshDefects::IdentifyDegeneratedBorderVertices(polyhedron, defects, true, {});
    MeshDefects::IdentifyHoles(polyhedron, defects, {}, {});
    return defects;
}

struct Found {
    EVxmDefectType type;
    std::int32_t size;
    std::size_t faceEntries;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f)
{
    return out << "{type " << f.type << ", size " << f.size << ", faces " << f.faceEntries << "}";
}

std::vector<Found> summary(const DefectList& defects)
{
    std::vector<Found> result;
    for (const auto& d : defects)
        result.push_back({d.type, d.size, static_cast<std::size_t>(d.faces.size())});
    return result;
}

TEST(MeshDefectsTable, CoreSearchesOnSmallPolyhedra)
{
    struct Case {
        const char* name;
        MeshLists mesh;
        std::vector<Found> expected;
    } cases[] = {
        {"closed cube", cube(), {}},
        // The faces around the loop's four vertices: every side face, not the bottom.
        {"cube with a hole", cube(true, false), {{Objects::Hole, 4, 8}}},
        // Each side face touches both loops but enters the first hole only.
        {"open tube", cube(false, false), {{Objects::Hole, 4, 8}, {Objects::Hole, 4, 0}}},
        // The pinched vertex is reported with the two faces around it; both
        // inner loops then touch those marked faces and only the outer border
        // remains a hole, entered with the 24 faces around its 16 vertices.
        {"touching holes", touchingHoles(), {{Objects::Print, 2, 2}, {Objects::Hole, 16, 24}}},
        {"island beside a large closed piece", MeshLists(cube()).add(grid(31)).add(tetrahedron(50)),
         {{Objects::Island, 4, 4}, {Objects::Hole, 124, 240}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepairPolyhedron polyhedron = build(c.mesh);
        assignCells(polyhedron, &cellA());
        DefectList defects = runCoreSearches(polyhedron);
        auto found = summary(defects);
        // The hole search walks loops in halfedge order; compare as sets of records.
        auto expected = c.expected;
        auto byValue = [](const Found& a, const Found& b) {
            return std::tie(a.type, a.size, a.faceEntries) < std::tie(b.type, b.size, b.faceEntries);
        };
        std::sort(found.begin(), found.end(), byValue);
        std::sort(expected.begin(), expected.end(), byValue);
        EXPECT_EQ(found, expected);
        for (const auto& d : defects) {
            ASSERT_EQ(d.nodes.size(), 1u);
            EXPECT_EQ(d.nodes[0], cellA());
            if (d.type == Objects::Hole) {
                EXPECT_EQ(d.points.size(), static_cast<std::uint64_t>(d.size));
                EXPECT_EQ(d.vertices.size(), static_cast<std::uint64_t>(d.size));
            }
        }
        EXPECT_TRUE(polyhedron.is_valid());
    }
}

TEST(MeshDefectsMarkers, IslandsAndPinchedVerticesTakeMarkerOneAndHoleFacesMarkerTwo)
{
    RepairPolyhedron polyhedron = build(MeshLists(grid(31)).add(tetrahedron(50)));
    assignCells(polyhedron, &cellA());
    auto all = faces(polyhedron);
    runCoreSearches(polyhedron);
    const std::size_t gridFaces = 2 * 31 * 31;
    for (std::size_t k = gridFaces; k < all.size(); ++k)
        EXPECT_EQ(ReMesh::reportMarker(all[k]), 1) << "island face " << k;
    EXPECT_EQ(ReMesh::reportMarker(all[0]), 2) << "a corner face of the grid's border";
    EXPECT_EQ(ReMesh::reportMarker(all[2 * (15 * 31 + 15)]), 0) << "a face in the middle of the grid";
}

TEST(MeshDefectsMarkers, AHoleOfAnIslandIsNotAlsoReportedAsAHole)
{
    // A tetrahedron without one face is a three-face island with a hole.
    MeshLists openTetrahedron = tetrahedron(50);
    openTetrahedron.triangles.pop_back();
    RepairPolyhedron polyhedron = build(MeshLists(cube()).add(grid(31)).add(openTetrahedron));
    assignCells(polyhedron, &cellA());
    auto found = summary(runCoreSearches(polyhedron));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (Found{Objects::Island, 3, 3}));
    EXPECT_EQ(found[1].type, Objects::Hole);
    EXPECT_EQ(found[1].size, 124) << "only the grid's border";
}

TEST(MeshDefectsMarkers, WithoutMarkingIslandsStayOpenToLaterSearches)
{
    MeshLists openTetrahedron = tetrahedron(50);
    openTetrahedron.triangles.pop_back();
    RepairPolyhedron polyhedron = build(MeshLists(grid(31)).add(openTetrahedron));
    assignCells(polyhedron, &cellA());
    DefectList defects;
    MeshDefects::IdentifyIslands(polyhedron, defects, 0.01, false, {});
    MeshDefects::IdentifyHoles(polyhedron, defects, {}, {});
    auto found = summary(defects);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].type, Objects::Island);
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [](const Found& f) { return f.type == Objects::Hole; }), 2);
}

TEST(MeshDefectsEntries, FacesWithoutACellAreDroppedAndRefusedFactorsFindNothing)
{
    struct Case {
        const char* name;
        bool withCells;
        double factor;
        std::size_t records;
    } cases[] = {
        {"no cells", false, 0.01, 0},
        {"with cells", true, 0.01, 2},
        {"factor one half", true, 0.5, 1},
        {"negative factor", true, -1.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepairPolyhedron polyhedron = build(MeshLists(grid(31)).add(tetrahedron(50)));
        if (c.withCells)
            assignCells(polyhedron, &cellA());
        EXPECT_EQ(runCoreSearches(polyhedron, c.factor).size(), c.records);
    }
}

TEST(MeshDefectsEntries, ElementsWithoutAnIndexGoThroughTheLocators)
{
    RepairPolyhedron polyhedron = build(MeshLists(grid(31)).add(tetrahedron(50)));
    assignCells(polyhedron, &cellA());
    auto all = faces(polyhedron);
    const std::size_t gridFaces = 2 * 31 * 31;
    all[gridFaces]->index = 0xFFFFFFFFu;
    all[gridFaces + 1]->index = 0xFFFFFFFFu;
    all[gridFaces + 1]->cell = nullptr;

    int calls = 0;
    FaceLocator locator = [&](const Objects::PointfList& corners) {
        ++calls;
        EXPECT_EQ(corners.size(), 3u);
        Objects::OctreeCellFaceIndexList found;
        found.push_back(Objects::OctreeCellFaceIndex(cellB(), 700));
        found.push_back(Objects::OctreeCellFaceIndex(cellB(), 701));
        return found;
    };
    DefectList defects;
    MeshDefects::IdentifyIslands(polyhedron, defects, 0.01, true, locator);
    ASSERT_EQ(defects.size(), 1u);
    const auto& island = defects[0];
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(island.nodes.size(), 2u) << "each node once, in first-seen order";
    std::set<std::uint32_t> indices;
    for (const auto& entry : island.faces)
        indices.insert(entry.index);
    EXPECT_EQ(indices, (std::set<std::uint32_t>{700, gridFaces + 2, gridFaces + 3})) << "first entry only";
    EXPECT_EQ(island.faces.size(), 4u);

    // Without a locator an unindexed face with a cell enters as (cell, no index).
    RepairPolyhedron again = build(MeshLists(grid(31)).add(tetrahedron(50)));
    assignCells(again, &cellA());
    faces(again)[gridFaces]->index = 0xFFFFFFFFu;
    DefectList plain;
    MeshDefects::IdentifyIslands(again, plain, 0.01, true, {});
    ASSERT_EQ(plain.size(), 1u);
    bool unindexed = false;
    for (const auto& entry : plain[0].faces)
        unindexed = unindexed || entry.index == 0xFFFFFFFFu;
    EXPECT_TRUE(unindexed);
}

TEST(MeshDefectsEntries, HoleVerticesWithoutAnIndexUseBothLocators)
{
    RepairPolyhedron polyhedron = build(cube(true, false));
    assignCells(polyhedron, &cellA());
    for (auto v = polyhedron.vertices_begin(); v != polyhedron.vertices_end(); ++v)
        v->index = 0xFFFFFFFFu;
    VertexLocator vertexLocator = [](const Objects::Vector3<float>& p) {
        return Objects::OctreeCellVertexIndex(cellB(), static_cast<std::uint32_t>(p.x * 10 + p.y));
    };
    FaceLocator faceLocator = [](const Objects::PointfList&) {
        Objects::OctreeCellFaceIndexList found;
        found.push_back(Objects::OctreeCellFaceIndex(cellB(), 1));
        found.push_back(Objects::OctreeCellFaceIndex(cellB(), 2));
        return found;
    };
    DefectList defects;
    MeshDefects::IdentifyHoles(polyhedron, defects, vertexLocator, faceLocator);
    ASSERT_EQ(defects.size(), 1u);
    EXPECT_EQ(defects[0].vertices.size(), 4u);
    EXPECT_EQ(defects[0].faces.size(), 8u) << "every entry of each vertex's lookup";
    ASSERT_EQ(defects[0].nodes.size(), 1u);
    EXPECT_EQ(defects[0].nodes[0], cellB());
    for (FaceHandle f : faces(polyhedron))
        EXPECT_EQ(ReMesh::reportMarker(f), 0) << "located faces take no marker";

    // With one locator empty the vertices' own cells are used.
    DefectList own;
    RepairPolyhedron again = build(cube(true, false));
    assignCells(again, &cellA());
    for (auto v = again.vertices_begin(); v != again.vertices_end(); ++v)
        v->index = 0xFFFFFFFFu;
    MeshDefects::IdentifyHoles(again, own, vertexLocator, {});
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].nodes[0], cellA());
    EXPECT_EQ(own[0].vertices[0].index, 0xFFFFFFFFu);
}

} // namespace
} // namespace Morvik::Algorithm
