#pragma once
// The survey that the survey kill test saves: every version has its own
// number of markers and names, so that a read document tells which version
// it holds and whether all of it is there.

#include "gis/GroundControlPoint.h"
#include "gis/SurveyData.h"
#include "gis/TiePoint.h"

#include <string>

namespace KillTestSurvey {

inline int markerCount(int version) { return 1500 + 100 * version; }

inline std::wstring markerName(int version, int id)
{
    return L"marker " + std::to_wstring(id) + L" of version " + std::to_wstring(version);
}

inline Morvik::GIS::SurveyData make(int version)
{
    Morvik::GIS::SurveyData survey;
    for (int id = 1; id <= markerCount(version); ++id) {
        Morvik::GIS::TiePoint point(id, markerName(version, id));
        point.attachImage(L"IMG_" + std::to_wstring(id % 50) + L".JPG", std::uint32_t(id), std::uint32_t(version));
        survey.setTiePoint(point);
        if (id % 3 == 0) {
            Morvik::GIS::GroundControlPoint control(id);
            control.set3DPosition({double(id), double(version), 0.5});
            survey.setGroundControlPoint(control);
        }
    }
    return survey;
}

} // namespace KillTestSurvey
