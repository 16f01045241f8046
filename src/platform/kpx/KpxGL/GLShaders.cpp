#include "platform/kpx/KpxGL/GLShaders.h"

namespace KpxGL::Shaders {

// Matrices arrive as the graphics system's row-vector matrices; read
// column-major they are their own transposes, so M * p here equals p · M.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aTexCoord;
uniform mat4 uWorldViewProj;
uniform mat4 uWorldView;
uniform mat4 uTextureTransform;
out vec3 vNormal;
out vec3 vViewPosition;
out vec4 vColor;
out vec2 vTexCoord;
void main()
{
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uWorldViewProj * p;
    vViewPosition = (uWorldView * p).xyz;
    vNormal = mat3(uWorldView) * aNormal;
    vColor = aColor;
    vTexCoord = (uTextureTransform * vec4(aTexCoord, 0.0, 1.0)).xy;
}
)";

const char* const kSolidFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uTextureAlpha;
uniform int uInvert;
uniform float uBrightness;
out vec4 fragColor;
void main()
{
    vec4 c = uColor;
    if (uTextured == 1) {
        vec4 t = texture(uTexture, vTexCoord);
        if (uInvert == 1) t.rgb = vec3(1.0) - t.rgb;
        c.rgb *= t.rgb * uBrightness;
        if (uTextureAlpha == 1) c.a *= t.a;
    }
    fragColor = c;
}
)";

// Lights travel along uLightDirection (view space); a surface facing them
// gets their diffuse colour, plus Blinn-Phong highlights.
const char* const kBasicMaterialFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vViewPosition;
in vec4 vColor;
in vec2 vTexCoord;
uniform vec3 uAmbient;
uniform vec3 uDiffuse;
uniform vec3 uSpecular;
uniform float uOpacity;
uniform float uGlossiness;
uniform int uDiffuseSource;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uTextureAlpha;
uniform int uInvert;
uniform float uBrightness;
uniform int uFlipBackFacing;
uniform int uPerspective;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightAmbient[4];
uniform vec3 uLightDiffuse[4];
uniform vec3 uLightSpecular[4];
out vec4 fragColor;
void main()
{
    vec3 n = normalize(vNormal);
    if (uFlipBackFacing == 1 && !gl_FrontFacing) n = -n;
    vec3 toEye = uPerspective == 1 ? normalize(-vViewPosition) : vec3(0.0, 0.0, 1.0);
    vec3 base = uDiffuseSource == 1 ? vColor.rgb : uDiffuse;
    float alpha = uOpacity * (uDiffuseSource == 1 ? vColor.a : 1.0);
    if (uTextured == 1) {
        vec4 t = texture(uTexture, vTexCoord);
        if (uInvert == 1) t.rgb = vec3(1.0) - t.rgb;
        base *= t.rgb * uBrightness;
        if (uTextureAlpha == 1) alpha *= t.a;
    }
    vec3 color = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = -normalize(uLightDirection[i]);
        float diffuse = max(dot(n, toLight), 0.0);
        color += uLightAmbient[i] * uAmbient + uLightDiffuse[i] * base * diffuse;
        if (diffuse > 0.0 && uGlossiness > 0.0) {
            vec3 h = normalize(toLight + toEye);
            color += uLightSpecular[i] * uSpecular * pow(max(dot(n, h), 0.0), uGlossiness);
        }
    }
    fragColor = vec4(color, alpha);
}
)";

} // namespace KpxGL::Shaders
