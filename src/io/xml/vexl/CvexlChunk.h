#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// An identified, named list of indices ("CHUNK"); left out when it holds nothing.
class CvexlChunk : public CvexlElement {
    VEXL_ELEMENT(CvexlChunk, L"CHUNK")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE_LIST(unsigned int, Index, Indices)
};
