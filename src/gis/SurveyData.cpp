#include "gis/SurveyData.h"

#include "gis/detail/IdCounter.h"
#include "gis/detail/SurveyRecord.h"

#include <vector>

namespace Morvik::GIS {

using detail::MarkerKind;
using detail::MarkerRecord;

SurveyData::SurveyData() : d(std::make_unique<Private>()) {}
SurveyData::SurveyData(const SurveyData& other) : d(std::make_unique<Private>(*other.d)) {}

SurveyData& SurveyData::operator=(const SurveyData& other)
{
    if (this != &other) *d = *other.d;
    return *this;
}

SurveyData::~SurveyData() = default;

void SurveyData::setTiePoint(const TiePoint& point)
{
    detail::pointIds().reserve(point.getID());
    MarkerRecord& record = d->markers[point.getID()];
    record.id = point.getID();
    record.name = point.getName();
    record.images = point.getAttachedImages();
    record.kind = MarkerKind::Tie;
}

void SurveyData::setGroundControlPoint(const GroundControlPoint& point)
{
    detail::pointIds().reserve(point.getID());
    MarkerRecord& record = d->markers[point.getID()];
    if (record.kind == MarkerKind::Tie) record.kind = MarkerKind::GroundControl;
    record.position = point.get3DPosition();
}

void SurveyData::setCheckPoint(const CheckPoint& point)
{
    setGroundControlPoint(point);
    d->markers[point.getID()].kind = MarkerKind::Check;
}

TiePoint SurveyData::getTiePoint(const std::int32_t& id)
{
    const MarkerRecord& record = d->markers[id];
    TiePoint point(record.id, record.name);
    point.attachImages(record.images);
    return point;
}

GroundControlPoint SurveyData::getGroundControlPoint(const std::int32_t& id)
{
    GroundControlPoint point(getTiePoint(id));
    point.setID(id);
    point.set3DPosition(d->markers[id].position);
    return point;
}

CheckPoint SurveyData::getCheckPoint(const std::int32_t& id) { return CheckPoint(getGroundControlPoint(id)); }

void SurveyData::removeTiePoint(const std::int32_t& id)
{
    d->markers.erase(id);
    std::vector<std::int32_t> attached;
    for (const auto& [key, constraint] : d->distances)
        if (constraint.isConnectedToTiePoint(id)) attached.push_back(key);
    for (std::int32_t key : attached) d->distances.erase(key);
}

void SurveyData::removeGroundControlPoint(const std::int32_t& id) { removeTiePoint(id); }
void SurveyData::removeCheckPoint(const std::int32_t& id) { removeTiePoint(id); }

void SurveyData::setDistanceConstraint(const std::int32_t& from, const std::int32_t& to, const double& distance)
{
    setDistanceConstraint(DistanceConstraint(0, from, to, distance));
}

void SurveyData::setDistanceConstraint(const DistanceConstraint& constraint)
{
    detail::distanceIds().reserve(constraint.getID());
    d->distances.insert_or_assign(constraint.getID(), constraint);
}

DistanceConstraint SurveyData::getDistanceConstraint(const std::int32_t& id)
{
    auto found = d->distances.find(id);
    if (found == d->distances.end()) found = d->distances.emplace(id, DistanceConstraint(0, 0, 0, 0.0)).first;
    return found->second;
}

SurveyMetaData SurveyData::getMetaData() const { return d->metadata; }
void SurveyData::setMetaData(const SurveyMetaData& metadata) { d->metadata = metadata; }

namespace {

bool isOnImage(const MarkerRecord& record, const std::wstring* imageName)
{
    return imageName == nullptr || record.images.count(*imageName) != 0;
}

// Points are built from the map key, the id under which the survey knows the
// marker (a record created by a position alone carries id 0).
template <class Point>
Point pointOf(std::int32_t key, const MarkerRecord& record)
{
    Point point(key, record.name);
    point.attachImages(record.images);
    if constexpr (std::is_base_of_v<GroundControlPoint, Point>) point.set3DPosition(record.position);
    return point;
}

template <class Point>
std::set<Point> collect(const SurveyData::Private& survey, const MarkerKind* kind, const std::wstring* imageName)
{
    std::set<Point> points;
    for (const auto& [key, record] : survey.markers)
        if ((kind == nullptr || record.kind == *kind) && isOnImage(record, imageName))
            points.insert(pointOf<Point>(key, record));
    return points;
}

constexpr MarkerKind kGroundControl = MarkerKind::GroundControl;
constexpr MarkerKind kCheck = MarkerKind::Check;

} // namespace

std::set<TiePoint> SurveyData::getAllTiePoint() const { return collect<TiePoint>(*d, nullptr, nullptr); }

std::set<GroundControlPoint> SurveyData::getAllGroundControlPoint() const
{
    return collect<GroundControlPoint>(*d, &kGroundControl, nullptr);
}

std::set<CheckPoint> SurveyData::getAllCheckPoint() const { return collect<CheckPoint>(*d, &kCheck, nullptr); }

std::set<TiePoint> SurveyData::getAllTiePointOnImage(const std::wstring& imageName) const
{
    return collect<TiePoint>(*d, nullptr, &imageName);
}

std::set<GroundControlPoint> SurveyData::getAllGroundControlPointOnImage(const std::wstring& imageName) const
{
    return collect<GroundControlPoint>(*d, &kGroundControl, &imageName);
}

std::set<CheckPoint> SurveyData::getAllCheckPointOnImage(const std::wstring& imageName) const
{
    return collect<CheckPoint>(*d, &kCheck, &imageName);
}

GISErrorCode SurveyData::serialize(const std::wstring& path) const { return detail::writeSurveyDocument(*d, path); }
GISErrorCode SurveyData::deserialize(const std::wstring& path) { return detail::readSurveyDocument(*d, path); }

} // namespace Morvik::GIS
