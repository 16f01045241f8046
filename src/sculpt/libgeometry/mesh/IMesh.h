#pragma once
// Abstract triangle mesh of the sculpting library: algorithms written
// against it work on any mesh-like object. Element IDs are unsigned 32-bit
// slot indices; InvalidID means "no element". Per-vertex UV sets and scalar
// sets are optional sparse attributes that the mesh owns.

#include "sculpt/libgeometry/base/PooledList.h"
#include "sculpt/libgeometry/base/spvector.h"
#include "sculpt/libgeometry/mesh/EdgeFlipInfo.h"
#include "sculpt/libgeometry/mesh/IPointSet.h"
#include "sculpt/libgeometry/mesh/UVSet.h"

#include <vector>

namespace gsk {

class IMesh : public IPointSet {
public:
    static constexpr unsigned InvalidID = 0xFFFFFFFFu;

    using UVSet = gsk::UVSet;
    using ScalarSet = spvector<float>;

    // Walk over a vertex's triangles or edges: the begin operation fills it,
    // the next operations advance it.
    struct VertexIteration {
        unsigned vID = InvalidID;
        PooledListCursor<7> cursor;
    };

    // Receives the triangles of a vertex (GetVtxTriangles with a collector).
    class ITriangleCollector {
    public:
        virtual ~ITriangleCollector() = default;
        virtual void Reset() = 0;
        virtual void Add(unsigned tID) = 0;
        virtual bool Finish() = 0;
    };

    // Opaque cursor of the element iterator back end (null = none).
    using IterCursor = void*;

    class IVtxIterator;
    class ITriIterator;

    IMesh() = default;
    IMesh(const IMesh&) = delete;
    IMesh& operator=(const IMesh&) = delete;
    ~IMesh() override;

    virtual void GetNormal(unsigned vID, Vector3f& vNormal) const = 0;
    virtual const unsigned* GetTriangle(unsigned tID) const = 0;
    virtual void GetTriVertices(unsigned tID, Vector3d vTri[3], Vector3d* pNormals = nullptr) const = 0;
    virtual void GetTriVertices(unsigned tID, Vector3f vTri[3], Vector3f* pNormals = nullptr) const = 0;
    virtual void GetTriangle(unsigned tID, unsigned vTri[3]) const = 0;
    virtual unsigned GetTriangleCount() const = 0;
    virtual unsigned GetMaxTriangleID() const = 0;
    virtual bool IsTriangle(unsigned tID) const = 0;
    virtual void GetTriNeighbourTris(unsigned tID, std::vector<unsigned>& vNbrs) const = 0;

    virtual unsigned AppendVertex(const Vector3f& vPosition, const Vector3f* pNormal = nullptr);
    virtual void SetVertex(unsigned vID, const Vector3f& vPosition, const Vector3f* pNormal = nullptr);
    virtual unsigned AppendTriangle(unsigned v1, unsigned v2, unsigned v3);
    virtual bool SetTriangle(unsigned tID, unsigned v1, unsigned v2, unsigned v3);
    virtual void Clear(bool bKeepMemory = false);

    virtual void BeginVertexTriangles(VertexIteration& it) const;
    virtual unsigned NextVertexTriangle(VertexIteration& it) const;
    virtual bool IsBoundaryVertex(unsigned vID) const;
    virtual bool GetVtxTriangles(unsigned vID, ITriangleCollector& collector) const;

    virtual bool HasUVSet(unsigned nSet) const;
    virtual unsigned AppendUVSet();
    virtual void InitializeUVSet(unsigned nSet);
    virtual bool GetUV(unsigned vID, unsigned nSet, Vector2f& vUV) const;
    virtual bool GetTriUVs(unsigned tID, unsigned nSet, Vector2f vUV[3]) const;
    virtual void SetUV(unsigned vID, unsigned nSet, const Vector2f& vUV);
    virtual void SetUVGrow(unsigned vID, unsigned nSet, const Vector2f& vUV);
    virtual void ClearUVSet(unsigned nSet);

    // Element iterator back end (see IVtxIterator / ITriIterator).
    virtual IterCursor VtxIterClone(IterCursor c) const = 0;
    virtual IterCursor VtxIterCreate(bool bBegin) const = 0;
    virtual void VtxIterAssign(IterCursor to, IterCursor from) const = 0;
    virtual void VtxIterFree(IterCursor c) const = 0;
    virtual void VtxIterAdvance(IterCursor c) const = 0;
    virtual bool VtxIterEqual(IterCursor a, IterCursor b) const = 0;
    virtual unsigned VtxIterCurrent(IterCursor c) const = 0;
    virtual IterCursor TriIterClone(IterCursor c) const = 0;
    virtual IterCursor TriIterCreate(bool bBegin) const = 0;
    virtual void TriIterAssign(IterCursor to, IterCursor from) const = 0;
    virtual void TriIterFree(IterCursor c) const = 0;
    virtual void TriIterAdvance(IterCursor c) const = 0;
    virtual bool TriIterEqual(IterCursor a, IterCursor b) const = 0;
    virtual unsigned TriIterCurrent(IterCursor c) const = 0;

    virtual bool HasScalarSet(unsigned nSet) const;
    virtual unsigned AppendScalarSet();
    virtual void InitializeScalarSet(unsigned nSet);
    virtual bool GetScalar(unsigned vID, unsigned nSet, float& fValue) const;
    virtual bool GetTriScalars(unsigned tID, unsigned nSet, float fValues[3]) const;
    virtual void SetScalar(unsigned vID, unsigned nSet, float fValue);
    virtual void ClearScalarSet(unsigned nSet);

    virtual bool GetEdgeFlipInfo(unsigned vA, unsigned vB, EdgeFlipInfo& info) const = 0;
    virtual bool FlipEdge(unsigned vA, unsigned vB, EdgeFlipInfo* pInfo = nullptr) = 0;

    // Walks over the used vertex and triangle IDs, ascending (the
    // iterators are defined below).
    IVtxIterator BeginVertices() const;
    IVtxIterator EndVertices() const;
    ITriIterator BeginTriangles() const;
    ITriIterator EndTriangles() const;

    unsigned GetUVSetCount() const { return unsigned(m_vUVSets.size()); }
    unsigned GetScalarSetCount() const { return unsigned(m_vScalarSets.size()); }

    // The names under which the topology interface and the SDK reach the
    // set operations above.
    void ResetUVSet(unsigned nSet) { InitializeUVSet(nSet); }
    void ResetScalarSet(unsigned nSet) { InitializeScalarSet(nSet); }
    void SetUVAndGrow(unsigned vID, unsigned nSet, const Vector2f& vUV) { SetUVGrow(vID, nSet, vUV); }
    bool GetTriangleUVs(unsigned tID, unsigned nSet, Vector2f vUV[3]) const { return GetTriUVs(tID, nSet, vUV); }
    bool GetTriangleScalars(unsigned tID, unsigned nSet, float fValues[3]) const
    {
        return GetTriScalars(tID, nSet, fValues);
    }

protected:
    // The UV and scalar sets of another mesh become this mesh's (copies).
    void CopySetsFrom(const IMesh& other);

    std::vector<UVSet*> m_vUVSets;
    std::vector<ScalarSet*> m_vScalarSets;
};

// Walks the used vertex IDs of a mesh in ascending order:
//   for (IMesh::IVtxIterator it(mesh), end(mesh, false); it != end; ++it) use(*it);
class IMesh::IVtxIterator {
public:
    explicit IVtxIterator(const IMesh& mesh, bool bBegin = true)
        : m_pMesh(&mesh), m_cursor(mesh.VtxIterCreate(bBegin))
    {
    }
    IVtxIterator(const IVtxIterator& o) : m_pMesh(o.m_pMesh), m_cursor(o.m_cursor ? o.m_pMesh->VtxIterClone(o.m_cursor) : nullptr) {}
    IVtxIterator& operator=(const IVtxIterator& o);
    virtual ~IVtxIterator()
    {
        if (m_cursor)
            m_pMesh->VtxIterFree(m_cursor);
    }
    unsigned operator*() const { return m_pMesh->VtxIterCurrent(m_cursor); }
    IVtxIterator& operator++()
    {
        m_pMesh->VtxIterAdvance(m_cursor);
        return *this;
    }
    bool operator==(const IVtxIterator& o) const { return m_pMesh->VtxIterEqual(m_cursor, o.m_cursor); }
    bool operator!=(const IVtxIterator& o) const { return !(*this == o); }

private:
    const IMesh* m_pMesh;
    IterCursor m_cursor;
};

class IMesh::ITriIterator {
public:
    explicit ITriIterator(const IMesh& mesh, bool bBegin = true)
        : m_pMesh(&mesh), m_cursor(mesh.TriIterCreate(bBegin))
    {
    }
    ITriIterator(const ITriIterator& o) : m_pMesh(o.m_pMesh), m_cursor(o.m_cursor ? o.m_pMesh->TriIterClone(o.m_cursor) : nullptr) {}
    ITriIterator& operator=(const ITriIterator& o);
    virtual ~ITriIterator()
    {
        if (m_cursor)
            m_pMesh->TriIterFree(m_cursor);
    }
    unsigned operator*() const { return m_pMesh->TriIterCurrent(m_cursor); }
    ITriIterator& operator++()
    {
        m_pMesh->TriIterAdvance(m_cursor);
        return *this;
    }
    bool operator==(const ITriIterator& o) const { return m_pMesh->TriIterEqual(m_cursor, o.m_cursor); }
    bool operator!=(const ITriIterator& o) const { return !(*this == o); }

private:
    const IMesh* m_pMesh;
    IterCursor m_cursor;
};

inline IMesh::IVtxIterator IMesh::BeginVertices() const { return IVtxIterator(*this, true); }
inline IMesh::IVtxIterator IMesh::EndVertices() const { return IVtxIterator(*this, false); }
inline IMesh::ITriIterator IMesh::BeginTriangles() const { return ITriIterator(*this, true); }
inline IMesh::ITriIterator IMesh::EndTriangles() const { return ITriIterator(*this, false); }

} // namespace gsk
