#pragma once
// The shape records of the primitive generators: plane, block, sphere,
// cylinder and extrusion. Subdivision is given either by counts or by a
// target edge length, never both: a nonzero count with a positive length,
// or a zero count with a negative length, is refused.

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <vector>

namespace gsk {
class VFTriangleMesh;
}

namespace px {

struct PlaneShape {
    float widthY = 2.0f;
    float widthX = 2.0f;
    int countX = 16;
    int countY = 16;
    float targetEdgeLength = -1.0f;

    static bool IsValidSubdivision(int nCountX, int nCountY, float fTargetEdgeLength);
    bool SetSubdivision(int nCountX, int nCountY, float fTargetEdgeLength);
    void GetSubdivision(int& nCountX, int& nCountY, float& fTargetEdgeLength) const;
    void GetEffectiveCounts(int& nCountX, int& nCountY) const;
    bool MakeMesh(gsk::VFTriangleMesh& mesh) const;
};

struct BlockShape {
    float widthZ = 2.0f;
    float widthX = 2.0f;
    float widthY = 2.0f;
    int countX = 16;
    int countY = 16;
    int countZ = 16;
    float targetEdgeLength = -1.0f;

    static bool IsValidSubdivision(int nCountX, int nCountY, int nCountZ, float fTargetEdgeLength);
    bool SetSubdivision(int nCountX, int nCountY, int nCountZ, float fTargetEdgeLength);
    void GetSubdivision(int& nCountX, int& nCountY, int& nCountZ, float& fTargetEdgeLength) const;
    void GetEffectiveCounts(int& nCountX, int& nCountY, int& nCountZ) const;
    bool MakeMesh(gsk::VFTriangleMesh& mesh) const;
};

struct SphereShape {
    float radius = 1.0f;
    int slices = 64;
    float targetEdgeLength = -1.0f;
    // Subdivided icosahedron instead of latitude and longitude rings.
    bool icosahedral = false;

    static bool IsValidSubdivision(int nSlices, float fTargetEdgeLength);
    bool SetSubdivision(int nSlices, float fTargetEdgeLength, bool bIcosahedral);
    void GetSubdivision(int& nSlices, bool& bIcosahedral, float& fTargetEdgeLength) const;
    int GetEffectiveSlices() const;
    bool MakeMesh(gsk::VFTriangleMesh& mesh) const;
};

struct CylinderShape {
    float baseRadius = 1.0f;
    float topRadius = 1.0f;
    float height = 1.0f;
    int slices = 32;
    // 0 derives it.
    int stacks = 6;
    float targetEdgeLength = -1.0f;
    bool capBase = true;
    bool capTop = true;

    static bool IsValidSubdivision(int nSlices, float fTargetEdgeLength);
    bool SetSubdivision(int nSlices, float fTargetEdgeLength);
    void GetSubdivision(int& nSlices, float& fTargetEdgeLength) const;
    void GetEffectiveCounts(int& nSlices, int& nStacks) const;
    bool MakeMesh(gsk::VFTriangleMesh& mesh) const;
};

struct ExtrudeShape {
    float height = 1.0f;
    int segmentSubdivisions = 2;
    // 0 derives it.
    int stacks = 5;
    bool capBase = true;
    bool capTop = true;
    Wm4::Vector3<float> direction{0, 1, 0};
    bool closed = true;
    float targetEdgeLength = -1.0f;
    std::vector<Wm4::Vector3<float>> polyline;

    static bool IsValidSubdivision(int nSegmentSubdivisions, float fTargetEdgeLength);
    bool SetSubdivision(int nSegmentSubdivisions, float fTargetEdgeLength);
    void GetSubdivision(int& nSegmentSubdivisions, float& fTargetEdgeLength) const;
    void GetEffectiveCounts(int& nSegmentSubdivisions, int& nStacks) const;
    void SetPolyline(const std::vector<Wm4::Vector3<float>>& vPoints, bool bClosed);
    // True when no point lies farther from the least-squares plane than a
    // tolerance taken from the points' bounding box; an empty polyline is
    // planar. pNormal receives the plane's normal.
    static bool IsPlanar(const std::vector<Wm4::Vector3<float>>& vPoints, Wm4::Vector3<float>* pNormal);
    bool IsPlanar(Wm4::Vector3<float>* pNormal) const;
    bool MakeMesh(gsk::VFTriangleMesh& mesh) const;
};

} // namespace px
