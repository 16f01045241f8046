#include "sculpt/libgeometry/mesh/VFTriangleMeshRecord.h"

#include "platform/bytes/ByteCursor.h"
#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";
constexpr std::uint32_t kVertexChunkSize = 56;
constexpr std::uint32_t kTriangleChunkSize = 24;
// A stored ID may leave gaps, but the slots it makes the mesh allocate must
// stay in proportion to the elements the record really holds.
constexpr std::uint64_t kMaxGapFactor = 64;
constexpr std::uint64_t kGapAllowance = 1u << 20;

int MeshVersion(const std::string& sTag)
{
    if (sTag == "VFMesh 1.0")
        return 1;
    if (sTag == "VFMesh 1.1")
        return 2;
    if (sTag == "VFMesh 1.2")
        return 3;
    if (sTag == "VFMesh 1.3")
        return 4;
    return 0;
}

// Fields of a chunk whose size the caller has checked.
template <typename T>
void Put(std::uint8_t* p, std::size_t nOffset, const T& value)
{
    ::platform::bytes::storeLittle(p + nOffset, value);
}

template <typename T>
T Get(const std::uint8_t* p, std::size_t nOffset)
{
    return ::platform::bytes::loadLittle<T>(p + nOffset);
}

void Fatal(const char* pExpression, int nLine)
{
    if (lgAssertReport(lgAssertSourcePath, nLine, pExpression))
        lgRaiseFatalError();
}

// Every stored ID lies below the maximum ID the header states, and that
// maximum stays in proportion to the elements the record holds.
bool IDFits(std::uint32_t nID, std::uint32_t nMaxID, std::uint32_t nCount)
{
    return nID < nMaxID && std::uint64_t(nMaxID) <= std::uint64_t(nCount) * kMaxGapFactor + kGapAllowance;
}

struct VertexRead
{
    std::uint32_t vID = 0;
    float vPosition[3] = {0, 0, 0};
    float vNormal[3] = {0, 0, 0};
    float vUV[2] = {0, 0};
    float vColor[4] = {1, 1, 1, 1};
    std::uint32_t nFlags = 0;
};

struct TriangleRead
{
    std::uint32_t tID = 0;
    std::uint32_t v[3] = {0, 0, 0};
    std::int32_t nGroup = 0;
    std::uint32_t nExtraID = IMesh::InvalidID;
};

bool ReadVertex(BinarySerializer& s, int nVersion, std::vector<std::uint8_t>& chunk, VertexRead& vert)
{
    if (nVersion == 4) {
        if (!s.ReadChunk(chunk.data(), std::uint32_t(chunk.size())))
            return false;
        const std::uint8_t* p = chunk.data();
        vert.vID = Get<std::uint32_t>(p, 0);
        for (int i = 0; i < 3; ++i) {
            vert.vPosition[i] = Get<float>(p, 4 + 4 * i);
            vert.vNormal[i] = Get<float>(p, 16 + 4 * i);
        }
        vert.vUV[0] = Get<float>(p, 28);
        vert.vUV[1] = Get<float>(p, 32);
        for (int i = 0; i < 4; ++i)
            vert.vColor[i] = Get<float>(p, 36 + 4 * i);
        vert.nFlags = Get<std::uint32_t>(p, 52);
        return true;
    }
    if (!s.ReadUInt(vert.vID) || !s.ReadVector3(vert.vPosition) || !s.ReadVector3(vert.vNormal) ||
        !s.ReadFloatPair(vert.vUV))
        return false;
    if (nVersion >= 2 && !s.ReadVector4(vert.vColor))
        return false;
    if (!s.ReadUInt(vert.nFlags))
        return false;
    Vector3f n(vert.vNormal[0], vert.vNormal[1], vert.vNormal[2]);
    n.Normalize();
    for (int i = 0; i < 3; ++i)
        vert.vNormal[i] = n[i];
    return true;
}

bool ReadTriangle(BinarySerializer& s, int nVersion, std::vector<std::uint8_t>& chunk, TriangleRead& tri)
{
    if (nVersion == 4) {
        if (!s.ReadChunk(chunk.data(), std::uint32_t(chunk.size())))
            return false;
        const std::uint8_t* p = chunk.data();
        tri.tID = Get<std::uint32_t>(p, 0);
        for (int i = 0; i < 3; ++i)
            tri.v[i] = Get<std::uint32_t>(p, 4 + 4 * i);
        tri.nGroup = Get<std::int32_t>(p, 16);
        tri.nExtraID = Get<std::uint32_t>(p, 20);
        return true;
    }
    if (!s.ReadUInt(tri.tID) || !s.ReadUInt(tri.v[0]) || !s.ReadUInt(tri.v[1]) || !s.ReadUInt(tri.v[2]))
        return false;
    return nVersion < 3 || s.ReadInt(tri.nGroup);
}

} // namespace

void StoreMesh(const VFTriangleMesh& mesh, BinarySerializer& s)
{
    const unsigned nVertCount = mesh.GetVertexCount(), nTriCount = mesh.GetTriangleCount();
    s.Reserve(s.Buffer().capacity() + 40 * std::size_t(nVertCount) + 16 * std::size_t(nTriCount) + 1024);
    s.WriteString("VFMesh 1.3");
    s.WriteUInt(mesh.GetMaxVertexID());
    s.WriteUInt(nVertCount);
    s.WriteUInt(mesh.GetMaxTriangleID());
    s.WriteUInt(nTriCount);
    s.WriteUInt(kVertexChunkSize);
    s.WriteUInt(kTriangleChunkSize);

    std::uint8_t vertexChunk[kVertexChunkSize];
    unsigned nCountV = 0;
    for (unsigned vID : mesh.Vertices()) {
        const auto& v = mesh.GetVertexRecord(vID);
        Put(vertexChunk, 0, std::uint32_t(vID));
        for (int i = 0; i < 3; ++i) {
            Put(vertexChunk, 4 + 4 * i, v.vPosition[i]);
            Put(vertexChunk, 16 + 4 * i, v.vNormal[i]);
        }
        Put(vertexChunk, 28, v.vUV[0]);
        Put(vertexChunk, 32, v.vUV[1]);
        const float colour[4] = {v.vColor.r, v.vColor.g, v.vColor.b, v.vColor.a};
        std::memcpy(vertexChunk + 36, colour, 16);
        Put(vertexChunk, 52, std::uint32_t(v.nFlags));
        s.WriteChunks(vertexChunk, kVertexChunkSize);
        ++nCountV;
    }
    lgASSERT_FATAL(nCountV == nVertCount);

    std::uint8_t triangleChunk[kTriangleChunkSize];
    unsigned nCountT = 0;
    for (unsigned tID : mesh.Triangles()) {
        const auto& t = mesh.GetTriangleRecord(tID);
        Put(triangleChunk, 0, std::uint32_t(tID));
        for (int i = 0; i < 3; ++i)
            Put(triangleChunk, 4 + 4 * i, std::uint32_t(t.nVertices[i]));
        Put(triangleChunk, 16, std::int32_t(t.nGroupID));
        Put(triangleChunk, 20, std::uint32_t(t.nExtraID));
        s.WriteChunks(triangleChunk, kTriangleChunkSize);
        ++nCountT;
    }
    lgASSERT_FATAL(nCountT == nTriCount);
}

bool RestoreMesh(VFTriangleMesh& mesh, BinarySerializer& s)
{
    std::string sTag;
    if (!s.ReadString(sTag))
        return false;
    const int nVersion = MeshVersion(sTag);
    if (nVersion == 0)
        return false;
    mesh.Clear(false);

    // The two maximum IDs bound the stored IDs.
    std::uint32_t nMaxV = 0, nVertCount = 0, nMaxT = 0, nTriCount = 0;
    std::uint32_t nRestoreVertexSize = kVertexChunkSize, nRestoreTriSize = kTriangleChunkSize;
    bool bOK = s.ReadUInt(nMaxV) && s.ReadUInt(nVertCount) && s.ReadUInt(nMaxT) && s.ReadUInt(nTriCount);
    if (bOK && nVersion == 4)
        bOK = s.ReadUInt(nRestoreVertexSize) && s.ReadUInt(nRestoreTriSize);
    if (!bOK)
        return false;
    if (nRestoreVertexSize < kVertexChunkSize) {
        if (lgAssertReport(lgAssertSourcePath, __LINE__, "nRestoreVertexSize >= sizeof(VertexChunk)"))
            lgRaiseDevelError();
        return false; // a chunk smaller than its fields cannot be read
    }
    if (nRestoreTriSize < kTriangleChunkSize) {
        if (lgAssertReport(lgAssertSourcePath, __LINE__, "nRestoreTriSize >= sizeof(TriangleChunk)"))
            lgRaiseDevelError();
        return false;
    }

    // Elements go in at their stored IDs in bulk: the free lists are rebuilt
    // once at the end instead of being walked for every insertion.
    struct MultipleInsert {
        VFTriangleMesh& m;
        bool bTriangles;
        MultipleInsert(VFTriangleMesh& mesh, bool bTris) : m(mesh), bTriangles(bTris)
        {
            bTriangles ? m.BeginMultipleTriangleInsert() : m.BeginMultipleVertexInsert();
        }
        ~MultipleInsert() { bTriangles ? m.EndMultipleTriangleInsert() : m.EndMultipleVertexInsert(); }
    };
    // Counts and chunk sizes are only trusted as far as the bytes present
    // reach: the counts bound the IDs, and an ID sizes the slot arrays.
    const std::size_t nRemaining = s.BytesRemaining();
    const std::uint64_t nVertexBytes = nVersion == 4 ? nRestoreVertexSize : (nVersion >= 2 ? 56 : 40);
    const std::uint64_t nTriangleBytes = nVersion == 4 ? nRestoreTriSize : (nVersion >= 3 ? 20 : 16);
    // Checked one list after the other, so that no product or sum can wrap.
    if (!::platform::bytes::countFits(nVertCount, nVertexBytes, nRemaining) ||
        !::platform::bytes::countFits(nTriCount, nTriangleBytes, nRemaining - nVertCount * nVertexBytes)) {
        Fatal("m_nCursor + nSize <= m_vBuffer.size()", __LINE__);
        return false;
    }
    std::vector<std::uint8_t> chunk(nVertCount > 0 ? nRestoreVertexSize : 0);
    std::unique_ptr<MultipleInsert> pVertexInsert(new MultipleInsert(mesh, false));
    for (std::uint32_t i = 0; bOK && i < nVertCount; ++i) {
        VertexRead vert;
        if (!ReadVertex(s, nVersion, chunk, vert)) {
            bOK = false;
            break;
        }
        for (float& c : vert.vPosition)
            if (std::isnan(c))
                c = 0.0f;
        // A repeated or implausibly large ID means a damaged record.
        const Vector3f vNormal(vert.vNormal[0], vert.vNormal[1], vert.vNormal[2]);
        const bool bInserted = IDFits(vert.vID, nMaxV, nVertCount) && !mesh.IsVertex(vert.vID) &&
                               mesh.InsertVertexAtID(vert.vID,
                                                     Vector3f(vert.vPosition[0], vert.vPosition[1], vert.vPosition[2]),
                                                     &vNormal);
        if (!bInserted) {
            Fatal("bInserted", __LINE__);
            bOK = false;
            break;
        }
        if (!mesh.IsVertex(vert.vID)) {
            Fatal("IsVertex(vert.vID)", __LINE__);
            bOK = false;
            break;
        }
        mesh.SetVertexUV(vert.vID, Vector2f(vert.vUV[0], vert.vUV[1]));
        mesh.SetVertexColor(vert.vID, Color4f(vert.vColor[0], vert.vColor[1], vert.vColor[2], vert.vColor[3]));
        mesh.SetVertexFlags(vert.vID, vert.nFlags);
    }
    pVertexInsert.reset();
    if (!bOK) {
        Fatal("bOK", __LINE__);
        return false;
    }

    chunk.assign(nTriCount > 0 ? nRestoreTriSize : 0, 0);
    std::uint32_t G = 0;
    std::unique_ptr<MultipleInsert> pTriangleInsert(new MultipleInsert(mesh, true));
    for (std::uint32_t i = 0; bOK && i < nTriCount; ++i) {
        TriangleRead tri;
        if (!ReadTriangle(s, nVersion, chunk, tri)) {
            bOK = false;
            break;
        }
        const bool bInserted = IDFits(tri.tID, nMaxT, nTriCount) && mesh.IsVertex(tri.v[0]) && mesh.IsVertex(tri.v[1]) &&
                               mesh.IsVertex(tri.v[2]) &&
                               mesh.InsertTriangleAtID(tri.tID, tri.v[0], tri.v[1], tri.v[2]);
        if (!bInserted) {
            Fatal("bInserted", __LINE__);
            bOK = false;
            break;
        }
        if (!mesh.IsTriangle(tri.tID)) {
            Fatal("IsTriangle(tri.tID)", __LINE__);
            bOK = false;
            break;
        }
        const std::uint32_t nGroup = std::uint32_t(tri.nGroup);
        mesh.SetTriangleGroup(tri.tID, nGroup);
        mesh.SetTriangleExtraID(tri.tID, tri.nExtraID);
        G = std::max(G, nGroup);
    }
    pTriangleInsert.reset();
    if (!bOK) {
        Fatal("bOK", __LINE__);
        return false;
    }
    mesh.SetNextGroupID(G + 1);
    return true;
}

void VFTriangleMesh::Store(BinarySerializer& s) const
{
    StoreMesh(*this, s);
}

bool VFTriangleMesh::Restore(BinarySerializer& s)
{
    return RestoreMesh(*this, s);
}

} // namespace gsk
