#include "sculpt/libmeshtools/Core/UVLayerAppendChange.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

namespace px {

void UVLayerAppendChange::InitializeFromUVLayer(unsigned nLayer, const gsk::UVLayerMesh& source,
                                                const gsk::UVLayerMesh& layer, const gsk::IDMap& vertexMap,
                                                const gsk::IDMap& triangleMap)
{
    m_nLayer = nLayer;
    m_vVertexIDs.clear();
    m_vPositions.clear();
    m_vTriangles.clear();
    for (unsigned v : source.Vertices()) {
        const unsigned vNew = vertexMap.GetMapping(v);
        if (!layer.IsVertex(vNew))
            continue;
        m_vVertexIDs.push_back(vNew);
        m_vPositions.push_back(layer.GetVertexRecord(vNew).vPosition);
    }
    for (unsigned t : source.Triangles()) {
        const unsigned tNew = triangleMap.GetMapping(t);
        if (!layer.IsTriangle(tNew))
            continue;
        AddedTriangle added{tNew, {}, layer.GetTriangleGroup(tNew)};
        layer.GetTriangle(tNew, added.v);
        m_vTriangles.push_back(added);
    }
}

std::uint64_t UVLayerAppendChange::GetByteSize()
{
    return sizeof(*this) + m_vVertexIDs.capacity() * sizeof(unsigned) +
           m_vPositions.capacity() * sizeof(gsk::Vector3f) + m_vTriangles.capacity() * sizeof(AddedTriangle);
}

void UVLayerAppendChange::Apply(gsk::GSurface* pSurface, bool bForward, bool)
{
    gsk::UVLayerMesh* pLayer = pSurface ? pSurface->GetUVLayerMesh(m_nLayer, false) : nullptr;
    lgASSERT(pLayer != nullptr);
    if (pLayer == nullptr)
        return;
    if (!bForward) {
        // Removing a triangle also removes the vertices it leaves unused;
        // vertices that had no triangle go explicitly.
        for (auto it = m_vTriangles.rbegin(); it != m_vTriangles.rend(); ++it)
            pLayer->RemoveTriangle(it->tID);
        for (unsigned v : m_vVertexIDs)
            if (pLayer->IsVertex(v))
                pLayer->RemoveVertex(v);
        return;
    }
    const gsk::Vector3f zero(0, 0, 0);
    for (std::size_t i = 0; i < m_vVertexIDs.size(); ++i)
        if (!pLayer->IsVertex(m_vVertexIDs[i])) {
            const bool bOK = pLayer->InsertVertexAtID(m_vVertexIDs[i], m_vPositions[i], &zero);
            lgASSERT(bOK);
        }
    for (const AddedTriangle& t : m_vTriangles) {
        const bool bOK = pLayer->InsertTriangleAtID(t.tID, t.v[0], t.v[1], t.v[2]);
        lgASSERT(bOK);
        if (bOK)
            pLayer->SetTriangleGroup(t.tID, t.nGroup);
    }
}

// UV coordinates have no place in space.
void UVLayerAppendChange::GetBounds(gsk::ChangeBounds& bounds) { bounds = gsk::ChangeBounds(); }

} // namespace px
