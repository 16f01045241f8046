// Saves a survey document for the kill test: builds the survey of the given
// version, says so with one line on its output, then saves it over the target.
//
//   survey_save_child <target.xml> <version>

#include "KillTestSurvey.h"
#include "platform/win/TextCodec.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: survey_save_child <target.xml> <version>\n");
        return 2;
    }
    const std::wstring target = platform::win::utf8ToWide(argv[1]);
    const Morvik::GIS::SurveyData survey = KillTestSurvey::make(std::atoi(argv[2]));
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    return survey.serialize(target) == Morvik::GIS::GIS_SUCCESS ? 0 : 1;
}
