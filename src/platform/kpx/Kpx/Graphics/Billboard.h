#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ADevMatrix.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/IBaseInterface.h"

namespace Kpx::Devices {
class ADrawContext;
}

namespace Kpx::Graphics {

class TraversalState;

// Places a node so that it faces the viewer: attached to the node (a
// counted attachment under Billboard::InterfaceID, with node flag
// eNodeBillboard) by a change packet's NewBillboard. Each frame
// ComputeBillboardMatrix makes the world matrix the node is drawn with,
// in place of its own and its parents' matrices.
class Billboard : public Objects::ARefCounted, public Objects::IBaseInterface {
public:
    // 0 keeps the node's orientation; 1 turns its x and y axes to the
    // screen's right and up (its z towards the viewer).
    enum EMode { eFixedOrientation = 0, eFacingViewer = 1 };

    Billboard() = default;

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"Billboard"; }
    static Objects::UString* InterfaceID();

    int Mode() const { return mMode; }
    void Mode(int mode) { mMode = mode; }
    // Pixels per model unit on screen along x and y; 0 or less (−1) keeps
    // world units.
    vec2<float> FixedScaleFactors() const { return mScale; }
    void FixedScaleFactors(float sx, float sy) { mScale = {sx, sy}; }
    void FixedScaleFactor(float s) { mScale = {s, s}; }
    // World point the node's origin is placed at.
    const vec3<float>& AnchorPosition() const { return mAnchor; }
    void AnchorPosition(const vec3<float>& p) { mAnchor = p; }
    // Window pixels (x right, y down from the top) and depth (0 near .. 1
    // far) the origin is placed at while the screen-position flag is set.
    const vec3<float>& ScreenPosition() const { return mScreen; }
    void ScreenPosition(const vec3<float>& p) { mScreen = p; }
    bool ScreenPositionFlag() const { return mScreenFlag; }
    void ScreenPositionFlag(bool on) { mScreenFlag = on; }
    // Set: the node's own matrix is ignored, only the billboard places it;
    // clear: the node's matrix applies inside the billboard's frame.
    bool FixedPositionFlag() const { return mFixedPosition; }
    void FixedPositionFlag(bool on) { mFixedPosition = on; }
    // Which point of the node's box sits on the anchor: kept for the text
    // layout that reads it.
    int Alignment() const { return mAlignment; }
    void Alignment(int a) { mAlignment = a; }

    // The world matrix for the context's current view; false when the
    // anchor (or screen point) cannot be placed (behind the eye, singular
    // view). The last computed matrix stays readable in WorldMatrix.
    bool ComputeBillboardMatrix(const Devices::ADrawContext& context, TraversalState* state = nullptr);
    const Objects::ADevMatrix& WorldMatrix() const { return mWorld; }

private:
    int mMode = eFacingViewer;
    vec2<float> mScale{-1.0f, -1.0f};
    vec3<float> mAnchor;
    vec3<float> mScreen{0.0f, 0.0f, 0.5f};
    bool mScreenFlag = false;
    bool mFixedPosition = false;
    int mAlignment = 0;
    Objects::ADevMatrix mWorld;
};

} // namespace Kpx::Graphics
