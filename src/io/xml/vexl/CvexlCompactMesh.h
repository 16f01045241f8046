#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>

// A mesh kept outside the document, named by a cross-reference ("CMESH").
class CvexlCompactMesh : public CvexlElement {
    VEXL_ELEMENT(CvexlCompactMesh, L"CMESH")
    VEXL_TEXT(XrefId)
    VEXL_VALUE(int, Q, 0)
    VEXL_TEXT(B)
};
