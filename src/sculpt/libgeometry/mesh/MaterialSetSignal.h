#pragma once
// The diffuse-map change signal of a material set. Kept apart from
// MaterialSet.h so that only listeners pay for the signal library.

#include "sculpt/libgeometry/mesh/MaterialSetChange.h"

#include <boost/signals2/signal.hpp>

namespace gsk {

class MaterialDiffuseMapSignal
    : public boost::signals2::signal<void(const boost::shared_ptr<MaterialDiffuseMapChange>&)>
{
};

} // namespace gsk
