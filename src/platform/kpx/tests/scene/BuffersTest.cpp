#include "platform/kpx/Kpx/Devices/AIndexBuffer.h"
#include "platform/kpx/Kpx/Devices/AVertexBuffer.h"
#include "platform/kpx/Kpx/Devices/IndexBufferBuilder.h"
#include "platform/kpx/Kpx/Devices/LODMesh.h"
#include "platform/kpx/Kpx/Devices/NullVirtualDevice.h"
#include "platform/kpx/Kpx/Devices/SimpleMesh.h"
#include "platform/kpx/Kpx/Devices/Sys.h"
#include "platform/kpx/Kpx/Devices/VertexBufferBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Kpx;
using namespace Kpx::Devices;
using namespace Kpx::Objects;

struct FormatCase {
    std::uint32_t code;
    int stride, position, normal, color, uv;
};

TEST(FormatCache, CodesGiveLayoutsInFloats)
{
    const FormatCase cases[] = {
        {0x1, 3, 0, -1, -1, -1},
        {0x3, 6, 0, 3, -1, -1},
        {0x10003, 8, 0, 3, -1, 6},
        {65667, 9, 0, 3, 6, 7}, // position, normal, colour, uv
    };
    for (const FormatCase& c : cases) {
        AVertexFormat* f = Sys::Caches().VertexFormats().Acquire(c.code);
        ASSERT_NE(f, nullptr) << c.code;
        EXPECT_EQ(f, Sys::Caches().VertexFormats().Acquire(c.code)) << "one format per code";
        EXPECT_EQ(f->Stride(), c.stride) << c.code;
        EXPECT_EQ(f->PositionOffset(), c.position);
        EXPECT_EQ(f->NormalOffset(), c.normal);
        EXPECT_EQ(f->ColorOffset(), c.color);
        EXPECT_EQ(f->TexCoordOffset(), c.uv);
    }
    EXPECT_EQ(Sys::Caches().VertexFormats().Acquire(0x2), nullptr) << "no position";
    EXPECT_EQ(Sys::Caches().VertexFormats().Acquire(0x5), nullptr) << "unknown element";
    EXPECT_EQ(Sys::Caches().VertexFormats().Acquire(0), nullptr);
}

namespace {
// Two triangles of a unit square in the z = 1 plane.
struct SquareFixture {
    vec3<float> positions[4] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    vec3<float> normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    vec2<float> uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::uint32_t colors[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xffffffffu};
    std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};

    AVertexBuffer* vertices(std::uint32_t code) const
    {
        VertexBufferBuilder b;
        b.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(code));
        b.SetVertexCapacity(4);
        b.AddPositions(4, positions);
        b.SetNormals(0, 4, normals);
        b.SetTexCoord2D(0, 0, 4, uvs);
        b.SetColors(0, 4, colors);
        return b.ToVertexBuffer(nullptr, eUsageDefault, eAccessKeepCopy, eBufferStatic, false);
    }
};
} // namespace

TEST(VertexBufferBuilder, InterleavesElementsByFormat)
{
    SquareFixture square;
    AutoPtr<AVertexBuffer> vb(square.vertices(65667));
    ASSERT_TRUE(vb);
    EXPECT_EQ(vb->VertexCount(), 4);
    EXPECT_EQ(vb->Stride(), 9);
    EXPECT_TRUE(vb->Flags() & AVertexBuffer::eBuilt);
    const float* v = vb->Lock(eAccessRead);
    ASSERT_NE(v, nullptr);
    const float* third = v + 2 * 9;
    EXPECT_EQ(vec3<float>(third[0], third[1], third[2]), vec3<float>(1, 1, 1));
    EXPECT_EQ(vec3<float>(third[3], third[4], third[5]), vec3<float>(0, 0, 1));
    std::uint32_t color;
    std::memcpy(&color, third + 6, 4);
    EXPECT_EQ(color, 0xffff0000u);
    EXPECT_EQ(vec2<float>(third[7], third[8]), vec2<float>(1, 1));
    vb->Unlock();
    const Box3 box = vb->ComputeBounds();
    EXPECT_EQ(box.Min(), vec3<float>(0, 0, 1));
    EXPECT_EQ(box.Max(), vec3<float>(1, 1, 1));
}

TEST(VertexBufferBuilder, RefusesWhatDoesNotFit)
{
    SquareFixture square;
    VertexBufferBuilder b;
    EXPECT_EQ(b.ToVertexBuffer(nullptr, eUsageDefault, eAccessKeepCopy, eBufferStatic, false), nullptr) << "no format";
    b.SetVertexFormat(Sys::Caches().VertexFormats().Acquire(3));
    EXPECT_EQ(b.ToVertexBuffer(nullptr, eUsageDefault, eAccessKeepCopy, eBufferStatic, false), nullptr) << "no vertices";
    b.AddPositions(2, square.positions);
    EXPECT_FALSE(b.SetNormals(1, 2, square.normals)) << "past the last vertex";
    EXPECT_TRUE(b.SetNormals(0, 2, square.normals));
}

TEST(VertexBuffer, OnlyWritingLocksMoveTheRevision)
{
    SquareFixture square;
    AutoPtr<AVertexBuffer> vb(square.vertices(3));
    const auto start = vb->Revision();
    vb->Lock(eAccessRead);
    vb->Unlock();
    EXPECT_EQ(vb->Revision(), start);
    float* data = vb->Lock(eAccessReadWrite);
    data[0] = 5;
    float* nested = vb->Lock(eAccessRead);
    EXPECT_EQ(nested, data);
    vb->Unlock();
    EXPECT_EQ(vb->Revision(), start) << "still locked";
    vb->Unlock();
    EXPECT_EQ(vb->Revision(), start + 1);
    vb->Unlock(); // unbalanced unlock is harmless
    AutoPtr<AVertexBuffer> copy(vb->Duplicate(nullptr));
    EXPECT_EQ(copy->Lock(eAccessRead)[0], 5.0f);
    copy->Unlock();
}

TEST(IndexBufferBuilder, WidthsAndLimits)
{
    const std::uint32_t wide[] = {0, 70000, 1};
    IndexBufferBuilder b(64, false);
    EXPECT_EQ(b.ToIndexBuffer(nullptr, true), nullptr) << "no indices";
    b.AddIndices(0, 3, wide);
    EXPECT_EQ(b.ToIndexBuffer(nullptr, true), nullptr) << "70000 does not fit 16 bits";
    AutoPtr<AIndexBuffer> ib(b.ToIndexBuffer(nullptr, false));
    ASSERT_TRUE(ib);
    EXPECT_FALSE(ib->HasShortIndex());
    EXPECT_EQ(ib->IndexAt(1), 70000);

    IndexBufferBuilder s;
    const std::uint16_t narrow[] = {0, 1, 2};
    s.AddIndices(10, 3, narrow);
    s.AddTriangle(3, 4, 5);
    EXPECT_EQ(s.Count(), 6);
    AutoPtr<AIndexBuffer> sb(s.ToIndexBuffer(nullptr, true));
    ASSERT_TRUE(sb);
    EXPECT_TRUE(sb->HasShortIndex());
    auto* data = static_cast<std::uint16_t*>(sb->Lock());
    EXPECT_EQ(data[0], 10);
    EXPECT_EQ(data[5], 5);
    data[5] = 9; // editable in place
    sb->Unlock();
    EXPECT_EQ(sb->IndexAt(5), 9);
    EXPECT_EQ(sb->IndexAt(6), -1);
}

struct PrimitiveCase {
    EPrimitiveType type;
    int indices;
    int expected;
};

TEST(SimpleMesh, PrimitiveCountsDrawAndClone)
{
    SquareFixture square;
    AutoPtr<AVertexBuffer> vb(square.vertices(3));
    const PrimitiveCase cases[] = {
        {eTriangleList, 6, 2}, {eTriangleStrip, 6, 4}, {eLineList, 6, 3},
        {eLineStrip, 6, 5},    {ePointList, 6, 6},     {eTriangleStrip, 1, 0},
    };
    for (const PrimitiveCase& c : cases) {
        IndexBufferBuilder b;
        b.AddIndices(0, c.indices, square.indices);
        AutoPtr<SimpleMesh> mesh(new SimpleMesh(c.type, vb, b.ToIndexBuffer(nullptr, true)));
        EXPECT_EQ(mesh->PrimitiveCount(), c.expected) << c.type;
    }
    AutoPtr<SimpleMesh> unindexed(new SimpleMesh(eTriangleList, vb, nullptr));
    EXPECT_EQ(unindexed->PrimitiveCount(), 1);
    EXPECT_EQ(unindexed->ModelBox().Max(), vec3<float>(1, 1, 1));

    IndexBufferBuilder b;
    b.AddIndices(0, 6, square.indices);
    const Box3 given(-1, -1, -1, 2, 2, 2);
    AutoPtr<SimpleMesh> mesh(new SimpleMesh(eTriangleList, vb, b.ToIndexBuffer(nullptr, true), &given));
    EXPECT_EQ(mesh->ModelBox().Min(), vec3<float>(-1, -1, -1));
    AutoPtr<SimpleMesh> clone(mesh->Clone());
    EXPECT_EQ(clone->VertexBuffer(), mesh->VertexBuffer());
    EXPECT_EQ(clone->IndexBuffer(), mesh->IndexBuffer());

    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    mesh->Draw(device);
    unindexed->Draw(device);
    EXPECT_EQ(device->Calls(), (std::vector<std::string>{"Draw 4 2 indexed", "Draw 4 1"}));
}

TEST(LODMesh, ChoosesTheNearestLevel)
{
    SquareFixture square;
    AutoPtr<AVertexBuffer> vb(square.vertices(3));
    AutoPtr<LODMesh> lod(new LODMesh);
    EXPECT_EQ(lod->ClosestLODValue(1), -1.0f);
    EXPECT_EQ(lod->MeshByLOD(1), nullptr);
    AutoPtr<SimpleMesh> fine(new SimpleMesh(eTriangleList, vb, nullptr));
    AutoPtr<SimpleMesh> coarse(new SimpleMesh(ePointList, vb, nullptr));
    EXPECT_FALSE(lod->AddMesh(0, nullptr));
    lod->AddMesh(4, coarse);
    lod->AddMesh(0, fine);
    EXPECT_EQ(lod->LevelCount(), 2);
    EXPECT_EQ(lod->ClosestLODValue(1.9f), 0.0f);
    EXPECT_EQ(lod->ClosestLODValue(2.0f), 0.0f); // a tie goes to the finer level
    EXPECT_EQ(lod->ClosestLODValue(3.0f), 4.0f);
    EXPECT_EQ(lod->MeshByLOD(100), coarse.get());
    EXPECT_EQ(lod->ModelBox().Max(), vec3<float>(1, 1, 1));
    AutoPtr<NullVirtualDevice> device(new NullVirtualDevice);
    lod->Draw(device);
    lod->ActiveLOD(5);
    lod->Draw(device);
    EXPECT_EQ(device->Calls(), (std::vector<std::string>{"Draw 4 1", "Draw 1 4"}));
}
