#include "sculpt/libmeshtools/Brushes/Stamp.h"

namespace gsk {

boost::shared_ptr<Stamp> ScalarStamp3D::Clone() const { return CloneStamp3D(); }

boost::shared_ptr<Stamp> ScalarStampUV::Clone() const { return CloneStampUV(); }

} // namespace gsk
