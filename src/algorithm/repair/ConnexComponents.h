#pragma once
// Finds the connected pieces of a repair polyhedron that have fewer vertices
// than a limit and labels their faces. A breadth-first vertex walk counts
// each piece; only the pieces under the limit are walked a second time to
// collect (and label) their faces, so a large model costs one walk.

#include <cstdint>
#include <vector>

#include <CGAL/Modifier_base.h>

#include "algorithm/repair/RepairPolyhedron.h"

namespace Morvik::Algorithm::ReMesh {

template <class Polyhedron, class HDS>
class GetConnexComponents : public CGAL::Modifier_base<HDS> {
public:
    using Face_handle = typename HDS::Face_handle;

    GetConnexComponents(int label, std::int32_t vertexLimit) : label(label), vertexLimit(vertexLimit) {}
    ~GetConnexComponents() override = default;

    void operator()(HDS& hds) override;

    std::vector<std::vector<Face_handle>> components;
    int label;
    std::int32_t vertexLimit;
};

// The one instance the defect searches use.
using RepairConnexComponents = GetConnexComponents<RepairPolyhedron, RepairHDS>;
extern template class GetConnexComponents<RepairPolyhedron, RepairHDS>;

} // namespace Morvik::Algorithm::ReMesh
