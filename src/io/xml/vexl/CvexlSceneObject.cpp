#include "io/xml/vexl/CvexlSceneObject.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlCompactMesh.h"
#include "io/xml/vexl/CvexlLine.h"
#include "io/xml/vexl/CvexlLocator.h"
#include "io/xml/vexl/CvexlMesh.h"
#include "io/xml/vexl/CvexlTransform.h"

VEXL_DEFINE_ELEMENT(CvexlSceneObject)

VexlSchema<CvexlSceneObject> CvexlSceneObject::BuildSchema()
{
    VexlSchema<CvexlSceneObject> schema;
    schema
        .Id(L"i", &CvexlSceneObject::m_Id, &CvexlDocument::RegisterSceneObject, VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlSceneObject::m_Label, VexlWrite::WhenNotDefault)
        .List(&CvexlSceneObject::m_Transforms)
        .Slot(&CvexlSceneObject::m_CompactMesh)
        .Slot(&CvexlSceneObject::m_Mesh)
        .Slot(&CvexlSceneObject::m_Line)
        .List(&CvexlSceneObject::m_SceneObjects)
        .List(&CvexlSceneObject::m_Locators);
    return schema;
}

VEXL_DEFINE_LIST(CvexlSceneObject, CvexlTransform, Transform, Transforms)
VEXL_DEFINE_SLOT(CvexlSceneObject, CvexlCompactMesh, CompactMesh)
VEXL_DEFINE_SLOT(CvexlSceneObject, CvexlMesh, Mesh)
VEXL_DEFINE_SLOT(CvexlSceneObject, CvexlLine, Line)
VEXL_DEFINE_LIST(CvexlSceneObject, CvexlSceneObject, SceneObject, SceneObjects)
VEXL_DEFINE_LIST(CvexlSceneObject, CvexlLocator, Locator, Locators)
