#include "platform/nvl/spatialref/CoordinateReferenceSystemOperation.h"

#include "platform/nvl/spatialref/detail/CrsCatalogue.h"
#include "platform/nvl/spatialref/detail/ProjTransformPool.h"

#include <charconv>

namespace Norvel::Infrastructure::SpatialReference {
namespace {

using detail::CrsEntry;
using detail::ProjTransformPool;

std::string formatNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Geographic degrees <-> geocentric metres on the system's own ellipsoid.
PJ* buildCartesian(PJ_CONTEXT* context, const CrsEntry& entry)
{
    PJ* crs = detail::createCrs(context, entry);
    if (crs == nullptr) return nullptr;
    PJ* ellipsoid = proj_get_ellipsoid(context, crs);
    proj_destroy(crs);
    if (ellipsoid == nullptr) return nullptr;
    double semiMajor = 0.0, semiMinor = 0.0, inverseFlattening = 0.0;
    int inverseFlatteningComputed = 0;
    const bool known = proj_ellipsoid_get_parameters(context, ellipsoid, &semiMajor, &semiMinor,
                                                     &inverseFlatteningComputed, &inverseFlattening) != 0;
    proj_destroy(ellipsoid);
    if (!known || !(semiMajor > 0.0)) return nullptr;
    const std::string shape = inverseFlattening > 0.0 ? " +rf=" + formatNumber(inverseFlattening)
                                                      : " +b=" + formatNumber(semiMinor);
    const std::string pipeline = "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                                 "+step +proj=cart +a=" + formatNumber(semiMajor) + shape;
    return proj_create(context, pipeline.c_str());
}

// Geographic degrees (longitude first) <-> the projected system's easting and
// northing, through the system's own base geographic system.
PJ* buildProjection(PJ_CONTEXT* context, const CrsEntry& entry)
{
    PJ* crs = detail::createCrs(context, entry);
    if (crs == nullptr) return nullptr;
    PJ* base = proj_crs_get_geodetic_crs(context, crs);
    PJ* operation = base != nullptr ? proj_create_crs_to_crs_from_pj(context, base, crs, nullptr, nullptr) : nullptr;
    PJ* normalised = operation != nullptr ? proj_normalize_for_visualization(context, operation) : nullptr;
    proj_destroy(operation);
    proj_destroy(base);
    proj_destroy(crs);
    return normalised;
}

} // namespace

struct CoordinateReferenceSystemOperation::Impl {
    std::unique_ptr<ProjTransformPool> projection; // null: the projected form is the geographic one
    std::unique_ptr<ProjTransformPool> cartesian;
};

CoordinateReferenceSystemOperation::CoordinateReferenceSystemOperation(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

CoordinateReferenceSystemOperation::~CoordinateReferenceSystemOperation() = default;

Status CoordinateReferenceSystemOperation::Load(std::wstring_view code, CoordinateReferenceSystemOperation** operation)
{
    if (operation == nullptr) return STATUS_BAD_ARGUMENT;
    *operation = nullptr;
    const auto entry = detail::resolveCrs(code);
    if (!entry) return STATUS_UNKNOWN_CODE;

    auto impl = std::make_unique<Impl>();
    impl->cartesian = ProjTransformPool::create([entry = *entry](PJ_CONTEXT* c) { return buildCartesian(c, entry); });
    if (!impl->cartesian) return STATUS_NOT_AVAILABLE;
    if (entry->type == CRS_TYPE_PROJECTED) {
        impl->projection =
            ProjTransformPool::create([entry = *entry](PJ_CONTEXT* c) { return buildProjection(c, entry); });
        if (!impl->projection) return STATUS_NOT_AVAILABLE;
    }
    *operation = new CoordinateReferenceSystemOperation(std::move(impl));
    return STATUS_OK;
}

Status CoordinateReferenceSystemOperation::ProjectedToGeographic(double& x, double& y, double& z) const
{
    return m_impl->projection ? m_impl->projection->apply(PJ_INV, x, y, z) : STATUS_OK;
}

Status CoordinateReferenceSystemOperation::GeographicToProjected(double& x, double& y, double& z) const
{
    return m_impl->projection ? m_impl->projection->apply(PJ_FWD, x, y, z) : STATUS_OK;
}

Status CoordinateReferenceSystemOperation::GeographicToGeocentric(double& x, double& y, double& z) const
{
    return m_impl->cartesian->apply(PJ_FWD, x, y, z);
}

Status CoordinateReferenceSystemOperation::GeocentricToGeographic(double& x, double& y, double& z) const
{
    return m_impl->cartesian->apply(PJ_INV, x, y, z);
}

} // namespace Norvel::Infrastructure::SpatialReference
