#pragma once

#include "platform/pivota/Pivota/Renderer.h"

#include <string>
#include <vector>

namespace PivotaTest {

using namespace Pivota;

// A renderer that records what the library asks of it. Points project to
// their x and y.
class FakeRenderer : public Renderer {
public:
    std::vector<std::string> calls;
    bool Create() override { return true; }
    bool Destroy() override { return true; }
    bool LoadTexture(TextureID t) override { return log("load " + std::to_string(t)); }
    void ReleaseTexture(TextureID t) override { log("release " + std::to_string(t)); }
    bool BeginRender(const Box2&, const CameraParameters&, RenderMode mode) override
    {
        return log("begin " + std::to_string(mode));
    }
    bool EndRender() override { return log("end"); }
    bool RenderGeometry(int, const float*, const float*, const MaterialParams&) override { return log("geometry"); }
    bool Render(const ResourceIcon3D& icon) override { return log("icon3d " + std::to_string(icon.model)); }
    bool Render(const DynamicIcon2D&) override { return log("dynamic"); }
    bool Render(const ResourceIcon2D&) override { return log("icon2d"); }
    void LoadStringResource(StringID, wchar_t*, int) override {}
    ImageData* CreateImageData(TextureID) override { return nullptr; }
    DynamicIcon2D* CreateSceneScreenshot(int, int, const CameraParameters&) override { return nullptr; }
    DynamicIcon2D* CreateTextLabel(const wchar_t*, float, int, int) override { return nullptr; }
    DynamicIcon2D* CreateTooltip(const wchar_t*) override { return nullptr; }
    DynamicIcon2D* CreateTooltipHUD(const wchar_t*) override { return nullptr; }
    DynamicIcon2D* CreateMessageHUD(const wchar_t*) override { return nullptr; }
    DynamicIcon2D* CreatePivotLabel(const wchar_t*) override { return nullptr; }
    DynamicIcon2D* CreateMiniWheelLabel(const wchar_t*) override { return nullptr; }
    DynamicIcon2D* CreateUCSMenuLabel(const wchar_t*, const wchar_t*, bool, int) override { return nullptr; }
    bool DestroyIcon(DynamicIcon2D*& icon) override
    {
        icon = nullptr;
        return true;
    }
    bool QueryRaySceneIntersection(const Vector3& o, const Vector3& d, Vector3& hit) override
    {
        // The plane y = 0.
        if (d.y == 0.0) return false;
        const double t = -o.y / d.y;
        if (t < 0) return false;
        hit = o + d * t;
        return true;
    }
    bool SetCursorPosition(int, int) override { return false; }
    bool OpenMenu(MenuID m) override { return log("menu " + std::to_string(m)); }
    bool OpenUCSMenu(int, int) override { return false; }
    bool ProjectToScreen(const Vector3& p, Vector2& s) override
    {
        s = Vector2(p.x, p.y);
        return true;
    }
    bool SetCursorIcon(CursorID c) override { return log("cursor " + std::to_string(c)); }

private:
    bool log(std::string call)
    {
        calls.push_back(std::move(call));
        return true;
    }
};

} // namespace PivotaTest
