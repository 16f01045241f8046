#include "TopologyFixtures.h"

#include "topology/detail/GridPartitioner.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Morvik::Topology::Testing {
namespace {

// Opens the protected steps to the tests.
struct Access : OpenMeshUtility {
    using OpenMeshUtility::BoundaryVertexList;
    using OpenMeshUtility::DecimateMeshParallel;
    using OpenMeshUtility::ParallelDecimationTuning;
    using OpenMeshUtility::partitionMesh;
    using OpenMeshUtility::setNNeighbourRingLock;
};

Access::ParallelDecimationTuning tinyGrain()
{
    Access::ParallelDecimationTuning tuning;
    tuning.grain = 1; // small inputs take every parallel path
    return tuning;
}

void expectNoLockedOrSelectedVertex(const Mesh& mesh)
{
    for (auto vh : mesh.vertices()) {
        EXPECT_FALSE(mesh.status(vh).locked());
        EXPECT_FALSE(mesh.status(vh).selected());
    }
}

TEST(ParallelDecimation, FaceCountBandsForOneAndTwoPasses)
{
    struct Case {
        float ratio;
        double keptLow, keptHigh; // share of the faces left
    };
    // One pass removes about 90% of the request, two passes all of it.
    const Case cases[] = {{0.5f, 0.53, 0.58}, {0.9f, 0.09, 0.13}};
    for (const Case& c : cases) {
        Mesh mesh = makeSphere(60, 80);
        const auto before = OpenMeshUtility::ComputeBoundingBox(&mesh);
        const double faces = double(mesh.n_faces());
        ASSERT_TRUE(Access::DecimateMeshParallel(&mesh, c.ratio, 0.1, 70.0, true, false, true, tinyGrain()));
        validate(mesh);
        const double kept = double(mesh.n_faces()) / faces;
        EXPECT_GE(kept, c.keptLow) << c.ratio;
        EXPECT_LE(kept, c.keptHigh) << c.ratio;
        EXPECT_FALSE(OpenMeshUtility::HasNonManifoldVertices(mesh));
        expectNoLockedOrSelectedVertex(mesh);
        const auto after = OpenMeshUtility::ComputeBoundingBox(&mesh);
        EXPECT_NEAR(after.minZ(), before.minZ(), 0.05f);
        EXPECT_NEAR(after.maxX(), before.maxX(), 0.05f);
        EXPECT_FALSE(mesh.quadricHandle.is_valid());
        for (auto vh : mesh.vertices()) EXPECT_NEAR(mesh.normal(vh).norm(), 1.0f, 1e-3f);
    }
}

TEST(ParallelDecimation, DefaultTuningGivesTheSameBand)
{
    Mesh mesh = makeSphere(60, 80);
    const double faces = double(mesh.n_faces());
    ASSERT_TRUE(OpenMeshUtility::DecimateMeshParallel(&mesh, 0.9f, 0.1, 70.0, true, false, true));
    validate(mesh);
    EXPECT_LE(double(mesh.n_faces()) / faces, 0.13);
}

TEST(ParallelDecimation, NothingToRemoveReturnsFalseAndKeepsTheInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float ratio : {0.0f, -1.0f, nan}) {
        Mesh mesh = makeSphere(10, 10);
        const auto faces = mesh.n_faces();
        EXPECT_FALSE(OpenMeshUtility::DecimateMeshParallel(&mesh, ratio, 0.1, 70.0, true, false, true));
        EXPECT_EQ(mesh.n_faces(), faces);
    }
    Mesh unselected = makeSphere(10, 10);
    EXPECT_FALSE(OpenMeshUtility::DecimateMeshParallel(&unselected, 0.5f, 0.1, 70.0, true, true, true));
    EXPECT_FALSE(OpenMeshUtility::DecimateMeshParallel(nullptr, 0.5f, 0.1, 70.0, true, false, true));
}

TEST(ParallelDecimation, NoCollapseAchievedKeepsTheInputWithItsAttributes)
{
    Mesh mesh = makeSphere(10, 10);
    mesh.request_vertex_texcoords2D();
    mesh.set_texcoord2D(OpenMesh::VertexHandle(5), OpenMesh::Vec2f(0.5f, 0.25f));
    const auto triangles = triangleSet(mesh);
    // An error budget of zero forbids every collapse on a curved surface.
    EXPECT_FALSE(OpenMeshUtility::DecimateMeshParallel(&mesh, 0.9f, 0.0, 70.0, true, false, true));
    EXPECT_EQ(triangleSet(mesh), triangles);
    EXPECT_EQ(mesh.texcoord2D(OpenMesh::VertexHandle(5)), OpenMesh::Vec2f(0.5f, 0.25f));
    EXPECT_FALSE(mesh.quadricHandle.is_valid());
    EXPECT_FALSE(mesh.has_face_normals());
}

TEST(ParallelDecimation, FailureInAnyPassRestoresTheInput)
{
    for (int failingPass : {0, 1}) {
        Mesh mesh = makeSphere(30, 30);
        const auto triangles = triangleSet(mesh);
        auto tuning = tinyGrain();
        tuning.beforePass = [failingPass](int pass) {
            if (pass == failingPass) throw std::bad_alloc();
        };
        EXPECT_FALSE(Access::DecimateMeshParallel(&mesh, 0.9f, 0.1, 70.0, true, false, true, tuning));
        EXPECT_EQ(triangleSet(mesh), triangles) << "pass " << failingPass;
        EXPECT_FALSE(mesh.quadricHandle.is_valid());
        validate(mesh);
    }
}

TEST(ParallelDecimation, SelectedOnlyNeverChangesUnselectedFacesOrTheBoundary)
{
    for (float ratio : {0.4f, 0.9f}) {
        Mesh mesh = makeGrid(40);
        // Bend the grid so that quadrics are not all zero.
        for (auto vh : mesh.vertices()) {
            auto p = mesh.point(vh);
            p[2] = 0.2f * std::sin(3.0f * p[0]) * std::cos(2.0f * p[1]);
            mesh.set_point(vh, p);
        }
        for (auto vh : mesh.vertices())
            if (mesh.point(vh)[0] < 0.5f) mesh.status(vh).set_selected(true);
        std::set<TriangleKey> unselected;
        for (auto fh : mesh.faces()) {
            bool any = false;
            for (auto vh : mesh.fv_range(fh)) any |= mesh.status(vh).selected();
            if (!any) unselected.insert(triangleKey(mesh, fh));
        }
        const auto boundary = boundaryPositions(mesh);
        const auto faces = mesh.n_faces();

        ASSERT_TRUE(Access::DecimateMeshParallel(&mesh, ratio, 0.1, 70.0, true, true, true, tinyGrain()));
        validate(mesh);
        EXPECT_LT(mesh.n_faces(), faces);
        const auto result = triangleSet(mesh);
        std::size_t missing = 0;
        for (const auto& t : unselected) missing += result.count(t) ? 0 : 1;
        EXPECT_EQ(missing, 0u) << "ratio " << ratio;
        EXPECT_EQ(boundaryPositions(mesh), boundary) << "ratio " << ratio;
        expectNoLockedOrSelectedVertex(mesh);
    }
}

TEST(ParallelDecimation, CoincidentInputVerticesWeld)
{
    Mesh mesh = makeSphere(30, 30);
    // A second, separate copy of one triangle over duplicated vertices at the
    // same positions as three existing ones.
    const auto f0 = *mesh.faces().begin();
    std::vector<OpenMesh::VertexHandle> dup;
    for (auto vh : mesh.fv_range(f0)) dup.push_back(mesh.add_vertex(mesh.point(vh)));
    mesh.add_face(dup[0], dup[2], dup[1]);
    ASSERT_TRUE(Access::DecimateMeshParallel(&mesh, 0.6f, 0.1, 70.0, true, false, false, tinyGrain()));
    validate(mesh);
    std::set<std::array<float, 3>> seen;
    for (auto vh : mesh.vertices()) {
        const auto& p = mesh.point(vh);
        EXPECT_TRUE(seen.insert({p[0], p[1], p[2]}).second) << "two vertices at one position";
    }
}

TEST(GridPartitioning, CellCoordinatesStayInRangeOnFlatAndDegenerateAxes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value, minimum, size;
        int n, expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 5, 0},   // flat axis
        {1.0f, 0.0f, 0.2f, 5, 4},   // maximum corner falls into the last cell
        {0.39f, 0.0f, 0.2f, 5, 1},  //
        {-0.1f, 0.0f, 0.2f, 5, 0},  // below the box
        {nan, 0.0f, 0.2f, 5, 0},    // not a number
        {0.5f, 0.0f, inf, 5, 0},    // infinite cell
        {0.5f, 0.0f, -1.0f, 5, 0},  // inverted (empty) box
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::gridCoordinate(c.value, c.minimum, c.size, c.n), c.expected) << c.value << ' ' << c.size;
    EXPECT_EQ(detail::gridResolution(0.0f), 1);
    EXPECT_EQ(detail::gridResolution(nan), 1);
    EXPECT_EQ(detail::gridResolution(2.7f), 2);
    EXPECT_EQ(detail::gridResolution(1e9f), 1024);
}

TEST(GridPartitioning, FlatGridSplitsAlongItsOtherAxesAndKeepsEveryFace)
{
    Mesh mesh = makeGrid(20);
    const auto box = OpenMeshUtility::ComputeBoundingBox(&mesh);
    ASSERT_EQ(box.minZ(), box.maxZ());
    const auto faces = mesh.n_faces();
    const auto partitions = Access::partitionMesh(&mesh, box, 2.0f, false, 1);
    EXPECT_EQ(mesh.n_faces(), 0u);
    EXPECT_EQ(mesh.n_vertices(), 0u);
    EXPECT_EQ(partitions.size(), 4u);
    std::size_t total = 0;
    for (const auto& [cell, partition] : partitions) {
        EXPECT_GE(cell, 0);
        EXPECT_LT(cell, 8);
        EXPECT_EQ(cell % 2, 0) << "flat z axis maps to coordinate 0";
        validate(partition);
        total += partition.n_faces();
        ASSERT_TRUE(partition.quadricHandle.is_valid());
        ASSERT_TRUE(partition.has_face_normals());
        for (auto fh : partition.faces()) EXPECT_NEAR(std::abs(partition.normal(fh)[2]), 1.0f, 1e-6f);
        for (auto vh : partition.vertices()) {
            EXPECT_TRUE(partition.status(vh).selected());
            for (float c : partition.point(vh)) EXPECT_TRUE(std::isfinite(c));
        }
    }
    EXPECT_EQ(total, faces);
}

TEST(GridPartitioning, SharedVerticesAppearInBothCellsWithTheirSelection)
{
    Mesh mesh = makeGrid(2);
    mesh.requestQuadrics();
    for (auto vh : mesh.vertices()) {
        mesh.property(mesh.quadricHandle, vh) = OpenMesh::Geometry::QuadricT<double>(0, 0, 1, -double(vh.idx()));
        if (vh.idx() == 4) mesh.status(vh).set_selected(true); // the centre
    }
    const auto box = OpenMeshUtility::ComputeBoundingBox(&mesh);
    const auto partitions = Access::partitionMesh(&mesh, box, 2.0f, true, 1);
    int cellsWithCentre = 0;
    for (const auto& [cell, partition] : partitions)
        for (auto vh : partition.vertices()) {
            const auto& p = partition.point(vh);
            const bool centre = p[0] == 0.5f && p[1] == 0.5f;
            EXPECT_EQ(partition.status(vh).selected(), centre);
            if (centre) {
                ++cellsWithCentre;
                EXPECT_DOUBLE_EQ(partition.property(partition.quadricHandle, vh)(OpenMesh::Vec3d(0, 0, 4)), 0.0);
            }
        }
    EXPECT_GE(cellsWithCentre, 2);
}

TEST(GridPartitioning, NullSourceGivesNoPartitions)
{
    EXPECT_TRUE(Access::partitionMesh(nullptr, Objects::Box<float>(), 5.0f, false).empty());
}

TEST(RingLock, UnlocksWithinRingDistanceAndStopsAtEqualStart)
{
    Mesh mesh = makeGrid(10);
    for (auto vh : mesh.vertices()) mesh.status(vh).set_locked(true);
    const OpenMesh::VertexHandle centre(5 * 11 + 5);
    Access::setNNeighbourRingLock(mesh, centre, 2, false);
    int unlocked = 0;
    for (auto vh : mesh.vertices())
        if (!mesh.status(vh).locked()) {
            ++unlocked;
            const bool neighbour = vh == centre || mesh.find_halfedge(centre, vh).is_valid();
            EXPECT_TRUE(neighbour) << vh.idx();
        }
    EXPECT_EQ(unlocked, 7); // the centre and its six neighbours

    Access::setNNeighbourRingLock(mesh, centre, 3, false); // already unlocked: no change
    int after = 0;
    for (auto vh : mesh.vertices()) after += mesh.status(vh).locked() ? 0 : 1;
    EXPECT_EQ(after, 7);
}

} // namespace
} // namespace Morvik::Topology::Testing
