#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <cstdint>

namespace Kpx::Graphics {

// How lines are drawn: a width in pixels and a packed colour 0xAARRGGBB.
class LineStroke : public Objects::ARefCounted {
public:
    LineStroke(float weight = 1.0f, std::uint32_t color = 0xFF000000u) : mWeight(weight), mColor(color) {}
    float LineWeight() const { return mWeight; }
    void LineWeight(float pixels) { mWeight = pixels < 0.0f ? 0.0f : pixels; }
    std::uint32_t LineColor() const { return mColor; }
    void LineColor(std::uint32_t color) { mColor = color; }

private:
    float mWeight;
    std::uint32_t mColor;
};

// How surfaces are drawn.
class SurfaceStyle : public Objects::ARefCounted {
public:
    enum EViewType { eShaded = 0, eWireframe = 1, eShadedWithEdges = 2, eHidden = 3 };
    explicit SurfaceStyle(EViewType view = eShaded) : mView(view) {}
    EViewType ViewType() const { return mView; }
    void ViewType(EViewType view) { mView = view; }

private:
    EViewType mView;
};

// The styles a node is drawn with; either may be absent.
class StyleGraph : public Objects::ARefCounted {
public:
    LineStroke* Stroke() const { return mStroke.get(); }
    void Stroke(LineStroke* stroke) { mStroke = stroke; }
    SurfaceStyle* Surface() const { return mSurface.get(); }
    void Surface(SurfaceStyle* surface) { mSurface = surface; }

private:
    Objects::AutoPtr<LineStroke> mStroke;
    Objects::AutoPtr<SurfaceStyle> mSurface;
};

} // namespace Kpx::Graphics
