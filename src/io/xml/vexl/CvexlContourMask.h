#pragma once
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlVertex;

// An identified outline made of vertices ("CTR").
class CvexlContourMask : public CvexlElement {
    VEXL_ELEMENT(CvexlContourMask, L"CTR")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE(int, Type, 0)
    VEXL_VALUE(bool, V, false)
    VEXL_LIST(CvexlVertex, Vertex, Vertices)
    VEXL_ENUM_TEXT(Type)
};
