#include "common/objects/OctreeNodeAddress.h"

#include "common/objects/NodeState.h"

namespace Morvik::Objects {

OctreeNodeAddress::OctreeNodeAddress() : id(Norvel::Esmira::Common::LMUUID::nil_uuid()) {}

OctreeNodeAddress::OctreeNodeAddress(const OctreeCellAdress& cellAddress,
                                     const Norvel::Esmira::Common::LMUUID& nodeId)
    : cell(cellAddress), id(nodeId)
{
}

OctreeNodeAddress::OctreeNodeAddress(const NodeState& state) : OctreeNodeAddress(state.address) {}

bool OctreeNodeAddress::operator==(const OctreeNodeAddress& other) const
{
    return cell == other.cell && id == other.id;
}

bool OctreeNodeAddress::operator!=(const OctreeNodeAddress& other) const
{
    return !(*this == other);
}

bool OctreeNodeAddress::operator<(const OctreeNodeAddress& other) const
{
    if (cell < other.cell)
        return true;
    if (static_cast<std::int64_t>(cell) > static_cast<std::int64_t>(other.cell))
        return false;
    return id < other.id;
}

bool OctreeNodeAddress::operator>(const OctreeNodeAddress& other) const
{
    if (static_cast<std::int64_t>(cell) > static_cast<std::int64_t>(other.cell))
        return true;
    if (cell < other.cell)
        return false;
    return !(id < other.id) && !(id == other.id);
}

} // namespace Morvik::Objects
