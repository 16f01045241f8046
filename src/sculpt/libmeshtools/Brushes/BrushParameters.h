#pragma once
// The per-operation settings of a brush, a plain value.

namespace px {

struct BrushParameters {
    float strength = 0.5f;
    float depth = 0.0f;
    float spare = 0.0f;
    int iterations = 1;
    bool enableRefinement = true;
    float refine = 0.5f;
    float reduce = 0.1f;
    float refineSmooth = 0.05f;
    float refineAdaptive = 0.0f;
    bool holdBoundary = false;
    bool preserveGroups = false;
    bool volumetric = true;
    bool invert = false;
};

} // namespace px
