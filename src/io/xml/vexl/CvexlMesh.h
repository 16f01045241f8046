#pragma once
#include "io/xml/vexl/CvexlElement.h"

#include <cstdint>
#include <string>
#include <vector>

class CvexlFace;
class CvexlMaterialGroup;
class CvexlNormal;
class CvexlSharpEdge;
class CvexlTextureCoordinate;
class CvexlVertex;

// A polygon mesh stored in the document ("MESH").
class CvexlMesh : public CvexlElement {
    VEXL_ELEMENT(CvexlMesh, L"MESH")
    VEXL_VALUE(int, M, 0)
    VEXL_LIST(CvexlVertex, Vertex, Vertices)
    VEXL_LIST(CvexlTextureCoordinate, TextureCoordinate, TextureCoordinates)
    VEXL_LIST(CvexlFace, Face, Faces)
    VEXL_LIST(CvexlNormal, Normal, Normals)
    VEXL_LIST(CvexlSharpEdge, SharpEdge, SharpEdges)
    VEXL_LIST(CvexlMaterialGroup, MaterialGroup, MaterialGroups)
};
