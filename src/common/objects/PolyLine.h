#pragma once

#include "common/objects/PointfList.h"

#include <vector>

namespace Morvik::Objects {

// An open chain of vertices in insertion order; a plain holder.
class PolyLine {
public:
    PolyLine() = default;
    PolyLine(const PolyLine&) = default;
    PolyLine& operator=(const PolyLine&) = default;
    ~PolyLine() { m_vertices.clear(); }

    void addVertex(const Vector3<float>& vertex) { m_vertices.push_back(vertex); }
    const PointfList& vertices() const { return m_vertices; }

private:
    PointfList m_vertices;
};


} // namespace Morvik::Objects
