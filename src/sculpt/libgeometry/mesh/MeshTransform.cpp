#include "sculpt/libgeometry/mesh/MeshTransform.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

namespace gsk {

namespace {

using Frames = std::vector<ScaledFrame3<double>>;

// The list that undoes the transforms: their inverses, last first.
Frames InverseList(const Frames& vTransforms)
{
    Frames vInverse(vTransforms.size());
    for (std::size_t i = 0; i < vTransforms.size(); ++i)
        vInverse[vTransforms.size() - 1 - i] = vTransforms[i].Inverse();
    return vInverse;
}

std::array<double, 3> ToDouble(const float v[3])
{
    return {double(v[0]), double(v[1]), double(v[2])};
}

void FromDouble(const std::array<double, 3>& v, float out[3])
{
    for (int k = 0; k < 3; ++k)
        out[k] = float(v[k]);
}

} // namespace

MeshTransform::MeshTransform() = default;
MeshTransform::~MeshTransform() = default;

void MeshTransform::AppendTransform(const ScaledFrame3<double>& transform)
{
    m_vTransforms.push_back(transform);
}

void MeshTransform::SetTransform(const ScaledFrame3<double>& transform)
{
    m_vTransforms.clear();
    m_vTransforms.push_back(transform);
}

void MeshTransform::Apply(VFTriangleMesh& mesh, bool bForward, IMeshOctree* pOctree) const
{
    const Frames vInverse = bForward ? Frames() : InverseList(m_vTransforms);
    const Frames& list = bForward ? m_vTransforms : vInverse;
    for (unsigned v : mesh.Vertices()) {
        const VFTriangleMesh::Vertex& record = mesh.GetVertexRecord(v);
        std::array<double, 3> p{record.vPosition[0], record.vPosition[1], record.vPosition[2]};
        std::array<float, 3> n{record.vNormal[0], record.vNormal[1], record.vNormal[2]};
        for (const ScaledFrame3<double>& frame : list) {
            p = frame.TransformPoint(p);
            n = frame.TransformNormal(n);
        }
        const Vector3f vNormal(n[0], n[1], n[2]);
        mesh.SetVertex(v, Vector3f(float(p[0]), float(p[1]), float(p[2])), &vNormal);
    }
    if (pOctree)
        pOctree->Rebuild();
}

void MeshTransform::MapPoint(float vPoint[3], bool bForward) const
{
    std::array<double, 3> p = ToDouble(vPoint);
    if (bForward)
        for (const ScaledFrame3<double>& frame : m_vTransforms)
            p = frame.TransformPoint(p);
    else
        for (auto it = m_vTransforms.rbegin(); it != m_vTransforms.rend(); ++it)
            p = it->Inverse().TransformPoint(p);
    FromDouble(p, vPoint);
}

void MeshTransform::MapVector(float vVector[3], bool bForward) const
{
    std::array<double, 3> v = ToDouble(vVector);
    if (bForward)
        for (const ScaledFrame3<double>& frame : m_vTransforms)
            v = frame.TransformVector(v);
    else
        for (auto it = m_vTransforms.rbegin(); it != m_vTransforms.rend(); ++it)
            v = it->Inverse().TransformVector(v);
    FromDouble(v, vVector);
}

void MeshTransform::MapFrame(Frame3<float>& frame, bool bForward) const
{
    float o[3] = {frame.Origin[0], frame.Origin[1], frame.Origin[2]};
    MapPoint(o, bForward);
    Frame3<float>::Vector axes[3];
    for (int k = 0; k < 3; ++k) {
        float a[3] = {frame.Axes[k][0], frame.Axes[k][1], frame.Axes[k][2]};
        MapVector(a, bForward);
        axes[k] = Frame3<float>::Vector(a[0], a[1], a[2]);
    }
    Frame3<float> mapped;
    mapped.Origin = Frame3<float>::Vector(o[0], o[1], o[2]);
    mapped.SetAxes(axes[0], axes[1], axes[2]);
    frame = mapped;
}

std::uint64_t MeshTransform::GetByteSize() const
{
    return 152 * std::uint64_t(m_vTransforms.size());
}

} // namespace gsk
