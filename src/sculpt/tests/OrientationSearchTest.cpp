// Orientation search: the candidate set, the support-volume estimate per
// direction on a T-shaped part, and the choice of separated best directions.
#include "sculpt/libmeshtools/AnalysisTools/OrientationSearch.h"

#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using V3 = Wm4::Vector3<float>;

void AppendBox(gsk::VFTriangleMesh& mesh, const V3& vCenter, const V3& vHalf)
{
    gsk::BlockGenerator block;
    block.m_fHalfExtent1 = vHalf.X();
    block.m_fHalfExtent2 = vHalf.Y();
    block.m_fHalfExtent3 = vHalf.Z();
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = 2;
    block.m_vCenter = vCenter;
    block.m_vAxis1 = V3(1, 0, 0);
    block.m_vAxis2 = V3(0, 1, 0);
    block.m_vAxis3 = V3(0, 0, 1);
    block.Generate(mesh);
}

// A stem 1 x 4 x 1 standing on y = 0 under a bar 6 x 1 x 1: upright, the
// bar's underside (area 6) hangs 4 above the base; upside down only the
// stem's top (area 1) hangs, 1 above the bar's top; lying on its side
// nothing hangs above the base.
boost::shared_ptr<gsk::GSurface> MakeT()
{
    auto* pMesh = new gsk::VFTriangleMesh();
    AppendBox(*pMesh, V3(0, 2, 0), V3(0.5f, 2, 0.5f));
    AppendBox(*pMesh, V3(0, 4.5f, 0), V3(3, 0.5f, 0.5f));
    return boost::make_shared<gsk::GSurface>(pMesh, nullptr, true);
}

} // namespace

TEST(OrientationSearchTest, SupportVolumeOfATShapePerDirection)
{
    const auto pT = MakeT();
    const struct {
        V3 d;
        float fVolume;
    } cases[] = {
        {V3(0, 1, 0), 24.0f}, // bar underside: area 6, height 4
        {V3(0, -1, 0), 1.0f}, // stem top: area 1, height 1
        {V3(1, 0, 0), 10.0f}, // stem side: area 4, 2.5 from the bar's end
        {V3(-1, 0, 0), 10.0f},
        {V3(0, 0, 1), 0.0f}, // every hanging face lies on the base plane
    };
    std::vector<V3> vDirections;
    for (const auto& c : cases)
        vDirections.push_back(c.d);
    std::vector<float> vMetrics;
    px::ComputeOverhangVolumes(*pT, vDirections, vMetrics, 30.0f, nullptr);
    ASSERT_EQ(vMetrics.size(), vDirections.size());
    for (std::size_t i = 0; i < vDirections.size(); ++i)
        EXPECT_NEAR(vMetrics[i], cases[i].fVolume, 1e-4f) << i;

    // A tilted direction within the tolerance of no face: nothing hangs.
    std::vector<float> vNone;
    px::ComputeOverhangVolumes(*pT, {V3(0.6f, 0.8f, 0)}, vNone, 10.0f, nullptr);
    EXPECT_EQ(vNone, std::vector<float>{0.0f});
}

TEST(OrientationSearchTest, CandidatesAreRepeatableSeparatedAndEndWithTheAxes)
{
    std::vector<V3> vFirst, vSecond;
    px::MakeOrientationCandidates(vFirst);
    px::MakeOrientationCandidates(vSecond);
    ASSERT_EQ(vFirst, vSecond);
    ASSERT_GT(vFirst.size(), 100u);
    const std::vector<V3> vAxes(vFirst.end() - 6, vFirst.end());
    EXPECT_EQ(vAxes, (std::vector<V3>{V3(1, 0, 0), V3(-1, 0, 0), V3(0, 1, 0), V3(0, -1, 0), V3(0, 0, 1),
                                      V3(0, 0, -1)}));
    for (std::size_t i = 0; i + 6 < vFirst.size(); ++i) {
        EXPECT_NEAR(vFirst[i].Length(), 1.0f, 1e-5f);
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_GE((vFirst[i] - vFirst[j]).Length(), 0.05f - 1e-6f) << i << " " << j;
    }
}

TEST(OrientationSearchTest, SearchOnTheTPrefersLyingFlatOverStandingUpright)
{
    const auto pT = MakeT();
    std::vector<V3> vCandidates;
    px::MakeOrientationCandidates(vCandidates);
    std::vector<float> vMetrics;
    px::ComputeOverhangVolumes(*pT, vCandidates, vMetrics, 25.0f, nullptr);
    std::vector<V3> vChosen;
    std::vector<float> vChosenMetrics;
    px::SelectOptimalDirections(vCandidates, vMetrics, vChosen, vChosenMetrics, 1.0f, 8);
    ASSERT_FALSE(vChosen.empty());
    // Best first; the flat orientations (about +-Z) need no support at all.
    EXPECT_EQ(vChosenMetrics.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(vChosenMetrics.begin(), vChosenMetrics.end()));
    for (std::size_t i = 0; i < vChosen.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE((vChosen[i] - vChosen[j]).SquaredLength(), 1.0f);
    const float fUpright = vMetrics[vCandidates.size() - 4];
    const float fUpsideDown = vMetrics[vCandidates.size() - 3];
    EXPECT_GT(fUpright, fUpsideDown);
}

TEST(OrientationSearchTest, SelectionTakesTheSeparatedBestTenthThenTopsUp)
{
    // Twenty candidates: the best two are close together, so the best tenth
    // yields one; the rest follow in metric order while separated.
    std::vector<V3> vDirections;
    std::vector<float> vMetrics;
    for (int i = 0; i < 20; ++i) {
        vDirections.push_back(V3(1, 0, 0));
        vMetrics.push_back(100.0f + float(i));
    }
    vDirections[0] = V3(0, 1, 0);
    vMetrics[0] = 1;
    vDirections[1] = V3(0.1f, 0.995f, 0);
    vMetrics[1] = 2;
    vDirections[5] = V3(0, -1, 0);
    vMetrics[5] = 3;
    std::vector<V3> vChosen;
    std::vector<float> vChosenMetrics;
    px::SelectOptimalDirections(vDirections, vMetrics, vChosen, vChosenMetrics, 1.0f, 8);
    EXPECT_EQ(vChosen, (std::vector<V3>{V3(0, 1, 0), V3(0, -1, 0), V3(1, 0, 0)}));
    EXPECT_EQ(vChosenMetrics, (std::vector<float>{1, 3, 102}));

    vChosen.clear();
    vChosenMetrics.clear();
    px::SelectOptimalDirections({}, {}, vChosen, vChosenMetrics, 1.0f, 8);
    EXPECT_TRUE(vChosen.empty());
}

TEST(OrientationSearchTest, RotationTurnsUpOntoTheChosenDirection)
{
    const V3 directions[] = {V3(0, 1, 0), V3(0, -1, 0), V3(1, 0, 0), V3(0.3f, -0.4f, 0.866f), V3(0, 2, 0)};
    for (const V3& d : directions) {
        const Wm4::Matrix3<double> R = px::RotationTurningUpTo(d);
        const Wm4::Vector3<double> turned = R * Wm4::Vector3<double>(0, 1, 0);
        const Wm4::Vector3<double> expected = Wm4::Vector3<double>(d.X(), d.Y(), d.Z()) / double(d.Length());
        EXPECT_NEAR((turned - expected).Length(), 0.0, 1e-6) << d.X() << " " << d.Y() << " " << d.Z();
        // A proper rotation: orthonormal rows, determinant 1.
        const Wm4::Vector3<double> r0(R(0, 0), R(0, 1), R(0, 2)), r1(R(1, 0), R(1, 1), R(1, 2)),
            r2(R(2, 0), R(2, 1), R(2, 2));
        EXPECT_NEAR(r0.Dot(r1), 0.0, 1e-9);
        EXPECT_NEAR(r0.Cross(r1).Dot(r2), 1.0, 1e-9);
    }
    // Straight up leaves the model unrotated.
    const Wm4::Matrix3<double> identity = px::RotationTurningUpTo(V3(0, 1, 0));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(static_cast<const double*>(identity)[i], i % 4 == 0 ? 1.0 : 0.0);
}
