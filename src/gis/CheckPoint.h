#pragma once

#include "gis/GroundControlPoint.h"

namespace Morvik::GIS {

// A ground control point kept out of the model's fitting and used to check
// its accuracy. Adds no data.
struct CheckPoint : public GroundControlPoint {
    CheckPoint(const std::int32_t& id = 0, const std::wstring& name = std::wstring());
    CheckPoint(const CheckPoint& other);
    // Position kept.
    explicit CheckPoint(GroundControlPoint&& point);
    // Position 0, 0, 0.
    explicit CheckPoint(TiePoint&& point);
    CheckPoint& operator=(const CheckPoint& other) = default;
    ~CheckPoint() override;
};

} // namespace Morvik::GIS
