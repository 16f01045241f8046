// Bodies of the change packets.
#include "platform/kpx/Kpx/Graphics/ChangePacket.h"
#include "platform/kpx/Kpx/Graphics/ChangeTypes.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupChangePacket.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Graphics/ItemChangePacket.h"
#include "platform/kpx/Kpx/Graphics/PrimitiveNode.h"
#include "platform/kpx/Kpx/Objects/InterfaceDefinition.h"
#include "platform/kpx/Kpx/Objects/UString.h"

namespace Kpx::Graphics {

using namespace Objects;

KPX_INTERFACE(IChangePacket, IBaseInterface)
KPX_INTERFACE(ChangePacket, IChangePacket)
KPX_INTERFACE(ItemChangePacket, ChangePacket)
KPX_INTERFACE(GroupChangePacket, ChangePacket)

namespace {
// A later packet's choice within an exclusive pair of bits replaces the
// earlier one's.
std::uint32_t mergeTypes(std::uint32_t earlier, std::uint32_t later)
{
    for (std::uint32_t pair : {eChangeHide | eChangeShow, eChangePickable | eChangeNotPickable})
        if (later & pair) earlier &= ~pair;
    return earlier | later;
}
} // namespace

ChangePacket::ChangePacket(ARenderNode* node) : mNode(node) {}

void ChangePacket::NewMatrix(SharedMatrix* matrix)
{
    mMatrixPosted = true;
    mMatrix = matrix;
}

void ChangePacket::NewDoubleMatrix(SharedDoubleMatrix* matrix)
{
    mDoublePosted = true;
    mDoubleMatrix = matrix;
}

void ChangePacket::NewStyleGraph(StyleGraph* style)
{
    mStylePosted = true;
    mStyle = style;
}

void ChangePacket::NewBillboard(Billboard* billboard)
{
    mBillboardPosted = true;
    mBillboard = billboard;
}

void ChangePacket::NewMathModel(MathModel<float>* model)
{
    mModelPosted = true;
    mModel = model;
}

bool ChangePacket::UpdateNode()
{
    ARenderNode* node = mNode.get();
    if (!node) return false;
    const std::uint32_t t = ChangeType();
    if ((t & eChangeMatrix) && mDoublePosted)
        node->WorldMatrix(mDoubleMatrix.get(), mLocale.get());
    else if ((t & eChangeMatrix) && mMatrixPosted)
        node->WorldMatrix(mMatrix.get());
    if ((t & eChangeStyle) && mStylePosted) node->Style(mStyle.get());
    if ((t & eChangeBillboard) && mBillboardPosted) {
        node->RemoveAttachment(Billboard::InterfaceID());
        if (mBillboard) node->AddRefCountedAttachment(Billboard::InterfaceID(), mBillboard.get());
        node->SetFlags(Devices::eNodeBillboard, mBillboard != nullptr);
    }
    if ((t & eChangeModelData) && mModelPosted)
        if (auto* primitive = InterfaceCast<APrimitiveNode>(node)) primitive->MathModel(mModel);
    if (t & eChangeHide) node->SetFlags(Devices::eNodeHidden, true);
    if (t & eChangeShow) node->SetFlags(Devices::eNodeHidden, false);
    if (t & eChangePickable) node->SetFlags(Devices::eNodeNotPickable, false);
    if (t & eChangeNotPickable) node->SetFlags(Devices::eNodeNotPickable, true);
    return true;
}

void ChangePacket::MergeBase(const ChangePacket& later)
{
    ChangeType(mergeTypes(ChangeType(), later.ChangeType()));
    if (later.mMatrixPosted) {
        NewMatrix(later.mMatrix.get());
        mDoublePosted = false;
        mDoubleMatrix = nullptr;
    }
    if (later.mDoublePosted) {
        NewDoubleMatrix(later.mDoubleMatrix.get());
        mLocale = later.mLocale;
    }
    if (later.mStylePosted) NewStyleGraph(later.mStyle.get());
    if (later.mBillboardPosted) NewBillboard(later.mBillboard.get());
    if (later.mModelPosted) NewMathModel(later.mModel);
}

IChangePacket* ChangePacket::MergeChanges(IChangePacket* later)
{
    auto* other = InterfaceCast<ChangePacket>(later);
    if (!other || other->Node() != Node() || InterfaceCast<ItemChangePacket>(later) ||
        InterfaceCast<GroupChangePacket>(later))
        return nullptr;
    MergeBase(*other);
    return this;
}

ItemChangePacket::ItemChangePacket(GeometryNode* node) : ChangePacket(node), mItem(node) {}

void ItemChangePacket::NewMesh(Devices::IRenderGeom* geometry)
{
    mMeshPosted = true;
    mMesh = geometry;
}

void ItemChangePacket::NewEffectInstance(Devices::EffectInstance* effect)
{
    mEffectPosted = true;
    mEffect = effect;
}

void ItemChangePacket::NewClipPlanes(const XPlaneSet<float>& planes)
{
    mClipPosted = true;
    mClipPlanes = planes;
}

bool ItemChangePacket::UpdateNode()
{
    if (!ChangePacket::UpdateNode() || !mItem) return false;
    const std::uint32_t t = ChangeType();
    if ((t & eChangeGeometry) && mMeshPosted) mItem->RenderGeometry(mMesh.get());
    if ((t & eChangeEffect) && mEffectPosted) mItem->EffectInst(mEffect.get());
    if ((t & eChangeClipPlanes) && mClipPosted) mItem->ClipPlanes(mClipPlanes);
    return true;
}

IChangePacket* ItemChangePacket::MergeChanges(IChangePacket* later)
{
    auto* other = InterfaceCast<ItemChangePacket>(later);
    if (!other || other->Node() != Node()) return nullptr;
    MergeBase(*other);
    if (other->mMeshPosted) NewMesh(other->mMesh.get());
    if (other->mEffectPosted) NewEffectInstance(other->mEffect.get());
    if (other->mClipPosted) NewClipPlanes(other->mClipPlanes);
    mTracked = other->mTracked;
    return this;
}

GroupChangePacket::GroupChangePacket(BaseGroupNode* group) : ChangePacket(group), mGroup(group) {}

void GroupChangePacket::ChildToAdd(ARenderNode* child)
{
    if (!child) return;
    mAdd.Add(child);
    ChangeType(ChangeType() | eChangeChildAdd);
}

void GroupChangePacket::ChildToRemove(ARenderNode* child)
{
    if (!child) return;
    mRemove.Add(child);
    ChangeType(ChangeType() | eChangeChildRemove);
}

bool GroupChangePacket::UpdateNode()
{
    if (!ChangePacket::UpdateNode() || !mGroup) return false;
    const std::uint32_t t = ChangeType();
    if (t & eChangeChildRemove)
        for (int i = 0; i < mRemove.Count(); ++i) mGroup->RemoveChild(mRemove[i]);
    if (t & eChangeChildAdd)
        for (int i = 0; i < mAdd.Count(); ++i) mGroup->AddChild(mAdd[i]);
    return true;
}

IChangePacket* GroupChangePacket::MergeChanges(IChangePacket* later)
{
    auto* other = InterfaceCast<GroupChangePacket>(later);
    if (!other || other->Node() != Node()) return nullptr;
    // The merged packet (removals, then additions) must end as applying
    // this packet and then the later one would: a later removal cancels an
    // earlier addition and still removes a child that was there before; a
    // later addition comes after every removal anyway.
    for (int i = 0; i < other->mRemove.Count(); ++i) {
        ARenderNode* child = other->mRemove[i];
        mAdd.Remove(child);
        if (!mRemove.Contains(child)) mRemove.Add(child);
    }
    for (int i = 0; i < other->mAdd.Count(); ++i)
        if (!mAdd.Contains(other->mAdd[i])) mAdd.Add(other->mAdd[i]);
    MergeBase(*other);
    return this;
}

} // namespace Kpx::Graphics
