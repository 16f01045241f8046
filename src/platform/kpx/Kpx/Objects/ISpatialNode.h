#pragma once

namespace Kpx::Objects {

// Something a world iterator hands out: a render node, or a cell of a
// spatial index that holds nodes and further cells.
class ISpatialNode {
public:
    virtual ~ISpatialNode() = default;
    virtual bool IsCell() const { return false; }
};

} // namespace Kpx::Objects
