#include "sculpt/libgeometry/mesh/IMesh.h"

#include <algorithm>

namespace gsk {

IMesh::~IMesh()
{
    for (UVSet* set : m_vUVSets)
        delete set;
    for (ScalarSet* set : m_vScalarSets)
        delete set;
}

unsigned IMesh::AppendVertex(const Vector3f&, const Vector3f*)
{
    return InvalidID;
}

void IMesh::SetVertex(unsigned, const Vector3f&, const Vector3f*) {}

unsigned IMesh::AppendTriangle(unsigned, unsigned, unsigned)
{
    return InvalidID;
}

bool IMesh::SetTriangle(unsigned, unsigned, unsigned, unsigned)
{
    return false;
}

void IMesh::Clear(bool)
{
    for (UVSet* set : m_vUVSets)
        set->clear();
}

void IMesh::BeginVertexTriangles(VertexIteration&) const {}

unsigned IMesh::NextVertexTriangle(VertexIteration&) const
{
    return InvalidID;
}

// A vertex is inside the surface when its triangles close into one fan:
// walk from corner to corner across shared corners until the walk returns
// to where it started.
bool IMesh::IsBoundaryVertex(unsigned vID) const
{
    std::vector<unsigned> work;
    VertexIteration it;
    it.vID = vID;
    BeginVertexTriangles(it);
    for (unsigned t = NextVertexTriangle(it); t != InvalidID; t = NextVertexTriangle(it))
        work.push_back(t);
    if (work.empty())
        return true;

    unsigned first[3];
    GetTriangle(work.front(), first);
    work.erase(work.begin());
    int k = 0;
    while (k < 3 && first[k] != vID)
        ++k;
    if (k == 3)
        return true;
    unsigned current = first[(k + 1) % 3];
    const unsigned stop = first[(k + 2) % 3];

    while (!work.empty()) {
        auto found = work.end();
        unsigned tri[3] = {InvalidID, InvalidID, InvalidID};
        for (auto w = work.begin(); w != work.end(); ++w) {
            GetTriangle(*w, tri);
            if (tri[0] == current || tri[1] == current || tri[2] == current) {
                found = w;
                break;
            }
        }
        if (found == work.end())
            return true;
        work.erase(found);
        unsigned next = InvalidID;
        for (unsigned c : tri)
            if (c != vID && c != current)
                next = c;
        current = next;
        if (current == stop)
            return false;
    }
    return true;
}

bool IMesh::GetVtxTriangles(unsigned vID, ITriangleCollector& collector) const
{
    collector.Reset();
    VertexIteration it;
    it.vID = vID;
    BeginVertexTriangles(it);
    for (unsigned t = NextVertexTriangle(it); t != InvalidID; t = NextVertexTriangle(it))
        collector.Add(t);
    return collector.Finish();
}

bool IMesh::HasUVSet(unsigned nSet) const
{
    return nSet < m_vUVSets.size();
}

unsigned IMesh::AppendUVSet()
{
    m_vUVSets.push_back(new UVSet());
    return unsigned(m_vUVSets.size() - 1);
}

void IMesh::InitializeUVSet(unsigned nSet)
{
    m_vUVSets[nSet]->clear();
    m_vUVSets[nSet]->resize((std::size_t(GetMaxVertexID()) + 1023) / 1024);
}

bool IMesh::GetUV(unsigned vID, unsigned nSet, Vector2f& vUV) const
{
    const UVSet& set = *m_vUVSets[nSet];
    if (!set.contains(vID))
        return false;
    vUV = set.find(vID);
    return true;
}

bool IMesh::GetTriUVs(unsigned tID, unsigned nSet, Vector2f vUV[3]) const
{
    unsigned tri[3];
    GetTriangle(tID, tri);
    bool all = true;
    for (int j = 0; j < 3; ++j)
        all = GetUV(tri[j], nSet, vUV[j]) && all;
    return all;
}

void IMesh::SetUV(unsigned vID, unsigned nSet, const Vector2f& vUV)
{
    m_vUVSets[nSet]->set(vID, vUV);
}

void IMesh::SetUVGrow(unsigned vID, unsigned nSet, const Vector2f& vUV)
{
    m_vUVSets[nSet]->setGrow(vID, vUV);
}

void IMesh::ClearUVSet(unsigned nSet)
{
    m_vUVSets[nSet]->clear();
}

bool IMesh::HasScalarSet(unsigned nSet) const
{
    return nSet < m_vScalarSets.size();
}

unsigned IMesh::AppendScalarSet()
{
    m_vScalarSets.push_back(new ScalarSet());
    return unsigned(m_vScalarSets.size() - 1);
}

void IMesh::InitializeScalarSet(unsigned nSet)
{
    m_vScalarSets[nSet]->clear();
    m_vScalarSets[nSet]->resize((std::size_t(GetMaxVertexID()) + 1023) / 1024);
}

bool IMesh::GetScalar(unsigned vID, unsigned nSet, float& fValue) const
{
    const ScalarSet& set = *m_vScalarSets[nSet];
    if (!set.contains(vID))
        return false;
    fValue = set.find(vID);
    return true;
}

bool IMesh::GetTriScalars(unsigned tID, unsigned nSet, float fValues[3]) const
{
    unsigned tri[3];
    GetTriangle(tID, tri);
    bool all = true;
    for (int j = 0; j < 3; ++j)
        all = GetScalar(tri[j], nSet, fValues[j]) && all;
    return all;
}

void IMesh::SetScalar(unsigned vID, unsigned nSet, float fValue)
{
    m_vScalarSets[nSet]->set(vID, fValue);
}

void IMesh::ClearScalarSet(unsigned nSet)
{
    m_vScalarSets[nSet]->clear();
}

void IMesh::CopySetsFrom(const IMesh& other)
{
    for (UVSet* set : m_vUVSets)
        delete set;
    for (ScalarSet* set : m_vScalarSets)
        delete set;
    m_vUVSets.clear();
    m_vScalarSets.clear();
    for (const UVSet* set : other.m_vUVSets) {
        auto* copy = new UVSet();
        copy->resize(set->bucketCount());
        set->forEach([copy](std::uint32_t id, const Vector2f& uv) { copy->set(id, uv); });
        m_vUVSets.push_back(copy);
    }
    for (const ScalarSet* set : other.m_vScalarSets) {
        auto* copy = new ScalarSet();
        copy->resize(set->bucketCount());
        set->forEach([copy](std::uint32_t id, float v) { copy->set(id, v); });
        m_vScalarSets.push_back(copy);
    }
}

IMesh::IVtxIterator& IMesh::IVtxIterator::operator=(const IVtxIterator& o)
{
    if (this == &o)
        return *this;
    if (m_pMesh == o.m_pMesh && m_cursor && o.m_cursor) {
        m_pMesh->VtxIterAssign(m_cursor, o.m_cursor);
        return *this;
    }
    if (m_cursor)
        m_pMesh->VtxIterFree(m_cursor);
    m_pMesh = o.m_pMesh;
    m_cursor = o.m_cursor ? m_pMesh->VtxIterClone(o.m_cursor) : nullptr;
    return *this;
}

IMesh::ITriIterator& IMesh::ITriIterator::operator=(const ITriIterator& o)
{
    if (this == &o)
        return *this;
    if (m_pMesh == o.m_pMesh && m_cursor && o.m_cursor) {
        m_pMesh->TriIterAssign(m_cursor, o.m_cursor);
        return *this;
    }
    if (m_cursor)
        m_pMesh->TriIterFree(m_cursor);
    m_pMesh = o.m_pMesh;
    m_cursor = o.m_cursor ? m_pMesh->TriIterClone(o.m_cursor) : nullptr;
    return *this;
}

} // namespace gsk
