// Uniform sampling of triangles: with r1, r2 uniform in [0, 1] and s = sqrt(r1),
// the weights (1 - s, (1 - r2) s, r2 s) are uniformly distributed over the
// triangle (Osada, Funkhouser, Chazelle and Dobkin, "Shape distributions",
// 2002).
//
// Points per face are counted first and prefix-summed, so each face writes
// its own slice of the output in parallel without locks or a second copy.

#include "common/objects/PointSampling.h"

#include "common/objects/SampleRandom.h"
#include "platform/pointcloud/PointNode.h"
#include "common/util/Util.h"

#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Morvik::Objects {

using Norvel::Esmira::Zkt::PointNode;

const std::uint32_t PointSampling::MAX_POINTS = 10000000;
float PointSampling::LMS_POINT_DENSITY_M2 = -1.0f;

namespace {

using Vec3d = Vector3<double>;

struct Face {
    std::uint32_t i0, i1, i2;
};

// Everything a face needs to turn weights into a record, read once.
class FaceSampler {
public:
    FaceSampler(const RawMesh& mesh, const RawMaterial& material, const Matrix4<float>& modelMatrix)
        : m_mesh(mesh)
        , m_material(material)
        , m_matrix(modelMatrix.toDouble())
        , m_hasNormals(mesh.normalsSize() == mesh.positionsSize())
        , m_texture(mesh.textureCoordsSize() == mesh.positionsSize() ? material.getTexture() : nullptr)
    {
        if (m_texture && (m_texture->GetWidth() == 0 || m_texture->GetHeight() == 0))
            m_texture.reset();
    }

    // False for a face whose corners lie outside the positions.
    bool faceAt(std::size_t face, Face& corners) const
    {
        corners = {m_mesh.indexAt(3 * face), m_mesh.indexAt(3 * face + 1), m_mesh.indexAt(3 * face + 2)};
        const std::size_t count = m_mesh.positionsSize();
        return corners.i0 < count && corners.i1 < count && corners.i2 < count;
    }

    std::uint64_t pointCount(const Face& f, float density) const
    {
        const Vector3<float> p0 = position(f.i0);
        const float twiceArea = Vector3<float>::cross(position(f.i1) - p0, position(f.i2) - p0).length();
        const float count = twiceArea * 0.5f * density;
        if (!(count >= 1.0f))
            return 1;
        return static_cast<std::uint64_t>(std::min(count, static_cast<float>(PointSampling::MAX_POINTS)));
    }

    void sample(const Face& f, PointNode& point) const
    {
        const double r1 = SampleRandom::next() / double(SampleRandom::MAX_VALUE);
        const double r2 = SampleRandom::next() / double(SampleRandom::MAX_VALUE);
        const double s = std::sqrt(r1);
        const double w0 = 1.0 - s;
        const double w1 = (1.0 - r2) * s;
        const double w2 = r2 * s;

        const Vec3d p0 = position(f.i0).toDouble();
        const Vec3d p1 = position(f.i1).toDouble();
        const Vec3d p2 = position(f.i2).toDouble();
        const Vec3d p = m_matrix.TransformPoint(p0 * w0 + p1 * w1 + p2 * w2);
        point.x = p.x;
        point.y = p.y;
        point.z = p.z;

        const Vec3d n = normalAt(f, w0, w1, w2, p0, p1, p2);
        point.nx = n.x;
        point.ny = n.y;
        point.nz = n.z;

        const Vector4<unsigned short> color = colorAt(f, w0, w1, w2);
        point.r = color.x;
        point.g = color.y;
        point.b = color.z;
        point.a = color.w;
        point.flag = 1;
    }

private:
    const Vector3<float>& position(std::uint32_t i) const { return m_mesh.positionAt(i); }

    static Vec3d unitOrZero(const Vec3d& v)
    {
        const double length = v.length();
        return length > 0.0 && std::isfinite(length) ? v / length : Vec3d(0.0, 0.0, 0.0);
    }

    // The interpolated vertex normal; the face's own normal where the mesh
    // has no normals or they cancel out.
    Vec3d normalAt(const Face& f, double w0, double w1, double w2, const Vec3d& p0, const Vec3d& p1,
                   const Vec3d& p2) const
    {
        if (m_hasNormals) {
            const Vec3d n = m_mesh.normalAt(f.i0).toDouble() * w0 + m_mesh.normalAt(f.i1).toDouble() * w1 +
                            m_mesh.normalAt(f.i2).toDouble() * w2;
            const Vec3d transformed = unitOrZero(m_matrix.TransformVector(n));
            if (transformed.lengthSquared() > 0.0)
                return transformed;
        }
        return unitOrZero(m_matrix.TransformVector(Vec3d::cross(p1 - p0, p2 - p0)));
    }

    Vector4<unsigned short> colorAt(const Face& f, double w0, double w1, double w2) const
    {
        if (!m_texture)
            return RawMaterial::DEFAULT_POINT_COLOR;
        const Vector2<float>& t0 = m_mesh.textureCoordAt(f.i0);
        const Vector2<float>& t1 = m_mesh.textureCoordAt(f.i1);
        const Vector2<float>& t2 = m_mesh.textureCoordAt(f.i2);
        const auto width = static_cast<double>(m_texture->GetWidth());
        const auto height = static_cast<double>(m_texture->GetHeight());
        const double u = (w0 * t0.x + w1 * t1.x + w2 * t2.x) * width;
        const double v = (w0 * t0.y + w1 * t1.y + w2 * t2.y) * height;
        return m_material.getColor(clampToPixel(u, width), clampToPixel(v, height));
    }

    static std::int32_t clampToPixel(double coordinate, double size)
    {
        if (!(coordinate >= 0.0))
            return 0;
        if (coordinate >= size - 1.0)
            return static_cast<std::int32_t>(size - 1.0);
        return static_cast<std::int32_t>(coordinate);
    }

    const RawMesh& m_mesh;
    const RawMaterial& m_material;
    const Matrix4<double> m_matrix;
    const bool m_hasNormals;
    std::shared_ptr<RawMaterial::Texture> m_texture;
};

} // namespace

void PointSampling::sampleMesh(const RawMesh& mesh, float density, const RawMaterial& material,
                               std::vector<PointNode>& points, const Matrix4<float>& modelMatrix)
{
    const float area = mesh.computeSurfaceArea();
    if (area > 0.0f)
        density = std::min(density, static_cast<float>(MAX_POINTS) / area);

    const std::size_t faceCount = mesh.indicesSize() / 3;
    if (faceCount == 0)
        return;
    const FaceSampler sampler(mesh, material, modelMatrix);

    // Count, then prefix-sum into each face's first output slot.
    std::vector<std::uint64_t> firstSlot(faceCount + 1, 0);
    tbb::parallel_for(std::size_t(0), faceCount, [&](std::size_t face) {
        Face corners{};
        firstSlot[face + 1] = sampler.faceAt(face, corners) ? sampler.pointCount(corners, density) : 0;
    });
    for (std::size_t face = 0; face < faceCount; ++face)
        firstSlot[face + 1] += firstSlot[face];

    const std::size_t base = points.size();
    points.resize(base + static_cast<std::size_t>(firstSlot[faceCount]));
    tbb::parallel_for(std::size_t(0), faceCount, [&](std::size_t face) {
        Face corners{};
        if (!sampler.faceAt(face, corners))
            return;
        for (std::uint64_t slot = firstSlot[face]; slot < firstSlot[face + 1]; ++slot)
            sampler.sample(corners, points[base + static_cast<std::size_t>(slot)]);
    });
}

void PointSampling::sampleModel(std::shared_ptr<Model> model, float density, std::vector<PointNode>& points)
{
    if (!model || model->nodes.empty())
        return;
    Matrix4<float> placement = model->worldMatrix;
    const float scale = placement.extractScale().x;
    float modelDensity = density / 1000000.0f * scale * scale;
    const float area = model->computeApproxUnitlessArea();
    if (area > 0.0f)
        modelDensity = std::min(modelDensity, static_cast<float>(MAX_POINTS) / area);

    for (const auto& element : model->nodes) {
        const auto node = std::dynamic_pointer_cast<Node>(element);
        if (!node || node->lodLevel < Node::kFullResolutionLevel)
            continue;
        const std::wstring nodeName = node->name.c_str();
        const RawMaterial* match = nullptr;
        for (const RawMaterial& material : model->materials)
            if (Util::CaseInsensitiveCompare(material.materialName(), nodeName)) {
                match = &material;
                break;
            }
        if (match != nullptr)
            sampleMesh(node->mesh, modelDensity, *match, points, model->worldMatrix);
    }
}

} // namespace Morvik::Objects
