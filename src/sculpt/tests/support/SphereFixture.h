#pragma once
// A UV sphere about the origin with exact radial normals, for brush tests
// that check displacement directions.

#include "sculpt/libgeometry/geometry/SphereGenerator.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace meshfix {

inline void RadialSphere(gsk::VFTriangleMesh& m, float fRadius, int nStacks, unsigned nSlices)
{
    gsk::SphereGenerator sphere;
    sphere.m_fRadius = fRadius;
    sphere.m_nStacks = nStacks;
    sphere.m_nSlices = nSlices;
    sphere.m_vCenter = gsk::Vector3f(0, 0, 0);
    sphere.m_vAxisX = gsk::Vector3f(1, 0, 0);
    sphere.m_vAxisY = gsk::Vector3f(0, 1, 0);
    sphere.m_vAxisZ = gsk::Vector3f(0, 0, 1);
    sphere.m_bSubdivided = false;
    sphere.m_fMaxError = -1;
    sphere.Generate(m);
    for (unsigned v = 0; v < m.GetMaxVertexID(); ++v) {
        if (!m.IsVertex(v))
            continue;
        gsk::Vector3f p;
        m.GetVertex(v, p);
        const gsk::Vector3f n = p / p.Length();
        m.SetVertex(v, p, &n);
    }
}

} // namespace meshfix
