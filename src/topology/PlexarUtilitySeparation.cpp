// Separation of a surface into render meshes per material.
#include "topology/PlexarUtility.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <oneapi/tbb/parallel_for_each.h>

#include <atomic>
#include <map>
#include <tuple>
#include <unordered_map>

namespace Morvik::Topology {

namespace {

using gsk::IMesh;
using gsk::Vector3f;
using Morvik::Objects::RawMesh;

// Corners share an output vertex only when position, UV presence and UV all
// match.
using VertexKey = std::tuple<float, float, float, bool, float, float>;

gsk::UVLayerMesh* FirstLayer(gsk::GSurface& surface)
{
    return surface.GetNumUVLayers() > 0 ? surface.GetUVLayerMesh(0, false) : nullptr;
}

} // namespace

RawMesh* PlexarUtility::CreateRawMeshFromFaces(boost::shared_ptr<gsk::GSurface> pSurface,
                                               const std::vector<unsigned int>& vFaces,
                                               std::vector<unsigned int>& vFaceFlags,
                                               std::vector<unsigned int>& vUVFaceFlags)
{
    if (!pSurface || vFaces.empty())
        return nullptr;
    vFaceFlags.clear();
    vUVFaceFlags.clear();
    auto* pRaw = new RawMesh(Morvik::Objects::UIntIndexType);
    const gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    gsk::UVLayerMesh* pLayer = FirstLayer(*pSurface);
    bool bTextured = false;
    if (pLayer && pLayer->IsTriangle(vFaces.front())) {
        const gsk::MaterialSetPtr pSet = pSurface->GetMaterials(false);
        const gsk::MaterialPtr pMat = pSet ? pSet->GetMaterial(int(pLayer->GetTriangleGroup(vFaces.front())))
                                           : gsk::MaterialPtr();
        bTextured = pMat && !pMat->GetDiffuseMapPath().empty();
    }

    std::map<VertexKey, std::uint32_t> indexOf;
    for (unsigned t : vFaces) {
        if (!mesh.IsTriangle(t))
            continue;
        Vector3f P[3];
        mesh.GetTriVertices(t, P);
        const bool bFaceUVs = bTextured && pLayer->IsTriangle(t);
        std::uint32_t index[3];
        std::vector<VertexKey> created;
        for (int k = 0; k < 3; ++k) {
            float u = 0, v = 0;
            if (bFaceUVs) {
                const Vector3f& uv = pLayer->GetVertexRecord(pLayer->GetTriangle(t)[k]).vPosition;
                u = uv[0];
                v = uv[1];
            }
            const VertexKey key{P[k][0], P[k][1], P[k][2], bFaceUVs, u, v};
            auto it = indexOf.find(key);
            if (it == indexOf.end()) {
                const auto nIndex = std::uint32_t(pRaw->positionsSize());
                pRaw->pushBackPosition(Morvik::Objects::Vector3<float>(P[k][0], P[k][1], P[k][2]));
                const Vector3f& n = mesh.GetVertexRecord(mesh.GetTriangle(t)[k]).vNormal;
                pRaw->pushBackNormal(Morvik::Objects::Vector3<float>(n[0], n[1], n[2]));
                if (bTextured)
                    pRaw->pushBackTextureCoord(Morvik::Objects::Vector2<float>(u, v));
                it = indexOf.emplace(key, nIndex).first;
                created.push_back(key);
            }
            index[k] = it->second;
            pRaw->pushBackIndex(index[k]);
        }
        if (index[0] == index[1] || index[1] == index[2] || index[0] == index[2]) {
            // A degenerate face leaves no trace: its indices and the vertices
            // it created go again.
            pRaw->resizeIndices(pRaw->indicesSize() - 3);
            const std::size_t nKeep = pRaw->positionsSize() - created.size();
            pRaw->resizePositions(nKeep);
            pRaw->resizeNormals(nKeep);
            if (bTextured)
                pRaw->resizeTextureCoords(nKeep);
            for (const VertexKey& key : created)
                indexOf.erase(key);
            continue;
        }
        vFaceFlags.push_back(mesh.GetTriangleFlags(t) & 0x70000u);
        if (pLayer)
            vUVFaceFlags.push_back(pLayer->IsTriangle(t) ? (pLayer->GetTriangleFlags(t) & 0xFFFF0000u) : 0u);
    }
    return pRaw;
}

void PlexarUtility::SeparateMeshByGroups(boost::shared_ptr<gsk::GSurface> pSurface,
                                         std::vector<Morvik::Objects::MaterialGroup>& vGroups,
                                         unsigned int nDefaultGroup)
{
    if (!pSurface)
        return;
    gsk::UVLayerMesh* pLayer = FirstLayer(*pSurface);
    std::unordered_map<unsigned int, std::vector<unsigned int>> byMaterial;
    for (unsigned t : pSurface->Mesh().Triangles()) {
        const unsigned nMaterial = (pLayer && pLayer->IsTriangle(t)) ? pLayer->GetTriangleGroup(t) : nDefaultGroup;
        byMaterial[nMaterial].push_back(t);
    }
    vGroups.clear();
    vGroups.resize(byMaterial.size());
    std::atomic<std::size_t> nNext{0};
    tbb::parallel_for_each(byMaterial.begin(), byMaterial.end(), [&](const auto& entry) {
        Morvik::Objects::MaterialGroup& group = vGroups[nNext.fetch_add(1)];
        group.materialId = entry.first;
        group.faceFlags.clear();
        group.uvFaceFlags.clear();
        group.mesh.reset(CreateRawMeshFromFaces(pSurface, entry.second, group.faceFlags, group.uvFaceFlags));
    });
}

} // namespace Morvik::Topology
