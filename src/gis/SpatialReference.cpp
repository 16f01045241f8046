#include "gis/SpatialReference.h"

#include "platform/nvl/common/LMUnitService.h"
#include "platform/nvl/spatialref/CoordinateReferenceSystemDefinition.h"
#include "platform/nvl/spatialref/CoordinateReferenceSystemOperation.h"
#include "platform/nvl/spatialref/CoordinateReferenceSystemTransformation.h"
#include "platform/nvl/spatialref/LMSpatialReferenceUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvik::GIS {

namespace SR = Norvel::Infrastructure::SpatialReference;
using Morvik::Objects::Matrix4;
using Morvik::Objects::Vector3;

namespace {

bool equalsIgnoringCase(const std::wstring& text, std::wstring_view upper)
{
    return text.size() == upper.size() &&
           std::equal(text.begin(), text.end(), upper.begin(), [](wchar_t a, wchar_t b) {
               return (a >= L'a' && a <= L'z' ? a - L'a' + L'A' : a) == b;
           });
}

std::shared_ptr<const SR::CoordinateReferenceSystemOperation> loadOperation(const std::wstring& code)
{
    SR::CoordinateReferenceSystemOperation* loaded = nullptr;
    SR::CoordinateReferenceSystemOperation::Load(code, &loaded);
    return std::shared_ptr<const SR::CoordinateReferenceSystemOperation>(loaded, SR::ObjectDestroyer());
}

bool geographicToGeocentricLL84(Vector3<double>& point, bool inverse)
{
    const auto ll84 = loadOperation(L"LL84");
    if (!ll84) return false;
    const SR::Status status = inverse ? ll84->GeocentricToGeographic(point.x, point.y, point.z)
                                      : ll84->GeographicToGeocentric(point.x, point.y, point.z);
    return status == SR::STATUS_OK;
}

bool toLL84(const std::wstring& code, Vector3<double>& point)
{
    SR::CoordinateReferenceSystemTransformation* loaded = nullptr;
    SR::CoordinateReferenceSystemTransformation::Load(code, L"LL84", &loaded);
    const SR::ObjectPtr<SR::CoordinateReferenceSystemTransformation> transformation(loaded);
    return transformation && transformation->Transform(point.x, point.y, point.z) == SR::STATUS_OK;
}

Vector3<double> notANumber()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
}

} // namespace

SpatialReference::SpatialReference(const std::wstring& targetCS, const Vector3<double>& origin)
    : m_targetCS(targetCS)
{
    build(origin);
}

SpatialReference::SpatialReference(const SpatialReference& other) = default;

SpatialReference& SpatialReference::operator=(const SpatialReference& other) = default;

SpatialReference::~SpatialReference() = default;

void SpatialReference::build(const Vector3<double>& origin)
{
    using Norvel::Esmira::Utility::LMSpatialReferenceUtils;
    const bool accepted =
        LMSpatialReferenceUtils::isValidCoordinateSystem(Norvel::Esmira::Common::LMString(m_targetCS.c_str())) ==
        Norvel::Esmira::Common::LM_SUCCESS;
    if (accepted && buildFrame(origin)) {
        m_valid = true;
        m_originInTarget = m_ucsToECEF.TransformPoint(Vector3<double>(0.0, 0.0, 0.0));
        if (!geocentricToTarget(m_originInTarget)) m_originInTarget = notANumber();
        return;
    }
    // Anything that cannot be built leaves the reference invalid, so that no
    // caller takes an unconverted frame for a converted one.
    m_cartesian = true;
    m_targetCS.clear();
    m_unitCode = 1;
    m_ucsToECEF = Matrix4<double>();
    m_operation.reset();
}

bool SpatialReference::buildFrame(const Vector3<double>& origin)
{
    if (!isTargetCSECEF()) {
        m_operation = loadOperation(m_targetCS);
        SR::CoordinateReferenceSystemDefinition* loaded = nullptr;
        SR::CoordinateReferenceSystemDefinition::Load(m_targetCS, &loaded);
        const SR::ObjectPtr<SR::CoordinateReferenceSystemDefinition> definition(loaded);
        if (!m_operation || !definition) return false;
        int type = SR::CRS_TYPE_PROJECTED;
        definition->GetType(type);
        definition->GetUnitCode(m_unitCode);
        m_cartesian = type != SR::CRS_TYPE_GEOGRAPHIC;
    }

    Vector3<double> geographic = origin; // longitude and latitude of the origin
    Vector3<double> geocentric = origin; // its earth-centred position
    if (isTargetCSECEF()) {
        if (!geographicToGeocentricLL84(geographic, true)) return false;
    } else if (isTargetCSLL84()) {
        if (!geographicToGeocentricLL84(geocentric, false)) return false;
    } else {
        if (!toLL84(m_targetCS, geographic)) return false;
        if (m_cartesian && m_operation->ProjectedToGeographic(geocentric.x, geocentric.y, geocentric.z) != SR::STATUS_OK)
            return false;
        if (m_operation->GeographicToGeocentric(geocentric.x, geocentric.y, geocentric.z) != SR::STATUS_OK)
            return false;
    }

    m_ucsToECEF = Matrix4<double>::enuToECEFRotation(geographic.x, geographic.y);
    const double k = 1.0 / Norvel::Esmira::Common::LMUnitService::getUnitScale(
                               static_cast<Norvel::Esmira::Common::UnitType>(m_unitCode));
    // The rotation has unit scale, so replacing its scale by k multiplies the
    // three axis rows by k; done directly, in double precision, because the
    // general decomposition works in single precision and would tilt a frame
    // placed millions of metres from the earth's centre.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) m_ucsToECEF[row * 4 + column] *= k;
    m_ucsToECEF.overrideTranslation(geocentric);
    return true;
}

const std::wstring& SpatialReference::getTargetCS() const { return m_targetCS; }
SpatialReference::UnitCode SpatialReference::getTargetCSUnitCode() const { return m_unitCode; }
Matrix4<double> SpatialReference::getUCSToECEFMatrix() const { return m_ucsToECEF; }
bool SpatialReference::isTargetCSValid() const { return m_valid; }
bool SpatialReference::isTargetCSCartesian() const { return m_cartesian; }
bool SpatialReference::isTargetCSECEF() const { return equalsIgnoringCase(m_targetCS, L"ECEF"); }
bool SpatialReference::isTargetCSLL84() const { return equalsIgnoringCase(m_targetCS, L"LL84"); }

bool SpatialReference::geocentricToTarget(Vector3<double>& point) const
{
    if (isTargetCSECEF() || !m_operation) return true;
    if (m_operation->GeocentricToGeographic(point.x, point.y, point.z) != SR::STATUS_OK) return false;
    return !m_cartesian || m_operation->GeographicToProjected(point.x, point.y, point.z) == SR::STATUS_OK;
}

Vector3<double> SpatialReference::transformPoint(const Vector3<double>& point) const
{
    if (!m_valid) return point;
    Vector3<double> result = m_ucsToECEF.TransformPoint(point);
    return geocentricToTarget(result) ? result : notANumber();
}

Vector3<double> SpatialReference::transformVector(const Vector3<double>& vector) const
{
    if (!m_valid) return vector;
    if (!m_cartesian) return Vector3<double>(0.0, 0.0, 0.0);
    const Vector3<double> direction = m_ucsToECEF.TransformVector(vector);
    if (isTargetCSECEF()) return direction;
    if (std::isnan(m_originInTarget.x)) return notANumber();
    Vector3<double> end = m_ucsToECEF.TransformPoint(Vector3<double>(0.0, 0.0, 0.0)) + direction;
    if (!geocentricToTarget(end)) return notANumber();
    return end - m_originInTarget;
}

Vector3<double> SpatialReference::transformPointToECEF(const Vector3<double>& point) const
{
    return m_ucsToECEF.TransformPoint(point);
}

Vector3<double> SpatialReference::transformVectorToECEF(const Vector3<double>& vector) const
{
    return m_ucsToECEF.TransformVector(vector);
}

} // namespace Morvik::GIS
