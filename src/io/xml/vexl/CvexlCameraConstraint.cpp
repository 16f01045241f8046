#include "io/xml/vexl/CvexlCameraConstraint.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlPosition.h"
#include "io/xml/vexl/CvexlTimeRange.h"

VEXL_DEFINE_ELEMENT(CvexlCameraConstraint)

VexlSchema<CvexlCameraConstraint> CvexlCameraConstraint::BuildSchema()
{
    VexlSchema<CvexlCameraConstraint> schema;
    schema
        .Text(L"n", &CvexlCameraConstraint::m_Label, VexlWrite::WhenNotDefault)
        .Enum(L"k", &CvexlCameraConstraint::m_Kind, VexlEnums::CameraConstraintKind(), 1, VexlWrite::WhenNotDefault)
        .Enum(L"is", &CvexlCameraConstraint::m_Status, VexlEnums::ConstraintStatus(), 1, VexlWrite::WhenNotDefault)
        .Real(L"fovx", &CvexlCameraConstraint::m_FieldOfView, 0.0, VexlWrite::WhenNotDefault)
        .Enum(L"a", &CvexlCameraConstraint::m_Axis, VexlEnums::Axis(), 0, VexlWrite::WhenNotDefault)
        .Bool(L"ef", &CvexlCameraConstraint::m_Ef, true, VexlWrite::WhenNotDefault)
        .Real(L"ux", &CvexlCameraConstraint::m_Ux, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"uy", &CvexlCameraConstraint::m_Uy, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"uz", &CvexlCameraConstraint::m_Uz, 0.0, VexlWrite::WhenNotDefault)
        .Int(L"camid", &CvexlCameraConstraint::m_CameraId, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Slot(&CvexlCameraConstraint::m_Position)
        .List(&CvexlCameraConstraint::m_TimeRanges);
    return schema;
}

VEXL_DEFINE_SLOT(CvexlCameraConstraint, CvexlPosition, Position)
VEXL_DEFINE_LIST(CvexlCameraConstraint, CvexlTimeRange, TimeRange, TimeRanges)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraConstraint, Kind, CameraConstraintKind)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraConstraint, Status, ConstraintStatus)
VEXL_DEFINE_ENUM_TEXT(CvexlCameraConstraint, Axis, Axis)
