#pragma once

#include "platform/kpx/Kpx/Devices/Lights.h"
#include "platform/kpx/Kpx/Graphics/ALocaleStrategy.h"
#include "platform/kpx/Kpx/Objects/ADevMatrix.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/XLine.h"
#include "platform/kpx/Kpx/Objects/XPlane.h"

namespace Kpx::Devices {

class ARenderCamera;
class AVirtualDevice;
class EffectInstance;
class IRenderGeom;

// The state of drawing into one view: matrices, viewport size, lights and
// overrides. Frames are bracketed by BeginFrame and EndFrame on its device.
class ADrawContext : public Objects::ARefCounted {
public:
    explicit ADrawContext(AVirtualDevice* device);
    ~ADrawContext() override;

    AVirtualDevice* VirtualDevice() const { return mDevice; }

    const Objects::ADevMatrix& ViewMatrix() const { return mView; }
    void ViewMatrix(const Objects::ADevMatrix& m);
    const Objects::ADevMatrix& ProjectionMatrix() const { return mProjection; }
    void ProjectionMatrix(const Objects::ADevMatrix& m) { mProjection = m; }
    const Objects::ADevMatrix& WorldMatrix() const { return mWorld; }
    void WorldMatrix(const Objects::ADevMatrix& m) { mWorld = m; }
    const Objects::ADevMatrix& ViewInverse() const { return mViewInverse; }
    // View and projection of a camera.
    void SetCamera(const ARenderCamera& camera);
    // The six planes of the view volume in world space (the view's locale),
    // normals inward: near, far, left, right, bottom, top.
    Objects::XPlaneSet<float> ViewPlanes() const;
    // Unit direction the view looks along, in world space.
    vec3<float> ViewDirection() const;

    int ViewportWidth() const { return mWidth; }
    int ViewportHeight() const { return mHeight; }
    void ViewportSize(int width, int height);

    // The locale the view matrix is expressed in (null: the world origin).
    Graphics::ALocaleStrategy* ViewLocale() const { return mViewLocale.get(); }
    void ViewLocale(Graphics::ALocaleStrategy* locale);

    GraphicScheme* ActiveGraphicScheme() const { return mScheme.get(); }
    void ActiveGraphicScheme(GraphicScheme* scheme) { mScheme = scheme; }
    // What StdDraw draws.
    IRenderGeom* ActiveGeometry() const { return mActiveGeometry; }
    void ActiveGeometry(IRenderGeom* geometry) { mActiveGeometry = geometry; }
    EffectInstance* ActiveEffectInstance() const { return mActiveEffect; }
    void ActiveEffectInstance(EffectInstance* effect) { mActiveEffect = effect; }
    // Drawn instead of every item's own effect while set.
    EffectInstance* OverrideEffectInstance() const { return mOverride; }
    void OverrideEffectInstance(EffectInstance* effect) { mOverride = effect; }
    // Lit back faces take the negated normal.
    bool FlipBackFacingNormals() const { return mFlipBackFacing; }
    void FlipBackFacingNormals(bool on) { mFlipBackFacing = on; }

    // The window pixel (x right, y down from the top, pixel corners at whole
    // numbers) and depth (0 near .. 1 far) of a world point; false behind
    // the eye.
    bool WorldPointToScreenPoint(const vec3<float>& world, vec3<float>& screen) const;
    // The ray through a window point, from the near plane.
    bool ScreenPointToWorldRay(float x, float y, Objects::XLine<float>& ray) const;

    bool BeginFrame();
    void EndFrame();
    bool IsRendering() const { return mRendering; }

private:
    AVirtualDevice* mDevice;
    Objects::ADevMatrix mView, mViewInverse, mProjection, mWorld;
    int mWidth = 1, mHeight = 1;
    Objects::AutoPtr<GraphicScheme> mScheme;
    Objects::AutoPtr<Graphics::ALocaleStrategy> mViewLocale;
    EffectInstance* mOverride = nullptr;
    IRenderGeom* mActiveGeometry = nullptr;
    EffectInstance* mActiveEffect = nullptr;
    bool mFlipBackFacing = true;
    bool mRendering = false;
};

} // namespace Kpx::Devices
