#pragma once

// GLSL 3.30 core sources of the stock effects. Attribute locations:
// 0 position, 1 normal, 2 colour (bytes B, G, R, A of the packed colour),
// 3 texture coordinate 0.
namespace KpxGL::Shaders {

extern const char* const kVertex;
extern const char* const kSolidFragment;
extern const char* const kBasicMaterialFragment;

} // namespace KpxGL::Shaders
