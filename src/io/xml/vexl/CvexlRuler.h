#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlTransform;
class CvexlVertex;

// A named measuring line ("RULER").
class CvexlRuler : public CvexlElement {
    VEXL_ELEMENT(CvexlRuler, L"RULER")
    VEXL_TEXT(Label)
    VEXL_SLOT(CvexlTransform, Transform)
    VEXL_LIST(CvexlVertex, Vertex, Vertices)
};
