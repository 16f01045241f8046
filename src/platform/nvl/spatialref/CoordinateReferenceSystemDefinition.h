#pragma once

#include "platform/nvl/spatialref/Object.h"
#include "platform/nvl/spatialref/SpatialReferenceTypes.h"

#include <string>
#include <string_view>

namespace Norvel::Infrastructure::SpatialReference {

// What the catalogue knows of one coordinate system. Codes:
//   "LL84"          longitude, latitude (degrees) and height on WGS 84
//   "ECEF"          earth-centred earth-fixed metres on WGS 84
//   "UTM84-<z><H>"  UTM zone z (1 to 60, no leading zero) of hemisphere H
//                   (N or S) on WGS 84, metres
//   "EPSG:<n>"      any geographic, projected or geocentric system of the
//                   EPSG register whose unit the layer knows
// Codes are matched without regard to ASCII case.
class CoordinateReferenceSystemDefinition : public Object {
public:
    static Status Load(std::wstring_view code, CoordinateReferenceSystemDefinition** definition);

    // CRS_TYPE_GEOGRAPHIC, CRS_TYPE_PROJECTED or CRS_TYPE_GEOCENTRIC.
    Status GetType(int& type) const;
    Status GetUnitCode(UnitCode& unit) const;

    // The code in its canonical spelling ("LL84", "UTM84-31N", "EPSG:2056").
    const std::wstring& GetCode() const { return m_code; }
    const std::wstring& GetDescription() const { return m_description; }
    int GetEpsgCode() const { return m_epsg; }

private:
    CoordinateReferenceSystemDefinition() = default;

    std::wstring m_code;
    std::wstring m_description;
    int m_epsg = 0;
    int m_type = CRS_TYPE_GEOGRAPHIC;
    UnitCode m_unit = 1;
};

} // namespace Norvel::Infrastructure::SpatialReference
