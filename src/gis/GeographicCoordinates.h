#pragma once

#include "common/objects/Vector3.h"

#include <string>

namespace Morvik::GIS {

// GPS positions are longitude and latitude in degrees; LL84 points hold
// longitude in x, latitude in y and ellipsoidal height in z.

// The code of the UTM zone of a position ("UTM84-31N"), with the Norway and
// Svalbard exceptions. False, and the output untouched, when the latitude
// lies outside -80 to 84 or a value is not finite. Longitudes outside -180 to
// 180 are taken modulo 360.
bool getUTMZoneForGPSCoordinates(double longitude, double latitude, std::string& utmZone);

// The coordinate in fixed notation with 15 - t decimals, t being the base-10
// logarithm of its magnitude truncated toward zero ("45.12300000000000").
// Zero is written with 15 decimals.
const std::string gpsCoordToString(double coordinate);

// True when the system is not geographic; otherwise as isPolarCoordValid.
bool isCoordValid(const std::wstring& coordinateSystem, double longitude, double latitude, bool allowOrigin);

// True when the code names a geographic (longitude, latitude) system.
bool isPolarCS(const std::wstring& coordinateSystem);

// True for a finite position within [-180, 180] × [-90, 90]; the origin (0, 0)
// only when allowOrigin is set.
bool isPolarCoordValid(double longitude, double latitude, bool allowOrigin);

// The point converted from the given system to LL84 ("LL84" itself returns
// the point unchanged; codes are compared exactly). When the system or its
// transformation cannot be loaded, or the point cannot be converted, every
// coordinate of the result is NaN: values of another system are never passed
// off as LL84.
Morvik::Objects::Vector3<double> transformCoordToLL84(const std::wstring& coordinateSystem,
                                                      const Morvik::Objects::Vector3<double>& point);

} // namespace Morvik::GIS
