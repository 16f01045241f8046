#include "common/objects/ShotParameters.h"

namespace Morvik::Objects {

ShotParameters& ShotParameters::operator=(const ShotParameters& other)
{
    viewMatrix = other.viewMatrix;
    targetDistance = other.targetDistance;
    verticalFieldOfView = other.verticalFieldOfView;
    shotTime = other.shotTime;
    return *this;
}

bool ShotParameters::operator==(const ShotParameters& other) const
{
    return viewMatrix == other.viewMatrix && targetDistance == other.targetDistance &&
           verticalFieldOfView == other.verticalFieldOfView && shotTime == other.shotTime;
}

bool ShotParameters::operator!=(const ShotParameters& other) const
{
    return !operator==(other);
}

} // namespace Morvik::Objects
