#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A sharp edge ("SE"); left out when it names no vertex.
class CvexlSharpEdge : public CvexlElement {
    VEXL_ELEMENT(CvexlSharpEdge, L"SE")
    VEXL_VALUE_LIST(unsigned int, VertexIndex, VertexIndices)
};
