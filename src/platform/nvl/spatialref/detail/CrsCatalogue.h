#pragma once

#include "platform/nvl/spatialref/SpatialReferenceTypes.h"

#include <proj.h>

#include <optional>
#include <string>
#include <string_view>

namespace Norvel::Infrastructure::SpatialReference::detail {

// One coordinate system as the catalogue resolves a code.
struct CrsEntry {
    std::wstring code;        // canonical spelling
    std::string databaseId;   // "EPSG:32631"
    std::wstring description;
    int epsg = 0;
    int type = CRS_TYPE_GEOGRAPHIC;
    UnitCode unit = 1;
};

// The entry of a code, or nothing when the code names no system the layer
// can serve (unknown name, unsupported kind or unit, database missing).
std::optional<CrsEntry> resolveCrs(std::wstring_view code);

// A new coordinate-system object of the entry in the given context; null when
// the database cannot build it. The caller destroys it.
PJ* createCrs(PJ_CONTEXT* context, const CrsEntry& entry);

} // namespace Norvel::Infrastructure::SpatialReference::detail
