// Non-manifold vertices: a vertex whose triangles fall into more than one
// fan (triangles chained across edges that end at the vertex). Finding them
// runs in parallel over the vertex IDs; splitting gives every fan but the
// first its own copy of the vertex.

#include "sculpt/libgeometry/mesh_processing/MeshNMSplit.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>

namespace gsk {

IsVertexNonmanifold_Job::IsVertexNonmanifold_Job(const VFTriangleMesh* pMesh, std::vector<std::uint32_t>* pOutput)
    : m_pMesh(pMesh), m_pOutput(pOutput)
{
}

std::uint32_t IsVertexNonmanifold_Job::GetNumBlocks()
{
    return m_pMesh->GetMaxVertexID();
}

IBlockDataPtr IsVertexNonmanifold_Job::CreateBlockData()
{
    return {};
}

void IsVertexNonmanifold_Job::ProcessBlock(IBlockData*, std::uint32_t v)
{
    if (!m_pMesh->IsVertex(v) || !IsVertexNonmanifold(*m_pMesh, v))
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_pOutput->push_back(v);
}

void FindNonmanifoldVertices(const VFTriangleMesh& mesh, std::vector<std::uint32_t>& vVertices)
{
    IsVertexNonmanifold_Job job(&mesh, &vVertices);
    ParallelManager::ExecuteJobs(&job);
    // Workers append in any order.
    std::sort(vVertices.begin(), vVertices.end());
}

void CollectVertexFan(const VFTriangleMesh& mesh, unsigned vID, unsigned tID, std::set<unsigned>& fan)
{
    fan.insert(tID);
    std::vector<unsigned> work{tID};
    std::vector<unsigned> vEdgeTris;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const unsigned* tri = mesh.GetTriangle(work[i]);
        for (int k = 0; k < 3; ++k) {
            const unsigned a = tri[k], b = tri[(k + 1) % 3];
            if (a != vID && b != vID)
                continue;
            const unsigned eID = mesh.FindEdgeFast(a, b);
            if (eID == IMesh::InvalidID)
                continue;
            vEdgeTris.clear();
            mesh.GetEdgeTriangles(eID, vEdgeTris);
            for (unsigned t : vEdgeTris)
                if (fan.insert(t).second)
                    work.push_back(t);
        }
    }
}

bool IsVertexNonmanifold(const VFTriangleMesh& mesh, unsigned vID)
{
    std::vector<unsigned> vTris;
    mesh.GetVtxTriangles(vID, vTris);
    std::set<unsigned> visited;
    int nFans = 0;
    for (unsigned t : vTris) {
        if (visited.count(t) != 0)
            continue;
        CollectVertexFan(mesh, vID, t, visited);
        if (++nFans > 1)
            return true;
    }
    return false;
}

void SplitNonmanifoldVertices(VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vVertices)
{
    for (const unsigned b : vVertices) {
        if (!mesh.IsVertex(b))
            continue;
        std::vector<unsigned> vTris;
        mesh.GetVtxTriangles(b, vTris);
        std::set<unsigned> visited;
        bool bFirst = true;
        for (unsigned d : vTris) {
            if (visited.count(d) != 0)
                continue;
            std::set<unsigned> fan;
            CollectVertexFan(mesh, b, d, fan);
            visited.insert(fan.begin(), fan.end());
            if (bFirst) {
                bFirst = false;
                continue;
            }
            Vector3f p;
            mesh.GetVertex(b, p);
            const unsigned vNew = mesh.AppendVertex(p);
            for (unsigned t : fan) {
                unsigned c[3];
                mesh.GetTriangle(t, c);
                for (unsigned& x : c)
                    if (x == b)
                        x = vNew;
                mesh.SetTriangle(t, c[0], c[1], c[2]);
            }
        }
    }
}

} // namespace gsk
