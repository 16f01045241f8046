#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlFunc;

// Holder of one sampled function ("RESP"); written only when its function is.
class CvexlCameraResponse : public CvexlElement {
    VEXL_ELEMENT(CvexlCameraResponse, L"RESP")
    VEXL_SLOT(CvexlFunc, Func)
public:
    bool IsEmpty() const override;
};
