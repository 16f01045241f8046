#include "TopologyFixtures.h"

#include "topology/VxmModQuadric.h"

#include <cmath>
#include <limits>

namespace Morvik::Topology::Testing {
namespace {

// Largest angle, in degrees, between a face normal of the decimated sphere
// and the outward direction at the face's centre.
double worstNormalDeviation(Mesh& mesh)
{
    double worst = 0.0;
    for (auto fh : mesh.faces()) {
        OpenMesh::Vec3f centre(0, 0, 0);
        for (auto vh : mesh.fv_range(fh)) centre += mesh.point(vh) / 3.0f;
        const OpenMesh::Vec3f n = mesh.calc_face_normal(fh);
        const double c = std::clamp(double(OpenMesh::dot(n, centre.normalized())), -1.0, 1.0);
        worst = std::max(worst, std::acos(c) * 180.0 / 3.141592653589793);
    }
    return worst;
}

void expectBoxKept(const Objects::Box<float>& before, const Objects::Box<float>& after, float tolerance)
{
    EXPECT_NEAR(after.minX(), before.minX(), tolerance);
    EXPECT_NEAR(after.minY(), before.minY(), tolerance);
    EXPECT_NEAR(after.minZ(), before.minZ(), tolerance);
    EXPECT_NEAR(after.maxX(), before.maxX(), tolerance);
    EXPECT_NEAR(after.maxY(), before.maxY(), tolerance);
    EXPECT_NEAR(after.maxZ(), before.maxZ(), tolerance);
}

TEST(QuadricDecimation, RatioReachesItsBandOnAClosedSphere)
{
    Mesh mesh = makeSphere(40, 60);
    const auto before = OpenMeshUtility::ComputeBoundingBox(&mesh);
    const auto faces = mesh.n_faces();
    ASSERT_TRUE(OpenMeshUtility::DecimateMesh(&mesh, 0.8f, 0.1, 70.0, true));
    validate(mesh);
    EXPECT_LE(mesh.n_faces(), std::size_t(faces * 0.2) + 2);
    EXPECT_GE(mesh.n_faces(), std::size_t(faces * 0.2) - 2);
    EXPECT_FALSE(OpenMeshUtility::HasNonManifoldVertices(mesh));
    EXPECT_LT(worstNormalDeviation(mesh), 70.0);
    expectBoxKept(before, OpenMeshUtility::ComputeBoundingBox(&mesh), 0.05f);
    EXPECT_FALSE(mesh.quadricHandle.is_valid()) << "the module removes its quadrics";
    EXPECT_FALSE(mesh.has_face_normals()) << "face normals requested for the check are released";
}

TEST(QuadricDecimation, RatioEdgeCasesDecimateNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float ratio : {0.0f, -0.5f, nan, 1.0f}) {
        Mesh mesh = makeSphere(8, 8);
        const auto faces = mesh.n_faces();
        EXPECT_FALSE(OpenMeshUtility::DecimateMesh(&mesh, ratio, 0.1, 70.0, true)) << ratio;
        EXPECT_EQ(mesh.n_faces(), faces) << ratio;
    }
    Mesh empty;
    EXPECT_FALSE(OpenMeshUtility::DecimateMesh(&empty, 0.5f, 0.1, 70.0, true));
    EXPECT_EQ(OpenMeshUtility::DecimateMesh(&empty, std::uint64_t(0), 0.1, 70.0, false, true), 0u);
    EXPECT_FALSE(OpenMeshUtility::DecimateMesh(nullptr, 0.5f, 0.1, 70.0, true));
}

TEST(QuadricDecimation, RatioKeepsTheBoundaryOfAnOpenGrid)
{
    Mesh mesh = makeGrid(20);
    const auto boundary = boundaryPositions(mesh);
    ASSERT_TRUE(OpenMeshUtility::DecimateMesh(&mesh, 0.9f, 0.1, 70.0, true));
    validate(mesh);
    const auto kept = positions(mesh);
    for (const auto& p : boundary) EXPECT_TRUE(kept.count(p)) << p[0] << ' ' << p[1];
    for (auto vh : mesh.vertices())
        if (mesh.is_boundary(vh)) EXPECT_TRUE(mesh.status(vh).locked());
}

TEST(QuadricDecimation, CountOverloadNeverRemovesLockedVertices)
{
    Mesh mesh = makeSphere(20, 20);
    std::set<std::array<float, 3>> locked;
    for (auto vh : mesh.vertices())
        if (mesh.point(vh)[2] > 0.3f) {
            mesh.status(vh).set_locked(true);
            locked.insert({mesh.point(vh)[0], mesh.point(vh)[1], mesh.point(vh)[2]});
        }
    const auto performed = OpenMeshUtility::DecimateMesh(&mesh, std::uint64_t(0), 1.0, 90.0, false, true);
    EXPECT_GT(performed, 0u);
    validate(mesh);
    const auto kept = positions(mesh);
    for (const auto& p : locked) EXPECT_TRUE(kept.count(p));
}

TEST(QuadricDecimation, ErrorLimitStopsBeforeTheTarget)
{
    Mesh bumpy = makeSphere(12, 12);
    const auto faces = bumpy.n_faces();
    // A tiny error factor forbids every collapse on a curved surface.
    EXPECT_EQ(OpenMeshUtility::DecimateMesh(&bumpy, std::uint64_t(10), 1e-9, 70.0, false, true), 0u);
    EXPECT_EQ(bumpy.n_faces(), faces);
}

TEST(QuadricDecimation, DegenerateFaceAddsNothing)
{
    Mesh mesh;
    const auto a = addVertex(mesh, 0, 0, 0), b = addVertex(mesh, 1, 0, 0), c = addVertex(mesh, 2, 0, 0);
    const auto f = mesh.add_face(a, b, c); // zero area
    const auto q = VxmModQuadric<Mesh>::faceQuadric(mesh, f);
    EXPECT_EQ(q(OpenMesh::Vec3d(5, 7, 9)), 0.0);
}

} // namespace
} // namespace Morvik::Topology::Testing
