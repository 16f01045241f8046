// Survey-data XML documents: every input ends in success, a failure code or
// the text-conversion error, never in a crash.
#include "gis/detail/SurveyRecord.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Morvik::GIS::SurveyData::Private survey;
    try {
        Morvik::GIS::detail::readSurveyDocumentText(survey, std::string_view(reinterpret_cast<const char*>(data), size));
        (void)Morvik::GIS::detail::surveyDocumentText(survey);
    } catch (const std::range_error&) {
    }
    return 0;
}
