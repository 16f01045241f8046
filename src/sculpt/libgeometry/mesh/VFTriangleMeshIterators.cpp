// Element iterator back end of VFTriangleMesh: heap cursors over the used
// vertex and triangle IDs, in ascending order.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {
namespace {

struct Cursor {
    unsigned nCurrent;
};

template <typename List>
unsigned firstUsed(const List& list, unsigned from)
{
    const unsigned end = unsigned(list.size());
    while (from < end && !list.isValid(from))
        ++from;
    return from;
}

Cursor* cursor(IMesh::IterCursor c)
{
    return static_cast<Cursor*>(c);
}
} // namespace

IMesh::IterCursor VFTriangleMesh::VtxIterClone(IterCursor c) const
{
    return new Cursor(*cursor(c));
}

IMesh::IterCursor VFTriangleMesh::VtxIterCreate(bool bBegin) const
{
    return new Cursor{bBegin ? firstUsed(m_vVertices, 0) : GetMaxVertexID()};
}

void VFTriangleMesh::VtxIterAssign(IterCursor to, IterCursor from) const
{
    *cursor(to) = *cursor(from);
}

void VFTriangleMesh::VtxIterFree(IterCursor c) const
{
    delete cursor(c);
}

void VFTriangleMesh::VtxIterAdvance(IterCursor c) const
{
    cursor(c)->nCurrent = firstUsed(m_vVertices, cursor(c)->nCurrent + 1);
}

bool VFTriangleMesh::VtxIterEqual(IterCursor a, IterCursor b) const
{
    return cursor(a)->nCurrent == cursor(b)->nCurrent;
}

unsigned VFTriangleMesh::VtxIterCurrent(IterCursor c) const
{
    return cursor(c)->nCurrent;
}

IMesh::IterCursor VFTriangleMesh::TriIterClone(IterCursor c) const
{
    return new Cursor(*cursor(c));
}

IMesh::IterCursor VFTriangleMesh::TriIterCreate(bool bBegin) const
{
    return new Cursor{bBegin ? firstUsed(m_vTriangles, 0) : GetMaxTriangleID()};
}

void VFTriangleMesh::TriIterAssign(IterCursor to, IterCursor from) const
{
    *cursor(to) = *cursor(from);
}

void VFTriangleMesh::TriIterFree(IterCursor c) const
{
    delete cursor(c);
}

void VFTriangleMesh::TriIterAdvance(IterCursor c) const
{
    cursor(c)->nCurrent = firstUsed(m_vTriangles, cursor(c)->nCurrent + 1);
}

bool VFTriangleMesh::TriIterEqual(IterCursor a, IterCursor b) const
{
    return cursor(a)->nCurrent == cursor(b)->nCurrent;
}

unsigned VFTriangleMesh::TriIterCurrent(IterCursor c) const
{
    return cursor(c)->nCurrent;
}

} // namespace gsk
