// Bodies of SimpleMesh and LODMesh.
#include "platform/kpx/Kpx/Devices/AVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/LODMesh.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Objects/UString.h"

#include <algorithm>
#include <cmath>

namespace Kpx::Devices {

using namespace Objects;

SimpleMesh::SimpleMesh(EPrimitiveType type, AVertexBuffer* vertices, AIndexBuffer* indices, const Box3* box)
    : mType(type), mVertices(vertices), mIndices(indices)
{
    if (box)
        mBox = *box;
    else if (vertices)
        mBox = vertices->ComputeBounds();
}

UString* SimpleMesh::InterfaceID()
{
    static UString* const id = Intern(L"SimpleMesh");
    return id;
}
void* SimpleMesh::GetInterface(const UString* id)
{
    return id == InterfaceID() ? this : IRenderGeom::GetInterface(id);
}

void SimpleMesh::VertexBuffer(AVertexBuffer* vertices) { mVertices = vertices; }

int SimpleMesh::PrimitiveCount() const
{
    const int n = mIndices ? mIndices->IndexCount() : VertexCount();
    switch (mType) {
    case ePointList: return n;
    case eLineList: return n / 2;
    case eLineStrip: return std::max(0, n - 1);
    case eTriangleList: return n / 3;
    case eTriangleStrip: return std::max(0, n - 2);
    }
    return 0;
}

SimpleMesh* SimpleMesh::Clone() const { return new SimpleMesh(mType, mVertices.get(), mIndices.get(), &mBox); }

void SimpleMesh::Draw(AVirtualDevice* device)
{
    if (device) device->DrawMesh(*this);
}

UString* LODMesh::InterfaceID()
{
    static UString* const id = Intern(L"LODMesh");
    return id;
}
void* LODMesh::GetInterface(const UString* id) { return id == InterfaceID() ? this : IRenderGeom::GetInterface(id); }

bool LODMesh::AddMesh(float level, IRenderGeom* geometry, const Box3* box)
{
    if (!geometry) return false;
    auto at = std::lower_bound(mLevels.begin(), mLevels.end(), level,
                               [](const Level& l, float v) { return l.value < v; });
    if (at != mLevels.end() && at->value == level)
        at->geometry = geometry;
    else
        mLevels.insert(at, Level{level, geometry});
    const Box3 b = box ? *box : geometry->ModelBox();
    if (!b.IsEmpty()) {
        mBox.IncludePoint(b.Min());
        mBox.IncludePoint(b.Max());
    }
    return true;
}

float LODMesh::ClosestLODValue(float level) const
{
    if (mLevels.empty()) return -1.0f;
    float best = mLevels.front().value;
    for (const Level& l : mLevels)
        if (std::fabs(l.value - level) < std::fabs(best - level)) best = l.value;
    return best;
}

IRenderGeom* LODMesh::MeshByLOD(float level) const
{
    if (mLevels.empty()) return nullptr;
    const float value = ClosestLODValue(level);
    for (const Level& l : mLevels)
        if (l.value == value) return l.geometry.get();
    return nullptr;
}

void LODMesh::Draw(AVirtualDevice* device)
{
    if (IRenderGeom* g = MeshByLOD(mActive)) g->Draw(device);
}

} // namespace Kpx::Devices
