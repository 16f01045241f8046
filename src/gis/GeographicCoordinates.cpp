#include "gis/GeographicCoordinates.h"

#include "platform/nvl/spatialref/CoordinateReferenceSystemDefinition.h"
#include "platform/nvl/spatialref/CoordinateReferenceSystemOperation.h"
#include "platform/nvl/spatialref/CoordinateReferenceSystemTransformation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Morvik::GIS {

namespace SR = Norvel::Infrastructure::SpatialReference;
using Morvik::Objects::Vector3;

namespace {

// UTM zones, 6 degrees wide from 180° W, with the exceptions of the grid:
// south-west Norway is zone 32, and around Svalbard zones 32, 34 and 36 are
// not used, their halves going to the odd neighbours.
int utmZone(double longitude, double latitude)
{
    int zone = static_cast<int>(std::trunc((longitude + 180.0) / 6.0)) % 60 + 1;
    if (latitude >= 72.0 && (zone == 32 || zone == 34 || zone == 36)) {
        const double centralMeridian = 6.0 * zone - 183.0;
        zone += longitude >= centralMeridian ? 1 : -1;
    }
    if (latitude >= 56.0 && latitude < 64.0 && longitude >= 3.0 && longitude < 12.0) zone = 32;
    return zone;
}

Vector3<double> notANumber()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
}

} // namespace

bool getUTMZoneForGPSCoordinates(double longitude, double latitude, std::string& utmZone)
{
    if (!std::isfinite(longitude) || !std::isfinite(latitude)) return false;
    if (latitude > 84.0 || latitude < -80.0) return false;
    // Into [-180, 180): the same zone as the plain rule inside that range.
    const double wrapped = longitude - 360.0 * std::floor((longitude + 180.0) / 360.0);
    utmZone = "UTM84-" + std::to_string(GIS::utmZone(wrapped, latitude)) + (latitude >= 0.0 ? "N" : "S");
    return true;
}

const std::string gpsCoordToString(double coordinate)
{
    const double magnitude = std::fabs(coordinate);
    int decimals = 15;
    if (magnitude > 0.0 && std::isfinite(magnitude))
        decimals = std::clamp(15 - static_cast<int>(std::trunc(std::log10(magnitude))), 0, 340);
    char buffer[720];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, coordinate, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

bool isPolarCS(const std::wstring& coordinateSystem)
{
    if (coordinateSystem.empty()) return false;
    SR::CoordinateReferenceSystemDefinition* loaded = nullptr;
    SR::CoordinateReferenceSystemDefinition::Load(coordinateSystem, &loaded);
    const SR::ObjectPtr<SR::CoordinateReferenceSystemDefinition> definition(loaded);
    if (!definition) return false;
    int type = -1;
    definition->GetType(type);
    return type == SR::CRS_TYPE_GEOGRAPHIC;
}

bool isPolarCoordValid(double longitude, double latitude, bool allowOrigin)
{
    // Written so that NaN, which compares false with everything, is refused.
    if (!(longitude >= -180.0 && longitude <= 180.0 && latitude >= -90.0 && latitude <= 90.0)) return false;
    if (allowOrigin) return true;
    return !(longitude == 0.0 && latitude == 0.0);
}

bool isCoordValid(const std::wstring& coordinateSystem, double longitude, double latitude, bool allowOrigin)
{
    return isPolarCS(coordinateSystem) ? isPolarCoordValid(longitude, latitude, allowOrigin) : true;
}

Vector3<double> transformCoordToLL84(const std::wstring& coordinateSystem, const Vector3<double>& point)
{
    if (coordinateSystem == L"LL84") return point;
    Vector3<double> result = point;
    SR::Status status = SR::STATUS_UNKNOWN_CODE;
    if (coordinateSystem == L"ECEF") {
        SR::CoordinateReferenceSystemOperation* loaded = nullptr;
        SR::CoordinateReferenceSystemOperation::Load(L"LL84", &loaded);
        const SR::ObjectPtr<SR::CoordinateReferenceSystemOperation> operation(loaded);
        if (operation) status = operation->GeocentricToGeographic(result.x, result.y, result.z);
    } else {
        SR::CoordinateReferenceSystemTransformation* loaded = nullptr;
        SR::CoordinateReferenceSystemTransformation::Load(coordinateSystem, L"LL84", &loaded);
        const SR::ObjectPtr<SR::CoordinateReferenceSystemTransformation> transformation(loaded);
        if (transformation) status = transformation->Transform(result.x, result.y, result.z);
    }
    return status == SR::STATUS_OK ? result : notANumber();
}

} // namespace Morvik::GIS
