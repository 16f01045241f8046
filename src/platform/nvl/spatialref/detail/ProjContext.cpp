#include "platform/nvl/spatialref/detail/ProjContext.h"

namespace Norvel::Infrastructure::SpatialReference::detail {

PJ_CONTEXT* createQuietContext()
{
    PJ_CONTEXT* context = proj_context_create();
    if (context != nullptr) {
        // Unknown codes are ordinary input here; the database's complaints
        // about them belong in our status codes, not on standard error.
        proj_log_level(context, PJ_LOG_NONE);
        proj_context_set_enable_network(context, 0);
    }
    return context;
}

PJ_CONTEXT* threadContext()
{
    struct Holder {
        PJ_CONTEXT* context = createQuietContext();
        ~Holder()
        {
            if (context != nullptr) proj_context_destroy(context);
        }
    };
    thread_local Holder holder;
    return holder.context;
}

} // namespace Norvel::Infrastructure::SpatialReference::detail
