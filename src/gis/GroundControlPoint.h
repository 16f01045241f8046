#pragma once

#include "gis/TiePoint.h"

namespace Morvik::GIS {

// A marker that also carries its 3D position in the survey's coordinate
// system.
struct GroundControlPoint : public TiePoint {
    GroundControlPoint(const std::int32_t& id = 0, const std::wstring& name = std::wstring());
    GroundControlPoint(const GroundControlPoint& other);
    GroundControlPoint(GroundControlPoint&& other);
    // Id, name and images of the tie point; position 0, 0, 0.
    explicit GroundControlPoint(TiePoint&& tiePoint);
    GroundControlPoint& operator=(const GroundControlPoint& other);
    ~GroundControlPoint() override;

    Type_Double3& get3DPosition();
    const Type_Double3& get3DPosition() const;
    void set3DPosition(const Type_Double3& position);

private:
    struct Private;
    std::unique_ptr<Private> g;
};

} // namespace Morvik::GIS
