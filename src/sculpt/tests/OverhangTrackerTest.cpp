// Overhang search: which faces of a model point down steeply enough, above
// the ground, to need supports; the tracker's settings in world and scene
// units; the ground plane it picks against.

#include "sculpt/libmeshtools/Operators/OverhangRegion.h"
#include "sculpt/libmeshtools/Operators/OverhangTracker.h"

#include "sculpt/libgeometry/fabrication/SupportGenPolicy.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/CoordinateXForm3.h"

#include "support/AssertCapture.h"
#include "support/DebugTextCapture.h"
#include "support/SurfaceFixtures.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using gsk::Vector3f;
using gsk::VFTriangleMesh;

const Vector3f kUp(0, 1, 0);
const double kPi = 3.14159265358979323846;

// Appends the 12 triangles of an outward-facing box and returns their IDs;
// the two bottom (-y) triangles come first, then the two top ones.
std::vector<unsigned> AppendBox(VFTriangleMesh& m, const Vector3f& lo, const Vector3f& hi, unsigned nGroup = 0)
{
    unsigned v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = m.AppendVertex(Vector3f(i & 1 ? hi.X() : lo.X(), i & 2 ? hi.Y() : lo.Y(), i & 4 ? hi.Z() : lo.Z()));
    const unsigned quads[6][4] = {{0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    std::vector<unsigned> vTriangles;
    for (const auto& q : quads) {
        vTriangles.push_back(m.AppendTriangle(v[q[0]], v[q[1]], v[q[2]], nGroup, 0));
        vTriangles.push_back(m.AppendTriangle(v[q[0]], v[q[2]], v[q[3]], nGroup, 0));
    }
    return vTriangles;
}

// An upward triangle at height y that fixes the model's lowest level.
void AppendGroundAnchor(VFTriangleMesh& m, float y)
{
    const unsigned a = m.AppendVertex(Vector3f(-10, y, -10));
    const unsigned b = m.AppendVertex(Vector3f(-10, y, -9));
    const unsigned c = m.AppendVertex(Vector3f(-9, y, -10));
    m.AppendTriangle(a, b, c);
}

std::vector<unsigned> Search(const VFTriangleMesh& mesh, float fDegrees, float fContact, float fOffset = 0,
                             const std::set<unsigned>& supportGroups = {})
{
    const gsk::OverhangGround ground = gsk::ComputeOverhangGround(mesh, kUp, fOffset);
    const float fThreshold = ground.fLowest + fContact - fOffset;
    return gsk::FindOverhangRegion(mesh, kUp, float(std::cos(fDegrees * kPi / 180.0)), fThreshold, supportGroups);
}

std::set<unsigned> AsSet(const std::vector<unsigned>& v) { return {v.begin(), v.end()}; }

// ---- the region search ----

TEST(OverhangRegion, UnderSideOfTheBarOfATOverhangsAndTheStemStandsOnTheGround)
{
    VFTriangleMesh mesh;
    const auto vStem = AppendBox(mesh, Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 2, 0.5f));
    const auto vBar = AppendBox(mesh, Vector3f(-2, 2, -0.5f), Vector3f(2, 3, 0.5f));

    const auto vRegion = Search(mesh, 25, 0.0001f);
    // The bar's bottom, grown by one ring: every bar triangle with a bottom
    // corner, which is all of them but the top.
    std::set<unsigned> expected(vBar.begin(), vBar.end());
    expected.erase(vBar[2]);
    expected.erase(vBar[3]);
    EXPECT_EQ(AsSet(vRegion), expected);
    EXPECT_TRUE(std::is_sorted(vRegion.begin(), vRegion.end()));
    for (unsigned t : vStem)
        EXPECT_EQ(expected.count(t), 0u) << "stem triangle " << t;
}

TEST(OverhangRegion, TiltedPlateOverhangsWithinTheAngleTolerance)
{
    struct Case {
        float fTiltDegrees; // angle between the plate's normal and straight down
        float fTolerance;
        bool bOverhang;
    };
    const Case cases[] = {
        {0, 25, true},  {20, 25, true},  {24, 25, true},   {26, 25, false}, {60, 25, false},
        {89, 25, false}, {50, 60, true}, {0, 0, false},     {45, 90, true},  {100, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.fTiltDegrees << " tolerance " << c.fTolerance);
        VFTriangleMesh mesh;
        AppendGroundAnchor(mesh, 0);
        const double th = c.fTiltDegrees * kPi / 180.0;
        const Vector3f u(float(std::cos(th)), float(std::sin(th)), 0), w(0, 0, 1), centre(0, 5, 0);
        const unsigned p0 = mesh.AppendVertex(centre - u - w), p1 = mesh.AppendVertex(centre + u - w);
        const unsigned p2 = mesh.AppendVertex(centre + u + w), p3 = mesh.AppendVertex(centre - u + w);
        const unsigned t0 = mesh.AppendTriangle(p0, p1, p2), t1 = mesh.AppendTriangle(p0, p2, p3);
        ASSERT_NEAR(mesh.GetTriNormal(t0).Dot(Vector3f(float(std::sin(th)), float(-std::cos(th)), 0)), 1, 1e-5);

        const auto vRegion = Search(mesh, c.fTolerance, 0.0001f);
        const std::set<unsigned> expected = c.bOverhang ? std::set<unsigned>{t0, t1} : std::set<unsigned>{};
        EXPECT_EQ(AsSet(vRegion), expected);
    }
}

TEST(OverhangRegion, FacesWithinTheContactToleranceOfTheGroundAreNotOverhangs)
{
    struct Case {
        float fRaise;  // height of the downward face above the lowest level
        float fOffset; // vertical offset (lowers the ground)
        bool bOverhang;
    };
    const float fContact = 0.01f;
    const Case cases[] = {
        {0, 0, false}, {0.005f, 0, false}, {0.02f, 0, true}, {0, 0.1f, true}, {0.005f, 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "raise " << c.fRaise << " offset " << c.fOffset);
        VFTriangleMesh mesh;
        AppendGroundAnchor(mesh, 0);
        const unsigned a = mesh.AppendVertex(Vector3f(0, c.fRaise, 0));
        const unsigned b = mesh.AppendVertex(Vector3f(1, c.fRaise, 0));
        const unsigned d = mesh.AppendVertex(Vector3f(0, c.fRaise, 1));
        const unsigned t = mesh.AppendTriangle(a, b, d); // normal (0, -1, 0)
        ASSERT_LT(mesh.GetTriNormal(t).Y(), -0.99f);

        const auto vRegion = Search(mesh, 25, fContact, c.fOffset);
        EXPECT_EQ(AsSet(vRegion).count(t), c.bOverhang ? 1u : 0u);
    }
}

TEST(OverhangRegion, SupportGroupsAreNeverOverhangs)
{
    VFTriangleMesh mesh;
    AppendBox(mesh, Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 2, 0.5f));
    AppendBox(mesh, Vector3f(-2, 2, -0.5f), Vector3f(2, 3, 0.5f), 9);
    EXPECT_FALSE(Search(mesh, 25, 0.0001f).empty());
    EXPECT_TRUE(Search(mesh, 25, 0.0001f, 0, {9}).empty());
    EXPECT_FALSE(Search(mesh, 25, 0.0001f, 0, {8}).empty());
}

// A vertical fan (its faces point sideways, never down) around a vertex
// whose stored normal decides alone whether its triangles count.
TEST(OverhangRegion, DownwardVertexNormalsBringTheirTriangles)
{
    struct Case {
        float fNormalLength;
        unsigned nFirstGroup; // face group of the first triangle in the vertex's list
        std::set<unsigned> supportGroups;
        bool bOverhang;
    };
    const Case cases[] = {
        {1.0f, 0, {}, true},         {1.00004f, 0, {}, true},   {1.001f, 0, {}, false},
        {0.99f, 0, {}, false},       {1.0f, 5, {5}, false},     {1.0f, 5, {6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "normal length " << c.fNormalLength << " group " << c.nFirstGroup);
        VFTriangleMesh mesh;
        AppendGroundAnchor(mesh, 0);
        const unsigned centre = mesh.AppendVertex(Vector3f(0, 5, 0));
        const unsigned a = mesh.AppendVertex(Vector3f(1, 5, 0)), b = mesh.AppendVertex(Vector3f(0, 6, 0));
        const unsigned d = mesh.AppendVertex(Vector3f(-1, 5, 0));
        const unsigned t0 = mesh.AppendTriangle(centre, a, b);
        const unsigned t1 = mesh.AppendTriangle(centre, b, d);
        mesh.SetNormal(centre, Vector3f(0, -c.fNormalLength, 0));
        std::vector<unsigned> vAtCentre;
        mesh.GetVtxTriangles(centre, vAtCentre, false);
        ASSERT_EQ(vAtCentre.size(), 2u);
        mesh.SetTriangleGroup(vAtCentre[0], c.nFirstGroup);

        const auto vRegion = Search(mesh, 25, 0.0001f, 0, c.supportGroups);
        const std::set<unsigned> expected = c.bOverhang ? std::set<unsigned>{t0, t1} : std::set<unsigned>{};
        EXPECT_EQ(AsSet(vRegion), expected);
    }
}

TEST(OverhangRegion, EmptyMeshHasNoRegionAndNoExtent)
{
    VFTriangleMesh mesh;
    const gsk::OverhangGround ground = gsk::ComputeOverhangGround(mesh, kUp, 0);
    EXPECT_EQ(gsk::LargestExtent(ground.Bounds), 0.0f);
    EXPECT_TRUE(Search(mesh, 25, 0.0001f).empty());
}

TEST(OverhangRegion, GroundLiesBelowTheBoundsCentreLoweredByTheOffset)
{
    VFTriangleMesh mesh;
    AppendBox(mesh, Vector3f(1, 2, 3), Vector3f(3, 6, 5));
    const gsk::OverhangGround ground = gsk::ComputeOverhangGround(mesh, kUp, 0.5f);
    EXPECT_FLOAT_EQ(ground.fLowest, 2);
    EXPECT_EQ(ground.vGroundPoint, Vector3f(2, 1.5f, 4));
    EXPECT_FLOAT_EQ(gsk::LargestExtent(ground.Bounds), 4);

    // Building downward: the ground is the top of the box.
    const gsk::OverhangGround down = gsk::ComputeOverhangGround(mesh, Vector3f(0, -1, 0), 0);
    EXPECT_FLOAT_EQ(down.fLowest, -6);
    EXPECT_EQ(down.vGroundPoint, Vector3f(2, 6, 4));
}

// ---- the tracker's settings and units ----

// Maps world to scene by a uniform factor.
class ScalingXForm : public gsk::ICoordinateXForm3<float>
{
public:
    explicit ScalingXForm(float f) : m_f(f) {}
    Vector ToScenePoint(const Vector& p) const override { return p * m_f; }
    Vector FromScenePoint(const Vector& p) const override { return p / m_f; }
    Vector ToSceneVector(const Vector& v) const override { return v * m_f; }
    Vector FromSceneVector(const Vector& v) const override { return v / m_f; }

private:
    float m_f;
};

boost::shared_ptr<gsk::OverhangTracker> NewTracker() { return boost::make_shared<gsk::OverhangTracker>(); }

TEST(OverhangTracker, SettingsAreClampedToTheirRanges)
{
    auto p = NewTracker();
    struct FloatCase {
        void (gsk::OverhangTracker::*set)(float);
        float (gsk::OverhangTracker::*get)() const;
        float fIn, fStored;
    };
    const FloatCase floats[] = {
        {&gsk::OverhangTracker::SetOverhangAngleTolerance, &gsk::OverhangTracker::GetOverhangAngleTolerance, 120, 90},
        {&gsk::OverhangTracker::SetOverhangAngleTolerance, &gsk::OverhangTracker::GetOverhangAngleTolerance, -5, 0},
        {&gsk::OverhangTracker::SetOverhangAngleTolerance, &gsk::OverhangTracker::GetOverhangAngleTolerance, 90, 90},
        {&gsk::OverhangTracker::SetMaxDraftAngle, &gsk::OverhangTracker::GetMaxDraftAngle, 5, 10},
        {&gsk::OverhangTracker::SetMaxDraftAngle, &gsk::OverhangTracker::GetMaxDraftAngle, 80, 70},
        {&gsk::OverhangTracker::SetMaxDraftAngle, &gsk::OverhangTracker::GetMaxDraftAngle, 33, 33},
        {&gsk::OverhangTracker::SetDensity, &gsk::OverhangTracker::GetDensity, 1.5f, 1},
        {&gsk::OverhangTracker::SetStrutDensity, &gsk::OverhangTracker::GetStrutDensity, -1, 0},
        {&gsk::OverhangTracker::SetContactTolerance, &gsk::OverhangTracker::GetContactTolerance, 7, 7},
    };
    for (const FloatCase& c : floats) {
        ((*p).*c.set)(c.fIn);
        EXPECT_EQ(((*p).*c.get)(), c.fStored) << "in " << c.fIn;
    }
    struct IntCase {
        void (gsk::OverhangTracker::*set)(int);
        int (gsk::OverhangTracker::*get)() const;
        int nIn, nStored;
    };
    const IntCase ints[] = {
        {&gsk::OverhangTracker::SetPostResolution, &gsk::OverhangTracker::GetPostResolution, 1, 3},
        {&gsk::OverhangTracker::SetPostResolution, &gsk::OverhangTracker::GetPostResolution, 40, 40},
        {&gsk::OverhangTracker::SetOptimizeRounds, &gsk::OverhangTracker::GetOptimizeRounds, 5000, 1000},
        {&gsk::OverhangTracker::SetOptimizeRounds, &gsk::OverhangTracker::GetOptimizeRounds, -3, 0},
    };
    for (const IntCase& c : ints) {
        ((*p).*c.set)(c.nIn);
        EXPECT_EQ(((*p).*c.get)(), c.nStored) << "in " << c.nIn;
    }

    p->ResetOverhangSettings();
    EXPECT_EQ(p->GetOverhangAngleTolerance(), 25);
    EXPECT_EQ(p->GetVerticalOffset(false), 0);
}

TEST(OverhangTracker, SupportDefaultsFollowThePolicyInTheWorldUnits)
{
    struct Case {
        unsigned nUnits;
        float k; // one millimetre in world units
    };
    const Case cases[] = {{1, 0.1f}, {2, 0.03937007874f}, {3, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUnits);
        auto p = NewTracker();
        p->SetWorldToSceneXForm(nullptr, c.nUnits);
        p->ResetSupportSettings();
        EXPECT_FLOAT_EQ(p->GetLayerHeight(false), 0.2f * c.k);
        EXPECT_FLOAT_EQ(p->GetPostTopSize(false), 3 * c.k);
        EXPECT_FLOAT_EQ(p->GetPostBaseSize(false), 3 * c.k);
        EXPECT_FLOAT_EQ(p->GetPostTipHeight(false), 1 * c.k);
        EXPECT_FLOAT_EQ(p->GetPostTipSize(false), 0.5f * c.k);
        EXPECT_FLOAT_EQ(p->GetPostDiscHeight(false), 0.4f * c.k);
        EXPECT_FLOAT_EQ(p->GetPostDiscSize(false), 8 * c.k);
        EXPECT_FLOAT_EQ(p->GetClearance(false), 0.5f * c.k);
        EXPECT_TRUE(p->GetAllowTopSupport());
        EXPECT_EQ(p->GetPostResolution(), 16);
        EXPECT_EQ(p->GetOptimizeRounds(), 50);
        EXPECT_EQ(p->GetDensity(), 0.75f);
        EXPECT_EQ(p->GetMaxDraftAngle(), 45);
    }

    // A new tracker starts in centimetres, and a new policy only counts from
    // the next reset.
    auto p = NewTracker();
    EXPECT_FLOAT_EQ(p->GetPostTopSize(false), 0.3f);
    gsk::StandardSLAPolicy resin;
    p->SetPolicy(boost::make_shared<gsk::Generic3DPrintPolicy>(resin));
    EXPECT_FLOAT_EQ(p->GetPostTopSize(false), 0.3f);
    p->ResetSupportSettings();
    EXPECT_FLOAT_EQ(p->GetPostTopSize(false), 0.15f);
    EXPECT_FLOAT_EQ(p->GetPostDiscHeight(false), 0.01f);
}

TEST(OverhangTracker, ScaleComesFromTheWorldToSceneTransform)
{
    auto p = NewTracker();
    p->SetWorldToSceneXForm(boost::make_shared<ScalingXForm>(10.0f), 3);
    EXPECT_FLOAT_EQ(p->GetScale(), 10);
    p->ResetSupportSettings();
    EXPECT_FLOAT_EQ(p->GetLayerHeight(false), 0.2f) << "stored in world units";
    EXPECT_FLOAT_EQ(p->GetLayerHeight(true), 2.0f) << "scene length";
    p->SetPostTopSize(5, true);
    EXPECT_FLOAT_EQ(p->GetPostTopSize(false), 0.5f);
    p->SetVerticalOffset(0.25f, false);
    EXPECT_FLOAT_EQ(p->GetVerticalOffset(true), 2.5f);

    p->SetWorldToSceneXForm(nullptr, 3);
    EXPECT_EQ(p->GetScale(), 1);
    EXPECT_FLOAT_EQ(p->GetPostTopSize(true), 0.5f) << "settings are not rescaled";
}

TEST(OverhangTracker, UnitChangeIsReportedWithTheConversionFactor)
{
    struct Case {
        unsigned nFrom, nTo;
        const char* sLine;
    };
    const Case cases[] = {
        {1, 2, "Units are inches - scale is 2.540000\n"},
        {3, 1, "Units are centimeters - scale is 10.000000\n"},
        {2, 3, "Units are millimeters - scale is 0.039370\n"},
        {3, 7, "Units are ?? - scale is 1.000000\n"},
    };
    for (const Case& c : cases) {
        auto p = NewTracker();
        p->SetWorldToSceneXForm(nullptr, c.nFrom);
        DebugTextCapture capture;
        p->SetWorldToSceneXForm(nullptr, c.nTo);
        EXPECT_TRUE(capture.Contains(c.sLine)) << capture.Text();
    }
}

TEST(OverhangTracker, BuildVolumeWithoutTransformIsReportedNotUsed)
{
    auto p = NewTracker();
    AssertCapture asserts;
    p->SetBuildVolume(gsk::Box3f{{0, 0, 0}, {20, 20, 20}});
    EXPECT_TRUE(asserts.contains("m_pWorldToSceneXForm"));

    AssertCapture quiet;
    p->SetWorldToSceneXForm(boost::make_shared<ScalingXForm>(2.0f), 1);
    p->SetBuildVolume(gsk::Box3f{{0, 0, 0}, {20, 20, 20}});
    EXPECT_TRUE(quiet.reports.empty());
}

// ---- ground and picking ----

TEST(OverhangTracker, GroundPickingNearTheModel)
{
    auto pSurface = surfacefix::Cube(2); // the unit cube
    auto p = NewTracker();
    p->SetSurface(pSurface);
    p->SetGroundPoint(Vector3f(7, 0, -3)); // only its height counts

    struct Case {
        Vector3f vOrigin, vDirection;
        bool bNear;
        Vector3f vHit;
    };
    const Case cases[] = {
        {{0.5f, 5, 0.5f}, {0, -1, 0}, true, {0.5f, 0, 0.5f}},
        {{0.5f, 5, 0.5f}, {0.1f, -1, 0}, true, {1.0f, 0, 0.5f}},
        {{5, 5, 5}, {0, -1, 0}, false, {5, 0, 5}},
        {{1.3f, -2, 0.5f}, {0, 1, 0}, true, {1.3f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        Vector3f vHit(99, 99, 99);
        EXPECT_EQ(p->HitGroundNearModel(c.vOrigin, c.vDirection, vHit), c.bNear);
        EXPECT_NEAR((vHit - c.vHit).Length(), 0, 1e-5);
    }

    // A ray parallel to the ground leaves hit alone and tests it as given.
    Vector3f vHit(0.5f, 0, 0.6f);
    EXPECT_TRUE(p->HitGroundNearModel(Vector3f(0, 0, 0), Vector3f(1, 0, 0), vHit));
    EXPECT_EQ(vHit, Vector3f(0.5f, 0, 0.6f));
    vHit = Vector3f(4, 0, 4);
    EXPECT_FALSE(p->HitGroundNearModel(Vector3f(0, 0, 0), Vector3f(1, 0, 0), vHit));

    // A vertical offset lowers the ground (scaled into scene units).
    p->SetWorldToSceneXForm(boost::make_shared<ScalingXForm>(2.0f), 1);
    p->SetVerticalOffset(0.25f, false);
    p->SetGroundPoint(Vector3f(0, 0, 0));
    Vector3f vLow;
    p->HitGroundNearModel(Vector3f(0.5f, 5, 0.5f), Vector3f(0, -1, 0), vLow);
    EXPECT_NEAR(vLow.Y(), -0.5f, 1e-6);
}

TEST(OverhangTracker, EmptyOrMissingSurfaceIsHarmless)
{
    auto p = NewTracker();
    Vector3f vHit;
    p->SetGroundPoint(Vector3f(0, 0, 0));
    p->HitGroundNearModel(Vector3f(0, 1, 0), Vector3f(0, -1, 0), vHit);
    p->Clear();
    EXPECT_FALSE(p->GetSurface());

    p->SetSurface(boost::make_shared<gsk::GSurface>());
    ASSERT_TRUE(p->GetSurface());
    p->SetGroundPoint(Vector3f(0, 0, 0));
    p->SetSurface(nullptr);
    EXPECT_FALSE(p->GetSurface());
}

} // namespace
