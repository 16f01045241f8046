#include "sculpt/libgeometry/mesh_processing/MeshOneRingWeights.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshDisplacement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace gsk;

namespace MeshUtils {

namespace {

const Vector3f kUnset(FLT_MAX, FLT_MAX, FLT_MAX);


Vector3d PositionOf(const VFTriangleMesh& mesh, unsigned vID)
{
    Vector3d p;
    mesh.GetVertex(vID, p);
    return p;
}

std::vector<unsigned> Neighbours(const VFTriangleMesh& mesh, unsigned vID)
{
    std::vector<unsigned> vRing;
    mesh.GetVtxOneRing(vID, vRing, false);
    return vRing;
}

// Opposite corners of the edge (vID, nbr): InvalidID where there is none.
void OppositeCorners(const VFTriangleMesh& mesh, unsigned vID, unsigned nNbr, unsigned vOpposite[2])
{
    vOpposite[0] = vOpposite[1] = IMesh::InvalidID;
    const unsigned eID = mesh.FindEdge(vID, nNbr);
    if (eID != IMesh::InvalidID)
        mesh.GetEdgeOpposingVertices(eID, vOpposite);
}

// Divides every weight by the normaliser; a normaliser that would give
// infinite or undefined weights falls back to the uniform 1/n instead.
void Normalize(std::vector<float>& vWeights, float fNormalizer)
{
    const bool bUsable = std::isfinite(fNormalizer) && fNormalizer != 0;
    const float fUniform = vWeights.empty() ? 0.0f : 1.0f / float(vWeights.size());
    for (float& w : vWeights)
        w = bUsable ? w / fNormalizer : fUniform;
}

template <typename PositionFn>
Vector3f MeanOfNeighbours(const VFTriangleMesh& mesh, unsigned vID, PositionFn position)
{
    Vector3f sum(0, 0, 0);
    float fCount = 0;
    for (unsigned nNbr : Neighbours(mesh, vID)) {
        sum = sum + position(nNbr);
        fCount += 1;
    }
    return fCount == 0 ? kUnset : sum * (1.0f / fCount);
}

template <typename PositionFn>
Vector3f WeightedCentroid(const VFTriangleMesh& mesh, unsigned vID, PositionFn position, bool bCotan)
{
    const std::vector<unsigned> vRing = Neighbours(mesh, vID);
    std::vector<float> vWeights;
    if (bCotan)
        GetCotanWeights(mesh, vID, vRing, vWeights, true);
    else
        GetMeanValueWeights(mesh, vID, vRing, vWeights, true);
    Vector3f sum(0, 0, 0);
    for (std::size_t i = 0; i < vRing.size(); ++i)
        sum = sum + position(vRing[i]) * vWeights[i];
    return sum;
}

template <typename PositionFn>
bool BoundaryNeighbourMean(const VFTriangleMesh& mesh, unsigned vID, bool bUseFlag, PositionFn position,
                           Vector3f& vMean)
{
    Vector3f sum(0, 0, 0);
    float fCount = 0;
    for (unsigned nNbr : Neighbours(mesh, vID)) {
        const bool bBoundary = bUseFlag ? (mesh.GetVertexFlags(nNbr) & 2u) != 0 : mesh.IsBoundaryVertex(nNbr);
        if (!bBoundary)
            continue;
        sum = sum + position(nNbr);
        fCount += 1;
    }
    if (fCount == 0)
        return false;
    vMean = sum * (1.0f / fCount);
    return true;
}

} // namespace

void GetUniformWeights(const VFTriangleMesh&, unsigned, const std::vector<unsigned>& vNeighbours,
                       std::vector<float>& vWeights, bool bNormalize)
{
    const float fWeight = bNormalize && !vNeighbours.empty() ? 1.0f / float(vNeighbours.size()) : 1.0f;
    vWeights.assign(vNeighbours.size(), fWeight);
}

void GetMeanValueWeights(const VFTriangleMesh& mesh, unsigned vID, const std::vector<unsigned>& vNeighbours,
                         std::vector<float>& vWeights, bool bNormalize)
{
    const std::size_t n = vNeighbours.size();
    vWeights.resize(n);
    const Vector3d p = PositionOf(mesh, vID);
    double dSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3d d = PositionOf(mesh, vNeighbours[i]) - p;
        const double dLength = d.Length();
        if (!(dLength > 1e-12) || dLength < 1e-5) {
            vWeights[i] = 0;
            continue;
        }
        const Vector3d e(d[0] / dLength, d[1] / dLength, d[2] / dLength);
        unsigned vOpposite[2];
        OppositeCorners(mesh, vID, vNeighbours[i], vOpposite);
        double dTangents = 0;
        for (unsigned o : vOpposite) {
            if (o == IMesh::InvalidID)
                continue;
            Vector3d u = PositionOf(mesh, o) - p;
            const double dToO = u.Length();
            u = dToO > 1e-12 ? Vector3d(u[0] / dToO, u[1] / dToO, u[2] / dToO) : Vector3d(0, 0, 0);
            const double c = std::clamp(e.Dot(u), -1.0, 1.0);
            const double s = e.Cross(u).Length();
            const double t = s / (c + 1); // tangent of half the angle between e and u
            if (std::isfinite(t))
                dTangents += t;
        }
        vWeights[i] = float(dTangents / dLength);
        dSum += vWeights[i];
    }
    float fNormalizer = float(n);
    if (dSum < 1e-4)
        std::fill(vWeights.begin(), vWeights.end(), 1.0f);
    else
        fNormalizer = float(dSum);
    if (bNormalize)
        Normalize(vWeights, fNormalizer);
}

Vector3f GetOneRingCentroid(const VFTriangleMesh& mesh, unsigned vID)
{
    return MeanOfNeighbours(mesh, vID, [&](unsigned n) { return mesh.GetVertexRecord(n).vPosition; });
}

Vector3f GetOneRingCentroid(const MeshDisplacement& displacement, unsigned vID)
{
    return MeanOfNeighbours(*displacement.GetMesh(), vID, [&](unsigned n) { return displacement.GetPosition(n); });
}

Vector3f GetCotanCentroid(const VFTriangleMesh& mesh, unsigned vID)
{
    return WeightedCentroid(mesh, vID, [&](unsigned n) { return mesh.GetVertexRecord(n).vPosition; }, true);
}

Vector3f GetMeanValueCentroid(const VFTriangleMesh& mesh, unsigned vID)
{
    return WeightedCentroid(mesh, vID, [&](unsigned n) { return mesh.GetVertexRecord(n).vPosition; }, false);
}

Vector3f GetMeanValueCentroid(const MeshDisplacement& displacement, unsigned vID)
{
    // The weights come from the mesh positions, the centroid from the overlay.
    return WeightedCentroid(*displacement.GetMesh(), vID, [&](unsigned n) { return displacement.GetPosition(n); },
                            false);
}

Vector3f GetBoundaryNbrCentroid(const VFTriangleMesh& mesh, unsigned vID, bool bUseFlag)
{
    Vector3f mean;
    if (BoundaryNeighbourMean(mesh, vID, bUseFlag, [&](unsigned n) { return mesh.GetVertexRecord(n).vPosition; },
                              mean))
        return mean;
    return mesh.GetVertexRecord(vID).vPosition;
}

Vector3f GetBoundaryNbrCentroid(const MeshDisplacement& displacement, unsigned vID, bool bUseFlag)
{
    Vector3f mean;
    if (BoundaryNeighbourMean(*displacement.GetMesh(), vID, bUseFlag,
                              [&](unsigned n) { return displacement.GetPosition(n); }, mean))
        return mean;
    return kUnset;
}

Vector3f GetGroupBoundaryNbrCentroid(const VFTriangleMesh& mesh, unsigned vID)
{
    Vector3f sum(0, 0, 0);
    float fCount = 0;
    for (unsigned nNbr : Neighbours(mesh, vID)) {
        if (!mesh.IsGroupBoundaryEdge(vID, nNbr))
            continue;
        sum = sum + mesh.GetVertexRecord(nNbr).vPosition;
        fCount += 1;
    }
    return fCount == 0 ? mesh.GetVertexRecord(vID).vPosition : sum * (1.0f / fCount);
}

Vector3f GetWeightedUmbrella(const VFTriangleMesh& mesh, unsigned vID, const std::vector<unsigned>& vNeighbours,
                             const std::vector<float>& vWeights)
{
    const Vector3f p = mesh.GetVertexRecord(vID).vPosition;
    Vector3f sum(0, 0, 0);
    for (std::size_t i = 0; i < vNeighbours.size() && i < vWeights.size(); ++i)
        sum = sum + (mesh.GetVertexRecord(vNeighbours[i]).vPosition - p) * vWeights[i];
    return sum;
}

void RecomputeAllNormals(VFTriangleMesh& mesh)
{
    for (unsigned vID : mesh.Vertices()) {
        Vector3f sum(0, 0, 0);
        float fCount = 0;
        for (unsigned nNbr : Neighbours(mesh, vID)) {
            sum = sum + mesh.GetVertexRecord(nNbr).vNormal;
            fCount += 1;
        }
        if (fCount == 0) {
            mesh.SetNormal(vID, Vector3f(0, 0, 0));
            continue;
        }
        sum = sum * (1.0f / fCount);
        sum.Normalize();
        mesh.SetNormal(vID, sum);
    }
}

} // namespace MeshUtils
