#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>

// An address and its type ("URL").
class CvexlURLAddress : public CvexlElement {
    VEXL_ELEMENT(CvexlURLAddress, L"URL")
    VEXL_VALUE(int, Type, 0)
    VEXL_TEXT(Address)
    VEXL_ENUM_TEXT(Type)
};
