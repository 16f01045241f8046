#pragma once
// Joins two closed vertex loops of one mesh with a strip of triangles: the
// cheapest fold-free zipper of vertex pairs is chosen, its triangles
// appended and, when asked, the strip remeshed. The caller fills the two
// loops and the mesh (not owned), calls Join and reads m_vStripTriangles.

#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

class LoopStripJoin
{
public:
    // Low 32 bits: a vertex of loop 1; high 32 bits: a vertex of loop 2.
    using VertexPair = std::uint64_t;

    bool Join(bool bRefine);
    double LoopLength(const std::vector<unsigned>& vLoop) const;
    void ComputeLoopLengths();
    void BuildZipper(unsigned nStart1, unsigned nStart2, bool bBackwards2, std::vector<VertexPair>& vPairs) const;
    double ZipperCost(const std::vector<VertexPair>& vPairs) const;
    bool HasNoFold(const std::vector<VertexPair>& vPairs, unsigned i) const;
    bool FindBestZipper();
    // Returns the number of pairs.
    unsigned AppendStripTriangles();
    void RefineStrip();
    // Strip triangle i and its apex; nApexLoop 0 when the apex is on loop 1,
    // 1 when on loop 2.
    unsigned GetStripTriangle(const std::vector<VertexPair>& vPairs, unsigned i, unsigned vTri[3],
                              int& nApexLoop) const;
    unsigned NextLoopIndex(unsigned nIndex, int nLoop, bool bBackwards) const;

    double m_fLength1 = 0;
    double m_fLength2 = 0;
    const std::vector<unsigned>* m_pLoop1 = nullptr;
    const std::vector<unsigned>* m_pLoop2 = nullptr;
    std::vector<VertexPair> m_vBestPairs;
    std::vector<unsigned> m_vStripTriangles;
    VFTriangleMesh* m_pMesh = nullptr;
};

} // namespace gsk
