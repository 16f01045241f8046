#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Morvik::GIS {

// Pixel column and row of a marker on one image.
struct Type_Int2 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Type_Int2&, const Type_Int2&) = default;
};

// 3D position of a marker in the survey's coordinate system (for a geographic
// system: longitude, latitude, altitude).
struct Type_Double3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const Type_Double3&, const Type_Double3&) = default;
};

enum GISErrorCode : std::int32_t {
    GIS_SUCCESS = 0,
    GIS_FAILURE = 1,
};

// Orders image names by their UTF-16 code units, the order in which survey
// files list images: characters beyond U+FFFF (a surrogate pair, first unit
// D800-DBFF) sort before U+E000-U+FFFF, unlike in code-point order.
struct ImageNameLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

// Pixel position of the marker on each image it was placed on, by image name.
using AttachedImages = std::map<std::wstring, Type_Int2, ImageNameLess>;

} // namespace Morvik::GIS
