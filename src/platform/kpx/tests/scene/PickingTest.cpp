#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/TraversalState.h"
#include "platform/kpx/Kpx/Objects/UString.h"
#include "platform/kpx/Kpx/Select/Intersections.h"
#include "platform/kpx/Kpx/Select/SelectionContext.h"
#include "platform/kpx/Kpx/Select/SelectionRegions.h"
#include "platform/kpx/Kpx/Select/SelectionStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Graphics;
using namespace Kpx::Objects;

namespace {

// Two triangles, both facing +z: face 0 small and near (z = 1), face 1
// large and far (z = −1) behind it.
SimpleMesh* twoTriangles()
{
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(eVFPosition));
    const vec3<float> p[6] = {{-3, -3, 1}, {1, -3, 1}, {-3, 1, 1}, {-8, -8, -1}, {8, -8, -1}, {0, 8, -1}};
    vb.AddPositions(6, p);
    IndexBufferBuilder ib;
    ib.AddTriangle(0, 1, 2);
    ib.AddTriangle(3, 4, 5);
    return new SimpleMesh(eTriangleList, vb.ToVertexBuffer(nullptr, eUsageDefault, eAccessReadWrite, eBufferStatic, true),
                          ib.ToIndexBuffer(nullptr, true));
}

class PickingFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        camera = new ARenderCamera;
        camera->LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
        camera->SetPerspective(1.2f, 1.0f, 0.5f, 100.0f);
        view = new ADrawContext(nullptr);
        view->SetCamera(*camera);
        view->ViewportSize(100, 100);
        node = new GeometryNode(twoTriangles());
        world = new ARenderList;
        world->Add(node);
        stage = new SelectionStage;
        stage->Initialize(true);
        stage->Arguments().Find(L"World")->SetObject(world);
        stage->Arguments().Find(L"Camera")->SetObject(camera);
        stage->Arguments().Find(L"Selection Context")->SetPointer(&context);
        stage->Arguments().Find(L"Intersection List")->SetPointer(&hits);
    }

    vec2<float> pixelOf(const vec3<float>& p)
    {
        vec3<float> s;
        EXPECT_TRUE(view->WorldPointToScreenPoint(p, s));
        return {s.x, s.y};
    }

    // Runs a pick and answers the faces hit, in list order.
    std::vector<int> pick(ISelectionRegion* region)
    {
        if (auto* r2 = dynamic_cast<ISelectionRegion2D*>(region)) r2->WindowSize(100, 100);
        stage->Arguments().Find(L"Selection Region")->SetObject(region);
        hits.Clear();
        EXPECT_TRUE(stage->Run(0.0, nullptr));
        std::vector<int> faces;
        for (int i = 0; i < hits.Count(); ++i) faces.push_back(hits.GetAt(i)->FaceIndex());
        return faces;
    }

    AutoPtr<ARenderCamera> camera;
    AutoPtr<ADrawContext> view;
    AutoPtr<GeometryNode> node;
    AutoPtr<ARenderList> world;
    AutoPtr<SelectionStage> stage;
    SelectionContext context;
    IIntersectionList hits;
};

struct RegionCase {
    const char* name;
    std::function<ISelectionRegion*(PickingFixture&)> region;
    std::vector<int> all;     // type 1, nearest first when the output is 2
    std::vector<int> visible; // type 3
};

TEST_F(PickingFixture, EveryRegionKindSeesThroughOrStopsAtTheNearFace)
{
    const RegionCase cases[] = {
        {"point on both", [](PickingFixture& f) {
             auto* r = new PointRegion;
             r->Point(f.pixelOf({-2, -2, 1}));
             return r;
         }, {0, 1}, {0}},
        {"point on the far face only", [](PickingFixture& f) {
             auto* r = new PointRegion;
             r->Point(f.pixelOf({4, -6, -1}));
             return r;
         }, {1}, {1}},
        {"point on nothing", [](PickingFixture& f) {
             auto* r = new PointRegion;
             r->Point(f.pixelOf({9, 9, -1}));
             return r;
         }, {}, {}},
        {"point beside the near face within its tolerance", [](PickingFixture& f) {
             auto* r = new PointRegion;
             const vec2<float> edge = f.pixelOf({0.5f, -2.5f, 1}); // on the slanted edge
             r->Point({edge.x + 2.0f, edge.y});
             r->Tolerance(3.0f);
             return r;
         }, {0, 1}, {0}},
        {"rectangle inside the near face", [](PickingFixture& f) {
             auto* r = new RectangleRegion;
             r->Set(f.pixelOf({-2.5f, -2.5f, 1}), f.pixelOf({-1.5f, -1.5f, 1}));
             return r;
         }, {0, 1}, {0}},
        {"rectangle across the near face's edge", [](PickingFixture& f) {
             auto* r = new RectangleRegion;
             r->Set(f.pixelOf({0.0f, -2.5f, 1}), f.pixelOf({3.0f, -1.5f, 1}));
             return r;
         }, {0, 1}, {0, 1}},
        {"circle inside the near face", [](PickingFixture& f) {
             auto* r = new CircleRegion;
             r->Center(f.pixelOf({-2, -2, 1}));
             r->Radius(2.0f);
             return r;
         }, {0, 1}, {0}},
        {"polygon over the far face only", [](PickingFixture& f) {
             auto* r = new PolygonRegion;
             r->Add(f.pixelOf({3, -6, -1}));
             r->Add(f.pixelOf({5, -6, -1}));
             r->Add(f.pixelOf({4, -4, -1}));
             return r;
         }, {1}, {1}},
        {"sphere around a corner of the near face", [](PickingFixture&) {
             auto* r = new SphereRegion;
             r->Center({-3.2f, -3.2f, 1.0f});
             r->Radius(0.5f);
             return r;
         }, {0}, {0}},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<ISelectionRegion> region = c.region(*this);
        context.SelectionOutput(SelectionContext::eOutputPoint);
        context.SelectionType(SelectionContext::eTypeAll);
        EXPECT_EQ(pick(region), c.all);
        context.SelectionType(SelectionContext::eTypeVisible);
        EXPECT_EQ(pick(region), c.visible);
        // A hardware pick means visible only too.
        context.SelectionType(SelectionContext::eTypeAll);
        context.IsHWPick(true);
        EXPECT_EQ(pick(region), c.visible);
        context.IsHWPick(false);
    }
}

TEST_F(PickingFixture, HitPointsAndDistancesFollowTheRay)
{
    auto* region = new PointRegion;
    AutoPtr<ISelectionRegion> hold(region);
    region->Point(pixelOf({-2, -2, 1}));
    context.SelectionOutput(SelectionContext::eOutputPoint);
    ASSERT_EQ(pick(region), (std::vector<int>{0, 1}));
    const IIntersection* nearHit = hits.GetAt(0);
    const IIntersection* farHit = hits.GetAt(1);
    EXPECT_NEAR((nearHit->WorldPoint() - vec3<float>(-2, -2, 1)).Length(), 0.0f, 0.05f);
    EXPECT_NEAR(farHit->WorldPoint().z, -1.0f, 1e-4f);
    EXPECT_NEAR(nearHit->HitDistance(), (nearHit->WorldPoint() - vec3<float>(0, 0, 10)).Length(), 1e-3f);
    EXPECT_LT(nearHit->HitDistance(), farHit->HitDistance());
    EXPECT_EQ(nearHit->Node(), node.get());
    ASSERT_EQ(nearHit->Path().size(), 1u);

    // One hit per node at node level: the nearest face, reported as the node.
    context.SelectionLevel(SelectionContext::eLevelNode);
    EXPECT_EQ(pick(region), (std::vector<int>{-1}));
    EXPECT_NEAR(hits.GetAt(0)->HitDistance(), nearHit ? 9.0f : 0.0f, 0.5f);
    context.SelectionLevel(SelectionContext::eLevelFace);
    context.IsFirstHit(true);
    EXPECT_EQ(pick(region), (std::vector<int>{0}));
}

TEST_F(PickingFixture, BackFacesHiddenNodesAndCallbacks)
{
    auto* region = new PointRegion;
    AutoPtr<ISelectionRegion> hold(region);
    region->Point(pixelOf({-2, -2, 1}));
    // Seen from behind, both faces are back faces.
    camera->LookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    view->SetCamera(*camera);
    region->Point(pixelOf({-2, -2, 1}));
    context.IsCullBackFace(true);
    EXPECT_TRUE(pick(region).empty());
    context.IsCullBackFace(false);
    EXPECT_EQ(pick(region).size(), 2u);

    node->SetFlags(eNodeNotPickable, true);
    EXPECT_TRUE(pick(region).empty());
    node->SetFlags(eNodeNotPickable, false);
    node->SetFlags(eNodeHidden, true);
    EXPECT_TRUE(pick(region).empty());
    node->SetFlags(eNodeHidden, false);

    int calls = 0;
    SelectionCallbacks cb;
    cb.user = &calls;
    cb.onHit = [](SelectionContext*, IIntersection*, NodeState* state, void* user) {
        ++*static_cast<int*>(user);
        state->Abort();
    };
    context.SelectionCB(cb);
    EXPECT_EQ(pick(region).size(), 1u);
    EXPECT_EQ(calls, 1);
}

// Stands for an application agent placed before "EntityAgent": it takes
// whole nodes that lie inside the region as one hit.
class WholeNodeAgent : public AAgent {
public:
    const wchar_t* ClassName() const override { return L"WholeNodeAgent"; }
    WholeNodeAgent* Clone() const override { return new WholeNodeAgent; }
    IIntersectionList* list = nullptr;
    int VisitNode(ADrawContext*, TraversalState& state) override
    {
        if (!(state.CullingState() & eInsideRegion)) return 1;
        IIntersection* hit = list->NewItemIntersection();
        hit->Node(state.RenderNode());
        list->Add(hit);
        return 2;
    }
};

TEST_F(PickingFixture, NodesInsideAnAreaCarryTheInsideBit)
{
    auto* names = dynamic_cast<StringList*>(stage->Arguments().Find(L"List of Agent Strings")->AsObject());
    auto* agents = dynamic_cast<AgentList*>(stage->Properties().Find(L"List of Agents")->AsObject());
    ASSERT_TRUE(names && agents);
    const int at = names->IndexOf(L"EntityAgent");
    ASSERT_EQ(at, 0);
    auto* agent = new WholeNodeAgent;
    agent->list = &hits;
    names->Insert(at, L"WholeNodeAgent");
    agents->Insert(at, agent);
    EXPECT_EQ(agents->At(1)->ClassName(), std::wstring(L"EntityAgent"));

    auto* everything = new RectangleRegion;
    AutoPtr<ISelectionRegion> hold(everything);
    everything->Set({-1000, -1000}, {1100, 1100});
    EXPECT_EQ(pick(everything), (std::vector<int>{-1})); // taken whole, triangles not tested
    auto* part = new RectangleRegion;
    AutoPtr<ISelectionRegion> hold2(part);
    part->Set(pixelOf({-2, -2, 1}), pixelOf({-1, -1, 1}));
    EXPECT_EQ(pick(part), (std::vector<int>{0, 1}));
}

TEST_F(PickingFixture, MissingArgumentsRefuseToRun)
{
    auto* region = new PointRegion;
    AutoPtr<ISelectionRegion> hold(region);
    stage->Arguments().Find(L"Selection Region")->SetObject(region); // no window size
    EXPECT_FALSE(stage->Run(0.0, nullptr));
    region->WindowSize(100, 100);
    stage->Arguments().Find(L"Camera")->SetObject(nullptr);
    EXPECT_FALSE(stage->Run(0.0, nullptr));
}

TEST(RegionTest, PlanarTestsOfTheRegions)
{
    const vec2<float> a{0, 0}, b{10, 0}, c{0, 10};
    PolygonRegion bow; // a self-crossing bow tie: even-odd inside
    for (vec2<float> p : {vec2<float>{20, 20}, vec2<float>{30, 30}, vec2<float>{30, 20}, vec2<float>{20, 30}}) bow.Add(p);
    EXPECT_TRUE(bow.Contains({22, 25}));
    EXPECT_FALSE(bow.Contains({25, 22}));
    EXPECT_FALSE(bow.OverlapsTriangle(a, b, c));
    RectangleRegion r;
    r.Set({8, 8}, {2, 2}); // corners in any order
    EXPECT_EQ(r.Min(), (vec2<float>{2, 2}));
    EXPECT_TRUE(r.OverlapsTriangle(a, b, c));
    r.Set({-5, -5}, {20, 20}); // holds the whole triangle
    EXPECT_TRUE(r.OverlapsTriangle(a, b, c));
    r.Set({1, -3}, {2, -1}); // below the triangle
    EXPECT_FALSE(r.OverlapsTriangle(a, b, c));
    r.Set({2, -3}, {3, 30}); // a strip crossing it with no corner inside
    EXPECT_TRUE(r.OverlapsTriangle(a, b, c));
    CircleRegion circle;
    circle.Center({8, 8});
    circle.Radius(1.0f);
    EXPECT_FALSE(circle.OverlapsTriangle(a, b, c)); // the hypotenuse is 4.24 away
    circle.Radius(4.5f);
    EXPECT_TRUE(circle.OverlapsTriangle(a, b, c));
}

} // namespace
