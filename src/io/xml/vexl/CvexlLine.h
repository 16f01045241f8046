#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlVertex;

// A polyline through its vertices ("LINE").
class CvexlLine : public CvexlElement {
    VEXL_ELEMENT(CvexlLine, L"LINE")
    VEXL_LIST(CvexlVertex, Vertex, Vertices)
};
