#include "sculpt/libgeometry/geometry/GeometryBuffer.h"

namespace gsk {

GeometryBuffer::GeometryBuffer() = default;
GeometryBuffer::GeometryBuffer(const GeometryBuffer& other) = default;
GeometryBuffer& GeometryBuffer::operator=(const GeometryBuffer& other) = default;
GeometryBuffer::~GeometryBuffer() = default;

GBPolyline& GeometryBuffer::AddPolyline()
{
    return m_lPolylines.emplace_back(GBPolyline{m_cLineColor, m_fLineWidth, {}});
}

GBPolyline& GeometryBuffer::AddLines() { return m_lLines.emplace_back(GBPolyline{m_cLineColor, m_fLineWidth, {}}); }

GBColoredPolyline& GeometryBuffer::AddColoredPolyline()
{
    return m_lColoredPolylines.emplace_back(GBColoredPolyline{m_cLineColor, m_fLineWidth, {}, {}});
}

GBMarker& GeometryBuffer::AddMarker()
{
    return m_lMarkers.emplace_back(GBMarker{m_cFillColor, 1, -1, Vector3f(0, 0, 0), Vector3f(1, 0, 0)});
}

GBPoint& GeometryBuffer::AddPoint() { return m_lPoints.emplace_back(GBPoint{m_cFillColor, 1, Vector3f(0, 0, 0)}); }

GBTriangles& GeometryBuffer::AddTriangles() { return m_lTriangleSets.emplace_back(GBTriangles{m_cFillColor, {}, {}}); }

GBMesh& GeometryBuffer::AddMesh()
{
    GBMesh& added = m_lMeshes.emplace_back();
    added.cColor = m_cFillColor;
    return added;
}

void GeometryBuffer::Clear()
{
    m_lPolylines.clear();
    m_lLines.clear();
    m_lColoredPolylines.clear();
    m_lMarkers.clear();
    m_lPoints.clear();
    m_lTriangleSets.clear();
    m_lMeshes.clear();
}

} // namespace gsk
