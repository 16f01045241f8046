#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlBoundingBox;
class CvexlXref;

// An identified group of cross-references ("XCLUSTER").
class CvexlCluster : public CvexlElement {
    VEXL_ELEMENT(CvexlCluster, L"XCLUSTER")
    VEXL_VALUE(int, Id, 0)
    VEXL_TEXT(Label)
    VEXL_LIST(CvexlXref, Xref, Xrefs)
    VEXL_SLOT(CvexlBoundingBox, BoundingBox)
};
