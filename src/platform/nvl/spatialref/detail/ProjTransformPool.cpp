#include "platform/nvl/spatialref/detail/ProjTransformPool.h"

#include "platform/nvl/spatialref/detail/ProjContext.h"

#include <cmath>

namespace Norvel::Infrastructure::SpatialReference::detail {

std::unique_ptr<ProjTransformPool> ProjTransformPool::create(Factory factory)
{
    std::unique_ptr<ProjTransformPool> pool(new ProjTransformPool(std::move(factory)));
    Instance first;
    if (!pool->build(first)) return nullptr;
    pool->m_idle.push_back(first);
    return pool;
}

ProjTransformPool::~ProjTransformPool()
{
    for (auto& instance : m_idle) release(instance);
}

bool ProjTransformPool::build(Instance& instance) const
{
    instance.context = createQuietContext();
    if (instance.context == nullptr) return false;
    instance.operation = m_factory(instance.context);
    if (instance.operation == nullptr) {
        release(instance);
        return false;
    }
    return true;
}

void ProjTransformPool::release(Instance& instance)
{
    if (instance.operation != nullptr) proj_destroy(instance.operation);
    if (instance.context != nullptr) proj_context_destroy(instance.context);
    instance = {};
}

Status ProjTransformPool::apply(PJ_DIRECTION direction, double& x, double& y, double& z) const
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return STATUS_BAD_ARGUMENT;

    Instance instance;
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            instance = m_idle.back();
            m_idle.pop_back();
        }
    }
    if (instance.operation == nullptr && !build(instance)) return STATUS_NOT_AVAILABLE;

    proj_errno_reset(instance.operation);
    const PJ_COORD result = proj_trans(instance.operation, direction, proj_coord(x, y, z, 0.0));
    const bool failed = proj_errno(instance.operation) != 0 || !std::isfinite(result.xyz.x) ||
                        !std::isfinite(result.xyz.y) || !std::isfinite(result.xyz.z);
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(instance);
    }
    if (failed) return STATUS_CONVERSION_FAILED;
    x = result.xyz.x;
    y = result.xyz.y;
    z = result.xyz.z;
    return STATUS_OK;
}

} // namespace Norvel::Infrastructure::SpatialReference::detail
