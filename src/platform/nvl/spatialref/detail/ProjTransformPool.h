#pragma once

#include "platform/nvl/spatialref/SpatialReferenceTypes.h"

#include <proj.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Norvel::Infrastructure::SpatialReference::detail {

// Copies of one coordinate operation, each in a context of its own, handed to
// one thread at a time. Database objects cannot be used by two threads at
// once; a copy per concurrent caller lets conversions run in parallel instead
// of queueing behind one lock (the lock only guards the list of idle copies).
class ProjTransformPool {
public:
    // Builds the operation in the given context; null when it cannot.
    using Factory = std::function<PJ*(PJ_CONTEXT*)>;

    // Null when the first copy cannot be built.
    static std::unique_ptr<ProjTransformPool> create(Factory factory);
    ~ProjTransformPool();

    ProjTransformPool(const ProjTransformPool&) = delete;
    ProjTransformPool& operator=(const ProjTransformPool&) = delete;

    // Runs the operation forward or backward on three values in place; on
    // failure returns the status and leaves them unchanged.
    Status apply(PJ_DIRECTION direction, double& x, double& y, double& z) const;

private:
    struct Instance {
        PJ_CONTEXT* context = nullptr;
        PJ* operation = nullptr;
    };

    explicit ProjTransformPool(Factory factory) : m_factory(std::move(factory)) {}
    bool build(Instance& instance) const;
    static void release(Instance& instance);

    Factory m_factory;
    mutable std::mutex m_mutex;
    mutable std::vector<Instance> m_idle;
};

} // namespace Norvel::Infrastructure::SpatialReference::detail
