#pragma once

#include "platform/kpx/Kpx/Devices/RenderItem.h"
#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Objects/XPlane.h"

namespace Kpx::Graphics {

// A node that draws one render item (geometry and effect).
class GeometryNode : public ARenderNode {
public:
    GeometryNode();
    explicit GeometryNode(Devices::IRenderGeom* geometry, Devices::EffectInstance* effect = nullptr);

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"GeometryNode"; }
    static Objects::UString* InterfaceID();

    Devices::RenderItem* RenderItem() const { return mItem.get(); }
    Devices::IRenderGeom* RenderGeometry() const { return mItem->RenderGeometry(); }
    void RenderGeometry(Devices::IRenderGeom* geometry) { mItem->RenderGeometry(geometry); }
    Devices::EffectInstance* EffectInst() const { return mItem->EffectInst(); }
    void EffectInst(Devices::EffectInstance* effect) { mItem->EffectInst(effect); }
    const Objects::XPlaneSet<float>& ClipPlanes() const { return mClipPlanes; }
    void ClipPlanes(const Objects::XPlaneSet<float>& planes) { mClipPlanes = planes; }

    Objects::SBox3 LocalBox() const override;
    IChangePacket* NewChangePacket() override;

private:
    Objects::AutoPtr<Devices::RenderItem> mItem;
    Objects::XPlaneSet<float> mClipPlanes;
};

} // namespace Kpx::Graphics
