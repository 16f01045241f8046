#include "io/xml/vexl/CvexlCalibrationSystem.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlLocator.h"
#include "io/xml/vexl/CvexlReferenceAxis.h"
#include "io/xml/vexl/CvexlReferenceDistance.h"

VEXL_DEFINE_ELEMENT(CvexlCalibrationSystem)

VexlSchema<CvexlCalibrationSystem> CvexlCalibrationSystem::BuildSchema()
{
    VexlSchema<CvexlCalibrationSystem> schema;
    schema
        .Id(L"i", &CvexlCalibrationSystem::m_Id, &CvexlDocument::RegisterCalibrationSystem, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlCalibrationSystem::m_Label, VexlWrite::WhenNotDefault)
        .Int(L"l0", &CvexlCalibrationSystem::m_L0, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .List(&CvexlCalibrationSystem::m_Locators)
        .Slot(&CvexlCalibrationSystem::m_ReferenceDistance)
        .List(&CvexlCalibrationSystem::m_ReferenceAxes);
    return schema;
}

VEXL_DEFINE_LIST(CvexlCalibrationSystem, CvexlLocator, Locator, Locators)
VEXL_DEFINE_SLOT(CvexlCalibrationSystem, CvexlReferenceDistance, ReferenceDistance)
VEXL_DEFINE_LIST(CvexlCalibrationSystem, CvexlReferenceAxis, ReferenceAxis, ReferenceAxes)
