#include "common/objects/VxmBorderInfo.h"

#include "common/objects/LittleEndianStream.h"
#include "common/objects/OctreeStreamOperators.h"

#include <oneapi/tbb/spin_rw_mutex.h>

#include <atomic>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Morvik::Objects {

using Norvel::Esmira::Common::LMUUID;

namespace {

constexpr char kMagic[8] = {'^', '1', '0', 'O', 'F', 'N', 'I', 'B'};
constexpr std::uint64_t kNodeIdBytes = 16;
constexpr std::uint64_t kNodeVertexBytes = 20;
constexpr std::uint64_t kLocalPairBytes = 12;
// Smallest complete node record and global vertex record.
constexpr std::uint64_t kMinNodeRecordBytes = kNodeIdBytes + 4 + 4;
constexpr std::uint64_t kMinGlobalRecordBytes = 8 + 4;

using LocalVertexMap = std::unordered_map<std::int32_t, std::int64_t>;

struct NodeRecord {
    LMUUID node;
    std::vector<std::pair<std::int32_t, std::int64_t>> localVertices;
    VxmBorderInfo::NodeIdSet dependencies;
};

struct GlobalRecord {
    std::int64_t number = 0;
    VxmBorderInfo::NodeVertexSet members;
};

std::int32_t countOf(std::size_t size)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(size));
}

bool readCount(std::istream& in, std::int32_t& count, std::uint64_t minimumElementBytes)
{
    count = 0;
    if (!LittleEndian::read(in, count))
        return false;
    if (count < 0)
        count = 0;
    return LittleEndian::countFits(in, count, minimumElementBytes);
}

bool readNodeRecord(std::istream& in, NodeRecord& record)
{
    std::int32_t count = 0;
    if (!readNodeId(in, record.node) || !readCount(in, count, kLocalPairBytes))
        return false;
    record.localVertices.reserve(static_cast<std::size_t>(count < 4096 ? count : 4096));
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t local = 0;
        std::int64_t global = 0;
        if (!LittleEndian::read(in, local) || !LittleEndian::read(in, global))
            return false;
        record.localVertices.emplace_back(local, global);
    }
    if (!readCount(in, count, kNodeIdBytes))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        LMUUID dependency = LMUUID::nil_uuid();
        if (!readNodeId(in, dependency))
            return false;
        record.dependencies.insert(dependency);
    }
    return true;
}

bool readGlobalRecord(std::istream& in, GlobalRecord& record)
{
    std::int32_t count = 0;
    if (!LittleEndian::read(in, record.number) || !readCount(in, count, kNodeVertexBytes))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        VxmNodeVertex vertex(LMUUID::nil_uuid(), 0);
        if (!(in >> vertex))
            return false;
        record.members.insert(vertex);
    }
    return true;
}

} // namespace

class VxmBorderInfo::Imp {
public:
    using NodeEntry = std::pair<LocalVertexMap, NodeIdSet>;

    // Global number of a node vertex; false when it carries none. Caller
    // holds the lock.
    bool globalNumberOf(const LMUUID& node, std::int32_t vertexIndex, std::int64_t& number) const
    {
        const auto entry = nodes.find(node);
        if (entry == nodes.end())
            return false;
        const auto local = entry->second.first.find(vertexIndex);
        if (local == entry->second.first.end())
            return false;
        number = local->second;
        return true;
    }

    std::unordered_map<LMUUID, NodeEntry> nodes;
    std::unordered_map<std::int64_t, NodeVertexSet> globalVertices;
    std::atomic<std::int64_t> nextGlobalVertex{0};
    mutable tbb::spin_rw_mutex lock;
    std::atomic<bool> initialized{false};
};

using ReadLock = tbb::spin_rw_mutex::scoped_lock;

VxmBorderInfo::VxmBorderInfo() : m_imp(std::make_shared<Imp>()) {}

VxmBorderInfo::VxmBorderInfo(const VxmBorderInfo& other) = default;

void VxmBorderInfo::operator=(const VxmBorderInfo& other)
{
    m_imp = other.m_imp;
}

VxmBorderInfo::~VxmBorderInfo() = default;

std::int64_t VxmBorderInfo::NewGlobalVertex(const NodeVertexSet& vertices) const
{
    Imp& imp = *m_imp;
    const std::int64_t number = imp.nextGlobalVertex.fetch_add(1);
    ReadLock guard(imp.lock, /*write=*/true);
    NodeVertexSet& members = imp.globalVertices[number];
    NodeIdSet touchedNodes;
    for (const VxmNodeVertex& vertex : vertices) {
        members.insert(vertex);
        imp.nodes[vertex.node].first[vertex.index] = number;
        touchedNodes.insert(vertex.node);
    }
    for (const LMUUID& node : touchedNodes) {
        NodeIdSet& dependencies = imp.nodes[node].second;
        for (const LMUUID& other : touchedNodes)
            if (other != node)
                dependencies.insert(other);
    }
    return number;
}

bool VxmBorderInfo::RemoveNode(const LMUUID& node) const
{
    Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/true);
    const auto entry = imp.nodes.find(node);
    if (entry == imp.nodes.end())
        return false;
    for (const auto& [localIndex, number] : entry->second.first) {
        const auto global = imp.globalVertices.find(number);
        if (global == imp.globalVertices.end())
            continue;
        global->second.erase(VxmNodeVertex(node, localIndex));
        if (global->second.empty())
            imp.globalVertices.erase(global);
    }
    imp.nodes.erase(entry);
    return true;
}

void VxmBorderInfo::Clear() const
{
    Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/true);
    imp.nodes.clear();
    imp.globalVertices.clear();
    imp.nextGlobalVertex = 0;
    imp.initialized = false;
}

std::shared_ptr<const VxmBorderInfo::NodeVertexSet> VxmBorderInfo::FindLocalVertices(
    const std::int64_t& globalVertex) const
{
    const Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/false);
    const auto global = imp.globalVertices.find(globalVertex);
    if (global == imp.globalVertices.end())
        return nullptr;
    return std::make_shared<const NodeVertexSet>(global->second);
}

std::shared_ptr<const VxmBorderInfo::NodeIdSet> VxmBorderInfo::FindNodeDependencies(const LMUUID& node) const
{
    const Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/false);
    const auto entry = imp.nodes.find(node);
    if (entry == imp.nodes.end())
        return nullptr;
    return std::make_shared<const NodeIdSet>(entry->second.second);
}

std::shared_ptr<const VxmBorderInfo::NodeVertexSet> VxmBorderInfo::FindVertexDependencies(
    const VxmNodeVertex& vertex) const
{
    return FindVertexDependencies(vertex.node, vertex.index);
}

std::shared_ptr<const VxmBorderInfo::NodeVertexSet> VxmBorderInfo::FindVertexDependencies(
    const LMUUID& node, std::int32_t vertexIndex) const
{
    const Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/false);
    std::int64_t number = 0;
    if (!imp.globalNumberOf(node, vertexIndex, number))
        return nullptr;
    const auto global = imp.globalVertices.find(number);
    if (global == imp.globalVertices.end())
        return nullptr;
    return std::make_shared<const NodeVertexSet>(global->second);
}

bool VxmBorderInfo::HasDependency(const VxmNodeVertex& vertex) const
{
    return HasDependency(vertex.node, vertex.index);
}

bool VxmBorderInfo::HasDependency(const LMUUID& node, std::int32_t vertexIndex) const
{
    const Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/false);
    std::int64_t number = 0;
    return imp.globalNumberOf(node, vertexIndex, number);
}

bool VxmBorderInfo::IsInitialized() const
{
    return m_imp->initialized.load();
}

void VxmBorderInfo::SetInitialized(bool initialized) const
{
    m_imp->initialized.store(initialized);
}

void VxmBorderInfo::write(std::ostream& out) const
{
    const Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/false);
    out.write(kMagic, sizeof(kMagic));
    const bool initialized = imp.initialized.load();
    LittleEndian::write<std::uint8_t>(out, initialized ? 1 : 0);
    if (!initialized)
        return;
    LittleEndian::write(out, countOf(imp.nodes.size()));
    for (const auto& [node, entry] : imp.nodes) {
        writeNodeId(out, node);
        LittleEndian::write(out, countOf(entry.first.size()));
        for (const auto& [localIndex, number] : entry.first) {
            LittleEndian::write(out, localIndex);
            LittleEndian::write(out, number);
        }
        LittleEndian::write(out, countOf(entry.second.size()));
        for (const LMUUID& dependency : entry.second)
            writeNodeId(out, dependency);
    }
    LittleEndian::write(out, countOf(imp.globalVertices.size()));
    for (const auto& [number, members] : imp.globalVertices) {
        LittleEndian::write(out, number);
        LittleEndian::write(out, countOf(members.size()));
        for (const VxmNodeVertex& vertex : members)
            out << vertex;
    }
    LittleEndian::write(out, imp.nextGlobalVertex.load());
}

void VxmBorderInfo::read(std::istream& in) const
{
    Imp& imp = *m_imp;
    ReadLock guard(imp.lock, /*write=*/true);
    char magic[sizeof(kMagic)];
    if (!in.read(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0)
        return;
    std::uint8_t initializedByte = 0;
    if (!LittleEndian::read(in, initializedByte))
        return;
    if (initializedByte == 0) {
        imp.initialized = false;
        return;
    }
    // Until the whole stream is in, the state must not claim to be complete.
    imp.initialized = false;

    std::int32_t count = 0;
    if (!readCount(in, count, kMinNodeRecordBytes))
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        NodeRecord record;
        if (!readNodeRecord(in, record))
            return;
        Imp::NodeEntry& entry = imp.nodes[record.node];
        for (const auto& [localIndex, number] : record.localVertices)
            entry.first[localIndex] = number;
        entry.second = std::move(record.dependencies);
    }

    if (!readCount(in, count, kMinGlobalRecordBytes))
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        GlobalRecord record;
        if (!readGlobalRecord(in, record))
            return;
        imp.globalVertices[record.number] = std::move(record.members);
    }

    std::int64_t next = 0;
    if (!LittleEndian::read(in, next))
        return;
    imp.nextGlobalVertex = next;
    imp.initialized = true;
}

} // namespace Morvik::Objects
