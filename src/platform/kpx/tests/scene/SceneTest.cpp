#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"
#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/ChangeTypes.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupChangePacket.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/ItemChangePacket.h"
#include "platform/kpx/Kpx/Graphics/PrimitiveNodes.h"
#include "platform/kpx/Kpx/Graphics/StandardObjectManager.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <gtest/gtest.h>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Graphics;
using namespace Kpx::Objects;

namespace {
AutoPtr<SimpleMesh> unitMesh(float size)
{
    const vec3<float> p[3] = {{0, 0, 0}, {size, 0, 0}, {0, size, 0}};
    VertexBufferBuilder b;
    b.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(1));
    b.AddPositions(3, p);
    return AutoPtr<SimpleMesh>(
        new SimpleMesh(eTriangleList, b.ToVertexBuffer(nullptr, eUsageDefault, eAccessKeepCopy, eBufferStatic, false),
                       nullptr));
}

// A world with one geometry node drawing a unit triangle.
struct SceneFixture : ::testing::Test {
    AutoPtr<AWorld> world{new AWorld};
    StandardObjectManager manager{world};
    AutoPtr<SimpleMesh> mesh = unitMesh(1);
    AutoPtr<GeometryNode> node{new GeometryNode(mesh)};

    void SetUp() override { ASSERT_TRUE(manager.AddNode(node)); }

    AutoPtr<ItemChangePacket> packet()
    {
        return AutoPtr<ItemChangePacket>(InterfaceCast<ItemChangePacket>(node->NewChangePacket()));
    }
};

struct BitsCase {
    const char* name;
    std::uint32_t startFlags;
    std::uint32_t bits;
    bool postMesh, postMatrix, postEffect;
    std::uint32_t flagsAfter;
    bool inWorld;
    // Which posted values the bits let through.
    bool meshApplied, matrixApplied, effectApplied;
};
} // namespace

TEST_F(SceneFixture, ChangeTypeBitsTakeEffectOnlyAtSync)
{
    const BitsCase cases[] = {
        {"hide", 0, eChangeHide, false, false, false, eNodeHidden, true, false, false, false},
        {"show", eNodeHidden, eChangeShow, false, false, false, 0, true, false, false, false},
        {"hide and show: show wins", 0, eChangeHide | eChangeShow, false, false, false, 0, true, false, false, false},
        {"not pickable", 0, eChangeNotPickable, false, false, false, eNodeNotPickable, true, false, false, false},
        {"pickable", eNodeNotPickable | eNodeHidden, eChangePickable, false, false, false, eNodeHidden, true, false,
         false, false},
        {"hide as a preview tool does (0x90)", 0, 0x90, false, false, false, eNodeHidden | eNodeNotPickable, true,
         false, false, false},
        {"show as a preview tool does (0x60)", eNodeHidden | eNodeNotPickable, 0x60, false, false, false, 0, true,
         false, false, false},
        {"new mesh (33)", 0, 33, true, false, false, 0, true, true, false, false},
        {"new mesh and matrix (35)", 0, 35, true, true, false, 0, true, true, true, false},
        {"new effect", 0, eChangeEffect, false, false, true, 0, true, false, false, true},
        {"posted values without their bits stay unapplied", 0, eChangeEffect, true, true, false, 0, true, false,
         false, false},
        {"show nothing (16) keeps the mesh", 0, 16, false, false, false, eNodeHidden, true, false, false, false},
        {"leave the scene", 0, eChangeLeaveScene, false, false, false, 0, false, false, false, false},
        {"undo and redo marks do nothing", eNodeHidden, eChangeUndoMark | eChangeRedoMark, false, false, false,
         eNodeHidden, true, false, false, false},
    };
    for (const BitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        manager.AddNode(node);
        node->SetFlags(0xffffffffu, false);
        node->SetFlags(c.startFlags, true);
        node->WorldMatrix(nullptr);
        node->RenderGeometry(mesh);
        node->EffectInst(nullptr);

        AutoPtr<SimpleMesh> newMesh = unitMesh(2);
        AutoPtr<SharedMatrix> matrix(new SharedMatrix(ADevMatrix::Translation(5, 0, 0)));
        AutoPtr<EffectInstance> effect(new EffectInstance(Intern(L"Stock_Solid")));
        AutoPtr<ItemChangePacket> p = packet();
        if (c.postMesh) p->NewMesh(newMesh);
        if (c.postMatrix) p->NewMatrix(matrix);
        if (c.postEffect) p->NewEffectInstance(effect);
        p->ChangeType(p->ChangeType() | c.bits);
        manager.ChangeNode(p);

        EXPECT_EQ(manager.ChangePacketCount(), 1);
        EXPECT_EQ(node->Flags(), c.startFlags) << "nothing changes before SyncChanges";
        EXPECT_EQ(node->RenderGeometry(), mesh.get());

        EXPECT_EQ(manager.SyncChanges(), 1);
        EXPECT_EQ(manager.ChangePacketCount(), 0);
        EXPECT_EQ(node->Flags(), c.flagsAfter);
        EXPECT_EQ(world->Contains(node), c.inWorld);
        EXPECT_EQ(node->RenderGeometry(), c.meshApplied ? newMesh.get() : mesh.get());
        EXPECT_EQ(node->WorldMatrix(), c.matrixApplied ? matrix.get() : nullptr);
        EXPECT_EQ(node->EffectInst(), c.effectApplied ? effect.get() : nullptr);
    }
}

TEST_F(SceneFixture, PacketsApplyInTheOrderGiven)
{
    for (std::uint32_t last : {eChangeShow, eChangeHide}) {
        AutoPtr<ItemChangePacket> first = packet();
        first->ChangeType(last == eChangeShow ? eChangeHide : eChangeShow);
        AutoPtr<ItemChangePacket> second = packet();
        second->ChangeType(last);
        manager.ChangeNode(first);
        manager.ChangeNode(second);
        EXPECT_EQ(manager.SyncChanges(), 2);
        EXPECT_EQ(node->Test(eNodeHidden), last == eChangeHide);
    }
    // A node that left the scene and comes back in a later packet.
    AutoPtr<ItemChangePacket> leave = packet();
    leave->ChangeType(eChangeLeaveScene);
    manager.ChangeNode(leave);
    manager.SyncChanges();
    EXPECT_FALSE(world->Contains(node));
    EXPECT_EQ(node->OwnerWorld(), nullptr);
    EXPECT_FALSE(manager.RemoveNode(node));
    EXPECT_TRUE(manager.AddNode(node));
    EXPECT_FALSE(manager.AddNode(node)) << "a node is in a world once";
}

TEST_F(SceneFixture, ClipPlanesAndTrackedByteTravelWithTheItemPacket)
{
    XPlaneSet<float> planes;
    planes.Add(XPlane<float>({0, 0, 0}, {0, 0, 1}));
    AutoPtr<ItemChangePacket> p = packet();
    EXPECT_EQ(p->Item(), node.get());
    p->NewClipPlanes(planes);
    p->Tracked(3);
    p->ChangeType(eChangeClipPlanes);
    manager.ChangeNode(p);
    EXPECT_EQ(node->ClipPlanes().Count(), 0);
    manager.SyncChanges();
    EXPECT_EQ(node->ClipPlanes().Count(), 1);
    EXPECT_EQ(p->Tracked(), 3);
}

TEST_F(SceneFixture, MergedPacketsKeepTheLaterChoice)
{
    AutoPtr<ItemChangePacket> early = packet();
    early->ChangeType(eChangeHide | eChangeNotPickable);
    AutoPtr<SimpleMesh> later = unitMesh(3);
    AutoPtr<ItemChangePacket> late = packet();
    late->ChangeType(eChangeShow | eChangeGeometry);
    late->NewMesh(later);
    ASSERT_EQ(early->MergeChanges(late), early.get());
    EXPECT_EQ(early->ChangeType(), eChangeShow | eChangeNotPickable | eChangeGeometry);
    early->UpdateNode();
    EXPECT_FALSE(node->Test(eNodeHidden));
    EXPECT_TRUE(node->Test(eNodeNotPickable));
    EXPECT_EQ(node->RenderGeometry(), later.get());

    AutoPtr<GeometryNode> otherNode(new GeometryNode(mesh));
    AutoPtr<IChangePacket> foreign(otherNode->NewChangePacket());
    EXPECT_EQ(early->MergeChanges(foreign), nullptr) << "another node's packet";
}

TEST(Groups, ChildrenPacketsAndBoxesThroughMatrices)
{
    AutoPtr<AWorld> world(new AWorld);
    StandardObjectManager manager(world);
    AutoPtr<GroupNode> group(new GroupNode);
    manager.AddNode(group);
    AutoPtr<GeometryNode> a(new GeometryNode(unitMesh(1)));
    AutoPtr<GeometryNode> b(new GeometryNode(unitMesh(1)));
    b->WorldMatrix(AutoPtr<SharedMatrix>(new SharedMatrix(ADevMatrix::Translation(10, 0, 0))));

    AutoPtr<GroupChangePacket> add(InterfaceCast<GroupChangePacket>(group->NewChangePacket()));
    ASSERT_TRUE(add);
    add->ChildToAdd(a);
    add->ChildToAdd(b);
    EXPECT_EQ(add->ChangeType(), std::uint32_t(eChangeChildAdd));
    add->NewMatrix(AutoPtr<SharedMatrix>(new SharedMatrix(ADevMatrix::Scale(2, 2, 2))));
    add->ChangeType(add->ChangeType() | eChangeMatrix);
    manager.ChangeNode(add);
    EXPECT_EQ(group->Children().Count(), 0);
    manager.SyncChanges();
    ASSERT_EQ(group->Children().EffectiveCount(), 2);
    // Children sit in the group's frame, which the group's matrix scales.
    SBox3 box = world->WorldBox(0.0, 0);
    EXPECT_EQ(box.Min(), vec3<double>(0, 0, 0));
    EXPECT_EQ(box.Max(), vec3<double>(22, 2, 0));

    AutoPtr<GroupChangePacket> remove(InterfaceCast<GroupChangePacket>(group->NewChangePacket()));
    remove->ChildToRemove(b);
    remove->ChildToRemove(b);
    EXPECT_EQ(remove->ChangeType(), std::uint32_t(eChangeChildRemove));
    manager.ChangeNode(remove);
    manager.SyncChanges();
    EXPECT_EQ(group->Children().EffectiveCount(), 1);
    EXPECT_EQ(world->WorldBox(0.0, 0).Max(), vec3<double>(2, 2, 0));

    EXPECT_FALSE(group->AddChild(group)) << "a group is not its own child";
    EXPECT_FALSE(group->AddChild(a)) << "a child is held once";
    EXPECT_FALSE(group->RemoveChild(b, false));
}

TEST(Groups, MergedGroupPacketEndsAsBothAppliedInOrder)
{
    AutoPtr<GroupNode> group(new GroupNode);
    AutoPtr<GroupNode> kept(new GroupNode), added(new GroupNode), readded(new GroupNode);
    group->AddChild(kept);
    group->AddChild(readded);
    auto newPacket = [&] { return AutoPtr<GroupChangePacket>(InterfaceCast<GroupChangePacket>(group->NewChangePacket())); };

    AutoPtr<GroupChangePacket> early = newPacket();
    early->ChildToAdd(kept); // already a child: no effect of its own
    early->ChildToAdd(added);
    early->ChildToRemove(readded);
    AutoPtr<GroupChangePacket> late = newPacket();
    late->ChildToRemove(kept);
    late->ChildToRemove(added);
    late->ChildToAdd(readded);
    ASSERT_EQ(early->MergeChanges(late), early.get());
    early->UpdateNode();
    EXPECT_FALSE(group->Children().Contains(kept));
    EXPECT_FALSE(group->Children().Contains(added));
    EXPECT_TRUE(group->Children().Contains(readded));
}

TEST(Groups, LeaveTheSceneWorksOnGroupPacketsToo)
{
    AutoPtr<AWorld> world(new AWorld);
    StandardObjectManager manager(world);
    AutoPtr<GroupNode> group(new GroupNode);
    manager.AddNode(group);
    AutoPtr<IChangePacket> p(group->NewChangePacket());
    p->ChangeType(eChangeLeaveScene);
    manager.ChangeNode(p);
    manager.SyncChanges();
    EXPECT_EQ(world->Nodes().EffectiveCount(), 0);
}

TEST(RenderNodeList, SoftRemovalKeepsSlotsUntilCompressed)
{
    RenderNodeList list;
    AutoPtr<GroupNode> a(new GroupNode), b(new GroupNode), c(new GroupNode);
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.Add(nullptr);
    EXPECT_EQ(a->RefCount(), 2);
    EXPECT_TRUE(list.SoftRemove(b));
    EXPECT_EQ(b->RefCount(), 1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.EffectiveCount(), 2);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[2], c.get());
    list.Compress();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], c.get());
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(a->RefCount(), 1);
    RenderNodeList copy = list;
    EXPECT_EQ(c->RefCount(), 3);
    list.Clear();
    EXPECT_EQ(c->RefCount(), 2);
}

TEST(PrimitiveNodes, MathModelArrivesThroughThePacketAndKeepsItsIdentity)
{
    AutoPtr<AWorld> world(new AWorld);
    StandardObjectManager manager(world);
    AutoPtr<ConeNode<float>> cone(new ConeNode<float>);
    manager.AddNode(cone);
    EXPECT_TRUE(cone->WorldBox().IsEmpty());

    auto* model = new Cone<float>;
    AutoPtr<IChangePacket> p(cone->NewChangePacket());
    auto* typed = InterfaceCast<ChangePacket>(p.get());
    ASSERT_NE(dynamic_cast<SurfaceChangePacket<float>*>(typed), nullptr);
    typed->NewMathModel(model);
    typed->ChangeType(eChangeModelData);
    manager.ChangeNode(p);
    manager.SyncChanges();
    EXPECT_EQ(cone->TypedModel(), model);
    EXPECT_EQ(cone->WorldBox().Max(), vec3<double>(1, 1, 1));

    // Editing the shared model in place and posting it again keeps it alive.
    model->Radius(3);
    AutoPtr<IChangePacket> again(cone->NewChangePacket());
    InterfaceCast<ChangePacket>(again.get())->NewMathModel(model);
    again->ChangeType(eChangeModelData);
    EXPECT_TRUE(again->UpdateNode());
    EXPECT_EQ(cone->TypedModel(), model);
    EXPECT_EQ(cone->WorldBox().Max(), vec3<double>(3, 3, 1));

    AutoPtr<PolylineNode<float>> line(new PolylineNode<float>);
    AutoPtr<IChangePacket> lp(line->NewChangePacket());
    EXPECT_NE(dynamic_cast<CurveChangePacket<float>*>(lp.get()), nullptr);
}

TEST(Devices, DefaultDeviceIsTheNullDeviceAndIsListedWhileAlive)
{
    EXPECT_EQ(Sys::VirtualDevices()[0], nullptr) << "no device: the first device is absent";
    EXPECT_EQ(Sys::DefaultVirtualDevice(nullptr, Intern(L"NoSuchDevice"), false), nullptr);
    {
        AutoPtr<AVirtualDevice> device(Sys::DefaultVirtualDevice(nullptr, Intern(L""), false));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->API(), Intern(L"VirtualDeviceNull"));
        EXPECT_GE(device->Caps().SupportsFeatureLevel(), 50);
        EXPECT_EQ(Sys::VirtualDevices()[0], device.get());
        AutoPtr<AVirtualDevice> named(Sys::DefaultVirtualDevice(nullptr, Intern(L"VirtualDeviceNull"), false));
        EXPECT_EQ(Sys::VirtualDevices().Count(), 2);
        EXPECT_EQ(Sys::VirtualDevices()[0], device.get()) << "the first device stays first";
        EXPECT_EQ(device->Caps().GetCompatibleFormat(52, 4, 1, 0), 52);
        EXPECT_EQ(device->Caps().GetCompatibleFormat(1, 4, 1, 0), 0) << "depth is no colour target";
        EXPECT_EQ(device->Caps().GetCompatibleFormat(52, 4, 8, 0), 0) << "more samples than offered";

        auto* null = static_cast<NullVirtualDevice*>(device.get());
        null->BeginFrame();
        null->SetViewport(0, 0, 640, 480);
        null->Clear(eClearColor | eClearDepth, vec4<float>(0, 0, 0, 1), 1.0f, 0);
        null->EndFrame();
        EXPECT_EQ(null->Calls(), (std::vector<std::string>{"BeginFrame", "Viewport 0 0 640 480", "Clear 0x3", "EndFrame"}));
        EXPECT_EQ(null->SceneStamp(), 1u);
    }
    EXPECT_EQ(Sys::VirtualDevices().Count(), 0);
}
