#pragma once

#include "platform/nvl/spatialref/Object.h"
#include "platform/nvl/spatialref/SpatialReferenceTypes.h"

#include <memory>
#include <string_view>

namespace Norvel::Infrastructure::SpatialReference {

// The conversions between the three forms of one coordinate system: its
// projected form (the system's own coordinates), its geographic form
// (longitude, latitude in degrees, ellipsoidal height) and its geocentric form
// (earth-centred metres on the same ellipsoid). For a geographic or
// geocentric system the projected form is the geographic one.
//
// Each conversion works in place on three doubles; on failure it returns a
// non-zero status and leaves them as they were. One object may be used from
// several threads at once.
class CoordinateReferenceSystemOperation : public Object {
public:
    static Status Load(std::wstring_view code, CoordinateReferenceSystemOperation** operation);

    Status ProjectedToGeographic(double& x, double& y, double& z) const;
    Status GeographicToProjected(double& x, double& y, double& z) const;
    Status GeographicToGeocentric(double& x, double& y, double& z) const;
    Status GeocentricToGeographic(double& x, double& y, double& z) const;

private:
    struct Impl;
    explicit CoordinateReferenceSystemOperation(std::unique_ptr<Impl> impl);
    ~CoordinateReferenceSystemOperation() override;

    std::unique_ptr<Impl> m_impl;
};

} // namespace Norvel::Infrastructure::SpatialReference
