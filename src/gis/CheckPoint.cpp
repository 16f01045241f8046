#include "gis/CheckPoint.h"

namespace Morvik::GIS {

CheckPoint::CheckPoint(const std::int32_t& id, const std::wstring& name) : GroundControlPoint(id, name) {}
CheckPoint::CheckPoint(const CheckPoint& other) : GroundControlPoint(other) {}
CheckPoint::CheckPoint(GroundControlPoint&& point) : GroundControlPoint(std::move(point)) {}
CheckPoint::CheckPoint(TiePoint&& point) : GroundControlPoint(std::move(point)) {}
CheckPoint::~CheckPoint() = default;

} // namespace Morvik::GIS
