#pragma once

#include "platform/pivota/Pivota/Camera.h"
#include "platform/pivota/Pivota/Icons.h"

#include <map>

namespace Pivota {

// What the library draws with. The application implements the drawing
// half (textures, passes, geometry, icons) and its services (labels,
// menus, cursors, scene queries); the library supplies texture use counts,
// geometry selection by point, mouse-over, ray queries built on
// QueryRaySceneIntersection, and queued cursor changes.
class Renderer {
public:
    virtual ~Renderer();
    virtual bool Create() = 0;
    virtual bool Destroy() = 0;
    // Counts uses of a texture: loads it at the first and releases it after
    // the last.
    virtual void ApplyTextureUsage(TextureID texture, bool inUse);
    virtual bool LoadTexture(TextureID texture) = 0;
    virtual void ReleaseTexture(TextureID texture) = 0;
    virtual bool BeginRender(const Box2& viewport, const CameraParameters& camera, RenderMode mode) = 0;
    virtual bool EndRender() = 0;
    // Triangles (three vertices each): positions as xyz floats, texture
    // coordinates as uv floats (may be null).
    virtual bool RenderGeometry(int vertexCount, const float* positions, const float* texCoords,
                                const MaterialParams& material) = 0;

    // Selection by point: between BeginSelection and EndSelection each
    // RenderSelectionGeometry projects its triangles with ProjectToScreen;
    // GetSelection answers the identifier of the last geometry under the
    // point (−1 for none).
    virtual bool BeginSelection(int x, int y);
    virtual bool EndSelection();
    virtual bool RenderSelectionGeometry(int id, int vertexCount, const float* positions);
    virtual int GetSelection() const;

    virtual bool Render(const ResourceIcon3D& icon) = 0;
    virtual bool Render(const DynamicIcon2D& icon) = 0;
    virtual bool Render(const ResourceIcon2D& icon) = 0;

    virtual void LoadStringResource(StringID id, wchar_t* buffer, int length) = 0;
    virtual ImageData* CreateImageData(TextureID texture) = 0;
    virtual DynamicIcon2D* CreateSceneScreenshot(int width, int height, const CameraParameters& camera) = 0;
    virtual DynamicIcon2D* CreateTextLabel(const wchar_t* text, float size, int width, int height) = 0;
    virtual DynamicIcon2D* CreateTooltip(const wchar_t* text) = 0;
    virtual DynamicIcon2D* CreateTooltipHUD(const wchar_t* text) = 0;
    virtual DynamicIcon2D* CreateMessageHUD(const wchar_t* text) = 0;
    virtual DynamicIcon2D* CreatePivotLabel(const wchar_t* text) = 0;
    virtual DynamicIcon2D* CreateMiniWheelLabel(const wchar_t* text) = 0;
    virtual DynamicIcon2D* CreateUCSMenuLabel(const wchar_t* first, const wchar_t* second, bool flag, int width) = 0;
    virtual bool DestroyIcon(DynamicIcon2D*& icon) = 0;

    virtual bool QueryRaySceneIntersection(const Vector3& origin, const Vector3& direction, Vector3& hit) = 0;
    // The ray of a pixel; the library asks the scene along it.
    virtual bool QueryMouseRaySceneIntersection(int x, int y, const Vector3& origin, const Vector3& direction,
                                                Vector3& hit);
    // The nearest hit of the rays through the centre and the corners of a
    // rectangle of a view (window pixels, y up) seen by a camera.
    virtual bool QueryScreenRectRaySceneIntersection(const Box2& rect, int viewWidth, int viewHeight,
                                                     const CameraParameters& camera, Vector3& hit);
    // Mouse-over is a selection at the cursor that stays readable until
    // EndMouseoverComponent.
    virtual bool BeginMouseoverComponent(int x, int y);
    virtual int GetMouseoverComponent() const;
    virtual bool EndMouseoverComponent();
    // Sets the cursor at once, or when queued (QueueSetCursorID(true)) at the
    // end of the queue, where only the last one asked for is set.
    virtual bool SetCursorID(CursorID cursor);
    virtual bool SetCursorPosition(int x, int y) = 0;
    virtual bool OpenMenu(MenuID menu) = 0;
    virtual bool OpenUCSMenu(int x, int y) = 0;
    // A world point in window pixels; the library has no camera of its own
    // and answers false.
    virtual bool ProjectToScreen(const Vector3& point, Vector2& screen);
    virtual bool SetCursorIcon(CursorID cursor) = 0;

    void QueueSetCursorID(bool queue);
    int TextureUseCount(TextureID texture) const;

private:
    std::map<TextureID, int> mTextureUses;
    bool mSelecting = false;
    Vector2 mSelectionPoint;
    int mSelection = -1;
    int mMouseover = -1;
    bool mQueueCursor = false;
    CursorID mQueuedCursor = -1;
};

} // namespace Pivota
