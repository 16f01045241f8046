#pragma once
// Shape builders and cone tests of the fabrication supports: the tubes,
// strut slabs and node tubes their previews and collision tests are built
// from, and the angle, distance and merge-point queries of their growth.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace gsk {

class GSurface;
class VFTriangleMesh;

// A support node as the builders read it: its position, three unit axes
// (W is the node's direction) and its radius.
struct SupportShapeNode
{
    Vector3f vPosition;
    Vector3f vU;
    Vector3f vV;
    Vector3f vW;
    float fRadius = 0;
};

// A support point as the queries read it: its position.
struct SupportShapePoint
{
    Vector3f vPosition;
};

// Flat capsule joining a disc of radius r1 at A and one of radius r2 at B,
// thickness h along the world up axis (0, 1, 0); false when A and B
// coincide (the mesh is untouched).
bool GenerateCapsuleSlab(const Vector3f& vA, const Vector3f& vB, float r1, float r2, float h, int nSegments,
                         VFTriangleMesh& mesh);
// Tube from B (radius r1 + margin) to A (radius r2 + margin) with the
// node's axes and at most 6 sides; the end mode decides which ends are
// extended by e along W.
void GenerateSupportCylinder(const Vector3f& vA, const Vector3f& vB, const SupportShapeNode& node, int nEndMode,
                             float r1, float r2, float fExtension, float fMargin, int nSides, VFTriangleMesh& mesh);
// Whether the mode-3 tube of GenerateSupportCylinder meets the surface.
bool CylinderIntersectsSurface(const boost::shared_ptr<GSurface>& pSurface, const SupportShapeNode& node,
                               const Vector3f& vA, float r2, const Vector3f& vB, float r1, float fMargin);
// Capped tube through the nodes in order (one station per node); true.
bool GenerateNodeTube(const std::vector<SupportShapeNode>& vNodes, int nSides, VFTriangleMesh& mesh);

// Unit direction at polar angle a from the node's W axis and azimuth b from
// U towards V.
Vector3f ConeDirection(const SupportShapeNode& node, float a, float b);
// v = Q - P: false behind the apex, beyond the axial or total distance
// limits; else whether the angle between D and v is at most the half-angle.
bool IsPointInCone(const Vector3f& vApex, const Vector3f& vAxis, float fHalfAngle, const Vector3f& vPoint,
                   float fMaxAxialDistance, float fMaxDistance);
// Largest (from 0) or smallest (from FLT_MAX) angle between D and the
// directions to the points.
float MaxAngleToPoints(const Vector3f& vP, const Vector3f& vD, const std::vector<const SupportShapePoint*>& vPoints);
float MinAngleToPoints(const Vector3f& vP, const Vector3f& vD, const std::vector<const SupportShapePoint*>& vPoints);
// Largest distance to a point (0 for none).
float MaxDistanceToPoints(const Vector3f& vP, const std::vector<const SupportShapePoint*>& vPoints);
// Smallest |cos| between E and the directions to the points, both taken
// perpendicular to D; 1 for none.
float MinAxisAlignment(const Vector3f& vP, const Vector3f& vD, const Vector3f& vE,
                       const std::vector<const SupportShapePoint*>& vPoints);
// Where the two downward cone generators from P and Q, tilted by the angle
// towards each other, meet; false unless that point lies below both.
bool FindConeMergePoint(const Vector3f& vP, const Vector3f& vQ, const Vector3f& vUp, float fAngle,
                        Vector3f& vMergePoint);
Vector3f EstimateMergePoint(const Vector3f& vP, const Vector3f& vQ, const Vector3f& vUp, float fAngle);

} // namespace gsk
