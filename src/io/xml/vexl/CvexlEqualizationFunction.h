#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlPairEqualizationFunc;

// The equalization of an image plane ("EQLZ").
class CvexlEqualizationFunction : public CvexlElement {
    VEXL_ELEMENT(CvexlEqualizationFunction, L"EQLZ")
    VEXL_VALUE(double, B, 0.0)
    VEXL_LIST(CvexlPairEqualizationFunc, PairEqualizationFunc, PairEqualizationFuncs)
};
