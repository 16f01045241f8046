#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlFunc;

// Holder of one sampled function ("DISTO"); written only when its function is.
class CvexlCameraDistortion : public CvexlElement {
    VEXL_ELEMENT(CvexlCameraDistortion, L"DISTO")
    VEXL_SLOT(CvexlFunc, Func)
public:
    bool IsEmpty() const override;
};
