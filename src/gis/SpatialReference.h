#pragma once

#include "common/objects/Matrix4.h"
#include "common/objects/Vector3.h"
#include "platform/nvl/spatialref/SpatialReferenceTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Norvel::Infrastructure::SpatialReference {
class CoordinateReferenceSystemOperation;
}

namespace Morvik::GIS {

// Ties a model's local frame to a target coordinate system. The local frame
// (the user coordinate system, UCS) is east-north-up at the model's origin,
// scaled by the reciprocal of the unit scale of the target system's unit.
//
// A code the catalogue does not accept, or one whose conversions cannot be
// built, gives an invalid reference: its transforms return their input and
// isTargetCSValid is false. A point that cannot be converted comes back as
// NaN. An object may be used from several threads at once.
class SpatialReference {
public:
    using UnitCode = Norvel::Infrastructure::SpatialReference::UnitCode;

    SpatialReference(const std::wstring& targetCS, const Morvik::Objects::Vector3<double>& origin);
    SpatialReference(const SpatialReference& other);
    SpatialReference& operator=(const SpatialReference& other);
    ~SpatialReference();

    const std::wstring& getTargetCS() const;
    UnitCode getTargetCSUnitCode() const;
    Morvik::Objects::Matrix4<double> getUCSToECEFMatrix() const;

    bool isTargetCSValid() const;
    // The target is projected or geocentric (not longitude and latitude).
    bool isTargetCSCartesian() const;
    // The target code is "ECEF", respectively "LL84", in any letter case.
    bool isTargetCSECEF() const;
    bool isTargetCSLL84() const;

    Morvik::Objects::Vector3<double> transformPoint(const Morvik::Objects::Vector3<double>& point) const;
    // (0, 0, 0) for a geographic target, where directions have no components.
    Morvik::Objects::Vector3<double> transformVector(const Morvik::Objects::Vector3<double>& vector) const;
    Morvik::Objects::Vector3<double> transformPointToECEF(const Morvik::Objects::Vector3<double>& point) const;
    Morvik::Objects::Vector3<double> transformVectorToECEF(const Morvik::Objects::Vector3<double>& vector) const;

private:
    void build(const Morvik::Objects::Vector3<double>& origin);
    bool buildFrame(const Morvik::Objects::Vector3<double>& origin);
    bool geocentricToTarget(Morvik::Objects::Vector3<double>& point) const;

    bool m_valid = false;
    bool m_cartesian = true;
    std::wstring m_targetCS;
    UnitCode m_unitCode = 1;
    Morvik::Objects::Matrix4<double> m_ucsToECEF;
    std::shared_ptr<const Norvel::Infrastructure::SpatialReference::CoordinateReferenceSystemOperation> m_operation;
    // The local origin converted to the target once, as every direction is
    // measured from it; NaN when it cannot be converted.
    Morvik::Objects::Vector3<double> m_originInTarget{0.0, 0.0, 0.0};
};

} // namespace Morvik::GIS
