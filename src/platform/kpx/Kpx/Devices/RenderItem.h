#pragma once

#include "platform/kpx/Kpx/Devices/EffectInstance.h"
#include "platform/kpx/Kpx/Devices/IRenderGeom.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

namespace Kpx::Devices {

// What a geometry node draws: geometry with an effect instance.
class RenderItem : public Objects::ARefCounted {
public:
    RenderItem() = default;
    RenderItem(IRenderGeom* geometry, EffectInstance* effect) : mGeometry(geometry), mEffect(effect) {}

    IRenderGeom* RenderGeometry() const { return mGeometry.get(); }
    void RenderGeometry(IRenderGeom* geometry) { mGeometry = geometry; }
    EffectInstance* EffectInst() const { return mEffect.get(); }
    void EffectInst(EffectInstance* effect) { mEffect = effect; }
    // Drawn although its node is hidden (kept for picking and depth).
    bool RenderHidden() const { return mRenderHidden; }
    void RenderHidden(bool on) { mRenderHidden = on; }

private:
    Objects::AutoPtr<IRenderGeom> mGeometry;
    Objects::AutoPtr<EffectInstance> mEffect;
    bool mRenderHidden = false;
};

} // namespace Kpx::Devices
