#pragma once

#include "platform/kpx/Kpx/Devices/EffectInstance.h"
#include "platform/kpx/Kpx/Devices/IRenderGeom.h"
#include "platform/kpx/Kpx/Graphics/ChangePacket.h"
#include "platform/kpx/Kpx/Objects/XPlane.h"

#include <cstdint>

namespace Kpx::Graphics {

class GeometryNode;

// The change packet of a geometry node: besides the common changes, a new
// mesh, effect instance or clip planes.
class ItemChangePacket : public ChangePacket {
public:
    explicit ItemChangePacket(GeometryNode* node);

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"ItemChangePacket"; }
    static Objects::UString* InterfaceID();

    GeometryNode* Item() const { return mItem; }
    void NewMesh(Devices::IRenderGeom* geometry);
    void NewEffectInstance(Devices::EffectInstance* effect);
    void NewClipPlanes(const Objects::XPlaneSet<float>& planes);
    // A byte for the caller's own bookkeeping, carried unchanged.
    std::uint8_t Tracked() const { return mTracked; }
    void Tracked(std::uint8_t value) { mTracked = value; }

    bool UpdateNode() override;
    IChangePacket* MergeChanges(IChangePacket* later) override;

private:
    GeometryNode* mItem;
    bool mMeshPosted = false, mEffectPosted = false, mClipPosted = false;
    Objects::AutoPtr<Devices::IRenderGeom> mMesh;
    Objects::AutoPtr<Devices::EffectInstance> mEffect;
    Objects::XPlaneSet<float> mClipPlanes;
    std::uint8_t mTracked = 0;
};

} // namespace Kpx::Graphics
