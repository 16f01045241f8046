#include "sculpt/libmeshtools/SceneGraph/SemanticDB.h"

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/AnalysisTools/SupportPostGraphElement.h"
#include "sculpt/libmeshtools/SceneGraph/BlockReader.h"
#include "sculpt/libmeshtools/SceneGraph/IStorableElement.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SceneGraph/SceneObject.h"

#include <algorithm>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/SemanticDB";

bool HasName(const SemanticElementEntry& entry, const std::string& sName)
{
    return std::find(entry.vNames.begin(), entry.vNames.end(), sName) != entry.vNames.end();
}

int IDOf(const SemanticDB::SceneObjectPtr& pObject) { return pObject ? int(pObject->GetID()) : 0; }

// One element record of the block, read whole before it is used.
struct ElementRecord {
    std::int32_t nObjectID = 0;
    std::vector<std::string> vNames;
    std::string sTypeName;
    std::vector<std::uint8_t> vPayload;
};

bool ReadElementRecord(BlockReader& reader, ElementRecord& record)
{
    std::int32_t nNames = 0;
    if (!reader.Int(record.nObjectID) || !reader.Count(nNames, 4))
        return false;
    record.vNames.resize(std::size_t(nNames));
    for (std::string& sName : record.vNames)
        if (!reader.String(sName))
            return false;
    std::int32_t nLength = 0;
    if (!reader.String(record.sTypeName) || !reader.Int(nLength) || !reader.Bytes(record.vPayload))
        return false;
    // The length is written twice; they must agree.
    return std::size_t(nLength) == record.vPayload.size() && nLength >= 0;
}

} // namespace

SemanticDB::SemanticDB(Scene* pScene) : m_pScene(pScene) { RegisterBuiltinTypes(); }

SemanticDB::~SemanticDB() = default;

void SemanticDB::RegisterBuiltinTypes()
{
    const SupportPostGraphElement prototype;
    RegisterType(&prototype);
}

int SemanticDB::GetTagID(const std::string& sName, bool* pExisted)
{
    auto it = m_mapTagIDs.find(sName);
    if (it != m_mapTagIDs.end()) {
        if (pExisted)
            *pExisted = true;
        return it->second;
    }
    const int nID = m_nNextTagID++;
    m_mapTagIDs[sName] = nID;
    if (pExisted)
        *pExisted = false;
    return nID;
}

SemanticDB::ObjectTags& SemanticDB::GetObjectTags(unsigned nObjectID) { return m_mapObjectTags[nObjectID]; }

bool SemanticDB::AddTag(SceneObjectPtr pObject, const SemanticTag& tag)
{
    GetObjectTags(unsigned(IDOf(pObject)))[tag.name].insert(tag);
    return true;
}

bool SemanticDB::ReplaceTag(SceneObjectPtr pObject, const SemanticTag& tag)
{
    gsk::lgDebugPrint("[SemanticDB::ReplaceTag] object %d, tag %s :: %s\n", IDOf(pObject), tag.name.c_str(),
                      tag.value.c_str());
    TagSet& tags = GetObjectTags(unsigned(IDOf(pObject)))[tag.name];
    tags.clear();
    tags.insert(tag);
    return true;
}

bool SemanticDB::RemoveTag(SceneObjectPtr pObject, const std::string& sName)
{
    ObjectTags& tags = GetObjectTags(unsigned(IDOf(pObject)));
    auto it = tags.find(sName);
    if (it == tags.end())
        return false;
    it->second.clear();
    return true;
}

void SemanticDB::RemoveTagFromAll(const std::string& sName)
{
    for (auto& entry : m_mapObjectTags) {
        auto it = entry.second.find(sName);
        if (it != entry.second.end())
            it->second.clear();
    }
}

SemanticTag SemanticDB::GetTag(SceneObjectPtr pObject, const std::string& sName)
{
    const TagSet& tags = FindTags(pObject, sName);
    return tags.empty() ? SemanticTag() : *tags.begin();
}

const SemanticDB::TagSet& SemanticDB::FindTags(SceneObjectPtr pObject, const std::string& sName)
{
    ObjectTags& tags = GetObjectTags(unsigned(IDOf(pObject)));
    auto it = tags.find(sName);
    return it == tags.end() ? m_EmptyTags : it->second;
}

bool SemanticDB::AddElement(SceneObjectPtr pObject, boost::shared_ptr<IStorableElement> pElement,
                            const std::string& sName)
{
    if (FindElement(pObject, sName))
        return false;
    m_lElements.push_back(SemanticElementEntry{IDOf(pObject), std::move(pElement), {sName}});
    return true;
}

boost::shared_ptr<IStorableElement> SemanticDB::FindElement(SceneObjectPtr pObject, const std::string& sName) const
{
    const int nID = IDOf(pObject);
    for (const SemanticElementEntry& entry : m_lElements)
        if (entry.nObjectID == nID && HasName(entry, sName))
            return entry.pElement;
    return nullptr;
}

bool SemanticDB::RemoveElements(SceneObjectPtr pObject, const std::string& sName)
{
    const int nID = IDOf(pObject);
    const std::size_t nBefore = m_lElements.size();
    m_lElements.remove_if(
        [&](const SemanticElementEntry& entry) { return entry.nObjectID == nID && HasName(entry, sName); });
    return m_lElements.size() != nBefore;
}

void SemanticDB::RegisterType(const IStorableElement* pType)
{
    lgASSERT(pType->IsStorable());
    for (std::size_t k = 0; k < m_vTypeFactory.size(); ++k)
        lgASSERT(pType->TypeName() != m_vTypeFactory[k]->TypeName());
    m_vTypeFactory.emplace_back(pType->Clone());
}

IStorableElement* SemanticDB::CreateElement(const std::string& sTypeName) const
{
    for (const auto& pPrototype : m_vTypeFactory)
        if (pPrototype->TypeName() == sTypeName)
            return pPrototype->Clone();
    return nullptr;
}

int SemanticDB::ParseVersion(const std::string& sVersion)
{
    if (sVersion == "SemanticDB 01.00")
        return 1;
    if (sVersion == "SemanticDB 01.10")
        return 2;
    return 0;
}

void SemanticDB::Store(gsk::BinarySerializer& serializer)
{
    serializer.WriteString("PXSDB");
    serializer.WriteString("SemanticDB 01.10");
    serializer.WriteInt(std::int32_t(m_nNextTagID));
    serializer.WriteInt(std::int32_t(m_mapTagIDs.size()));
    for (const auto& entry : m_mapTagIDs) {
        serializer.WriteString(entry.first);
        serializer.WriteInt(std::int32_t(entry.second));
    }
    const auto IsWritten = [](const SemanticElementEntry& e) { return e.pElement && e.pElement->IsStorable(); };
    serializer.WriteInt(std::int32_t(std::count_if(m_lElements.begin(), m_lElements.end(), IsWritten)));
    for (const SemanticElementEntry& entry : m_lElements) {
        if (!IsWritten(entry))
            continue;
        serializer.WriteInt(std::int32_t(entry.nObjectID));
        serializer.WriteInt(std::int32_t(entry.vNames.size()));
        for (const std::string& sName : entry.vNames)
            serializer.WriteString(sName);
        gsk::BinarySerializer payload;
        entry.pElement->Store(payload);
        serializer.WriteString(entry.pElement->TypeName());
        serializer.WriteInt(std::int32_t(payload.Buffer().size()));
        serializer.WriteByteRun(payload.Buffer());
    }
}

bool SemanticDB::Restore(gsk::BinarySerializer& serializer)
{
    const std::vector<std::uint8_t>& vBuffer = serializer.Buffer();
    const std::size_t nStart = std::min<std::size_t>(serializer.GetCursor(), vBuffer.size());
    BlockReader reader(vBuffer.data() + nStart, vBuffer.size() - nStart);

    // The whole block is read before anything joins the database: a block
    // cut short or lying about a count changes nothing.
    int nVersion = 0;
    if (reader.PeekString("PXSDB")) {
        std::string sTag, sVersion;
        reader.String(sTag);
        reader.String(sVersion);
        nVersion = ParseVersion(sVersion);
    }
    std::int32_t nNextTagID = 0, nTags = 0;
    reader.Int(nNextTagID);
    reader.Count(nTags, 9);
    std::vector<std::pair<std::string, std::int32_t>> vTags(reader.Ok() ? std::size_t(nTags) : 0);
    for (auto& tag : vTags) {
        reader.String(tag.first);
        reader.Int(tag.second);
    }
    std::vector<ElementRecord> vRecords;
    if (nVersion >= 2) {
        std::int32_t nRecords = 0;
        if (reader.Count(nRecords, 20)) {
            vRecords.resize(std::size_t(nRecords));
            for (ElementRecord& record : vRecords)
                if (!ReadElementRecord(reader, record))
                    break;
        }
    }
    if (!reader.Ok()) {
        gsk::lgDebugPrint("[SemanticDB::Restore] block refused: %s\n", reader.ErrorText().c_str());
        return false;
    }

    m_nNextTagID = nNextTagID;
    for (const auto& tag : vTags)
        m_mapTagIDs[tag.first] = tag.second;
    for (ElementRecord& record : vRecords) {
        boost::shared_ptr<SceneObject> pObject =
            m_pScene ? m_pScene->FindSceneObjectByID(unsigned(record.nObjectID)) : nullptr;
        if (!pObject)
            continue;
        boost::shared_ptr<IStorableElement> pElement(CreateElement(record.sTypeName));
        if (!pElement)
            continue;
        gsk::BinarySerializer payload(std::move(record.vPayload));
        if (!pElement->Restore(payload))
            continue;
        m_lElements.push_back(SemanticElementEntry{record.nObjectID, pElement, std::move(record.vNames)});
        pElement->SetTarget(pObject);
    }
    serializer.SetCursor(std::uint32_t(nStart + reader.Position()));
    return true;
}

} // namespace px
