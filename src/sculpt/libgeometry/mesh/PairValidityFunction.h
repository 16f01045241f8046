#pragma once

namespace gsk {

class VFTriangleMesh;

// Predicate on a pair of IDs (for flood fills: may the walk step from the
// first element to the second?).
template <typename ID>
class PairValidityFunction
{
public:
    virtual ~PairValidityFunction() = default;
    virtual bool IsValid(const ID& a, const ID& b) = 0;
};

// True when two triangles belong to the same face group.
class SameGroupValidityFunction : public PairValidityFunction<unsigned int>
{
public:
    explicit SameGroupValidityFunction(const VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}
    bool IsValid(const unsigned int& tA, const unsigned int& tB) override;

private:
    const VFTriangleMesh* m_pMesh;
};

} // namespace gsk
