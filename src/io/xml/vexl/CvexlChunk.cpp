#include "io/xml/vexl/CvexlChunk.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlDocument.h"

VEXL_DEFINE_ELEMENT(CvexlChunk)

VexlSchema<CvexlChunk> CvexlChunk::BuildSchema()
{
    VexlSchema<CvexlChunk> schema;
    schema
        .Id(L"i", &CvexlChunk::m_Id, &CvexlDocument::RegisterChunk, VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Text(L"n", &CvexlChunk::m_Label, VexlWrite::WhenNotDefault)
        .Indices(L"s", &CvexlChunk::m_Indices, true, VexlWrite::WhenNotDefault)
        .EmptyWhenAllDefault();
    return schema;
}
