// Binary records of the sculpting data model: round trips that keep every
// element ID, hand-built bytes for each stored record version, and damaged
// input that must end in an error, never in a crash or a silently wrong model.

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/PatchTopology.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMeshRecord.h"
#include "sculpt/libgeometry/image/IImageCodec.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstring>

using namespace gsk;
using meshcheck::MeshIsConsistent;

namespace {

// Little-endian bytes built by hand, independent of the writer.
struct Bytes {
    std::vector<std::uint8_t> b;
    Bytes& u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    Bytes& f32(float f)
    {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        return u32(v);
    }
    Bytes& byte(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& str(const std::string& s)
    {
        u32(std::uint32_t(s.size() + 1));
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        return *this;
    }
    Bytes& vec(std::initializer_list<float> l)
    {
        for (float f : l)
            f32(f);
        return *this;
    }
    Bytes& zeros(std::size_t n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
    Bytes& append(const Bytes& o)
    {
        b.insert(b.end(), o.b.begin(), o.b.end());
        return *this;
    }
};

std::vector<unsigned> Ids(const auto& list) { return {list.begin(), list.end()}; }

// Triangle (0, 1, 5) over vertices 0, 1, 5 (IDs 2 to 4 free), group 3, extra 9.
VFTriangleMesh GappedMesh()
{
    VFTriangleMesh m;
    for (int i = 0; i < 6; ++i)
        m.AppendVertex(Vector3f(float(i), float(i % 2), 0));
    m.AppendTriangle(0, 1, 5, 3, 9);
    m.AppendTriangle(1, 2, 3);
    m.RemoveTriangle(1);
    m.RemoveVertex(4);
    m.SetVertexColor(5, Color4f(0.5f, 0.25f, 1, 1));
    m.SetVertexUV(1, Vector2f(0.75f, 0.5f));
    return m;
}

void ExpectSameMesh(const VFTriangleMesh& a, const VFTriangleMesh& b)
{
    ASSERT_EQ(Ids(a.Vertices()), Ids(b.Vertices()));
    ASSERT_EQ(Ids(a.Triangles()), Ids(b.Triangles()));
    for (unsigned v : a.Vertices()) {
        const auto &x = a.GetVertexRecord(v), &y = b.GetVertexRecord(v);
        EXPECT_EQ(x.vPosition, y.vPosition);
        EXPECT_EQ(x.vNormal, y.vNormal);
        EXPECT_EQ(x.vUV, y.vUV);
        EXPECT_EQ(x.vColor, y.vColor);
        EXPECT_EQ(x.nFlags, y.nFlags);
    }
    for (unsigned t : a.Triangles()) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(a.GetTriangle(t)[j], b.GetTriangle(t)[j]);
        EXPECT_EQ(a.GetTriangleGroup(t), b.GetTriangleGroup(t));
        EXPECT_EQ(a.GetTriangleExtraID(t), b.GetTriangleExtraID(t));
    }
}

} // namespace

TEST(MeshRecord, RoundTripKeepsIDsAndGaps)
{
    const VFTriangleMesh m = GappedMesh();
    BinarySerializer s;
    StoreMesh(m, s);
    VFTriangleMesh back;
    ASSERT_TRUE(RestoreMesh(back, s));
    EXPECT_EQ(s.BytesRemaining(), 0u);
    ExpectSameMesh(m, back);
    EXPECT_FALSE(back.IsVertex(2));
    EXPECT_EQ(back.GetNextGroupID(), 4u);
    EXPECT_TRUE(MeshIsConsistent(back));
    // Freed IDs are handed out again after the restore.
    EXPECT_LT(back.AppendVertex(Vector3f(0, 0, 0)), 5u);
}

TEST(MeshRecord, EmptyMeshGoldenBytes)
{
    BinarySerializer s;
    StoreMesh(VFTriangleMesh(), s);
    const Bytes golden = Bytes().str("VFMesh 1.3").u32(0).u32(0).u32(0).u32(0).u32(56).u32(24);
    EXPECT_EQ(s.Buffer(), golden.b);
    EXPECT_EQ(s.Buffer().size(), 39u);
    VFTriangleMesh back;
    ASSERT_TRUE(RestoreMesh(back, s));
    EXPECT_EQ(back.GetNextGroupID(), 1u);
}

TEST(MeshRecord, VersionOneThreeChunksAreWrittenAsSpecified)
{
    VFTriangleMesh m;
    m.AppendVertex(Vector3f(1, 2, 3), nullptr);
    m.AppendVertex(Vector3f(4, 5, 6));
    m.AppendVertex(Vector3f(7, 8, 9));
    m.SetNormal(0, Vector3f(0, 1, 0));
    m.SetVertexUV(0, Vector2f(0.5f, 0.25f));
    m.SetVertexColor(0, Color4f(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetVertexFlags(0, 0x10);
    m.AppendTriangle(0, 1, 2, 7, 11);
    BinarySerializer s;
    StoreMesh(m, s);
    Bytes golden = Bytes().str("VFMesh 1.3").u32(3).u32(3).u32(1).u32(1).u32(56).u32(24);
    golden.u32(56).u32(0).vec({1, 2, 3}).vec({0, 1, 0}).vec({0.5f, 0.25f}).vec({0.1f, 0.2f, 0.3f, 0.4f});
    golden.u32(m.GetVertexFlags(0));
    ASSERT_GE(s.Buffer().size(), golden.b.size());
    EXPECT_TRUE(std::equal(golden.b.begin(), golden.b.end(), s.Buffer().begin()));
    const Bytes tri = Bytes().u32(24).u32(0).u32(0).u32(1).u32(2).u32(7).u32(11);
    EXPECT_TRUE(std::equal(tri.b.begin(), tri.b.end(), s.Buffer().end() - 28));
}

TEST(MeshRecord, OlderVersionsFromHandBuiltBytes)
{
    // One triangle over vertices 0, 1, 2, written in each older layout.
    struct Case { const char* tag; bool bColour; bool bGroup; };
    for (const Case& k : {Case{"VFMesh 1.0", false, false}, Case{"VFMesh 1.1", true, false},
                          Case{"VFMesh 1.2", true, true}}) {
        Bytes r = Bytes().str(k.tag).u32(3).u32(3).u32(1).u32(1);
        for (std::uint32_t v = 0; v < 3; ++v) {
            r.u32(v).vec({float(v), float(v == 2), NAN}).vec({0, 2, 0}).vec({0.25f, 0.5f});
            if (k.bColour)
                r.vec({0.5f, 0.5f, 0.5f, 1});
            r.u32(0);
        }
        r.u32(0).u32(0).u32(1).u32(2);
        if (k.bGroup)
            r.u32(6);
        BinarySerializer s(r.b);
        VFTriangleMesh m;
        ASSERT_TRUE(RestoreMesh(m, s)) << k.tag;
        EXPECT_EQ(s.BytesRemaining(), 0u);
        const auto& v0 = m.GetVertexRecord(0);
        EXPECT_EQ(v0.vPosition[2], 0.0f) << "NaN position component comes back as 0";
        EXPECT_FLOAT_EQ(v0.vNormal[1], 1.0f) << "older normals are normalised";
        EXPECT_EQ(v0.vColor, k.bColour ? Color4f(0.5f, 0.5f, 0.5f, 1) : Color4f(1, 1, 1, 1));
        EXPECT_EQ(m.GetTriangleGroup(0), k.bGroup ? 6u : 0u);
        EXPECT_EQ(m.GetTriangleExtraID(0), IMesh::InvalidID);
        EXPECT_EQ(m.GetNextGroupID(), k.bGroup ? 7u : 1u);
    }

    // Version 1.3 with longer chunks (64 bytes): the tail of each is skipped,
    // and its normal comes back exactly as stored.
    Bytes r = Bytes().str("VFMesh 1.3").u32(3).u32(3).u32(2).u32(2).u32(64).u32(32);
    for (std::uint32_t v = 0; v < 3; ++v)
        r.u32(64).u32(v).vec({float(v), float(v % 2), 0}).vec({0, 0, 2}).vec({0, 0}).vec({1, 1, 1, 1}).u32(0).zeros(8);
    r.u32(32).u32(0).u32(0).u32(1).u32(2).u32(3).u32(5).zeros(8);
    r.u32(32).u32(1).u32(0).u32(2).u32(1).u32(7).u32(5).zeros(8);
    BinarySerializer s(r.b);
    VFTriangleMesh m;
    AssertCapture quiet;
    ASSERT_TRUE(RestoreMesh(m, s));
    EXPECT_EQ(m.GetVertexRecord(1).vNormal[2], 2.0f);
    EXPECT_EQ(m.GetTriangleExtraID(1), 5u);
    EXPECT_EQ(m.GetNextGroupID(), 8u); // groups 3 and 7

    BinarySerializer unknown(Bytes().str("VFMesh 9.9").b);
    VFTriangleMesh kept = GappedMesh();
    EXPECT_FALSE(RestoreMesh(kept, unknown));
    EXPECT_EQ(kept.GetVertexCount(), GappedMesh().GetVertexCount());
}

TEST(MeshRecord, DamagedRecordsAreRefused)
{
    AssertCapture capture;
    struct Case { const char* name; Bytes bytes; };
    const Case cases[] = {
        {"vertex ID far beyond the count", Bytes().str("VFMesh 1.0").u32(1).u32(1).u32(0).u32(0)
                                               .u32(0xFFFFFFF0).vec({0, 0, 0}).vec({0, 0, 1}).vec({0, 0}).u32(0)},
        {"repeated vertex ID", Bytes().str("VFMesh 1.0").u32(1).u32(2).u32(0).u32(0)
                                   .u32(0).vec({0, 0, 0}).vec({0, 0, 1}).vec({0, 0}).u32(0)
                                   .u32(0).vec({0, 0, 0}).vec({0, 0, 1}).vec({0, 0}).u32(0)},
        {"triangle over a missing vertex", Bytes().str("VFMesh 1.0").u32(1).u32(1).u32(1).u32(1)
                                               .u32(0).vec({0, 0, 0}).vec({0, 0, 1}).vec({0, 0}).u32(0)
                                               .u32(0).u32(0).u32(7).u32(8)},
        {"count beyond the bytes", Bytes().str("VFMesh 1.3").u32(9).u32(1000000).u32(0).u32(0).u32(56).u32(24)},
        {"chunk length disagrees", Bytes().str("VFMesh 1.3").u32(1).u32(1).u32(0).u32(0).u32(56).u32(24)
                                       .u32(40).zeros(56)},
    };
    for (const Case& k : cases) {
        BinarySerializer s(k.bytes.b);
        VFTriangleMesh m;
        EXPECT_THROW(RestoreMesh(m, s), const char*) << k.name;
    }
    // Chunk sizes smaller than the fields: the record is refused outright.
    BinarySerializer small(Bytes().str("VFMesh 1.3").u32(0).u32(0).u32(0).u32(0).u32(40).u32(24).b);
    VFTriangleMesh m;
    EXPECT_FALSE(RestoreMesh(m, small));
    EXPECT_TRUE(capture.contains("nRestoreVertexSize >= sizeof(VertexChunk)"));
}

namespace {

boost::shared_ptr<GSurface> FullSurface()
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), 3);
    s->Mesh().RemoveTriangle(4); // an ID gap
    s->Polygons()->AddMissingTriangles(s->Mesh());
    UVLayerMesh* layer = s->GetUVLayerMesh(1, true);
    layer->InitializeFromVertexUVs(s->Mesh(), 2);
    s->GetUVList().resize(2);
    s->GetUVList()[1] = Vector2f(0.5f, 0.25f);
    s->GetNormalList().resize(1);
    s->GetNormalList()[0] = Vector3f(0, 0, 1);
    const MaterialSetPtr set = s->GetMaterials(true);
    set->CreateMaterial("skin")->SetDiffuseMap(boost::shared_ptr<Image>(new Image(2, 2, 4)));
    s->FaceGroupTags().AddTag(0, 42);
    return s;
}

} // namespace

TEST(SurfaceRecord, RoundTripKeepsEveryPartAndID)
{
    const auto s = FullSurface();
    BinarySerializer bytes;
    s->Store(bytes, nullptr);
    GSurface back;
    ASSERT_TRUE(back.Restore(bytes, nullptr));
    EXPECT_EQ(bytes.BytesRemaining(), 0u);
    ExpectSameMesh(s->Mesh(), back.Mesh());
    EXPECT_EQ(back.Polygons()->GetPolygonCount(), s->Polygons()->GetPolygonCount());
    ASSERT_EQ(back.GetNumUVLayers(), 2u);
    EXPECT_EQ(back.UVLayers()[0]->GetTriangleCount(), 0u);
    ExpectSameMesh(*s->UVLayers()[1], *back.UVLayers()[1]);
    EXPECT_EQ(back.UVLayers()[1]->GetSurfaceMesh(), &back.Mesh());
    EXPECT_TRUE(meshcheck::UVLayerIsConsistent(*back.UVLayers()[1]));
    EXPECT_EQ(back.GetUVList()[1], Vector2f(0.5f, 0.25f));
    EXPECT_EQ(back.GetNormalList().size(), 1u);
    EXPECT_EQ(back.GetMaterials(false)->FindMaterialByName("skin")->DiffuseMap()->Width(), 2u);
    EXPECT_TRUE(back.FaceGroupTags().HasTag(0, 42));
}

TEST(SurfaceRecord, EveryStoredVersionFromHandBuiltBytes)
{
    BinarySerializer meshBytes;
    StoreMesh(GappedMesh(), meshBytes);
    const Bytes mesh{meshBytes.Buffer()};
    const Bytes polygons = Bytes().str("MeshPolygons 1.0").u32(0);
    const Bytes lists = Bytes().u32(1).vec({0.5f, 0.5f}).u32(0);
    BinarySerializer layerBytes;
    StoreMesh(GappedMesh(), layerBytes);
    const Bytes layers = Bytes().u32(1).u32(0).append(Bytes{layerBytes.Buffer()});
    const Bytes materials = Bytes().byte(1).str("MaterialSet 02.00").u32(1).u32(64).u32(1)
                                .str("Material 02.00").u32(0).str("a")
                                .vec({1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}).vec({0.5f, 0})
                                .str("").byte(0).byte(0).u32(0xFFFFFFFF);
    // One face group (3) with the tags {4, 8}: its list is a byte length, then the values.
    const Bytes tags = Bytes().u32(1).u32(3).u32(8).u32(4).u32(8);

    struct Case { const char* name; Bytes bytes; bool bLayers; bool bTags; };
    const Case cases[] = {
        {"headerless", Bytes().append(mesh).append(polygons).append(lists), false, false},
        {"GSurf 01.00", Bytes().str("PXGS").str("GSurf 01.00").append(mesh).append(polygons).append(lists)
                            .append(layers).append(materials), true, false},
        {"GSurf 01.01", Bytes().str("PXGS").str("GSurf 01.01").append(mesh).append(polygons).append(lists)
                            .append(layers).append(materials).append(tags), true, true},
        {"unknown version reads as headerless", Bytes().str("PXGS").str("GSurf 07.00").append(mesh)
                            .append(polygons).append(lists), false, false},
    };
    for (const Case& k : cases) {
        BinarySerializer s(k.bytes.b);
        GSurface back;
        ASSERT_TRUE(back.Restore(s, nullptr)) << k.name;
        EXPECT_EQ(s.BytesRemaining(), 0u) << k.name;
        ExpectSameMesh(GappedMesh(), back.Mesh());
        EXPECT_EQ(back.GetUVList().size(), 1u);
        EXPECT_EQ(back.GetNumUVLayers(), k.bLayers ? 1u : 0u) << k.name;
        EXPECT_EQ(bool(back.GetMaterials(false)), k.bLayers) << k.name;
        EXPECT_EQ(back.FaceGroupTags().HasTag(3, 8), k.bTags) << k.name;
        EXPECT_EQ(back.FaceGroupTags().HasTag(3, 4), k.bTags) << k.name;
    }

    // What this writer produces for "GSurf 01.01" is exactly that framing
    // (the nested mesh records have golden tests of their own).
    GSurface written;
    written.CopyMeshFrom(GappedMesh(), nullptr);
    written.GetUVList().resize(1);
    written.GetUVList()[0] = Vector2f(0.5f, 0.5f);
    written.GetUVLayerMesh(0, true)->Copy(GappedMesh(), false);
    const auto set = written.GetMaterials(true);
    set->SetDefaultMapSize(64);
    set->CreateMaterial("a");
    written.FaceGroupTags().AddTag(3, 4);
    written.FaceGroupTags().AddTag(3, 8);
    BinarySerializer writtenMesh, writtenLayer;
    StoreMesh(written.Mesh(), writtenMesh);
    StoreMesh(*written.UVLayers()[0], writtenLayer);
    const Bytes expected = Bytes().str("PXGS").str("GSurf 01.01").append(Bytes{writtenMesh.Buffer()})
                               .append(polygons).append(lists).u32(1).u32(0).append(Bytes{writtenLayer.Buffer()})
                               .append(materials).append(tags);
    BinarySerializer out;
    written.Store(out, nullptr);
    EXPECT_EQ(out.Buffer(), expected.b);
}

TEST(SurfaceRecord, SurfaceWithoutPolygonRecordRestores)
{
    VFTriangleMesh mesh;
    meshfix::Fan(mesh);
    GSurface wrap(&mesh, nullptr, false);
    BinarySerializer s;
    wrap.Store(s, nullptr);
    GSurface back;
    ASSERT_TRUE(back.Restore(s, nullptr));
    EXPECT_EQ(back.Mesh().GetTriangleCount(), 6u);
    EXPECT_EQ(back.Polygons()->GetPolygonCount(), 0u);
}

TEST(SurfaceRecord, FailuresOfNestedRecordsReachTheCaller)
{
    // A material map stored encoded cannot be decoded without a codec: the
    // surface still reads to its end but reports that it is not the original.
    struct Codec : IImageCodec {
        bool SupportsType(std::int32_t) override { return true; }
        bool Encode(const Image& im, std::vector<std::uint8_t>& out, std::int32_t) override
        {
            out = im.Buffer();
            return true;
        }
        void Decode(const std::vector<std::uint8_t>& in, std::int32_t, Image& im) override { im.Buffer() = in; }
    } codec;
    const auto s = FullSurface();
    BinarySerializer bytes;
    s->Store(bytes, &codec);
    GSurface back;
    EXPECT_FALSE(back.Restore(bytes, nullptr));
    EXPECT_EQ(bytes.BytesRemaining(), 0u);
    EXPECT_TRUE(back.FaceGroupTags().HasTag(0, 42));
    bytes.ResetCursor();
    GSurface decoded;
    EXPECT_TRUE(decoded.Restore(bytes, &codec));

    AssertCapture capture;
    // A layer index that repeats leaves a hole in the layer list: refused.
    const Bytes repeated = Bytes().str("PXGS").str("GSurf 01.00").append(Bytes{[] {
        BinarySerializer m;
        StoreMesh(VFTriangleMesh(), m);
        return m.Buffer();
    }()}).str("MeshPolygons 1.0").u32(0).u32(0).u32(0).u32(2).u32(0);
    Bytes twice = repeated;
    BinarySerializer empty;
    StoreMesh(VFTriangleMesh(), empty);
    twice.append(Bytes{empty.Buffer()}).u32(0).append(Bytes{empty.Buffer()}).byte(0);
    BinarySerializer r(twice.b);
    GSurface holes;
    EXPECT_THROW(holes.Restore(r, nullptr), const char*);
}

// The process's peak resident memory so far.
static long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(SurfaceRecord, CountsThatTheBytesCannotHoldNeverSizeTheMesh)
{
    // One vertex present, twenty million claimed: the claim would let the
    // vertex carry an ID whose slot array takes tens of gigabytes.
    const Bytes vertex = Bytes().u32(774971496).vec({0, 0, 0}).vec({0, 0, 1}).vec({0, 0}).u32(0);
    const Bytes polygonsAndLists = Bytes().str("MeshPolygons 1.0").u32(0).u32(0).u32(0);
    struct Case { const char* name; Bytes mesh; };
    const Case cases[] = {
        {"vertex count", Bytes().str("VFMesh 1.0").u32(774971497).u32(20000000).u32(0).u32(0).append(vertex)},
        {"triangle count", Bytes().str("VFMesh 1.0").u32(774971497).u32(1).u32(774971497).u32(20000000)
                               .append(vertex)},
        {"chunked vertex count", Bytes().str("VFMesh 1.3").u32(774971497).u32(20000000).u32(0).u32(0).u32(56)
                                     .u32(24).u32(774971496).zeros(52)},
        // (2^32 - 1) chunks of 2^32 - 1 bytes plus 357913942 of 24 bytes add
        // up to 2^64 + 17: summed in 64 bits, a claim that fits in 17 bytes.
        {"chunk sizes whose total wraps", Bytes().str("VFMesh 1.3").u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u32(357913942)
                                              .u32(357913942).u32(0xFFFFFFFFu).u32(24).zeros(20)},
    };
    AssertCapture quiet;
    const long startKiB = peakMemoryKiB();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Bytes record = Bytes().str("PXGS").str("GSurf 01.01").append(k.mesh).append(polygonsAndLists);
        BinarySerializer s(record.b);
        GSurface back;
        bool bRestored = true;
        try {
            bRestored = back.Restore(s, nullptr);
        } catch (const char*) {
            bRestored = false; // the library's own damaged-record error
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "memory ran out on a record of " << record.b.size() << " bytes";
        }
        EXPECT_FALSE(bRestored);
        EXPECT_EQ(back.Mesh().GetVertexCount(), 0u);
        // Refused before anything is sized by the claim, not after an
        // allocation that happened to succeed.
        EXPECT_LT(peakMemoryKiB(), startKiB + 512 * 1024);
    }
}

TEST(SurfaceRecord, TruncationAtEveryByteEndsInAnError)
{
    const auto s = FullSurface();
    BinarySerializer full;
    s->Store(full, nullptr);
    AssertCapture quiet;
    for (std::size_t n = 0; n < full.Buffer().size(); ++n) {
        BinarySerializer cut(std::vector<std::uint8_t>(full.Buffer().begin(), full.Buffer().begin() + long(n)));
        GSurface back;
        bool bResult = true;
        try {
            bResult = back.Restore(cut, nullptr);
        } catch (const char*) {
            bResult = false;
        }
        EXPECT_FALSE(bResult) << "cut at " << n;
        EXPECT_TRUE(MeshIsConsistent(back.Mesh())) << "cut at " << n;
    }
}

TEST(SurfaceRecord, FlippedBytesNeverCrash)
{
    const auto s = FullSurface();
    BinarySerializer full;
    s->Store(full, nullptr);
    AssertCapture quiet;
    for (std::size_t n = 0; n < full.Buffer().size(); n += 3) {
        std::vector<std::uint8_t> bytes = full.Buffer();
        bytes[n] ^= 0xA5;
        BinarySerializer damaged(bytes);
        GSurface back;
        try {
            if (back.Restore(damaged, nullptr))
                EXPECT_TRUE(MeshIsConsistent(back.Mesh())) << "flip at " << n;
        } catch (const char*) {
        }
    }
}

TEST(PatchTopologyRecord, KeepsOnlyTheFaceCount)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), 2);
    const auto topo = s->GetPatchTopology();
    topo->AddFace(0);
    AssertCapture capture;
    BinarySerializer bytes;
    topo->Store(bytes);
    EXPECT_EQ(bytes.Buffer(), Bytes().str("PatchTopology 1.0").u32(1).b);
    EXPECT_TRUE(topo->Restore(bytes));
    EXPECT_EQ(topo->Faces().size(), 1u);
    BinarySerializer other(Bytes().str("PatchTopology 2.0").u32(1).b);
    EXPECT_FALSE(topo->Restore(other));
    EXPECT_TRUE(capture.contains("false"));
}
