#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A texture map ("MAP").
class CvexlTextureMap : public CvexlElement {
    VEXL_ELEMENT(CvexlTextureMap, L"MAP")
    VEXL_TEXT(Image)
    VEXL_VALUE_LIST(unsigned int, Index, Indices)
};
