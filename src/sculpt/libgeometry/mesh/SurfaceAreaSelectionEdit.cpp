// The selection's set edits (replace, add, remove, clicks and brush
// painting), its queries, and its text and OBJ input and output.

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"

#include <istream>
#include <ostream>
#include <string>

namespace gsk {

namespace {

void GrowByTriangle(const VFTriangleMesh& mesh, unsigned tID, Box3f& box)
{
    Vector3f corners[3];
    mesh.GetTriVertices(tID, corners);
    for (const Vector3f& p : corners)
        BoxContain(box, p);
}

} // namespace

void SurfaceAreaSelection::SetTriangles(const TriangleSet& triangles, int eMode)
{
    if (eMode != Replace && eMode != Add && eMode != Remove)
        return;
    auto accepted = [&](std::uint32_t t) { return m_pMesh && m_pMesh->IsTriangle(t) && m_TriangleFilter(t); };
    TriangleSet next;
    if (eMode == Replace) {
        // The redraw region covers the old selection as well as the new one.
        Box3f kept = m_ChangedBounds;
        BoxUnion(kept, m_SelectedBounds);
        Clear();
        m_ChangedBounds = kept;
        for (std::uint32_t t : triangles)
            if (accepted(t))
                next.insert(t);
    } else if (eMode == Add) {
        next = m_Selected;
        for (std::uint32_t t : triangles)
            if (accepted(t))
                next.insert(t);
    } else {
        next = m_Selected;
        for (std::uint32_t t : triangles)
            next.erase(t);
    }
    SetSelection(next, true);
}

bool SurfaceAreaSelection::AddOrRemoveAtPoint(const Vector3f& vPoint, bool bAdd)
{
    ClearGeodesicDistances();
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    if (!m_pSpatial || !m_pSpatial->FindNearestTriangle(vPoint, vNearest, tID))
        return false;
    if (tID == IMesh::InvalidID || bAdd == (m_Selected.count(tID) != 0))
        return false;
    ApplyWidenedEdit({tID}, bAdd);
    return true;
}

bool SurfaceAreaSelection::AddOrRemoveTriangles(const TriangleSet& triangles, bool bAdd)
{
    ClearGeodesicDistances();
    ApplyWidenedEdit(triangles, bAdd);
    return true;
}

bool SurfaceAreaSelection::AddOrRemoveTriangles(const std::vector<std::uint32_t>& vTriangles, bool bAdd)
{
    return AddOrRemoveTriangles(TriangleSet(vTriangles.begin(), vTriangles.end()), bAdd);
}

// Widens the triangles to whole polygons and adds or removes them in place,
// keeping the bits and boxes in step; one notification.
void SurfaceAreaSelection::ApplyWidenedEdit(const TriangleSet& triangles, bool bAdd)
{
    TriangleSet widened;
    if (m_pPolygons)
        m_pPolygons->ExpandToPolygons(triangles, widened);
    else
        widened = triangles;
    for (std::uint32_t t : widened) {
        const bool bInBits = t < m_SelectedBits.Size();
        if (bAdd) {
            m_Selected.insert(t);
            if (bInBits)
                m_SelectedBits.Set(t);
            if (m_pMesh && m_pMesh->IsTriangle(t)) {
                GrowByTriangle(*m_pMesh, t, m_SelectedBounds);
                GrowByTriangle(*m_pMesh, t, m_ChangedBounds);
            }
        } else {
            m_Selected.erase(t);
            if (bInBits)
                m_SelectedBits.Clear(t);
            if (m_pMesh && m_pMesh->IsTriangle(t))
                GrowByTriangle(*m_pMesh, t, m_ChangedBounds);
        }
    }
    m_SelectionChanged(this, false);
}

void SurfaceAreaSelection::SetTriangleFilter(const TriangleFilter& filter)
{
    m_TriangleFilter = filter;
}

bool SurfaceAreaSelection::IsSelectedAt(const Vector3f& vPoint)
{
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    if (!m_pSpatial || !m_pSpatial->FindNearestTriangle(vPoint, vNearest, tID))
        return false;
    return m_Selected.count(tID) != 0;
}

void SurfaceAreaSelection::GetTriangles(TriangleSet& out, bool bSelected) const
{
    if (bSelected) {
        if (&out != &m_Selected)
            out = m_Selected;
        return;
    }
    out.clear();
    if (!m_pMesh)
        return;
    for (unsigned t : m_pMesh->Triangles())
        if (!m_Selected.count(t))
            out.insert(out.end(), t);
}

void SurfaceAreaSelection::GetTriangles(std::vector<std::uint32_t>& vOut, bool bSelected) const
{
    vOut.clear();
    if (bSelected) {
        vOut.assign(m_Selected.begin(), m_Selected.end());
        return;
    }
    if (!m_pMesh)
        return;
    for (unsigned t : m_pMesh->Triangles())
        if (!m_Selected.count(t))
            vOut.push_back(t);
}

void SurfaceAreaSelection::GetVertices(std::vector<std::uint32_t>& vOut, bool bSelected) const
{
    vOut.clear();
    if (!m_pMesh)
        return;
    std::vector<std::uint32_t> visited((m_pMesh->GetMaxVertexID() + 31) / 32, 0u);
    auto visit = [&](unsigned t) {
        const unsigned* v = m_pMesh->GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            std::uint32_t& word = visited[v[k] / 32];
            const std::uint32_t bit = 1u << (v[k] % 32);
            if (!(word & bit)) {
                word |= bit;
                vOut.push_back(v[k]);
            }
        }
    };
    std::vector<std::uint32_t> vTriangles;
    GetTriangles(vTriangles, bSelected);
    for (std::uint32_t t : vTriangles)
        if (m_pMesh->IsTriangle(t))
            visit(t);
}

bool SurfaceAreaSelection::IsConnected(const VFTriangleMesh& mesh) const
{
    if (m_Selected.empty())
        return false;
    TriangleSet remaining = m_Selected;
    TriangleSet frontier{*remaining.begin()};
    remaining.erase(remaining.begin());
    while (!remaining.empty() && !frontier.empty()) {
        const unsigned t = *frontier.begin();
        frontier.erase(frontier.begin());
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs) {
            if (n == IMesh::InvalidID)
                continue;
            auto it = remaining.find(n);
            if (it != remaining.end()) {
                remaining.erase(it);
                frontier.insert(n);
            }
        }
    }
    return remaining.empty();
}

void SurfaceAreaSelection::ExtractSubmesh(VFTriangleMesh& destination, bool bSelected) const
{
    destination.Clear(false);
    if (!m_pMesh)
        return;
    std::vector<std::uint32_t> vTriangles;
    GetTriangles(vTriangles, bSelected);
    MeshUtils::GetSubMesh(*m_pMesh, destination, vTriangles, nullptr, nullptr, false);
}

bool SurfaceAreaSelection::Write(std::ostream& stream) const
{
    if (!stream)
        return false;
    for (std::uint32_t t : m_Selected)
        stream << t << std::endl;
    // A stream that failed on the way (a full disk) is not a written selection.
    return bool(stream);
}

bool SurfaceAreaSelection::Read(std::istream& stream)
{
    Clear();
    if (!stream)
        return false;
    while (stream.good()) {
        unsigned tID = IMesh::InvalidID;
        // A failed extraction stores 0: only a number that was read counts.
        if (!(stream >> tID))
            break;
        if (tID != IMesh::InvalidID && m_pMesh && m_pMesh->IsTriangle(tID))
            m_Selected.insert(tID);
    }
    // The loaded set, its bit mask and its boxes agree, as after any edit.
    for (std::uint32_t t : m_Selected) {
        if (t < m_SelectedBits.Size())
            m_SelectedBits.Set(t);
        GrowByTriangle(*m_pMesh, t, m_SelectedBounds);
        GrowByTriangle(*m_pMesh, t, m_ChangedBounds);
    }
    m_bCurveClosed = true;
    m_vPendingFrames.clear();
    m_vCurveFrames.clear();
    return true;
}

void SurfaceAreaSelection::WriteAsOBJ(std::ostream& stream) const
{
    if (!m_pMesh)
        return;
    VFTriangleMesh selected;
    std::vector<std::uint32_t> vTriangles;
    GetTriangles(vTriangles, true);
    MeshUtils::GetSubMesh(*m_pMesh, selected, vTriangles, nullptr, nullptr, false);
    std::string sMessage;
    selected.WriteOBJ(stream, sMessage);
}

} // namespace gsk
