#pragma once

#include "gis/CheckPoint.h"
#include "gis/DistanceConstraint.h"
#include "gis/GISTypes.h"
#include "gis/GroundControlPoint.h"
#include "gis/SurveyMetaData.h"
#include "gis/TiePoint.h"

#include <memory>
#include <set>
#include <string>

namespace Morvik::GIS {

// The survey of an aerial photo project: markers (tie points, ground control
// points, check points) with their observations on photos, distance
// constraints between markers, and the coordinate system of the 3D
// positions. Points and constraints are values, copied in and out.
class SurveyData {
public:
    SurveyData();
    SurveyData(const SurveyData& other);
    SurveyData& operator=(const SurveyData& other);
    ~SurveyData();

    // Stores id, name and images of the point as a tie point (a stored
    // position is kept).
    void setTiePoint(const TiePoint& point);
    // Stores the position; a tie point becomes a ground control point, a
    // check point stays one. Name and images are not touched.
    void setGroundControlPoint(const GroundControlPoint& point);
    // As setGroundControlPoint, then marks the marker a check point.
    void setCheckPoint(const CheckPoint& point);

    // The lookups create an empty marker under an id that is not stored.
    TiePoint getTiePoint(const std::int32_t& id);
    GroundControlPoint getGroundControlPoint(const std::int32_t& id);
    CheckPoint getCheckPoint(const std::int32_t& id);

    // Remove the marker and every distance constraint attached to it.
    void removeTiePoint(const std::int32_t& id);
    void removeGroundControlPoint(const std::int32_t& id);
    void removeCheckPoint(const std::int32_t& id);

    // A new constraint with the next constraint id.
    void setDistanceConstraint(const std::int32_t& from, const std::int32_t& to, const double& distance);
    // Stored under its id, replacing one with the same id.
    void setDistanceConstraint(const DistanceConstraint& constraint);
    // Creates an empty constraint under an id that is not stored.
    DistanceConstraint getDistanceConstraint(const std::int32_t& id);

    SurveyMetaData getMetaData() const;
    void setMetaData(const SurveyMetaData& metadata);

    // Every marker, as a tie point.
    std::set<TiePoint> getAllTiePoint() const;
    // The markers that are ground control points (check points excluded).
    std::set<GroundControlPoint> getAllGroundControlPoint() const;
    std::set<CheckPoint> getAllCheckPoint() const;
    // The same, restricted to the markers placed on the named image.
    std::set<TiePoint> getAllTiePointOnImage(const std::wstring& imageName) const;
    std::set<GroundControlPoint> getAllGroundControlPointOnImage(const std::wstring& imageName) const;
    std::set<CheckPoint> getAllCheckPointOnImage(const std::wstring& imageName) const;

    // Writes the survey-data XML document. The file is replaced only once the
    // whole document is written; on failure an existing file is untouched.
    GISErrorCode serialize(const std::wstring& path) const;
    // Adds the document's content to the survey. On failure the survey is
    // unchanged. Text that is not valid UTF-8 raises std::range_error, also
    // leaving the survey unchanged.
    GISErrorCode deserialize(const std::wstring& path);

    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace Morvik::GIS
