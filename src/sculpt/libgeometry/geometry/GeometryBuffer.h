#pragma once
// Drawable primitives (polylines, markers, points, triangle sets, mesh
// snapshots) that algorithms produce for display; the buffer only stores.
// Lists are linked: adding never moves an element, so a reference stays
// valid until the buffer is cleared or destroyed.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/CompactMeshArrays.h"

#include <list>
#include <vector>

namespace gsk {

struct GBPolyline
{
    Color4f cColor;
    float fWidth;
    std::vector<Vector3f> vPoints;
};

struct GBColoredPolyline
{
    Color4f cColor;
    float fWidth;
    std::vector<Vector3f> vPoints;
    std::vector<Color4f> vColors; // one per point
};

struct GBMarker
{
    Color4f cColor;
    float fSize;
    float fSize2;
    Vector3f vPosition;
    Vector3f vDirection;
};

struct GBPoint
{
    Color4f cColor;
    float fSize;
    Vector3f vPosition;
};

struct GBTriangles
{
    Color4f cColor;
    std::vector<Vector3f> vPositions; // three per triangle
    std::vector<Vector3f> vNormals;   // one per position
};

struct GBMesh
{
    Color4f cColor;
    CompactMeshArrays mesh;
};

class GeometryBuffer
{
public:
    GeometryBuffer();
    GeometryBuffer(const GeometryBuffer& other);
    GeometryBuffer& operator=(const GeometryBuffer& other);
    virtual ~GeometryBuffer();

    // Each appends an element with the current colour (and width) and
    // returns it for the caller to fill.
    GBPolyline& AddPolyline();
    GBPolyline& AddLines();
    GBColoredPolyline& AddColoredPolyline();
    GBMarker& AddMarker();
    GBPoint& AddPoint();
    GBTriangles& AddTriangles();
    GBMesh& AddMesh();
    // Empties every list; colours and width stay.
    void Clear();

    Color4f m_cLineColor{0, 0, 0, 1};
    float m_fLineWidth = 1;
    Color4f m_cFillColor{1, 0, 0, 1};
    std::list<GBPolyline> m_lPolylines;
    std::list<GBPolyline> m_lLines;
    std::list<GBColoredPolyline> m_lColoredPolylines;
    std::list<GBMarker> m_lMarkers;
    std::list<GBPoint> m_lPoints;
    std::list<GBTriangles> m_lTriangleSets;
    std::list<GBMesh> m_lMeshes;
};

} // namespace gsk
