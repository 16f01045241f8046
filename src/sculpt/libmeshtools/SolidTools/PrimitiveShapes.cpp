#include "sculpt/libmeshtools/SolidTools/PrimitiveShapes.h"

#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/geometry/CylinderGenerator.h"
#include "sculpt/libgeometry/geometry/ExtrudeGenerator.h"
#include "sculpt/libgeometry/geometry/PlaneGenerator.h"
#include "sculpt/libgeometry/geometry/SphereGenerator.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/PlaneFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace px {

namespace {

using Vector3f = Wm4::Vector3<float>;

// A count and a length are alternatives: a nonzero count beside a positive
// length, or a zero count beside a negative one, leaves the tessellation
// undefined.
bool CountFitsLength(int nCount, float fTargetEdgeLength)
{
    if (nCount != 0 && fTargetEdgeLength > 0)
        return false;
    if (nCount == 0 && fTargetEdgeLength < 0)
        return false;
    return true;
}

// Cells of about length fLength over a width; a remainder below 1e-4 of a
// cell is rounding noise, not a cell. A length of zero (accepted by the
// validity check beside nonzero counts) derives nothing: one cell.
int CeilCount(float fWidth, float fLength)
{
    if (!(fLength > 0))
        return 1;
    const double fRatio = double(fWidth) / double(fLength);
    if (!std::isfinite(fRatio) || fRatio < 1)
        return 1;
    int n = int(fRatio);
    if (fRatio - double(n) >= 0.0001)
        ++n;
    return std::max(n, 1);
}

// Segments around a circle of radius fRadius whose chords deviate from it
// by about fLength; never fewer than 8.
int SlicesForLength(float fRadius, float fLength, double fFactor)
{
    const double fCos = std::clamp(1.0 - double(fLength) / double(fRadius), -1.0, 1.0);
    const double fAngle = std::acos(fCos);
    const double fCount = fAngle > 0 ? std::numbers::pi / fAngle * fFactor + 1 : 8.0;
    const int n = std::isfinite(fCount) && fCount < 1e9 ? int(fCount) : 8;
    return std::max(n, 8);
}

const Vector3f kAxisX(1, 0, 0);
const Vector3f kAxisY(0, 1, 0);
const Vector3f kAxisZ(0, 0, 1);
const Vector3f kOrigin(0, 0, 0);

// Mirrors the box tolerance of the geometry library: relative for large
// coordinates, absolute in the unit range, relative again for tiny shapes.
double PointSetTolerance(const std::vector<Vector3f>& vPoints)
{
    double m = 0;
    for (const Vector3f& p : vPoints)
        for (int k = 0; k < 3; ++k)
            m = std::max(m, std::abs(double(p[k])));
    if (m > 10)
        return m * 1e-6;
    if (m > 0.1)
        return 1e-5;
    return m * 1e-4;
}

} // namespace

// ---- plane ----

bool PlaneShape::IsValidSubdivision(int nCountX, int nCountY, float fTargetEdgeLength)
{
    return CountFitsLength(nCountX, fTargetEdgeLength) && CountFitsLength(nCountY, fTargetEdgeLength);
}

bool PlaneShape::SetSubdivision(int nCountX, int nCountY, float fTargetEdgeLength)
{
    if (!IsValidSubdivision(nCountX, nCountY, fTargetEdgeLength))
        return false;
    countX = nCountX;
    countY = nCountY;
    targetEdgeLength = fTargetEdgeLength;
    return true;
}

void PlaneShape::GetSubdivision(int& nCountX, int& nCountY, float& fTargetEdgeLength) const
{
    nCountX = countX;
    nCountY = countY;
    fTargetEdgeLength = targetEdgeLength;
}

void PlaneShape::GetEffectiveCounts(int& nCountX, int& nCountY) const
{
    const bool bCounts = targetEdgeLength < 0;
    nCountX = bCounts ? countX : CeilCount(widthX, targetEdgeLength);
    nCountY = bCounts ? countY : CeilCount(widthY, targetEdgeLength);
}

bool PlaneShape::MakeMesh(gsk::VFTriangleMesh& mesh) const
{
    int nX = 0, nY = 0;
    GetEffectiveCounts(nX, nY);
    if (targetEdgeLength == 0 || nX < 1 || nY < 1)
        return false;
    gsk::PlaneGenerator generator;
    generator.m_fHalfExtent1 = widthX / 2;
    generator.m_fHalfExtent2 = widthY / 2;
    generator.m_nSteps1 = std::uint32_t(nX);
    generator.m_nSteps2 = std::uint32_t(nY);
    generator.m_vCenter = kOrigin;
    generator.m_vAxis1 = kAxisX;
    generator.m_vAxis2 = kAxisY;
    generator.m_vNormal = kAxisZ;
    return generator.Generate(mesh);
}

// ---- block ----

bool BlockShape::IsValidSubdivision(int nCountX, int nCountY, int nCountZ, float fTargetEdgeLength)
{
    return CountFitsLength(nCountX, fTargetEdgeLength) && CountFitsLength(nCountY, fTargetEdgeLength) &&
           CountFitsLength(nCountZ, fTargetEdgeLength);
}

bool BlockShape::SetSubdivision(int nCountX, int nCountY, int nCountZ, float fTargetEdgeLength)
{
    if (!IsValidSubdivision(nCountX, nCountY, nCountZ, fTargetEdgeLength))
        return false;
    countX = nCountX;
    countY = nCountY;
    countZ = nCountZ;
    targetEdgeLength = fTargetEdgeLength;
    return true;
}

void BlockShape::GetSubdivision(int& nCountX, int& nCountY, int& nCountZ, float& fTargetEdgeLength) const
{
    nCountX = countX;
    nCountY = countY;
    nCountZ = countZ;
    fTargetEdgeLength = targetEdgeLength;
}

void BlockShape::GetEffectiveCounts(int& nCountX, int& nCountY, int& nCountZ) const
{
    const bool bCounts = targetEdgeLength < 0;
    nCountX = bCounts ? countX : CeilCount(widthX, targetEdgeLength);
    nCountY = bCounts ? countY : CeilCount(widthY, targetEdgeLength);
    nCountZ = bCounts ? countZ : CeilCount(widthZ, targetEdgeLength);
}

bool BlockShape::MakeMesh(gsk::VFTriangleMesh& mesh) const
{
    int nX = 0, nY = 0, nZ = 0;
    GetEffectiveCounts(nX, nY, nZ);
    if (targetEdgeLength == 0 || nX < 1 || nY < 1 || nZ < 1)
        return false;
    gsk::BlockGenerator generator;
    generator.m_fHalfExtent1 = widthX / 2;
    generator.m_fHalfExtent2 = widthY / 2;
    generator.m_fHalfExtent3 = widthZ / 2;
    generator.m_nSteps1 = std::uint32_t(nX);
    generator.m_nSteps2 = std::uint32_t(nY);
    generator.m_nSteps3 = std::uint32_t(nZ);
    generator.m_vCenter = kOrigin;
    generator.m_vAxis1 = kAxisX;
    generator.m_vAxis2 = kAxisY;
    generator.m_vAxis3 = kAxisZ;
    return generator.Generate(mesh);
}

// ---- sphere ----

bool SphereShape::IsValidSubdivision(int nSlices, float fTargetEdgeLength)
{
    return CountFitsLength(nSlices, fTargetEdgeLength);
}

bool SphereShape::SetSubdivision(int nSlices, float fTargetEdgeLength, bool bIcosahedral)
{
    if (!IsValidSubdivision(nSlices, fTargetEdgeLength))
        return false;
    slices = nSlices;
    targetEdgeLength = fTargetEdgeLength;
    icosahedral = bIcosahedral;
    return true;
}

void SphereShape::GetSubdivision(int& nSlices, bool& bIcosahedral, float& fTargetEdgeLength) const
{
    nSlices = slices;
    bIcosahedral = icosahedral;
    fTargetEdgeLength = targetEdgeLength;
}

int SphereShape::GetEffectiveSlices() const
{
    if (targetEdgeLength < 0)
        return slices;
    return SlicesForLength(radius, targetEdgeLength, std::numbers::sqrt2);
}

bool SphereShape::MakeMesh(gsk::VFTriangleMesh& mesh) const
{
    const int nSlices = GetEffectiveSlices();
    if (targetEdgeLength == 0 || nSlices < 3 || !(radius > 0))
        return false;
    gsk::SphereGenerator generator;
    generator.m_fRadius = radius;
    generator.m_nSlices = std::uint32_t(nSlices);
    generator.m_nStacks = (nSlices + 1) / 2;
    generator.m_vCenter = kOrigin;
    generator.m_vAxisX = kAxisX;
    generator.m_vAxisY = kAxisY;
    generator.m_vAxisZ = kAxisZ;
    generator.m_bSubdivided = icosahedral;
    generator.m_fMaxError = targetEdgeLength;
    return generator.Generate(mesh);
}

// ---- cylinder ----

bool CylinderShape::IsValidSubdivision(int nSlices, float fTargetEdgeLength)
{
    return CountFitsLength(nSlices, fTargetEdgeLength);
}

bool CylinderShape::SetSubdivision(int nSlices, float fTargetEdgeLength)
{
    if (!IsValidSubdivision(nSlices, fTargetEdgeLength))
        return false;
    slices = nSlices;
    targetEdgeLength = fTargetEdgeLength;
    return true;
}

void CylinderShape::GetSubdivision(int& nSlices, float& fTargetEdgeLength) const
{
    nSlices = slices;
    fTargetEdgeLength = targetEdgeLength;
}

void CylinderShape::GetEffectiveCounts(int& nSlices, int& nStacks) const
{
    const float R = std::max(baseRadius, topRadius);
    const int nFromLength = targetEdgeLength >= 0 ? SlicesForLength(R, targetEdgeLength, 1.0) : slices;
    nSlices = targetEdgeLength < 0 ? slices : nFromLength;
    if (stacks != 0) {
        nStacks = stacks;
        return;
    }
    // Rings about as far apart as neighbouring vertices on the wider ring.
    const double fSpacing = 2.0 * R * std::sin(std::numbers::pi / double(std::max(nFromLength, 1)));
    const double fCount = fSpacing > 0 ? double(height) / fSpacing + 1 : 1.0;
    nStacks = std::isfinite(fCount) && fCount < 1e9 ? std::max(int(fCount), 1) : 1;
}

bool CylinderShape::MakeMesh(gsk::VFTriangleMesh& mesh) const
{
    int nSlices = 0, nStacks = 0;
    GetEffectiveCounts(nSlices, nStacks);
    if (targetEdgeLength == 0 || nSlices < 3 || nStacks < 1)
        return false;
    gsk::CylinderGenerator generator;
    generator.m_fBaseRadius = baseRadius;
    generator.m_fTopRadius = topRadius;
    generator.m_vTopCenter = Vector3f(0, height, 0);
    generator.m_nSlices = std::uint32_t(nSlices);
    generator.m_nStacks = std::uint32_t(nStacks);
    generator.m_bBaseCap = capBase;
    generator.m_bTopCap = capTop;
    generator.m_bFillCaps = true;
    return generator.Generate(mesh);
}

// ---- extrusion ----

bool ExtrudeShape::IsValidSubdivision(int nSegmentSubdivisions, float fTargetEdgeLength)
{
    return CountFitsLength(nSegmentSubdivisions, fTargetEdgeLength);
}

bool ExtrudeShape::SetSubdivision(int nSegmentSubdivisions, float fTargetEdgeLength)
{
    if (!IsValidSubdivision(nSegmentSubdivisions, fTargetEdgeLength))
        return false;
    segmentSubdivisions = nSegmentSubdivisions;
    targetEdgeLength = fTargetEdgeLength;
    return true;
}

void ExtrudeShape::GetSubdivision(int& nSegmentSubdivisions, float& fTargetEdgeLength) const
{
    nSegmentSubdivisions = segmentSubdivisions;
    fTargetEdgeLength = targetEdgeLength;
}

void ExtrudeShape::GetEffectiveCounts(int& nSegmentSubdivisions, int& nStacks) const
{
    nSegmentSubdivisions = segmentSubdivisions;
    if (stacks != 0)
        nStacks = stacks;
    else if (targetEdgeLength > 0)
        nStacks = CeilCount(height, targetEdgeLength);
    else
        nStacks = 5;
}

void ExtrudeShape::SetPolyline(const std::vector<Vector3f>& vPoints, bool bClosed)
{
    polyline = vPoints;
    closed = bClosed;
}

bool ExtrudeShape::IsPlanar(const std::vector<Vector3f>& vPoints, Vector3f* pNormal)
{
    if (vPoints.empty())
        return true;
    std::vector<gsk::Vector3d> vDouble;
    vDouble.reserve(vPoints.size());
    for (const Vector3f& p : vPoints)
        vDouble.emplace_back(p.X(), p.Y(), p.Z());
    gsk::Vector3d vNormal;
    double fOffset = 0;
    gsk::FitPlaneLeastSquares(int(vDouble.size()), vDouble.data(), vNormal, fOffset);
    if (pNormal)
        *pNormal = Vector3f(float(vNormal.X()), float(vNormal.Y()), float(vNormal.Z()));
    double fMaxDistance = 0;
    for (const gsk::Vector3d& p : vDouble)
        fMaxDistance = std::max(fMaxDistance, std::abs(vNormal.Dot(p) - fOffset));
    return fMaxDistance < PointSetTolerance(vPoints);
}

bool ExtrudeShape::IsPlanar(Vector3f* pNormal) const { return IsPlanar(polyline, pNormal); }

bool ExtrudeShape::MakeMesh(gsk::VFTriangleMesh& mesh) const
{
    int nSegments = 0, nStacks = 0;
    GetEffectiveCounts(nSegments, nStacks);
    if (targetEdgeLength == 0 || nStacks < 1 || polyline.size() < 3)
        return false;
    if (targetEdgeLength < 0 && nSegments < 1)
        return false;
    gsk::ExtrudeGenerator generator;
    generator.m_vPolygon = polyline;
    Vector3f vDirection = direction;
    if (vDirection.Normalize() <= 1e-6f)
        return false;
    generator.m_vDirection = vDirection;
    generator.m_fHeight = height;
    generator.m_nLayers = std::uint32_t(nStacks);
    generator.m_nEdgeSegments = std::uint32_t(std::max(nSegments, 0));
    generator.m_fSegmentLength = targetEdgeLength;
    generator.m_bClosed = closed;
    Vector3f vNormal(0, 0, 1);
    const bool bPlanar = IsPlanar(&vNormal);
    generator.m_bBaseCap = bPlanar && capBase;
    generator.m_bTopCap = bPlanar && capTop;
    generator.m_vPlaneNormal = vNormal;
    return generator.Generate(mesh);
}

} // namespace px
