#pragma once
// The per-stamp data of a brush stroke: the vertices under one stamp with
// their start and proposed positions, falloff weights, locks, boundary marks
// and colours, and the operations every brush applies to them. A locked
// vertex is skipped by everything that moves, writes or collects.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace gsk {
class ProjectedBounds;
class ScalarStamp3D;
class ScalarStampUV;
class VFTriangleMesh;
} // namespace gsk

namespace px {

struct BrushTarget;
class VertexOverlay;

struct StampRegion {
    // The leading block belongs to the brush: where the stamp was placed.
    gsk::Vector3f m_vQueryPoint;
    gsk::Vector3f m_vSurfacePoint;
    unsigned m_nSeedTriangle = 0xFFFFFFFFu;

    std::vector<unsigned> m_vVertices;
    std::vector<gsk::Vector2f> m_vStampUV;
    std::vector<unsigned> m_vStampTriangles;
    std::vector<gsk::Vector3f> m_vStartPositions;
    std::vector<gsk::Vector3f> m_vNewPositions;
    std::vector<float> m_vWeights;
    gsk::BitSet m_Locked;
    gsk::BitSet m_Boundary;
    std::vector<gsk::Color4f> m_vStartColors;
    std::vector<gsk::Color4f> m_vNewColors;
    std::vector<unsigned> m_vModified;

    // Fill.
    void InitFromMesh(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStamp3D> pStamp,
                      bool bRespectBoundary);
    void InitFromMeshUV(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStampUV> pStamp,
                        bool bRespectBoundary);
    void InitFromOverlayUV(const VertexOverlay& overlay, boost::shared_ptr<gsk::ScalarStampUV> pStamp,
                           bool bRespectBoundary);
    void InitFromMeshUVWithColors(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStampUV> pStamp,
                                  bool bRespectBoundary);

    // Weights and locks; nothing is ever locked by these.
    void UpdateWeights(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStamp3D> pStamp,
                       bool bRespectBoundary);
    // Flagged as not to be used: reports an assertion on entry.
    void UpdateWeights(const gsk::VFTriangleMesh& mesh, boost::shared_ptr<gsk::ScalarStampUV> pStamp,
                       bool bRespectBoundary);

    // Smoothing displacements, indexed like the region.
    void ComputeUniformLaplacian(const gsk::VFTriangleMesh& mesh, std::vector<gsk::Vector3f>& L) const;
    void ComputeUniformLaplacian(const VertexOverlay& overlay, std::vector<gsk::Vector3f>& L) const;
    void ComputeCotanLaplacian(const gsk::VFTriangleMesh& mesh, std::vector<gsk::Vector3f>& L) const;
    void SmoothStep(const gsk::VFTriangleMesh& mesh, float x, std::vector<gsk::Vector3f>& L);
    void SmoothStep(const VertexOverlay& overlay, float x, std::vector<gsk::Vector3f>& L);

    // Target attraction.
    bool ApplyTargetAttraction(const BrushTarget& target, boost::shared_ptr<gsk::ScalarStamp3D> pStamp);
    void AttractToTarget(const BrushTarget& target, boost::shared_ptr<gsk::ScalarStamp3D> pStamp);

    // Writing back and restoring.
    void WriteNewPositions(gsk::VFTriangleMesh& mesh) const;
    void WriteNewPositions(VertexOverlay& overlay) const;
    void RestoreStartPositions(gsk::VFTriangleMesh& mesh) const;
    void RestoreStartPositions(VertexOverlay& overlay) const;
    void WriteNewColors(gsk::VFTriangleMesh& mesh) const;
    void RestoreStartColors(gsk::VFTriangleMesh& mesh) const;

    // Appends m_vVertices[i] for every i whose bit differs from b.
    void CollectVertices(std::vector<unsigned>& out, const gsk::BitSet& bits, bool b) const;

    // Dirty bounds.
    void AddVerticesToBounds(gsk::ProjectedBounds& bounds, const gsk::VFTriangleMesh& mesh, const gsk::BitSet& bits,
                             bool b) const;
    void AddVerticesToBounds(gsk::ProjectedBounds& bounds, const VertexOverlay& overlay, const gsk::BitSet& bits,
                             bool b) const;
    static void AddTrianglesToBounds(gsk::ProjectedBounds& bounds, const gsk::VFTriangleMesh& mesh,
                                     const std::vector<unsigned>& vTriangles);
    static void AddTrianglesToBounds(gsk::ProjectedBounds& bounds, const VertexOverlay& overlay,
                                     const std::vector<unsigned>& vTriangles);
    static void AddVertexListToBounds(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices,
                                      gsk::ProjectedBounds& bounds);

private:
    // Sizes the per-vertex members for a fill: weights 0, no bits set.
    void PrepareFill(std::size_t nCount);
    void FillVertex(std::size_t i, const gsk::Vector3f& vPosition, float fWeight, bool bBoundary,
                    bool bRespectBoundary);
    // The new weight; a locked vertex unlocks when it has weight and is not
    // a boundary vertex that must be respected.
    void Reweigh(std::size_t i, float fWeight, bool bRespectBoundary);
};

// Several stamps of one step (symmetric brushes): their unlocked vertices
// are blended with weight = falloff + 0.1.
void CollectModifiedVertices(const std::vector<StampRegion>& regions, std::vector<unsigned>& out);
void CollectStampTriangles(const std::vector<StampRegion>& regions, std::vector<unsigned>& out);
void CollectStampVertices(const std::vector<StampRegion>& regions, std::vector<unsigned>& out);
void BlendStamps(const std::vector<StampRegion>& regions, gsk::VFTriangleMesh& mesh);
void BlendStampsIntoOverlay(const std::vector<StampRegion>& regions, VertexOverlay& overlay, int nMode,
                            float fLimit);

} // namespace px
