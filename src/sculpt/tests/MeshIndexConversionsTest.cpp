// ID conversions of the mesh index utilities: appended, ascending and
// distinct outputs, which IDs the filters see and how often, collections,
// list filtering, edge paths and the index sort's serial and parallel paths.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <thread>

namespace {

using gsk::VFTriangleMesh;
using IDList = std::vector<unsigned>;
using IDSet = std::set<unsigned>;
namespace MIU = gsk::MeshIndexUtil;
constexpr unsigned kInvalid = gsk::IMesh::InvalidID;

// Counts how often each ID is asked and rejects the listed ones.
class CountingFilter : public gsk::ValidityFunction<unsigned> {
public:
    explicit CountingFilter(IDSet rejected = {}) : m_rejected(std::move(rejected)) {}
    bool IsValid(const unsigned& id) override
    {
        ++asked[id];
        return !m_rejected.count(id);
    }
    std::map<unsigned, int> asked;

private:
    IDSet m_rejected;
};

// Two triangles (0, 1, 2) and (2, 1, 3) sharing the edge 1-2.
void TwoTriangles(VFTriangleMesh& m)
{
    for (int i = 0; i < 4; ++i)
        m.AppendVertex(gsk::Vector3f(float(i % 2), float(i / 2), 0));
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(2, 1, 3);
}

TEST(MeshIndexConversions, TrianglesToVerticesAppendsDistinctAscending)
{
    VFTriangleMesh m;
    TwoTriangles(m);
    ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
    struct Case {
        const char* name;
        IDList input;
        IDList before;
        IDList expected;
    } cases[] = {
        {"appends behind earlier content", {0, 1}, {7, 1}, {7, 1, 0, 1, 2, 3}},
        {"repeated and invalid IDs", {1, 1, kInvalid, 99}, {}, {1, 2, 3}},
        {"empty input", {}, {5}, {5}},
    };
    for (const Case& c : cases) {
        IDList out = c.before;
        IDList scratch{42, 43};
        MIU::TrianglesToVertices(m, c.input, out, &scratch);
        EXPECT_EQ(out, c.expected) << c.name;
        if (c.input.empty())
            EXPECT_TRUE(scratch.empty()) << c.name;
        IDList fromSet = c.before;
        MIU::TrianglesToVertices(m, IDSet(c.input.begin(), c.input.end()), fromSet);
        EXPECT_EQ(fromSet, c.expected) << c.name << " (set form)";
    }
}

TEST(MeshIndexConversions, OutputFilterSeesEachDistinctIDOnce)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    CountingFilter rejectCentre({4});
    IDList out;
    MIU::TrianglesToVertices(m, IDList{0, 1, 2, 3}, out, nullptr, &rejectCentre);
    // The lower two quads use vertices 0 to 5; 4 is shared by all four.
    EXPECT_EQ(out, (IDList{0, 1, 2, 3, 5}));
    for (const auto& [id, count] : rejectCentre.asked)
        EXPECT_EQ(count, 1) << "vertex " << id;
    EXPECT_EQ(rejectCentre.asked.size(), 6u);

    CountingFilter everyEdge;
    IDList edges;
    MIU::TrianglesToEdges(m, IDList{0, 1}, edges, nullptr, &everyEdge);
    // Two triangles sharing one edge: five distinct edges, each asked once.
    EXPECT_EQ(edges.size(), 5u);
    EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end()));
    for (const auto& [id, count] : everyEdge.asked)
        EXPECT_EQ(count, 1) << "edge " << id;
    IDList verticesOfEdges;
    MIU::EdgesToVertices(m, edges, verticesOfEdges);
    IDList verticesOfTriangles;
    MIU::TrianglesToVertices(m, IDList{0, 1}, verticesOfTriangles);
    EXPECT_EQ(verticesOfEdges, verticesOfTriangles);
}

TEST(MeshIndexConversions, VerticesToTrianglesAsksPerOccurrenceAndMergesIntoSets)
{
    VFTriangleMesh m;
    TwoTriangles(m);
    CountingFilter filter;
    IDList out{9};
    MIU::VerticesToTriangles(m, IDList{0, 1, 2, kInvalid}, out, nullptr, &filter);
    EXPECT_EQ(out, (IDList{9, 0, 1}));
    EXPECT_EQ(filter.asked[0], 3) << "triangle 0 has all three listed vertices";
    EXPECT_EQ(filter.asked[1], 2);

    IDSet set{1, 5};
    MIU::VerticesToTriangles(m, IDList{3, 2}, set);
    EXPECT_EQ(set, (IDSet{0, 1, 5}));
}

TEST(MeshIndexConversions, ContainedTrianglesNeedAllThreeCorners)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    const unsigned* c = m.GetTriangle(3);
    IDList out{100};
    MIU::VerticesToContainedTriangles(m, IDSet{c[0], c[1], c[2]}, out);
    EXPECT_EQ(out, (IDList{100, 3}));
}

TEST(MeshIndexConversions, CollectionsSkipFreeSlotsAndFilterListKeepsOrder)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 3);
    ASSERT_TRUE(m.RemoveTriangle(5));
    ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
    IDList tris;
    MIU::CollectTriangles(m, tris);
    ASSERT_EQ(tris.size(), 17u);
    EXPECT_TRUE(std::is_sorted(tris.begin(), tris.end()));
    EXPECT_EQ(std::find(tris.begin(), tris.end(), 5u), tris.end());
    IDSet triSet;
    MIU::CollectTriangleSet(m, triSet);
    EXPECT_EQ(IDList(triSet.begin(), triSet.end()), tris);
    IDList verts;
    CountingFilter noOrigin({0});
    MIU::CollectVertices(m, verts, &noOrigin);
    EXPECT_EQ(verts.size(), 15u);
    EXPECT_EQ(verts.front(), 1u);

    IDList list{8, 3, 8, 1};
    CountingFilter drop3({3});
    MIU::FilterList(list, drop3);
    EXPECT_EQ(list, (IDList{8, 8, 1}));
    CountingFilter dropAll({8, 1});
    MIU::FilterList(list, dropAll);
    EXPECT_TRUE(list.empty());
}

TEST(MeshIndexConversions, NoExtraIDFilterAcceptsTrianglesWithoutExtraID)
{
    VFTriangleMesh m;
    TwoTriangles(m);
    m.SetTriangleExtraID(1, 17);
    MIU::NoExtraIDFilter filter(&m);
    IDList tris;
    MIU::CollectTriangles(m, tris, &filter);
    EXPECT_EQ(tris, (IDList{0}));
}

TEST(MeshIndexConversions, EdgePathsBecomeVertexPaths)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 2);
    // Vertex (i, j) = 3 i + j; the border loop 0-1-2-5-8-7-6-3 and back.
    auto edgesOf = [&](const IDList& path) {
        IDList edges;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            edges.push_back(m.FindEdge(path[i], path[i + 1]));
        return edges;
    };
    auto headToTail = [&](const IDList& edges, const IDList& path) {
        // Edges are stored in either direction; the path form needs them
        // head to tail, so only paths whose edges happen to be stored that
        // way make a fair fixture.
        for (std::size_t i = 0; i < edges.size(); ++i) {
            unsigned v[2];
            m.GetEdge(edges[i], v);
            if (v[0] != path[i])
                return false;
        }
        return true;
    };
    IDList out{77};
    MIU::EdgePathToVertexPath(m, {}, out);
    EXPECT_TRUE(out.empty());
    for (const IDList& path : {IDList{0, 1, 2}, IDList{0, 3, 6}, IDList{0, 1, 4, 3, 0}}) {
        const IDList edges = edgesOf(path);
        if (!headToTail(edges, path))
            continue;
        MIU::EdgePathToVertexPath(m, edges, out);
        const bool closed = path.front() == path.back();
        EXPECT_EQ(out, IDList(path.begin(), closed ? path.end() - 1 : path.end()));
    }
}

TEST(MeshIndexConversions, IndexSortGivesOneResultOnEveryPath)
{
    std::mt19937 random(7);
    for (std::size_t n : {0u, 1u, 499u, 500u, 20000u}) {
        IDList ids(n);
        for (unsigned& id : ids)
            id = unsigned(random());
        IDList expected = ids;
        std::sort(expected.begin(), expected.end());
        for (std::uint64_t threads : {1u, 4u}) {
            ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
            IDList sorted = ids;
            MIU::ParallelSort(sorted.data(), sorted.data() + sorted.size());
            EXPECT_EQ(sorted, expected) << n << " IDs on " << threads << " threads";
        }
        // Sorting while another caller holds the manager takes the serial
        // path and still sorts.
        ParallelManager::ScopedManager held;
        IDList sorted = ids;
        std::thread([&] { MIU::ParallelSort(sorted.data(), sorted.data() + sorted.size()); }).join();
        EXPECT_EQ(sorted, expected) << n << " IDs while the manager is held";
    }
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
}

} // namespace
