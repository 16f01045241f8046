#include "platform/nvl/spatialref/CoordinateReferenceSystemTransformation.h"

#include "platform/nvl/spatialref/detail/CrsCatalogue.h"
#include "platform/nvl/spatialref/detail/ProjTransformPool.h"

#include <proj_experimental.h>

namespace Norvel::Infrastructure::SpatialReference {
namespace {

using detail::CrsEntry;

// A geocentric system has no meaning for two-dimensional coordinates: the
// other side is lifted to three dimensions so that heights take part.
PJ* liftedTo3D(PJ_CONTEXT* context, PJ* crs, bool lift)
{
    if (!lift) return crs;
    PJ* lifted = proj_crs_promote_to_3D(context, nullptr, crs);
    if (lifted == nullptr) return crs;
    proj_destroy(crs);
    return lifted;
}

PJ* buildTransformation(PJ_CONTEXT* context, const CrsEntry& source, const CrsEntry& target)
{
    PJ* from = detail::createCrs(context, source);
    PJ* to = detail::createCrs(context, target);
    PJ* normalised = nullptr;
    if (from != nullptr && to != nullptr) {
        from = liftedTo3D(context, from, target.type == CRS_TYPE_GEOCENTRIC);
        to = liftedTo3D(context, to, source.type == CRS_TYPE_GEOCENTRIC);
        PJ* operation = proj_create_crs_to_crs_from_pj(context, from, to, nullptr, nullptr);
        if (operation != nullptr) normalised = proj_normalize_for_visualization(context, operation);
        proj_destroy(operation);
    }
    proj_destroy(from);
    proj_destroy(to);
    return normalised;
}

} // namespace

struct CoordinateReferenceSystemTransformation::Impl {
    std::unique_ptr<detail::ProjTransformPool> pool;
};

CoordinateReferenceSystemTransformation::CoordinateReferenceSystemTransformation(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

CoordinateReferenceSystemTransformation::~CoordinateReferenceSystemTransformation() = default;

Status CoordinateReferenceSystemTransformation::Load(std::wstring_view sourceCode, std::wstring_view targetCode,
                                                     CoordinateReferenceSystemTransformation** transformation)
{
    if (transformation == nullptr) return STATUS_BAD_ARGUMENT;
    *transformation = nullptr;
    const auto source = detail::resolveCrs(sourceCode);
    const auto target = detail::resolveCrs(targetCode);
    if (!source || !target) return STATUS_UNKNOWN_CODE;
    auto impl = std::make_unique<Impl>();
    impl->pool = detail::ProjTransformPool::create(
        [source = *source, target = *target](PJ_CONTEXT* c) { return buildTransformation(c, source, target); });
    if (!impl->pool) return STATUS_NOT_AVAILABLE;
    *transformation = new CoordinateReferenceSystemTransformation(std::move(impl));
    return STATUS_OK;
}

Status CoordinateReferenceSystemTransformation::Transform(double& x, double& y, double& z) const
{
    return m_impl->pool->apply(PJ_FWD, x, y, z);
}

} // namespace Norvel::Infrastructure::SpatialReference
