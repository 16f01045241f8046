// Bodies of the scene-graph nodes.
#include "platform/kpx/Kpx/Graphics/ALocaleStrategy.h"
#include "platform/kpx/Kpx/Graphics/AWorld.h"
#include "platform/kpx/Kpx/Graphics/StyleGraph.h"
#include "platform/kpx/Kpx/Graphics/ChangePacket.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupChangePacket.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/ItemChangePacket.h"
#include "platform/kpx/Kpx/Graphics/PrimitiveNode.h"
#include "platform/kpx/Kpx/Graphics/Tessellation.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Objects/InterfaceDefinition.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Graphics {

using namespace Objects;

KPX_INTERFACE(ARenderNode, IBaseInterface)
KPX_INTERFACE(GeometryNode, ARenderNode)
KPX_INTERFACE(BaseGroupNode, ARenderNode)
KPX_INTERFACE(GroupNode, BaseGroupNode)
KPX_INTERFACE(APrimitiveNode, ARenderNode)
KPX_INTERFACE(ASurfaceNode, APrimitiveNode)
KPX_INTERFACE(ALineNode, APrimitiveNode)

ARenderNode::RealizeBoxFn ARenderNode::mRealizeBoxCB = &ARenderNode::RealizeWorldBoxImp;
APrimitiveNode::PreRealizationFn APrimitiveNode::mPreRealizationCB = nullptr;

ARenderNode::~ARenderNode() = default;

void ARenderNode::SetFlags(std::uint32_t bits, bool on)
{
    if (on)
        mFlags.fetch_or(bits);
    else
        mFlags.fetch_and(~bits);
}

void ARenderNode::WorldMatrix(SharedMatrix* matrix, bool)
{
    mMatrix = matrix;
    mDoubleMatrix = nullptr;
    mLocale = nullptr;
}

void ARenderNode::WorldMatrix(SharedDoubleMatrix* matrix, ALocaleStrategy* locale)
{
    if (!matrix) {
        WorldMatrix(static_cast<SharedMatrix*>(nullptr));
        return;
    }
    mDoubleMatrix = matrix;
    mLocale = locale;
    mMatrix = new SharedMatrix(ALocaleStrategy::ToLocale(matrix->Matrix(), locale));
}

void ARenderNode::Style(StyleGraph* style)
{
    if (style == mStyle.get()) return;
    mAttributes.InvalidateAllStylizedData(mStyle.get());
    mStyle = style;
}

SBox3 ARenderNode::WorldBox() const
{
    SBox3 box = LocalBox();
    if (mMatrix) box.TransformAndRebox(mMatrix->DevMatrix());
    return ALocaleStrategy::TransformBox(box, mLocale.get(), nullptr);
}

IChangePacket* ARenderNode::NewChangePacket() { return new ChangePacket(this); }

GeometryNode::GeometryNode() : mItem(new Devices::RenderItem) {}

GeometryNode::GeometryNode(Devices::IRenderGeom* geometry, Devices::EffectInstance* effect)
    : mItem(new Devices::RenderItem(geometry, effect))
{
}

SBox3 GeometryNode::LocalBox() const
{
    Devices::IRenderGeom* g = RenderGeometry();
    if (!g) return SBox3();
    const Box3 b = g->ModelBox();
    if (b.IsEmpty()) return SBox3();
    return SBox3(b.Min().x, b.Min().y, b.Min().z, b.Max().x, b.Max().y, b.Max().z);
}

IChangePacket* GeometryNode::NewChangePacket() { return new ItemChangePacket(this); }

BaseGroupNode::BaseGroupNode() = default;
BaseGroupNode::~BaseGroupNode() = default;

bool BaseGroupNode::AddChild(ARenderNode* child)
{
    if (!child || child == this || mChildren.Contains(child)) return false;
    mChildren.Add(child);
    return true;
}

bool BaseGroupNode::RemoveChild(ARenderNode* child, bool soft)
{
    return soft ? mChildren.SoftRemove(child) : mChildren.Remove(child);
}

void BaseGroupNode::World(AWorld* world) { mContent = world; }

SBox3 BaseGroupNode::LocalBox() const
{
    SBox3 box;
    for (int i = 0; i < mChildren.Count(); ++i)
        if (ARenderNode* c = mChildren[i]) box.IncludeBox(c->WorldBox());
    if (mContent) box.IncludeBox(mContent->WorldBox(0.0, 0));
    return box;
}

IChangePacket* GroupNode::NewChangePacket() { return new GroupChangePacket(this); }

APrimitiveNode::APrimitiveNode() = default;
APrimitiveNode::~APrimitiveNode() = default;

void APrimitiveNode::MathModel(Objects::MathModel<float>* model)
{
    if (model != mModel.get()) mModel.reset(model);
}

SBox3 APrimitiveNode::LocalBox() const { return mModel ? mModel->ModelBox() : SBox3(); }

void APrimitiveNode::Draw(Devices::AVirtualDevice* device, int segments) const
{
    if (!mModel) return;
    if (AutoPtr<Devices::SimpleMesh> mesh = Tessellate(*mModel, segments)) mesh->Draw(device);
}

IChangePacket* ASurfaceNode::NewChangePacket() { return new SurfaceChangePacket<float>(this); }
IChangePacket* ALineNode::NewChangePacket() { return new CurveChangePacket<float>(this); }

} // namespace Kpx::Graphics
