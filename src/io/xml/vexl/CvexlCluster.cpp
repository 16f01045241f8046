#include "io/xml/vexl/CvexlCluster.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlBoundingBox.h"
#include "io/xml/vexl/CvexlXref.h"

VEXL_DEFINE_ELEMENT(CvexlCluster)

VexlSchema<CvexlCluster> CvexlCluster::BuildSchema()
{
    VexlSchema<CvexlCluster> schema;
    schema
        .Id(L"i", &CvexlCluster::m_Id, &CvexlDocument::RegisterCluster, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlCluster::m_Label, VexlWrite::WhenNotDefault)
        .List(&CvexlCluster::m_Xrefs)
        .Slot(&CvexlCluster::m_BoundingBox);
    return schema;
}

VEXL_DEFINE_LIST(CvexlCluster, CvexlXref, Xref, Xrefs)
VEXL_DEFINE_SLOT(CvexlCluster, CvexlBoundingBox, BoundingBox)
