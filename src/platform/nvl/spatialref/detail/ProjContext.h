#pragma once

#include <proj.h>

namespace Norvel::Infrastructure::SpatialReference::detail {

// A coordinate-database context for the calling thread, created on first use
// and released when the thread ends. Contexts and the objects made in them
// must not be shared between threads, so every lookup uses its thread's own.
PJ_CONTEXT* threadContext();

// A fresh context with logging to standard error switched off, for an object
// that lives in a pool (see ProjTransformPool).
PJ_CONTEXT* createQuietContext();

} // namespace Norvel::Infrastructure::SpatialReference::detail
