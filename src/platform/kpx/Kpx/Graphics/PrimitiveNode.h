#pragma once

#include "platform/kpx/Kpx/Graphics/ARenderNode.h"
#include "platform/kpx/Kpx/Objects/MathModel.h"

#include <memory>

namespace Kpx::Devices {
class AVirtualDevice;
}

namespace Kpx::Graphics {

class TraversalState;

// A node that draws an analytic shape (its math model). The node owns the
// model it is given; giving it the model it already has changes nothing, so
// callers may edit the shared model in place and post it again.
class APrimitiveNode : public ARenderNode {
public:
    using PreRealizationFn = int (*)(Devices::ADrawContext*, TraversalState*, void* worldIterator, APrimitiveNode*,
                                     void* primitiveContext);
    static PreRealizationFn mPreRealizationCB;

    APrimitiveNode();
    ~APrimitiveNode() override;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"APrimitiveNode"; }
    static Objects::UString* InterfaceID();

    Objects::MathModel<float>* MathModel() const { return mModel.get(); }
    void MathModel(Objects::MathModel<float>* model);
    Objects::SBox3 LocalBox() const override;
    // Tessellates the current model (so in-place edits show) and draws it.
    void Draw(Devices::AVirtualDevice* device, int segments = 32) const;

private:
    std::unique_ptr<Objects::MathModel<float>> mModel;
};

// Primitives drawn as surfaces (cone, cylinder, sphere, torus, plane).
class ASurfaceNode : public APrimitiveNode {
public:
    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"ASurfaceNode"; }
    static Objects::UString* InterfaceID();
    // A SurfaceChangePacket<float>.
    IChangePacket* NewChangePacket() override;
};

// Primitives drawn as lines (circle, segment, polyline).
class ALineNode : public APrimitiveNode {
public:
    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"ALineNode"; }
    static Objects::UString* InterfaceID();
    // A CurveChangePacket<float>.
    IChangePacket* NewChangePacket() override;
};

} // namespace Kpx::Graphics
