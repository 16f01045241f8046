#pragma once

#include <cstdint>
#include <string>

namespace Morvik::GIS {

// The coordinate system of a survey's 3D positions: by code ("LL84", "ECEF",
// a "UTM84-" zone name), with its EPSG number and a readable description.
struct SurveyMetaData {
    std::int32_t epsgCode = 0;
    std::wstring coordinateSystem;
    std::wstring description;
    friend bool operator==(const SurveyMetaData&, const SurveyMetaData&) = default;
};

} // namespace Morvik::GIS
