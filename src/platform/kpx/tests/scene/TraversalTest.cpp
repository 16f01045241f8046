#include "platform/kpx/Kpx/Devices/ADrawContext.h"
#include "platform/kpx/Kpx/Devices/ARenderCamera.h"
#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/StockEffects.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/LODStrategy.h"
#include "platform/kpx/Kpx/Graphics/ScriptPipeRenderer.h"
#include "platform/kpx/Kpx/Graphics/StockAgents.h"
#include "platform/kpx/Kpx/Graphics/TraversalState.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Graphics;
using namespace Kpx::Objects;

namespace {

// A unit triangle at an offset.
GeometryNode* triangleAt(float x, float y, float z)
{
    VertexBufferBuilder vb;
    vb.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(eVFPosition));
    const vec3<float> p[3] = {{x, y, z}, {x + 1, y, z}, {x, y + 1, z}};
    vb.AddPositions(3, p);
    auto* mesh = new SimpleMesh(eTriangleList,
                                vb.ToVertexBuffer(nullptr, eUsageDefault, eAccessReadWrite, eBufferStatic, true), nullptr);
    return new GeometryNode(mesh, new SolidEffectInstance(Intern(L"Stock_Solid")));
}

// Records the x of the box centre of every state it sees.
class RecordingAgent : public AAgent {
public:
    std::vector<double> seen;
    int passes = 0;
    bool StartPass(ADrawContext&) override
    {
        ++passes;
        return true;
    }
    int ProcessState(ADrawContext&, TraversalState& state) override
    {
        seen.push_back(state.CurrentBox().Center().x);
        return eDrawRest;
    }
    RecordingAgent* Clone() const override { return new RecordingAgent; }
};

class TraversalFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = new NullVirtualDevice;
        context = new ADrawContext(device);
        ARenderCamera camera;
        camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
        camera.SetPerspective(0.8f, 1.0f, 0.5f, 100.0f);
        context->SetCamera(camera);
        context->ViewportSize(100, 100);
        root = new GroupNode;
        for (float x : {-0.5f, 200.0f, 2.0f}) root->AddChild(triangleAt(x, 0, 0)); // the middle one is off screen
    }
    AutoPtr<NullVirtualDevice> device;
    AutoPtr<ADrawContext> context;
    AutoPtr<GroupNode> root;
};

TEST_F(TraversalFixture, AgentListsCloneFactoryPrototypes)
{
    AutoPtr<ScriptPipeRenderer> a(new ScriptPipeRenderer), b(new ScriptPipeRenderer);
    EXPECT_EQ(a->AgentList({L"DrawFilterAgent", L"NoSuchAgent", L"FrustumAgent", L"ImposterAgent", L"SwapAgent",
                            L"RealizeBoxAgent"}),
              5);
    b->AgentList({L"FrustumAgent"});
    ASSERT_NE(a->FindAgent(L"FrustumAgent"), nullptr);
    EXPECT_NE(a->FindAgent(L"FrustumAgent"), b->FindAgent(L"FrustumAgent"));
    EXPECT_EQ(a->FindAgent(L"VxmLODAgent"), nullptr);
    EXPECT_NE(a->Parameters().Find(L"MultiThreaded"), nullptr);
}

TEST_F(TraversalFixture, FrustumAgentCullsAndLaterAgentsSeeOnlyWhatIsLeft)
{
    AutoPtr<ScriptPipeRenderer> renderer(new ScriptPipeRenderer);
    renderer->AgentList({L"FrustumAgent"});
    auto* recorder = new RecordingAgent;
    renderer->AddAgent(recorder);
    EXPECT_EQ(renderer->Render(*context, root), 2);
    EXPECT_EQ(recorder->seen, (std::vector<double>{0.0, 2.5}));
    EXPECT_EQ(recorder->passes, 1);

    // A node that must not be culled is drawn wherever it is.
    root->Children()[1]->SetFlags(eNodeNoCulling, true);
    recorder->seen.clear();
    EXPECT_EQ(renderer->Render(*context, root), 3);
    EXPECT_EQ(recorder->seen.size(), 3u);
}

TEST_F(TraversalFixture, RealizeBoxHookDecidesForHookedNodes)
{
    const ARenderNode::RealizeBoxFn saved = ARenderNode::mRealizeBoxCB;
    ARenderNode::mRealizeBoxCB = [](ADrawContext*, TraversalState* state, ARenderNode*) {
        return state->CurrentBox().Center().x > 1.0 ? 0 : 1;
    };
    AutoPtr<ScriptPipeRenderer> renderer(new ScriptPipeRenderer);
    renderer->AgentList({L"RealizeBoxAgent"});
    EXPECT_EQ(renderer->Render(*context, root), 3); // no node carries the hook flag
    for (int i = 0; i < root->Children().Count(); ++i) root->Children()[i]->SetFlags(eNodeWorldBoxHook, true);
    EXPECT_EQ(renderer->Render(*context, root), 1);
    ARenderNode::mRealizeBoxCB = saved;
}

TEST_F(TraversalFixture, ViewPlanesHoldTheVisibleSpace)
{
    const XPlaneSet<float> planes = context->ViewPlanes();
    ASSERT_EQ(planes.Count(), 6);
    auto inside = [&planes](const vec3<float>& p) {
        for (int i = 0; i < planes.Count(); ++i)
            if (planes[i].SignedDistance(p) < 0.0f) return false;
        return true;
    };
    EXPECT_TRUE(inside({0, 0, 0}));
    EXPECT_TRUE(inside({0, 0, 9}));
    EXPECT_FALSE(inside({0, 0, 9.8f}));   // before the near plane
    EXPECT_FALSE(inside({0, 0, -95.0f})); // past the far plane
    EXPECT_FALSE(inside({10, 0, 0}));     // beside the view
    EXPECT_FALSE(inside({0, -10, 0}));
}

TEST_F(TraversalFixture, DeferredStatesDrawBackToFront)
{
    AutoPtr<TraversalStateList> list(new TraversalStateList);
    for (double z : {1.0, -5.0, 3.0}) {
        auto* s = new TraversalState;
        s->CurrentBox(SBox3(0, 0, z, 1, 1, z));
        list->Add(s);
    }
    list->Sort(*context);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ((*list)[0]->CurrentBox().Min().z, -5.0); // farthest from the eye at z = 10
    EXPECT_EQ((*list)[2]->CurrentBox().Min().z, 3.0);
    EXPECT_EQ(list->Draw(*context), 0); // states without items draw nothing
}

TEST(TraversalStateTest, ItemStatesAndCopies)
{
    AutoPtr<TraversalState> s(new TraversalState);
    AutoPtr<RenderItem> a(new RenderItem), b(new RenderItem);
    s->AddItem(a);
    s->AddItem(b);
    s->TextureLOD(7);
    AutoPtr<TraversalState> one = s->CreateItemState(1);
    EXPECT_EQ(one->ItemCount(), 1);
    EXPECT_EQ(one->Item(0), b.get());
    EXPECT_EQ(one->TextureLOD(), 7);
    AutoPtr<TraversalState> empty = s->NewTraversalState();
    EXPECT_EQ(empty->ItemCount(), 0);
    empty->SetAt(3, a);
    EXPECT_EQ(empty->ItemCount(), 4);
    EXPECT_EQ(empty->Item(2), nullptr);
    EXPECT_EQ(empty->Item(3), a.get());
}

TEST(LODTest, DefaultSchemasKeepTheFinestLevelOfEachBand)
{
    struct Case {
        int bands;
        std::vector<int> levels; // for raw 0..15
    };
    const Case cases[] = {
        {4, {0, 1, 5, 5, 5, 5, 8, 8, 8, 12, 12, 12, 12, 15, 15, 15}},
        {14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases) {
        DefaultLODMapSchema schema(c.bands);
        for (int raw = 0; raw < 16; ++raw) EXPECT_EQ(schema(raw), c.levels[static_cast<std::size_t>(raw)]) << raw;
        EXPECT_EQ(schema(-3), 0);
        EXPECT_EQ(schema(40), 15);
    }
    for (int bands : {12, 8}) {
        DefaultLODMapSchema schema(bands);
        int previous = 0, distinct = 0;
        for (int raw = 2; raw < 16; ++raw) {
            EXPECT_GE(schema(raw), raw);
            distinct += schema(raw) != previous;
            previous = schema(raw);
        }
        EXPECT_EQ(distinct, bands);
    }
}

TEST(LODTest, StrategyLevelsFromPixelSize)
{
    struct Case {
        float pixels;
        int lod, geom;
    };
    ALODStrategy strategy;
    for (const Case& c : {Case{0.0f, 0, 0}, Case{1.5f, 0, 0}, Case{2.0f, 1, 1}, Case{5.0f, 2, 2}, Case{64.0f, 6, 6},
                          Case{1048576.0f, 15, 15}}) {
        TraversalState s;
        s.PixelSize(c.pixels);
        strategy.ApplyLOD(s);
        EXPECT_EQ(s.LOD(), c.lod) << c.pixels;
        EXPECT_EQ(s.GeomLOD(), c.geom) << c.pixels;
        EXPECT_EQ(s.TextureLOD(), c.lod);
    }
    EXPECT_FLOAT_EQ(ALODStrategy::RawLevel(1048576.0f), 15.99999f);
    strategy.FixedLOD(9);
    TraversalState s;
    s.PixelSize(1.0f);
    strategy.ApplyLOD(s);
    EXPECT_EQ(s.GeomLOD(), 9);
}

} // namespace
