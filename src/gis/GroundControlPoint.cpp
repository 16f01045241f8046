#include "gis/GroundControlPoint.h"

namespace Morvik::GIS {

struct GroundControlPoint::Private {
    Type_Double3 position;
};

GroundControlPoint::GroundControlPoint(const std::int32_t& id, const std::wstring& name)
    : TiePoint(id, name), g(std::make_unique<Private>())
{
}

GroundControlPoint::GroundControlPoint(const GroundControlPoint& other)
    : TiePoint(other), g(std::make_unique<Private>(*other.g))
{
}

GroundControlPoint::GroundControlPoint(GroundControlPoint&& other)
    : GroundControlPoint(static_cast<const GroundControlPoint&>(other))
{
}

GroundControlPoint::GroundControlPoint(TiePoint&& tiePoint)
    : TiePoint(std::move(tiePoint)), g(std::make_unique<Private>())
{
}

GroundControlPoint& GroundControlPoint::operator=(const GroundControlPoint& other)
{
    TiePoint::operator=(other);
    *g = *other.g;
    return *this;
}

GroundControlPoint::~GroundControlPoint() = default;

Type_Double3& GroundControlPoint::get3DPosition() { return g->position; }
const Type_Double3& GroundControlPoint::get3DPosition() const { return g->position; }
void GroundControlPoint::set3DPosition(const Type_Double3& position) { g->position = position; }

} // namespace Morvik::GIS
