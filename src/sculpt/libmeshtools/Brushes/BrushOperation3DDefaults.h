#pragma once
// Shared pieces of the 3D brush operations: their default parameter tables
// and the area ratios of the robust smoothing brushes.

#include "sculpt/libmeshtools/Brushes/BrushParameters.h"

#include <vector>

namespace gsk {
class VFTriangleMesh;
}

namespace px {
struct StampRegion;
}

namespace gsk::brush {

// One row of a defaults table. Negative values of the optional fields
// (enableRefinement, refineSmooth, volumetric) leave the caller's value.
struct Defaults3D {
    float strength;
    float depth;
    int iterations;
    int enableRefinement;
    float refine;
    float reduce;
    float refineSmooth;
    int volumetric;
};

// Writes the row; holdBoundary always becomes false.
void WriteDefaults(px::BrushParameters& out, const Defaults3D& defaults);

// Per region vertex: (r^2 pi / mixed area) against the region's typical
// value, clamped to [0, 1]; a non-finite typical value is reported with the
// given source path and expression and escalated as a fatal error.
void ComputeAreaRatios(const VFTriangleMesh& mesh, const px::StampRegion& region, float fRadius,
                       std::vector<double>& vRatios, const char* sourcePath, const char* expression);

} // namespace gsk::brush
