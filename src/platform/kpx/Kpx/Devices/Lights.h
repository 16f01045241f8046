#pragma once

#include "platform/kpx/Kpx/Math.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"

#include <vector>

namespace Kpx::Devices {

// A light's values. Directions point the way the light travels, in world
// space (or view space for a light whose ViewSpace flag is set, such as a
// headlight).
struct BasicLightProperties {
    enum EType { ePoint = 1, eSpot = 2, eDirectional = 3 };
    int Type = eDirectional;
    vec3<float> Direction{0.0f, 0.0f, -1.0f};
    vec3<float> Position{0.0f, 0.0f, 0.0f};
    vec3<float> AmbientColor{0.0f, 0.0f, 0.0f};
    vec3<float> DiffuseColor{1.0f, 1.0f, 1.0f};
    vec3<float> SpecularColor{1.0f, 1.0f, 1.0f};
    bool ViewSpace = false;
    // A directional or spot light without a direction lights nothing.
    bool IsDegenerate() const { return Type != ePoint && Direction.LengthSquared() == 0.0f; }
};

class LightInstance : public Objects::ARefCounted {
public:
    explicit LightInstance(const BasicLightProperties& values = {}) : mValues(values) {}
    const BasicLightProperties& Values() const { return mValues; }
    BasicLightProperties& Values() { return mValues; }

private:
    BasicLightProperties mValues;
};

// The lights of a draw context. Devices light with at most MaxLights of
// them, in the order added; degenerate lights are skipped.
class GraphicScheme : public Objects::ARefCounted {
public:
    static constexpr int MaxLights = 4;
    void AddInstance(LightInstance* light, int unused = 0)
    {
        (void)unused;
        if (light) mLights.emplace_back(light);
    }
    int LightCount() const { return static_cast<int>(mLights.size()); }
    LightInstance* Light(int i) const
    {
        return i >= 0 && i < LightCount() ? mLights[static_cast<std::size_t>(i)].get() : nullptr;
    }
    void Clear() { mLights.clear(); }

private:
    std::vector<Objects::AutoPtr<LightInstance>> mLights;
};

} // namespace Kpx::Devices
