#include "io/xml/vexl/CvexlMarker.h"

#include "io/xml/vexl/VexlSchema.h"
#include "io/xml/vexl/CvexlTrackingArea.h"
#include "io/xml/vexl/CvexlTrackingPattern.h"

VEXL_DEFINE_ELEMENT(CvexlMarker)

VexlSchema<CvexlMarker> CvexlMarker::BuildSchema()
{
    VexlSchema<CvexlMarker> schema;
    schema
        .Int(L"i", &CvexlMarker::m_Id, int(0), VexlIntForm::Unsigned, VexlWrite::WhenNotDefault)
        .Enum(L"k", &CvexlMarker::m_Kind, VexlEnums::MarkerKind(), 6, VexlWrite::WhenNotDefault)
        .Real(L"x", &CvexlMarker::m_X, 0.0, VexlWrite::Always)
        .Real(L"y", &CvexlMarker::m_Y, 0.0, VexlWrite::Always)
        .Real(L"z", &CvexlMarker::m_Z, 0.0, VexlWrite::Always)
        .Enum(L"t", &CvexlMarker::m_Dimension, VexlEnums::MarkerDimension(), 1, VexlWrite::WhenNotDefault)
        .Real(L"re", &CvexlMarker::m_Re, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"tt", &CvexlMarker::m_Tt, 0.0, VexlWrite::WhenNotDefault)
        .Enum(L"tm", &CvexlMarker::m_Tm, VexlEnums::MarkerTm(), 1, VexlWrite::WhenNotDefault)
        .Bool(L"cf", &CvexlMarker::m_Cf, true, VexlWrite::WhenNotDefault)
        .Real(L"cs", &CvexlMarker::m_Cs, 0.0, VexlWrite::WhenNotDefault)
        .Real(L"sc", &CvexlMarker::m_Sc, 1.0, VexlWrite::WhenNotDefault)
        .Int(L"ls", &CvexlMarker::m_Ls, int(0), VexlIntForm::Signed, VexlWrite::WhenNotDefault)
        .Slot(&CvexlMarker::m_TrackingPattern)
        .Slot(&CvexlMarker::m_TrackingArea);
    return schema;
}

VEXL_DEFINE_SLOT_REMOVE(CvexlMarker, CvexlTrackingPattern, TrackingPattern)
VEXL_DEFINE_SLOT_REMOVE(CvexlMarker, CvexlTrackingArea, TrackingArea)
VEXL_DEFINE_ENUM_TEXT(CvexlMarker, Kind, MarkerKind)
VEXL_DEFINE_ENUM_TEXT(CvexlMarker, Dimension, MarkerDimension)
VEXL_DEFINE_ENUM_TEXT(CvexlMarker, Tm, MarkerTm)

// A marker holds at most one tracking window: a new window fills its slot
// only while both slots are empty.
CvexlTrackingPattern* CvexlMarker::SetTrackingPattern()
{
    auto* child = new CvexlTrackingPattern;
    AddChild(child);
    if (!m_TrackingPattern && !m_TrackingArea)
        m_TrackingPattern = child;
    return child;
}

CvexlTrackingArea* CvexlMarker::SetTrackingArea()
{
    auto* child = new CvexlTrackingArea;
    AddChild(child);
    if (!m_TrackingPattern && !m_TrackingArea)
        m_TrackingArea = child;
    return child;
}

int CvexlMarker::GetTrackingType() const
{
    if (m_TrackingPattern)
        return EMarkerTracking::Pattern;
    return m_TrackingArea ? EMarkerTracking::Area : EMarkerTracking::None;
}
