#include "platform/nvl/spatialref/detail/CrsCatalogue.h"

#include "platform/nvl/spatialref/detail/ProjContext.h"
#include "platform/win/TextCodec.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <span>

namespace Norvel::Infrastructure::SpatialReference::detail {
namespace {

struct PjDeleter {
    void operator()(PJ* object) const { proj_destroy(object); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

constexpr UnitCode kDegree = 1001;
constexpr UnitCode kGrad = 1002;

// Upper-cased ASCII text; nothing for text with other characters, which no
// code of the catalogue contains.
std::optional<std::string> asciiUpper(std::wstring_view code)
{
    std::string upper;
    upper.reserve(code.size());
    for (wchar_t c : code) {
        if (c <= 0 || c > 0x7F) return std::nullopt;
        char narrow = static_cast<char>(c);
        if (narrow >= 'a' && narrow <= 'z') narrow = static_cast<char>(narrow - 'a' + 'A');
        upper.push_back(narrow);
    }
    return upper;
}

std::wstring widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A decimal number without sign or leading zero.
std::optional<int> parsePlainNumber(std::string_view digits, int maxDigits)
{
    if (digits.empty() || static_cast<int>(digits.size()) > maxDigits || digits[0] == '0') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<CrsEntry> utmEntry(std::string_view upper)
{
    constexpr std::string_view prefix = "UTM84-";
    if (upper.size() < prefix.size() + 2 || upper.substr(0, prefix.size()) != prefix) return std::nullopt;
    const char hemisphere = upper.back();
    if (hemisphere != 'N' && hemisphere != 'S') return std::nullopt;
    const auto zone = parsePlainNumber(upper.substr(prefix.size(), upper.size() - prefix.size() - 1), 2);
    if (!zone || *zone < 1 || *zone > 60) return std::nullopt;
    CrsEntry entry;
    entry.code = widen(upper);
    entry.epsg = (hemisphere == 'N' ? 32600 : 32700) + *zone;
    entry.type = CRS_TYPE_PROJECTED;
    entry.unit = 1;
    return entry;
}

// Unit code of a conversion factor to metres (linear) or radians (angular).
std::optional<UnitCode> unitOfFactor(double factor, bool angular)
{
    struct Known { double factor; UnitCode unit; };
    static constexpr Known kLinear[] = {
        {1.0, 1}, {0.3048, 4}, {0.0254, 6}, {0.01, 7}, {1000.0, 8}, {0.9144, 12}, {1609.344, 13}, {0.1, 18}, {0.001, 19},
    };
    static constexpr Known kAngular[] = {{0.017453292519943295, kDegree}, {0.015707963267948967, kGrad}};
    for (const auto& known : angular ? std::span<const Known>(kAngular) : std::span<const Known>(kLinear))
        if (std::fabs(factor - known.factor) <= 1e-12 * known.factor) return known.unit;
    return std::nullopt;
}

// Kind and unit of a database system; nothing for kinds and units the layer
// does not serve (compound and vertical systems, US survey feet, ...).
bool describeFromDatabase(PJ_CONTEXT* context, PJ* crs, CrsEntry& entry)
{
    bool angular = false;
    switch (proj_get_type(crs)) {
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
    case PJ_TYPE_GEOGRAPHIC_3D_CRS:
        entry.type = CRS_TYPE_GEOGRAPHIC;
        angular = true;
        break;
    case PJ_TYPE_PROJECTED_CRS:
        entry.type = CRS_TYPE_PROJECTED;
        break;
    case PJ_TYPE_GEOCENTRIC_CRS:
        entry.type = CRS_TYPE_GEOCENTRIC;
        break;
    default:
        return false;
    }
    PjPtr axes(proj_crs_get_coordinate_system(context, crs));
    if (!axes) return false;
    double factor = 0.0;
    if (!proj_cs_get_axis_info(context, axes.get(), 0, nullptr, nullptr, nullptr, &factor, nullptr, nullptr, nullptr))
        return false;
    const auto unit = unitOfFactor(factor, angular);
    if (!unit) return false;
    entry.unit = *unit;
    return true;
}

std::optional<CrsEntry> fixedEntry(std::string_view upper)
{
    CrsEntry entry;
    if (upper == "LL84") {
        entry = {L"LL84", {}, L"Latitude-Longitude-Altitude", 4326, CRS_TYPE_GEOGRAPHIC, kDegree};
    } else if (upper == "ECEF") {
        entry = {L"ECEF", {}, L"Earth-Centered Earth-Fixed", 4978, CRS_TYPE_GEOCENTRIC, 1};
    } else if (auto utm = utmEntry(upper)) {
        entry = std::move(*utm);
    } else {
        return std::nullopt;
    }
    return entry;
}

std::optional<CrsEntry> epsgEntry(std::string_view upper)
{
    constexpr std::string_view prefix = "EPSG:";
    if (upper.substr(0, prefix.size()) != prefix) return std::nullopt;
    const auto number = parsePlainNumber(upper.substr(prefix.size()), 9);
    if (!number) return std::nullopt;
    CrsEntry entry;
    entry.code = widen(upper);
    entry.epsg = *number;
    return entry;
}

} // namespace

PJ* createCrs(PJ_CONTEXT* context, const CrsEntry& entry)
{
    if (context == nullptr) return nullptr;
    return proj_create(context, entry.databaseId.c_str());
}

std::optional<CrsEntry> resolveCrs(std::wstring_view code)
{
    const auto upper = asciiUpper(code);
    if (!upper || upper->empty()) return std::nullopt;
    auto fixed = fixedEntry(*upper);
    const bool isFixed = fixed.has_value();
    auto entry = isFixed ? std::move(fixed) : epsgEntry(*upper);
    if (!entry) return std::nullopt;
    entry->databaseId = "EPSG:" + std::to_string(entry->epsg);

    PJ_CONTEXT* context = threadContext();
    PjPtr crs(createCrs(context, *entry));
    if (!crs) return std::nullopt;
    if (!isFixed && !describeFromDatabase(context, crs.get(), *entry)) return std::nullopt;
    if (entry->description.empty()) {
        const char* name = proj_get_name(crs.get());
        entry->description = name != nullptr ? platform::win::utf8ToWideLenient(name) : entry->code;
    }
    return entry;
}

} // namespace Norvel::Infrastructure::SpatialReference::detail
