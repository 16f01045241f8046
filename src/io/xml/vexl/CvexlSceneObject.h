#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlCompactMesh;
class CvexlLine;
class CvexlLocator;
class CvexlMesh;
class CvexlTransform;

// A node of the scene hierarchy ("SOBJ").
class CvexlSceneObject : public CvexlElement {
    VEXL_ELEMENT(CvexlSceneObject, L"SOBJ")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_LIST(CvexlTransform, Transform, Transforms)
    VEXL_SLOT(CvexlCompactMesh, CompactMesh)
    VEXL_SLOT(CvexlMesh, Mesh)
    VEXL_SLOT(CvexlLine, Line)
    VEXL_LIST(CvexlSceneObject, SceneObject, SceneObjects)
    VEXL_LIST(CvexlLocator, Locator, Locators)
};
