#include "io/xml/vexl/CvexlRenderArea.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlCameraFrame.h"
#include "io/xml/vexl/CvexlRectangle.h"

VEXL_DEFINE_ELEMENT(CvexlRenderArea)

VexlSchema<CvexlRenderArea> CvexlRenderArea::BuildSchema()
{
    VexlSchema<CvexlRenderArea> schema;
    schema
        .Int(L"w", &CvexlRenderArea::m_Width, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Int(L"h", &CvexlRenderArea::m_Height, int(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .Enum(L"k", &CvexlRenderArea::m_Kind, VexlEnums::RenderAreaKind(), 1, VexlWrite::WhenNotDefault)
        .Slot(&CvexlRenderArea::m_Rectangle)
        .Slot(&CvexlRenderArea::m_CameraFrame);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlRenderArea, CvexlRectangle, Rectangle)
VEXL_DEFINE_SLOT(CvexlRenderArea, CvexlCameraFrame, CameraFrame)
VEXL_DEFINE_ENUM_TEXT(CvexlRenderArea, Kind, RenderAreaKind)
