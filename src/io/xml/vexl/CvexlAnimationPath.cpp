#include "io/xml/vexl/CvexlAnimationPath.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlCameraFrame.h"

VEXL_DEFINE_ELEMENT(CvexlAnimationPath)

VexlSchema<CvexlAnimationPath> CvexlAnimationPath::BuildSchema()
{
    VexlSchema<CvexlAnimationPath> schema;
    schema
        .Id(L"i", &CvexlAnimationPath::m_Id, &CvexlDocument::RegisterAnimationPath, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlAnimationPath::m_Label, VexlWrite::WhenNotDefault)
        .List(&CvexlAnimationPath::m_CameraFrames);
    return schema;
}

VEXL_DEFINE_LIST(CvexlAnimationPath, CvexlCameraFrame, CameraFrame, CameraFrames)
