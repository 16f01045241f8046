// An interior edge collapse must leave exactly the mesh that its defining
// steps leave when done one by one through the public edits: vKeep moved to
// the midpoint (unless on the boundary), every other triangle of vErase
// re-pointed with SetTriangle in vErase's list order, then the edge's
// triangles removed in ascending order. "Exactly" covers everything a
// caller can observe: IDs, free-list order (which decides the next IDs),
// adjacency list order, reference counts, the non-manifold set and the
// vertex attributes. The kernel may do the work faster, never differently.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gsk::IMesh;
using gsk::VFTriangleMesh;

template <typename List>
void writeFreeList(std::ostream& s, const char* name, const List& list)
{
    s << name << " free:";
    for (unsigned f = list.freeHead(); f != unsigned(gsk::_RCV_INVALID_REFCOUNT); f = list.nextFree(f))
        s << f << ",";
    s << " size " << list.size() << "\n";
}

std::string FullState(const VFTriangleMesh& m)
{
    std::ostringstream s;
    for (unsigned v : m.Vertices()) {
        const auto& r = m.GetVertexRecord(v);
        s << "v" << v << " ref" << m.GetVertexRefCount(v) << " p" << r.vPosition.X() << "," << r.vPosition.Y()
          << "," << r.vPosition.Z() << " n" << r.vNormal.X() << "," << r.vNormal.Y() << "," << r.vNormal.Z()
          << " uv" << r.vUV.X() << "," << r.vUV.Y() << " c" << r.vColor.r << "," << r.vColor.g << ","
          << r.vColor.b << "," << r.vColor.a << " f" << r.nFlags << " T:";
        for (unsigned t : r.pData->vTriangles)
            s << t << ",";
        s << " E:";
        for (unsigned e : r.pData->vEdges)
            s << e << ",";
        s << "\n";
    }
    for (unsigned t : m.Triangles()) {
        const unsigned* c = m.GetTriangle(t);
        s << "t" << t << " " << c[0] << "," << c[1] << "," << c[2] << "\n";
    }
    for (unsigned e : m.Edges()) {
        const auto& r = m.GetEdgeRecord(e);
        s << "e" << e << " " << r.nVertices[0] << "," << r.nVertices[1] << " T:";
        for (unsigned t : r.nTriangles)
            s << t << ",";
        s << "\n";
    }
    s << "non-manifold:";
    for (unsigned e : m.GetNonManifoldEdges())
        s << e << ",";
    s << "\n";
    writeFreeList(s, "vertices", m.Vertices());
    writeFreeList(s, "triangles", m.Triangles());
    writeFreeList(s, "edges", m.Edges());
    return s.str();
}

// The collapse of an interior edge done step by step; false when the
// collapse stops early (vKeep already on another triangle of vErase).
bool CollapseStepByStep(VFTriangleMesh& m, unsigned eID)
{
    std::vector<unsigned> T(m.GetEdgeRecord(eID).nTriangles.begin(), m.GetEdgeRecord(eID).nTriangles.end());
    std::sort(T.begin(), T.end());
    const unsigned* e = m.GetEdgeRecord(eID).nVertices;
    const unsigned* c = m.GetTriangle(T.front());
    unsigned vKeep = IMesh::InvalidID;
    for (int k = 0; k < 3 && vKeep == IMesh::InvalidID; ++k)
        if (c[k] == e[0] || c[k] == e[1])
            vKeep = c[k];
    unsigned vErase = vKeep == e[0] ? e[1] : e[0];
    if (m.IsBoundaryVertex(vErase) && !m.IsBoundaryVertex(vKeep))
        std::swap(vKeep, vErase);

    std::vector<unsigned> moved;
    for (unsigned t : m.GetVertexRecord(vErase).pData->vTriangles)
        if (!std::binary_search(T.begin(), T.end(), t))
            moved.push_back(t);
    for (unsigned t : moved) {
        const unsigned* mc = m.GetTriangle(t);
        if (mc[0] == vKeep || mc[1] == vKeep || mc[2] == vKeep)
            return false;
    }
    if (!m.IsBoundaryVertex(vKeep)) {
        const auto K = m.GetVertexRecord(vKeep);
        const auto E = m.GetVertexRecord(vErase);
        gsk::Vector3f normal = (K.vNormal + E.vNormal) * 0.5f;
        normal.Normalize();
        const gsk::Vector3f position = (K.vPosition + E.vPosition) * 0.5f;
        m.SetVertex(vKeep, position, &normal);
        m.SetVertexUV(vKeep, (K.vUV + E.vUV) * 0.5f);
        gsk::Color4f colour;
        for (int k = 0; k < 4; ++k)
            colour[k] = (K.vColor[k] + E.vColor[k]) * 0.5f;
        m.SetVertexColor(vKeep, colour);
    }
    for (unsigned t : moved) {
        unsigned corners[3];
        m.GetTriangle(t, corners);
        for (unsigned& v : corners)
            if (v == vErase)
                v = vKeep;
        EXPECT_TRUE(m.SetTriangle(t, corners[0], corners[1], corners[2]));
    }
    for (unsigned t : T)
        m.RemoveTriangle(t);
    return true;
}

// A grid with some edges flipped: valences from 3 to 9, so adjacency lists
// spill into overflow nodes, and vertex attributes that differ per vertex.
void IrregularGrid(VFTriangleMesh& m)
{
    meshfix::Grid(m, 6);
    for (unsigned v : m.Vertices()) {
        m.SetVertexUV(v, gsk::Vector2f(float(v) * 0.1f, float(v % 5)));
        m.SetVertexColor(v, gsk::Color4f(float(v % 3), 0.5f, float(v % 7) * 0.1f, 1));
    }
    for (unsigned e = 0; e < m.GetMaxEdgeID(); e += 5)
        if (m.IsEdge(e) && !m.IsBoundaryEdge(e))
            m.FlipEdge(e);
}

// Two grids glued along a fin: the fin's edges carry three triangles.
void GridWithFin(VFTriangleMesh& m)
{
    meshfix::Grid(m, 4);
    const unsigned apex = m.AppendVertex(gsk::Vector3f(1.5f, 2, 1));
    const unsigned apex2 = m.AppendVertex(gsk::Vector3f(2.5f, 2, 1));
    // Row 2 of the grid: vertices 10..14; the fin rises over 11-12 and 12-13.
    m.AppendTriangle(11, 12, apex);
    m.AppendTriangle(12, 13, apex2);
    m.AppendTriangle(12, apex2, apex);
}

struct Fixture {
    std::string name;
    std::function<void(VFTriangleMesh&)> build;
};

std::vector<Fixture> fixtures()
{
    return {{"fan", meshfix::Fan},
            {"tetrahedron", meshfix::Tetrahedron},
            {"grid", [](VFTriangleMesh& m) { meshfix::Grid(m, 5); }},
            {"irregular grid", IrregularGrid},
            {"grid with fin", GridWithFin}};
}

bool isInteriorCollapsible(const VFTriangleMesh& m, unsigned e)
{
    return m.IsEdge(e) && m.GetEdgeRecord(e).nTriangles.size() > 1 && m.CanCollapseEdge(e, nullptr, false);
}

TEST(MeshCollapseEquivalence, EachInteriorCollapseMatchesItsSteps)
{
    for (const Fixture& f : fixtures()) {
        VFTriangleMesh original;
        f.build(original);
        for (unsigned e = 0; e < original.GetMaxEdgeID(); ++e) {
            if (!isInteriorCollapsible(original, e))
                continue;
            SCOPED_TRACE(f.name + ", edge " + std::to_string(e));
            // Built afresh rather than copied: a copy keeps vertex and
            // triangle IDs but numbers its edges anew.
            VFTriangleMesh fast, reference;
            f.build(fast);
            f.build(reference);
            fast.CollapseEdge(e);
            CollapseStepByStep(reference, e);
            ASSERT_EQ(FullState(fast), FullState(reference));
            ASSERT_TRUE(meshcheck::MeshIsConsistent(fast));
        }
    }
}

// Collapses in a row reuse the IDs the earlier ones freed; the sequence
// must match step for step.
TEST(MeshCollapseEquivalence, SequencesOfCollapsesMatchTheirSteps)
{
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        VFTriangleMesh fast, reference;
        f.build(fast);
        f.build(reference);
        for (int round = 0; round < 40; ++round) {
            unsigned chosen = IMesh::InvalidID;
            // Walk the edges from a moving start so that collapses land in
            // different places and on edges created by earlier collapses.
            const unsigned n = fast.GetMaxEdgeID();
            for (unsigned k = 0; k < n && chosen == IMesh::InvalidID; ++k) {
                const unsigned e = (k + unsigned(round) * 7) % n;
                if (isInteriorCollapsible(fast, e))
                    chosen = e;
            }
            if (chosen == IMesh::InvalidID)
                break;
            SCOPED_TRACE("round " + std::to_string(round) + ", edge " + std::to_string(chosen));
            fast.CollapseEdge(chosen);
            CollapseStepByStep(reference, chosen);
            ASSERT_EQ(FullState(fast), FullState(reference));
            ASSERT_TRUE(meshcheck::MeshIsConsistent(fast));
            // New elements take the freed IDs in the same order.
            const unsigned v = fast.AppendVertex(gsk::Vector3f(9, 9, 9));
            ASSERT_EQ(v, reference.AppendVertex(gsk::Vector3f(9, 9, 9)));
            fast.RemoveVertex(v);
            reference.RemoveVertex(v);
        }
    }
}

} // namespace
