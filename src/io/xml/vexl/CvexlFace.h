#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A face as positions in the mesh lists ("F").
class CvexlFace : public CvexlElement {
    VEXL_ELEMENT(CvexlFace, L"F")
    VEXL_VALUE_LIST(unsigned int, VertexIndex, VertexIndices)
    VEXL_VALUE_LIST(unsigned int, NormalIndex, NormalIndices)
    VEXL_VALUE_LIST(unsigned int, TextureCoordinateIndex, TextureCoordinateIndices)
};
