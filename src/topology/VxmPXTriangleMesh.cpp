#include "topology/VxmPXTriangleMesh.h"

#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace Morvik::Topology {

using Morvik::Objects::Vector3;

VxmPXTriangleMesh::VxmPXTriangleMesh(const VxmPXTriangleMesh& other) : gsk::VFTriangleMesh()
{
    Copy(other, false);
}

VxmPXTriangleMesh& VxmPXTriangleMesh::operator=(const VxmPXTriangleMesh& other)
{
    if (this != &other)
        Copy(other, false);
    return *this;
}

std::vector<Vector3<float>> VxmPXTriangleMesh::getCoordinates(const std::vector<unsigned int>& vList) const
{
    std::vector<Vector3<float>> vOut;
    vOut.reserve(vList.size());
    for (unsigned int v : vList) {
        const gsk::Vector3f& p = GetVertexRecord(v).vPosition;
        vOut.emplace_back(p[0], p[1], p[2]);
    }
    return vOut;
}

std::vector<float> VxmPXTriangleMesh::EdgeLengths(const std::vector<unsigned int>& vLoop) const
{
    const std::vector<Vector3<float>> P = getCoordinates(vLoop);
    const std::size_t n = P.size();
    std::vector<float> vLengths(n);
    tbb::parallel_for(std::size_t(0), n, [&](std::size_t i) { vLengths[i] = P[i].distanceTo(P[(i + 1) % n]); });
    return vLengths;
}

float VxmPXTriangleMesh::computeAverageEdgeLength(const std::vector<unsigned int>& vLoop) const
{
    if (vLoop.size() < 2)
        return 0.0f;
    float fSum = 0;
    for (float f : EdgeLengths(vLoop))
        fSum += f;
    return fSum / float(vLoop.size());
}

float VxmPXTriangleMesh::computeStandardDeviationEdgeLength(const std::vector<unsigned int>& vLoop) const
{
    if (vLoop.size() < 2)
        return 0.0f;
    const float fMean = computeAverageEdgeLength(vLoop);
    const std::vector<float> vLengths = EdgeLengths(vLoop);
    std::vector<float> vSquares(vLengths.size());
    tbb::parallel_for(std::size_t(0), vLengths.size(), [&](std::size_t i) {
        vSquares[i] = (vLengths[i] - fMean) * (vLengths[i] - fMean);
    });
    float fSum = 0;
    for (float f : vSquares)
        fSum += f;
    return std::sqrt(fSum / float(vLoop.size()));
}

std::vector<unsigned int> VxmPXTriangleMesh::getTrianglesSharingVertices(const std::vector<unsigned int>& L) const
{
    std::vector<unsigned int> vOut;
    if (L.empty() || L.size() > 3)
        return vOut;
    VertexIteration it;
    it.vID = L[0];
    BeginVertexTriangles(it);
    for (unsigned t = NextVertexTriangle(it); t != InvalidID; t = NextVertexTriangle(it)) {
        const unsigned* c = GetTriangle(t);
        bool bAll = true;
        for (std::size_t k = 1; k < L.size(); ++k)
            bAll = bAll && (c[0] == L[k] || c[1] == L[k] || c[2] == L[k]);
        if (bAll)
            vOut.push_back(t);
    }
    return vOut;
}

void VxmPXTriangleMesh::makeLoopCounterClockwise(std::vector<unsigned int>& vLoop) const
{
    if (vLoop.size() < 3)
        return;
    const std::vector<unsigned int> T = getTrianglesSharingVertices({vLoop[0], vLoop[1]});
    if (T.size() != 1)
        return;
    const unsigned* c = GetTriangle(T[0]);
    for (int k = 0; k < 3; ++k)
        if (vLoop[0] == c[k] && vLoop[1] == c[(k + 1) % 3]) {
            std::reverse(vLoop.begin(), vLoop.end());
            return;
        }
}

void VxmPXTriangleMesh::makeLoopClockwise(std::vector<unsigned int>& vLoop) const
{
    makeLoopCounterClockwise(vLoop);
    std::reverse(vLoop.begin(), vLoop.end());
}

} // namespace Morvik::Topology
