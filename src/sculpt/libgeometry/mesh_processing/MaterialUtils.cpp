// Small operations on textured regions: per-component cut-outs of material
// images, texel densities, material colours along boundary loops and the
// bake of material textures into vertex colours.

#include "sculpt/libgeometry/mesh_processing/MaterialUtils.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/GenericLinearFunctions.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/Material.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSurfaceFunction.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MaterialUtils";

// The material's image, or null (no material, unknown ID, no image).
const Image* MaterialImage(const MaterialSet& materials, int nID)
{
    if (nID == Material::InvalidID)
        return nullptr;
    const MaterialPtr pMaterial = materials.GetMaterial(nID);
    if (!pMaterial || !pMaterial->DiffuseMap() || pMaterial->DiffuseMap()->Width() == 0 ||
        pMaterial->DiffuseMap()->Height() == 0)
        return nullptr;
    return pMaterial->DiffuseMap().get();
}

Vector2f UVOf(const UVLayerMesh& layer, unsigned vID)
{
    Vector3f p;
    layer.GetVertex(vID, p);
    return Vector2f(p.X(), p.Y());
}

// The region's triangles of one face group joined through shared edges (or
// shared vertices), in the order the region lists their first triangles.
std::vector<std::vector<unsigned>> GroupComponents(const UVLayerMesh& layer, const std::set<unsigned>& region,
                                                   bool bThroughVertices)
{
    std::vector<std::vector<unsigned>> components;
    std::set<unsigned> done;
    for (unsigned seed : region) {
        if (done.count(seed) || !layer.IsTriangle(seed))
            continue;
        const std::uint32_t group = layer.GetTriangleGroup(seed);
        std::vector<unsigned> component;
        std::deque<unsigned> queue{seed};
        done.insert(seed);
        while (!queue.empty()) {
            const unsigned t = queue.front();
            queue.pop_front();
            component.push_back(t);
            std::vector<unsigned> next;
            if (bThroughVertices) {
                for (int k = 0; k < 3; ++k) {
                    std::vector<unsigned> tris;
                    layer.GetVtxTriangles(layer.GetTriangle(t)[k], tris);
                    next.insert(next.end(), tris.begin(), tris.end());
                }
            } else {
                unsigned nbrs[3];
                layer.GetTriNeighbours(t, nbrs);
                next.assign(nbrs, nbrs + 3);
            }
            for (unsigned n : next)
                if (n != IMesh::InvalidID && region.count(n) && !done.count(n) && layer.GetTriangleGroup(n) == group) {
                    done.insert(n);
                    queue.push_back(n);
                }
        }
        components.push_back(std::move(component));
    }
    return components;
}

int MappedMaterialID(const UVLayerMesh& layer, unsigned tID, const IDMap* pIDMap)
{
    int nID = int(layer.GetTriangleGroup(tID));
    if (pIDMap) {
        const unsigned mapped = pIDMap->GetMapping(unsigned(nID));
        nID = mapped == IMesh::InvalidID ? Material::InvalidID : int(mapped);
        const int mSrcID = nID;
        lgASSERT(mSrcID != Material::InvalidID);
    }
    return nID;
}

// A UV vertex that the component shares with other triangles (another
// component touching it at a corner, or the region's surroundings) gets a
// copy for the component's triangles, so that moving the component's UVs
// leaves the other triangles' UVs alone.
void SeparateComponentVertices(UVLayerMesh& layer, const std::vector<unsigned>& component,
                               std::vector<unsigned>& vertices)
{
    const std::set<unsigned> inside(component.begin(), component.end());
    bool changed = false;
    for (unsigned v : std::vector<unsigned>(vertices)) {
        std::vector<unsigned> tris;
        layer.GetVtxTriangles(v, tris);
        if (std::all_of(tris.begin(), tris.end(), [&inside](unsigned t) { return inside.count(t) != 0; }))
            continue;
        Vector3f p;
        layer.GetVertex(v, p);
        const unsigned copy = layer.AppendVertex(p);
        for (unsigned t : tris) {
            if (!inside.count(t))
                continue;
            unsigned tv[3];
            layer.GetTriangle(t, tv);
            for (unsigned& c : tv)
                if (c == v)
                    c = copy;
            layer.SetTriangle(t, tv[0], tv[1], tv[2]);
        }
        changed = true;
    }
    if (changed) {
        vertices.clear();
        MeshIndexUtil::TrianglesToVertices(layer, component, vertices);
    }
}

// Cuts each component's part out of its material image, packs it into
// `destination` and moves the component's UVs onto the packed place.
bool CutImagesByComponent(const MaterialSet& source, UVLayerMesh& layer, MaterialSet& destination,
                          const std::set<unsigned>& region, const IDMap* pIDMap, int nPad, bool bThroughVertices)
{
    const std::vector<std::vector<unsigned>> components = GroupComponents(layer, region, bThroughVertices);
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::vector<unsigned>& component = components[i];
        DebugPrintf("Component %d has %d faces (ROI has %d, uvlayer has %d)\n", int(i), int(component.size()),
                    int(region.size()), int(layer.GetTriangleCount()));
        std::vector<unsigned> vertices; // the call appends
        MeshIndexUtil::TrianglesToVertices(layer, component, vertices);
        const Image* pSourceImage = MaterialImage(source, MappedMaterialID(layer, component.front(), pIDMap));
        if (pSourceImage)
            SeparateComponentVertices(layer, component, vertices);
        Vector2f lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
        for (unsigned v : vertices) {
            const Vector2f uv = UVOf(layer, v);
            lo = Vector2f(std::min(lo.X(), uv.X()), std::min(lo.Y(), uv.Y()));
            hi = Vector2f(std::max(hi.X(), uv.X()), std::max(hi.Y(), uv.Y()));
        }
        const Image* pImage = pSourceImage;
        if (!pImage)
            continue;
        const int W = int(pImage->Width()), H = int(pImage->Height());
        const int x0 = std::clamp(int(std::floor(float(W) * lo.X())) - nPad, 0, W - 1);
        const int x1 = std::clamp(int(std::ceil(float(W) * hi.X())) + nPad, 0, W - 1);
        const int y0 = std::clamp(int(std::floor(float(H) * lo.Y())) - nPad, 0, H - 1);
        const int y1 = std::clamp(int(std::ceil(float(H) * hi.Y())) + nPad, 0, H - 1);
        if (x1 <= x0 || y1 <= y0)
            continue; // nothing to cut out
        Image cut(std::uint32_t(x1 - x0), std::uint32_t(y1 - y0), pImage->Channels());
        pImage->GetRegion(cut, std::uint32_t(x0), std::uint32_t(y0), std::uint32_t(x1 - x0), std::uint32_t(y1 - y0));
        const MaterialSet::PackResult placed = destination.PackImage(cut);
        if (!placed.pMaterial || !placed.pMaterial->DiffuseMap())
            return false;
        const float Wp = float(placed.pMaterial->DiffuseMap()->Width());
        const float Hp = float(placed.pMaterial->DiffuseMap()->Height());
        for (unsigned t : component)
            layer.SetTriangleGroup(t, std::uint32_t(placed.pMaterial->GetID()));
        for (unsigned v : vertices) {
            const Vector2f uv = UVOf(layer, v);
            const float u = (uv.X() - lo.X()) * (float(W) / Wp) + float(placed.x) / Wp;
            const float w = (uv.Y() - lo.Y()) * (float(H) / Hp) + float(placed.y) / Hp;
            Vector3f p;
            layer.GetVertex(v, p);
            layer.SetVertex(v, Vector3f(u, w, p.Z()));
        }
    }
    return true;
}

// Barycentric coordinates of p (on or near the triangle's plane).
void Barycentric3(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c, float bary[3])
{
    const Vector3f e0 = b - a, e1 = c - a, e2 = p - a;
    const float d00 = e0.Dot(e0), d01 = e0.Dot(e1), d11 = e1.Dot(e1), d20 = e2.Dot(e0), d21 = e2.Dot(e1);
    const float denom = d00 * d11 - d01 * d01;
    if (!(std::abs(denom) > 0)) {
        bary[0] = 1;
        bary[1] = bary[2] = 0;
        return;
    }
    bary[1] = (d11 * d20 - d01 * d21) / denom;
    bary[2] = (d00 * d21 - d01 * d20) / denom;
    bary[0] = 1 - bary[1] - bary[2];
}
} // namespace

bool SplitMaterialImagesByComponent(UVLayerMesh& uvLayer, MaterialSet& materials, const std::set<unsigned>& region,
                                    int nPad)
{
    return CutImagesByComponent(materials, uvLayer, materials, region, nullptr, nPad, false);
}

bool CopyMaterialImagesByComponent(const MaterialSet& source, UVLayerMesh& uvLayer, MaterialSet& destination,
                                   const std::set<unsigned>& region, IDMap* pIDMap, int nPad)
{
    return CutImagesByComponent(source, uvLayer, destination, region, pIDMap, nPad, true);
}

float MeanUVAreaPerTexel(const UVLayerMesh& uvLayer, const MaterialSet& materials)
{
    double sum = 0;
    int count = 0;
    for (unsigned t : uvLayer.Triangles()) {
        const Image* pImage = MaterialImage(materials, int(uvLayer.GetTriangleGroup(t)));
        if (!pImage)
            continue;
        const unsigned* v = uvLayer.GetTriangle(t);
        const Vector2f a = UVOf(uvLayer, v[0]), b = UVOf(uvLayer, v[1]), c = UVOf(uvLayer, v[2]);
        const double ex = double(b.X()) - a.X(), ey = double(b.Y()) - a.Y();
        const double fx = double(c.X()) - a.X(), fy = double(c.Y()) - a.Y();
        const double area = 0.5 * std::abs(ex * fy - ey * fx);
        sum += area / double(std::uint32_t(pImage->Width() * pImage->Height()));
        ++count;
    }
    return count == 0 ? 1.0f : float(sum / count);
}

float BoundaryTexelsPerLength(const VFTriangleMesh& surfaceMesh, const UVLayerMesh& uvLayer,
                              const MaterialSet& materials, const std::vector<unsigned>& vLoop, bool bClosed)
{
    double length3D = 0, lengthPixels = 0;
    int count = 0;
    const std::size_t n = vLoop.size();
    const std::size_t segments = n < 2 ? 0 : (bClosed ? n : n - 1);
    for (std::size_t i = 0; i < segments; ++i) {
        const unsigned v0 = vLoop[i], v1 = vLoop[(i + 1) % n];
        const unsigned eID = surfaceMesh.FindEdge(v0, v1);
        lgASSERT(surfaceMesh.IsEdge(eID));
        if (!surfaceMesh.IsEdge(eID))
            continue;
        unsigned tris[2];
        surfaceMesh.GetEdgeTriangles(eID, tris);
        for (unsigned t : tris) {
            if (t == IMesh::InvalidID || !uvLayer.IsTriangle(t))
                continue;
            const Image* pImage = MaterialImage(materials, int(uvLayer.GetTriangleGroup(t)));
            if (!pImage)
                continue;
            const unsigned* pTri = surfaceMesh.GetTriangle(t);
            const int c0 = pTri[0] == v0 ? 0 : (pTri[1] == v0 ? 1 : 2);
            int c1 = pTri[0] == v1 ? 0 : (pTri[1] == v1 ? 1 : -1);
            if (c1 < 0) {
                lgASSERT(pTri[2] == v1);
                c1 = 2;
            }
            Vector3f p0, p1;
            surfaceMesh.GetVertex(v0, p0);
            surfaceMesh.GetVertex(v1, p1);
            const unsigned* pUVTri = uvLayer.GetTriangle(t);
            const Vector2f a = UVOf(uvLayer, pUVTri[c0]), b = UVOf(uvLayer, pUVTri[c1]);
            const double du = (double(b.X()) - a.X()) * pImage->Width(), dv = (double(b.Y()) - a.Y()) * pImage->Height();
            length3D += (p1 - p0).Length();
            lengthPixels += std::sqrt(du * du + dv * dv);
            ++count;
        }
    }
    return count == 0 ? -1.0f : float(lengthPixels / length3D);
}

Color4f MaterialColorAtPoint(GSurface& surface, const Vector3f& vPoint)
{
    Vector3f nearest;
    unsigned tID = IMesh::InvalidID;
    const bool bOK = surface.Octree().FindNearestTriangle(vPoint, nearest, tID);
    lgASSERT(bOK);
    MeshMaterialSurfaceFunction function;
    if (!bOK)
        return function.m_DefaultColor;
    const VFTriangleMesh& mesh = surface.Mesh();
    unsigned tri[3];
    mesh.GetTriangle(tID, tri);
    Vector3f corners[3];
    for (int k = 0; k < 3; ++k)
        mesh.GetVertex(tri[k], corners[k]);
    float bary[3];
    Barycentric3(nearest, corners[0], corners[1], corners[2], bary);
    const MaterialSetPtr pMaterials = surface.GetMaterials();
    function.SetUVMesh(surface.GetUVLayerMesh(0, false), pMaterials.get());
    return function.EvaluateAtTriangle(vPoint, Vector3f(0, 0, 0), nearest, tID, tri, bary);
}

void SampleBoundaryColorsAtVertices(GSurface& surface, const std::vector<unsigned>& vLoop,
                                    std::vector<BoundaryColorSample>& vOut, int nExtra)
{
    const std::size_t n = vLoop.size();
    if (n == 0)
        return;
    const VFTriangleMesh& mesh = surface.Mesh();
    float arc = 0;
    for (std::size_t k = 0; k < n + std::size_t(std::max(nExtra, 0)); ++k) {
        Vector3f p, next;
        mesh.GetVertex(vLoop[k % n], p);
        mesh.GetVertex(vLoop[(k + 1) % n], next);
        vOut.push_back({p, arc, MaterialColorAtPoint(surface, p)});
        arc += (next - p).Length();
    }
}

void SampleBoundaryColorsUniform(GSurface& surface, const std::vector<unsigned>& vLoop, float fSpacing,
                                 std::vector<BoundaryColorSample>& vOut, int nExtra)
{
    const std::size_t n = vLoop.size();
    if (n == 0 || !(fSpacing > 0))
        return;
    const VFTriangleMesh& mesh = surface.Mesh();
    GenericLerpFunction path;
    float arc = 0;
    for (std::size_t k = 0; k < n + std::size_t(std::max(nExtra, 0)); ++k) {
        Vector3f p, next;
        mesh.GetVertex(vLoop[k % n], p);
        mesh.GetVertex(vLoop[(k + 1) % n], next);
        path.AddValue(arc, Color4f(p.X(), p.Y(), p.Z(), 0));
        arc += (next - p).Length();
    }
    const float L = path.GetMaxKey();
    const int m = std::max(2, int(L / fSpacing));
    for (int j = 0; j < m; ++j) {
        const float s = float(j) * fSpacing;
        const Color4f c = path.Evaluate(s);
        const Vector3f p(c.r, c.g, c.b);
        vOut.push_back({p, s, MaterialColorAtPoint(surface, p)});
    }
}

void BakeMaterialToVertexColors(const UVLayerMesh& uvLayer, const MaterialSet& materials, VFTriangleMesh& target)
{
    for (unsigned t : uvLayer.Triangles()) {
        const Image* pImage = MaterialImage(materials, int(uvLayer.GetTriangleGroup(t)));
        if (!pImage || !target.IsTriangle(t))
            continue;
        const float W = float(pImage->Width()), H = float(pImage->Height());
        const unsigned* pUV = uvLayer.GetTriangle(t);
        const unsigned* pTarget = target.GetTriangle(t);
        for (int j = 0; j < 3; ++j) {
            const Vector2f uv = UVOf(uvLayer, pUV[j]);
            // Kept inside the image: the sample reads its neighbours.
            const float x = std::clamp(uv.X() * W, 0.0f, W - 1), y = std::clamp(uv.Y() * H, 0.0f, H - 1);
            float sample[4] = {0, 0, 0, 255};
            if (std::isfinite(x) && std::isfinite(y))
                pImage->SampleBilinear(x, y, sample);
            Color4f colour;
            for (int c = 0; c < 4; ++c)
                colour[c] = std::clamp(sample[c] / 255.0f, 0.0f, 1.0f);
            target.SetVertexColor(pTarget[j], colour);
        }
    }
}

} // namespace gsk
