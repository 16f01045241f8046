#pragma once
// The 3x3 matrix value type of the sculpting library is the geometry kit's.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include "platform/wildmagic4/Wm4/Wm4Matrix3.h"
