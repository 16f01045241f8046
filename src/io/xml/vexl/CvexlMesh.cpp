#include "io/xml/vexl/CvexlMesh.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlFace.h"
#include "io/xml/vexl/CvexlMaterialGroup.h"
#include "io/xml/vexl/CvexlNormal.h"
#include "io/xml/vexl/CvexlSharpEdge.h"
#include "io/xml/vexl/CvexlTextureCoordinate.h"
#include "io/xml/vexl/CvexlVertex.h"

VEXL_DEFINE_ELEMENT(CvexlMesh)

VexlSchema<CvexlMesh> CvexlMesh::BuildSchema()
{
    VexlSchema<CvexlMesh> schema;
    schema
        .Int(L"m", &CvexlMesh::m_M, int(0), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .List(&CvexlMesh::m_Vertices)
        .List(&CvexlMesh::m_TextureCoordinates)
        .List(&CvexlMesh::m_Faces)
        .List(&CvexlMesh::m_Normals)
        .List(&CvexlMesh::m_SharpEdges)
        .List(&CvexlMesh::m_MaterialGroups);
    return schema;
}

VEXL_DEFINE_LIST(CvexlMesh, CvexlVertex, Vertex, Vertices)
VEXL_DEFINE_LIST(CvexlMesh, CvexlTextureCoordinate, TextureCoordinate, TextureCoordinates)
VEXL_DEFINE_LIST(CvexlMesh, CvexlFace, Face, Faces)
VEXL_DEFINE_LIST(CvexlMesh, CvexlNormal, Normal, Normals)
VEXL_DEFINE_LIST(CvexlMesh, CvexlSharpEdge, SharpEdge, SharpEdges)
VEXL_DEFINE_LIST(CvexlMesh, CvexlMaterialGroup, MaterialGroup, MaterialGroups)
