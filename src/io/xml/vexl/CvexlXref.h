#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>

// A cross-reference to an outside resource ("XREF").
class CvexlXref : public CvexlElement {
    VEXL_ELEMENT(CvexlXref, L"XREF")
    VEXL_TEXT(Url)
    VEXL_VALUE(int, XrefType, 0)
    VEXL_TEXT(Id)
    VEXL_ENUM_TEXT(XrefType)
};
