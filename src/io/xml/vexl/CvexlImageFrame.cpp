#include "io/xml/vexl/CvexlImageFrame.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlContourMask.h"
#include "io/xml/vexl/CvexlMarker.h"

VEXL_DEFINE_ELEMENT(CvexlImageFrame)

VexlSchema<CvexlImageFrame> CvexlImageFrame::BuildSchema()
{
    VexlSchema<CvexlImageFrame> schema;
    schema
        .Int(L"t", &CvexlImageFrame::m_T, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Enum(L"f", &CvexlImageFrame::m_Status, VexlEnums::ImageFrameStatus(), 1, VexlWrite::WhenNotDefault)
        .Int(L"rl", &CvexlImageFrame::m_Rl, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .List(&CvexlImageFrame::m_Markers)
        .List(&CvexlImageFrame::m_ContourMasks);
    return schema;
}

VEXL_DEFINE_LIST(CvexlImageFrame, CvexlMarker, Marker, Markers)
VEXL_DEFINE_LIST(CvexlImageFrame, CvexlContourMask, ContourMask, ContourMasks)
VEXL_DEFINE_ENUM_TEXT(CvexlImageFrame, Status, ImageFrameStatus)
