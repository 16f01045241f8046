#include "common/objects/Defect.h"

#include <algorithm>

namespace Morvik::Objects {

namespace {

template <class List>
bool sameElements(const List& a, const List& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

bool Defect::operator==(const Defect& other) const
{
    return type == other.type && size == other.size && angle == other.angle && planar == other.planar &&
           anchorVertex == other.anchorVertex && sameElements(nodes, other.nodes) &&
           sameElements(faces, other.faces) && sameElements(vertices, other.vertices);
}

} // namespace Morvik::Objects
