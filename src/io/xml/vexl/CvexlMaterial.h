#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlColor;
class CvexlTextureMap;

// A material ("MTL"): a colour or a texture map.
class CvexlMaterial : public CvexlElement {
    VEXL_ELEMENT(CvexlMaterial, L"MTL")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_VALUE(double, A, 1.0)
    VEXL_SLOT(CvexlColor, Color)
    VEXL_SLOT(CvexlTextureMap, TextureMap)
public:
    int GetKind() const;
};
