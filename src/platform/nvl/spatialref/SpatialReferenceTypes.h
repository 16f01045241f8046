#pragma once

#include <cstdint>

namespace Norvel::Infrastructure::SpatialReference {

// Result of every call of the spatial-reference layer: 0 is success.
using Status = std::int32_t;
inline constexpr Status STATUS_OK = 0;
inline constexpr Status STATUS_UNKNOWN_CODE = 1;     // the code names no system of the catalogue
inline constexpr Status STATUS_BAD_ARGUMENT = 2;     // a null output or a non-finite coordinate
inline constexpr Status STATUS_CONVERSION_FAILED = 3; // the point lies outside what the conversion covers
inline constexpr Status STATUS_NOT_AVAILABLE = 4;    // the coordinate database could not build the object

// Unit of a coordinate system. Linear units share the numbers of the common
// library's unit enumeration (1 metre, 4 foot, ...); 1001 is the degree and
// 1002 the grad.
using UnitCode = std::int32_t;

// Kind of a coordinate system, as the definition's type query reports it.
inline constexpr int CRS_TYPE_GEOCENTRIC = 0;
inline constexpr int CRS_TYPE_GEOGRAPHIC = 2;
inline constexpr int CRS_TYPE_PROJECTED = 3;

} // namespace Norvel::Infrastructure::SpatialReference
