#pragma once

namespace gsk {

// Predicate on one ID (which vertices or triangles an algorithm may take).
template <typename ID>
class ValidityFunction
{
public:
    virtual ~ValidityFunction() = default;
    virtual bool IsValid(const ID& id) = 0;
};

} // namespace gsk
