#pragma once

#include "gis/DistanceConstraint.h"
#include "gis/GISTypes.h"
#include "gis/SurveyData.h"
#include "gis/SurveyMetaData.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Morvik::GIS {
namespace detail {

enum class MarkerKind : std::int32_t {
    Tie = 0,
    GroundControl = 1,
    Check = 2,
};

// One marker as the survey stores it. The id here is what the document
// carries; it equals the map key for markers stored by setTiePoint or read
// from a file.
struct MarkerRecord {
    MarkerKind kind = MarkerKind::Tie;
    std::int32_t id = 0;
    std::wstring name;
    AttachedImages images;
    Type_Double3 position;
};

} // namespace detail

struct SurveyData::Private {
    std::map<std::int32_t, detail::MarkerRecord> markers;
    std::map<std::int32_t, DistanceConstraint> distances;
    SurveyMetaData metadata;
};

namespace detail {

std::string surveyDocumentText(const SurveyData::Private& survey);
GISErrorCode writeSurveyDocument(const SurveyData::Private& survey, const std::wstring& path);
// Read into the given survey, which is changed only on success.
GISErrorCode readSurveyDocument(SurveyData::Private& survey, const std::wstring& path);
GISErrorCode readSurveyDocumentText(SurveyData::Private& survey, std::string_view text);

} // namespace detail
} // namespace Morvik::GIS
