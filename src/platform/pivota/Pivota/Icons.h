#pragma once

#include "platform/pivota/Pivota/Math.h"

namespace Pivota {

// Identifiers of the library's textures, cursors, strings and menus.
// Textures 0 to 183 are images; TEXTURE_NONE marks an untextured material.
using TextureID = int;
constexpr TextureID TEXTURE_NONE = 185;
constexpr TextureID TEXTURE_COUNT = 184;
using CursorID = int;
constexpr CursorID CURSOR_COUNT = 25;
using StringID = int;
constexpr StringID STRING_COUNT = 101;
using MenuID = int;

// Passes of Renderer::BeginRender: 0 a screen overlay in pixels, 1 the
// library's own perspective view after a depth clear, 2 the scene's view.
enum RenderMode { eRenderOverlay = 0, eRenderOwnView = 1, eRenderSceneView = 2 };

// Models of 3D icons.
enum IconModel { eModelSphere = 0, eModelRings = 1 };

struct MaterialParams {
    float red = 1.0f, green = 1.0f, blue = 1.0f;
    float opacity = 1.0f;
    TextureID texture = TEXTURE_NONE;
    // 0 solid with depth test, 1 wire with depth test, 2 solid always on
    // top, 3 wire on top, 4 solid tested without depth writes, 5 solid
    // without depth, 6 solid two-sided on top.
    int drawMode = 0;
};

// A screen-aligned icon: bounds by centre and half extents in window
// pixels and an opacity (values above 1 brighten).
struct Icon2D {
    Box2 bounds;
    float opacity = 1.0f;
};

// An icon whose image the renderer made (labels, tooltips, screenshots).
struct DynamicIcon2D : Icon2D {
    int id = 0;
    bool flip = false;
};

struct ResourceIcon2D : Icon2D {
    TextureID texture = TEXTURE_NONE;
};

struct ResourceIcon3D {
    IconModel model = eModelSphere;
    Vector3 position;
    double size = 1.0;
    MaterialParams material;
};

// Pixels of an image made by the application (rows top down, RGBA bytes).
struct ImageData {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;
};

} // namespace Pivota
