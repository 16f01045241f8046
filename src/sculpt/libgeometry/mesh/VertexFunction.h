#pragma once
// Per-vertex values attached to a point set.

#include "sculpt/libgeometry/mesh/IPointSet.h"

#include <vector>

namespace gsk {

class IVertexFunctionBase {
public:
    virtual ~IVertexFunctionBase() = default;
};

template <typename Real>
class IVertexFunction : public IVertexFunctionBase {
public:
    virtual unsigned GetComponentCount() const = 0;
    virtual void GetValue(unsigned vID, Real* pValues) const = 0;
    virtual Real GetValue(unsigned vID, unsigned nComponent) const = 0;
};

// One value per vertex, sized for the point set's ID range at construction.
template <typename Real>
class VertexFunction : public IVertexFunction<Real> {
public:
    explicit VertexFunction(const IPointSet* pMesh) : pMesh(pMesh), vValues(pMesh->GetMaxVertexID()) {}
    unsigned GetComponentCount() const override { return 1; }
    void GetValue(unsigned vID, Real* pValues) const override { pValues[0] = vValues[vID]; }
    Real GetValue(unsigned vID, unsigned) const override { return vValues[vID]; }
    void SetValue(unsigned vID, Real value) { vValues[vID] = value; }

    const IPointSet* pMesh;
    std::vector<Real> vValues;
};

} // namespace gsk
