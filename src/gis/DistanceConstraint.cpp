#include "gis/DistanceConstraint.h"

#include "gis/detail/IdCounter.h"

namespace Morvik::GIS {

struct DistanceConstraint::Private {
    std::int32_t id = 0;
    std::int32_t from = 0;
    std::int32_t to = 0;
    double distance = 0.0;
};

DistanceConstraint::DistanceConstraint(const std::int32_t& id, const std::int32_t& from, const std::int32_t& to,
                                       const double& distance)
    : d(std::make_unique<Private>(Private{id, from, to, distance}))
{
    if (id == 0)
        d->id = detail::distanceIds().next();
    else
        detail::distanceIds().reserve(id);
}

DistanceConstraint::DistanceConstraint(const DistanceConstraint& other) : d(std::make_unique<Private>(*other.d)) {}

DistanceConstraint& DistanceConstraint::operator=(const DistanceConstraint& other)
{
    *d = *other.d;
    return *this;
}

DistanceConstraint::~DistanceConstraint() = default;

std::int32_t& DistanceConstraint::getID() { return d->id; }
const std::int32_t& DistanceConstraint::getID() const { return d->id; }

void DistanceConstraint::setID(const std::int32_t& id)
{
    detail::distanceIds().reserve(id);
    d->id = id;
}

std::pair<std::int32_t, std::int32_t> DistanceConstraint::getTiePoints() const { return {d->from, d->to}; }

void DistanceConstraint::setTiePoints(const std::int32_t& from, const std::int32_t& to)
{
    d->from = from;
    d->to = to;
}

double DistanceConstraint::getDistance() const { return d->distance; }
void DistanceConstraint::setDistance(const double& distance) { d->distance = distance; }

bool DistanceConstraint::isConnectedToTiePoint(const std::int32_t& markerId) const
{
    return d->from == markerId || d->to == markerId;
}

} // namespace Morvik::GIS
