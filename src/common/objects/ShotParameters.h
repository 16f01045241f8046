#pragma once
// A camera move target: the view to move to, the distance to the target
// point along the viewing direction, the field of view and the transition
// value handed on with the shot.

#include "common/objects/Matrix4.h"

namespace Morvik::Objects {

struct ShotParameters {
    // The translation part of its inverse is the eye point.
    Matrix4<float> viewMatrix;
    float targetDistance = 0.0f;
    float verticalFieldOfView = 0.0f;
    float shotTime = 0.0f;

    ShotParameters() = default;
    ShotParameters(const ShotParameters&) = default;
    virtual ~ShotParameters() = default;
    virtual ShotParameters& operator=(const ShotParameters& other);
    // Matrices equal within 1e-5 per element, floats exactly.
    virtual bool operator==(const ShotParameters& other) const;
    virtual bool operator!=(const ShotParameters& other) const;
};

} // namespace Morvik::Objects
