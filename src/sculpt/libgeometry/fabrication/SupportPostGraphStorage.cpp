// The support post graph as a block of a scene archive ("SupportPostGraph
// 1.1"; "1.0" lacks the edge mesh IDs and types). Node handles are written
// as node IDs and turned back into handles on restore.
//
// A block comes from a scene file: every count and length is checked
// against the bytes present, the whole block is read before the graph is
// touched, and a block that cannot be read leaves the graph as it was.

#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"

#include "platform/bytes/ByteCursor.h"
#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"

#include <cstring>
#include <map>

namespace gsk {
namespace {

constexpr const char* kHeader10 = "SupportPostGraph 1.0";
constexpr const char* kHeader11 = "SupportPostGraph 1.1";
constexpr std::size_t kNodeRecordBytes = 35;
constexpr std::size_t kLinkRecordMinBytes = 12;

void WriteIDList(BinarySerializer& s, const std::vector<std::int32_t>& vIDs) { s.WriteIntVector(vIDs); }

void WriteBool(BinarySerializer& s, bool b) { s.WriteByte(b ? 1 : 0); }

// The serializer's encodings over a cursor that knows its end.
class Reader
{
public:
    Reader(const std::uint8_t* pData, std::size_t nSize) : m_cursor(pData, nSize) {}

    bool Text(std::string& sText)
    {
        std::uint32_t nLength = 0;
        if (!m_cursor.little(nLength) || nLength == 0 || nLength > 4096)
            return false;
        const auto* p = reinterpret_cast<const char*>(m_cursor.take(nLength));
        if (!p)
            return false;
        sText.assign(p, strnlen(p, nLength));
        return true;
    }
    template <typename T>
    bool Value(T& value)
    {
        return m_cursor.little(value);
    }
    bool Bool(bool& b)
    {
        std::uint8_t n = 0;
        if (!m_cursor.little(n))
            return false;
        b = n != 0;
        return true;
    }
    bool Vector(Vector3f& v) { return Value(v[0]) && Value(v[1]) && Value(v[2]); }
    bool IDList(std::vector<std::int32_t>& vIDs)
    {
        std::uint32_t nBytes = 0;
        if (!m_cursor.little(nBytes) || nBytes % 4 != 0 || !m_cursor.fits(nBytes / 4, 4))
            return false;
        vIDs.resize(nBytes / 4);
        for (std::int32_t& n : vIDs)
            Value(n);
        return m_cursor.ok();
    }
    bool Fits(std::uint64_t nCount, std::uint64_t nBytesEach) { return m_cursor.fits(nCount, nBytesEach); }
    bool Ok() const { return m_cursor.ok(); }
    std::size_t Position() const { return m_cursor.position(); }
    std::string ErrorText() const { return m_cursor.shortfallText(); }

private:
    platform::bytes::ByteCursor m_cursor;
};

struct NodeRecord {
    SupportPostGraph::Node node;
    std::int32_t nNext = -1;
    std::vector<std::int32_t> vParents, vExtraNext;
};

// Everything a block holds, read before the graph is touched.
struct GraphRecord {
    float vFrame[24] = {};
    bool bIsEmpty = true;
    std::int32_t nNextID = 0;
    std::vector<NodeRecord> vNodes;
    std::vector<std::int32_t> vAttach, vEdgeFrom, vEdgeTo, vMeshIDs, vTypes, vExtraLink;
};

bool ReadGraph(Reader& r, int nVersion, GraphRecord& g)
{
    for (float& f : g.vFrame)
        r.Value(f);
    std::uint32_t nNodes = 0;
    if (!r.Bool(g.bIsEmpty) || !r.Value(g.nNextID) || !r.Value(nNodes))
        return false;
    if (!r.Fits(nNodes, kNodeRecordBytes + kLinkRecordMinBytes))
        return false;
    g.vNodes.resize(nNodes);
    for (NodeRecord& rec : g.vNodes) {
        SupportPostGraph::Node& n = rec.node;
        r.Value(n.nID);
        r.Vector(n.vPosition);
        r.Value(n.fY);
        r.Value(n.fRadius);
        r.Bool(n.bIsTip);
        r.Bool(n.bIsGroundTerminator);
        r.Bool(n.bIsObjectTerminator);
        r.Value(n.nTreeID);
        r.Value(n.nWeight);
    }
    for (NodeRecord& rec : g.vNodes)
        if (!r.Value(rec.nNext) || !r.IDList(rec.vParents) || !r.IDList(rec.vExtraNext))
            return false;
    if (!r.IDList(g.vAttach) || !r.IDList(g.vEdgeFrom) || !r.IDList(g.vEdgeTo))
        return false;
    if (nVersion >= 2 && (!r.IDList(g.vMeshIDs) || !r.IDList(g.vTypes)))
        return false;
    if (!r.IDList(g.vExtraLink))
        return false;
    // One entry per edge record in every edge list.
    const std::size_t nEdges = g.vEdgeFrom.size();
    return g.vEdgeTo.size() == nEdges && (nVersion < 2 || (g.vMeshIDs.size() == nEdges && g.vTypes.size() == nEdges));
}

} // namespace

void SupportPostGraph::Store(BinarySerializer& s) const
{
    s.WriteString(kHeader11);
    const float vFrame[24] = {frame.Origin[0], frame.Origin[1], frame.Origin[2], frame.Scale[0], frame.Scale[1],
                              frame.Scale[2], frame.Rotation(0, 0), frame.Rotation(0, 1), frame.Rotation(0, 2),
                              frame.Rotation(1, 0), frame.Rotation(1, 1), frame.Rotation(1, 2), frame.Rotation(2, 0),
                              frame.Rotation(2, 1), frame.Rotation(2, 2), frame.Axes[0][0], frame.Axes[0][1],
                              frame.Axes[0][2], frame.Axes[1][0], frame.Axes[1][1], frame.Axes[1][2],
                              frame.Axes[2][0], frame.Axes[2][1], frame.Axes[2][2]};
    for (float f : vFrame)
        s.WriteFloat(f);
    WriteBool(s, bIsEmpty);
    s.WriteInt(nNextID);
    s.WriteInt(std::int32_t(lNodes.size()));
    for (const Node& n : lNodes) {
        s.WriteInt(n.nID);
        s.WriteVector3f(n.vPosition);
        s.WriteFloat(n.fY);
        s.WriteFloat(n.fRadius);
        WriteBool(s, n.bIsTip);
        WriteBool(s, n.bIsGroundTerminator);
        WriteBool(s, n.bIsObjectTerminator);
        s.WriteInt(n.nTreeID);
        s.WriteInt(n.nWeight);
    }
    const auto IDs = [](const auto& handles) {
        std::vector<std::int32_t> v;
        for (const auto& h : handles)
            v.push_back(h->nID);
        return v;
    };
    const auto end = lNodes.end();
    for (const Node& n : lNodes) {
        s.WriteInt(n.hNext == end ? -1 : n.hNext->nID);
        WriteIDList(s, IDs(n.vParents));
        WriteIDList(s, IDs(n.vExtraNext));
    }
    WriteIDList(s, IDs(AttachSet));
    std::vector<std::int32_t> vFrom, vTo, vMeshIDs, vTypes;
    for (const Edge& e : vEdges) {
        vFrom.push_back(e.hFrom->nID);
        vTo.push_back(e.hTo->nID);
        vMeshIDs.push_back(e.nMeshID);
        vTypes.push_back(e.nType);
    }
    WriteIDList(s, vFrom);
    WriteIDList(s, vTo);
    WriteIDList(s, vMeshIDs);
    WriteIDList(s, vTypes);
    WriteIDList(s, IDs(vExtraLinkNodes));
}

bool SupportPostGraph::Restore(BinarySerializer& s)
{
    const std::vector<std::uint8_t>& vBuffer = s.Buffer();
    const std::size_t nStart = std::min<std::size_t>(s.GetCursor(), vBuffer.size());
    Reader r(vBuffer.data() + nStart, vBuffer.size() - nStart);
    std::string sHeader;
    if (!r.Text(sHeader)) {
        lgDebugPrint("[SupportPostGraph::Restore] missing header!\n");
        return false;
    }
    const int nVersion = sHeader == kHeader10 ? 1 : sHeader == kHeader11 ? 2 : 0;
    if (nVersion == 0) {
        lgDebugPrint("[SupportPostGraph::Restore] unknown version!\n");
        return false;
    }
    GraphRecord g;
    if (!ReadGraph(r, nVersion, g) || !r.Ok()) {
        lgDebugPrint("[SupportPostGraph::Restore] damaged graph at byte %zu: %s\n", nStart + r.Position(),
                     r.ErrorText().c_str());
        return false;
    }

    const float* f = g.vFrame;
    frame.Origin = Vector3f(f[0], f[1], f[2]);
    frame.Scale = Vector3f(f[3], f[4], f[5]);
    for (int k = 0; k < 9; ++k)
        frame.Rotation(k / 3, k % 3) = f[6 + k];
    for (int a = 0; a < 3; ++a)
        frame.Axes[a] = Vector3f(f[15 + 3 * a], f[16 + 3 * a], f[17 + 3 * a]);
    bIsEmpty = g.bIsEmpty;
    nNextID = g.nNextID;

    std::map<std::int32_t, NodeHandle> mapIDs;
    std::vector<NodeHandle> vRestored;
    for (NodeRecord& rec : g.vNodes) {
        lNodes.push_back(rec.node);
        NodeHandle h = std::prev(lNodes.end());
        h->hSelf = h;
        h->hNext = invalid_node();
        h->vParents.clear();
        h->vExtraNext.clear();
        mapIDs[h->nID] = h;
        vRestored.push_back(h);
    }
    const auto Find = [&](std::int32_t nID) {
        auto it = mapIDs.find(nID);
        return it == mapIDs.end() ? invalid_node() : it->second;
    };
    for (std::size_t k = 0; k < vRestored.size(); ++k) {
        const NodeRecord& rec = g.vNodes[k];
        vRestored[k]->hNext = Find(rec.nNext);
        for (std::int32_t nID : rec.vParents)
            if (NodeHandle h = Find(nID); h != invalid_node())
                vRestored[k]->vParents.push_back(h);
        for (std::int32_t nID : rec.vExtraNext)
            if (NodeHandle h = Find(nID); h != invalid_node())
                vRestored[k]->vExtraNext.push_back(h);
    }
    for (std::int32_t nID : g.vAttach)
        if (NodeHandle h = Find(nID); h != invalid_node())
            AttachSet.insert(h);
    for (std::size_t k = 0; k < g.vEdgeFrom.size(); ++k) {
        const NodeHandle hFrom = Find(g.vEdgeFrom[k]), hTo = Find(g.vEdgeTo[k]);
        if (hFrom == invalid_node() || hTo == invalid_node())
            continue;
        // Mesh IDs and types come back with their edges: braces stay braces.
        const std::int32_t nMeshID = nVersion >= 2 ? g.vMeshIDs[k] : -1;
        const std::int32_t nType = nVersion >= 2 ? g.vTypes[k] : 0;
        vEdges.push_back(Edge{hFrom, hTo, nMeshID, nType});
    }
    for (std::int32_t nID : g.vExtraLink)
        if (NodeHandle h = Find(nID); h != invalid_node())
            vExtraLinkNodes.push_back(h);
    s.SetCursor(std::uint32_t(nStart + r.Position()));
    return true;
}

} // namespace gsk
