// Cutting a surface along a curve as a region edit: the whole surface as
// one region, a partial ROI whose fixed ring is never touched, and an
// operator without a direction that never changes anything.

#include "sculpt/libmeshtools/Operators/SurfacePolylineCut.h"

#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"

#include "support/MeshConsistency.h"
#include "support/MeshState.h"
#include "support/SolidChecks.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using gsk::Vector3f;

boost::shared_ptr<gsk::GSurface> Box()
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    gsk::BlockGenerator block;
    block.m_fHalfExtent1 = block.m_fHalfExtent2 = block.m_fHalfExtent3 = 1;
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = 4;
    block.m_vCenter = Vector3f(0, 0, 0);
    block.m_vAxis1 = Vector3f(1, 0, 0);
    block.m_vAxis2 = Vector3f(0, 1, 0);
    block.m_vAxis3 = Vector3f(0, 0, 1);
    block.m_nGroupID = 0;
    block.Generate(pSurface->Mesh());
    return pSurface;
}

gsk::PolyLine3<float> Square(float h)
{
    gsk::PolyLine3<float> curve;
    curve.AppendPoint({-h, -h, 2});
    curve.AppendPoint({h, -h, 2});
    curve.AppendPoint({h, h, 2});
    curve.AppendPoint({-h, h, 2});
    return curve;
}

std::set<unsigned> AllTriangles(const gsk::VFTriangleMesh& mesh)
{
    return std::set<unsigned>(mesh.Triangles().begin(), mesh.Triangles().end());
}

TEST(SurfacePolylineCut, CutsTheWholeSurfaceAsOneRegionAndUndoesExactly)
{
    auto pSurface = Box();
    const std::string before = meshcheck::FullState(pSurface->Mesh());
    gsk::SurfacePolylineCut cut;
    cut.Initialize(pSurface.get());
    ASSERT_TRUE(cut.SetROI(AllTriangles(pSurface->Mesh())));
    cut.SetCurve(Square(0.6f));
    cut.SetDirection(Vector3f(0, 0, -1));
    cut.SetCapMode(1);
    cut.SetSideMode(0);
    auto pChange = boost::make_shared<gsk::SurfaceChange>();
    ASSERT_TRUE(cut.Apply(pChange.get()));
    const gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(mesh));
    EXPECT_NEAR(solidcheck::SignedVolume(mesh), 1.2 * 1.2 * 2, 1e-3);
    EXPECT_EQ(cut.m_vOutputTriangles.size(), mesh.GetTriangleCount());
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
}

// The groups of the triangles below the top face, with repetitions.
std::multiset<unsigned> SideGroups(const gsk::VFTriangleMesh& mesh)
{
    std::multiset<unsigned> groups;
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriCentroid(t)[2] < 0.99f)
            groups.insert(mesh.GetTriangleGroup(t));
    return groups;
}

double SideArea(const gsk::VFTriangleMesh& mesh)
{
    double fArea = 0;
    for (unsigned t : mesh.Triangles()) {
        if (mesh.GetTriCentroid(t)[2] > 0.99f)
            continue;
        gsk::Vector3d p[3];
        mesh.GetTriVertices(t, p);
        fArea += 0.5 * (p[1] - p[0]).Cross(p[2] - p[0]).Length();
    }
    return fArea;
}

TEST(SurfacePolylineCut, PartialROIKeepsItsRingAndRegroupsTheInside)
{
    auto pSurface = Box();
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    const std::uint32_t nBound = mesh.GetNextGroupID();
    const std::multiset<unsigned> sideGroups = SideGroups(mesh);
    std::set<unsigned> top;
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriCentroid(t)[2] > 0.99f)
            top.insert(t);
    gsk::SurfacePolylineCut cut;
    cut.Initialize(pSurface.get());
    ASSERT_TRUE(cut.SetROI(top));
    cut.SetCurve(Square(0.6f));
    cut.SetDirection(Vector3f(0, 0, -1));
    cut.SetCapMode(0);
    cut.SetSideMode(2);
    auto pChange = boost::make_shared<gsk::SurfaceChange>();
    ASSERT_TRUE(cut.Apply(pChange.get()));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(mesh));
    EXPECT_NEAR(solidcheck::SignedVolume(mesh), 8.0, 1e-4) << "regrouping removes nothing";
    ASSERT_FALSE(cut.m_vOutputTriangles.empty());
    unsigned nInside = 0;
    for (unsigned t : cut.m_vOutputTriangles) {
        const Vector3f c = mesh.GetTriCentroid(t);
        EXPECT_GT(c[2], 0.99f) << "the fixed ring on the sides is not reported";
        if (std::fabs(c[0]) < 0.6f && std::fabs(c[1]) < 0.6f) {
            EXPECT_GE(mesh.GetTriangleGroup(t), nBound);
            ++nInside;
        }
    }
    EXPECT_GT(nInside, 0u);
    const std::multiset<unsigned> after = SideGroups(mesh);
    EXPECT_EQ(std::set<unsigned>(after.begin(), after.end()), std::set<unsigned>(sideGroups.begin(), sideGroups.end()))
        << "the ring is not regrouped";
    EXPECT_NEAR(SideArea(mesh), 4 * 4 + 4, 1e-4);
}

TEST(SurfacePolylineCut, WithoutCurveOrDirectionNothingChanges)
{
    struct Case {
        const char* name;
        bool bCurve;
        bool bDirection;
    } cases[] = {{"default", false, false}, {"no direction", true, false}, {"no curve", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pSurface = Box();
        const std::string before = meshcheck::FullState(pSurface->Mesh());
        gsk::SurfacePolylineCut cut;
        cut.Initialize(pSurface.get());
        ASSERT_TRUE(cut.SetROI(AllTriangles(pSurface->Mesh())));
        if (c.bCurve)
            cut.SetCurve(Square(0.6f));
        if (c.bDirection)
            cut.SetDirection(Vector3f(0, 0, -1));
        gsk::SurfaceChange change;
        EXPECT_FALSE(cut.Apply(&change));
        EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
    }
}

} // namespace
