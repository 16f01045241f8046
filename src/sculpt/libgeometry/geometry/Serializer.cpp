#include "sculpt/libgeometry/geometry/Serializer.h"

#include "platform/win/ReplacementFile.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"

#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <sstream>

namespace gsk {

namespace {

// CDATA sections, character and entity references, end-of-line and
// attribute-whitespace normalisation. Declarations, comments, processing
// instructions, document types and whitespace-only text never become nodes,
// and no entity is looked up outside the document.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wnorm_attribute;

bool ReadWholeFile(const std::filesystem::path& path, std::string& sContent)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    sContent.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

} // namespace

Serializer::Serializer() = default;

Serializer::~Serializer()
{
    for (SerializerRecord* pRecord : m_vRecords)
        delete pRecord;
}

SerializerRecord* Serializer::AddRecord(const std::string& sName, const std::string& sType)
{
    SerializerRecord* pRecord = AddRecord(sType);
    pRecord->SetElementName(sName);
    return pRecord;
}

SerializerRecord* Serializer::AddRecord(const std::string& sType)
{
    auto* pRecord = new SerializerRecord(sType);
    m_vRecords.push_back(pRecord);
    m_RecordMap[static_cast<std::uint32_t>(pRecord->GetID())] = pRecord;
    return pRecord;
}

SerializerRecord* Serializer::AddRecord(std::int32_t nID, const std::string& sType)
{
    auto* pRecord = new SerializerRecord(nID, sType);
    m_vRecords.push_back(pRecord);
    m_RecordMap[static_cast<std::uint32_t>(nID)] = pRecord;
    return pRecord;
}

SerializerRecord* Serializer::AddSubRecord(SerializerRecord* pParent, const std::string& sName)
{
    auto* pRecord = new SerializerRecord(sName);
    pRecord->SetElementName(sName);
    pParent->AddSubRecord(pRecord);
    return pRecord;
}

SerializerRecord* Serializer::FindRecord(std::uint32_t nID) const
{
    const auto it = m_RecordMap.find(nID);
    return it == m_RecordMap.end() ? nullptr : it->second;
}

SerializerRecord* Serializer::FindRecordByName(const char* pName, bool* pMore) const
{
    return FindRecordByName(std::string(pName), pMore);
}

SerializerRecord* Serializer::FindRecordByName(const std::string& sName, bool* pMore) const
{
    if (pMore)
        *pMore = false;
    SerializerRecord* pFirst = nullptr;
    for (SerializerRecord* pRecord : m_vRecords) {
        if (!pRecord || pRecord->GetElementName() != sName)
            continue;
        if (pFirst) {
            if (pMore)
                *pMore = true;
            break;
        }
        pFirst = pRecord;
    }
    return pFirst;
}

std::size_t Serializer::FindRecordsByName(const std::string& sName, std::vector<SerializerRecord*>& vOut) const
{
    for (SerializerRecord* pRecord : m_vRecords)
        if (pRecord && pRecord->GetElementName() == sName)
            vOut.push_back(pRecord);
    return vOut.size();
}

void Serializer::SetObject(std::uint32_t nID, void* pObject)
{
    m_ObjectMap[nID] = pObject;
}

void* Serializer::GetObject(std::uint32_t nID) const
{
    const auto it = m_ObjectMap.find(nID);
    return it == m_ObjectMap.end() ? nullptr : it->second;
}

void Serializer::DispatchRecords()
{
    for (SerializerRecord* pRecord : m_vRecords)
        for (ISerializerRecordHandler* pHandler : m_vHandlers)
            if (pHandler->HandleRecord(*this, *pRecord))
                break;
}

bool Serializer::Store(std::ostream& stream)
{
    pugi::xml_document document;
    for (const SerializerRecord* pRecord : m_vRecords)
        if (pRecord)
            pRecord->WriteXml(document);
    document.save(stream, "\t", pugi::format_indent);
    // A file stream may hold the tail of the document in its buffer: only a
    // flush shows whether it reached the file.
    stream.flush();
    return !stream.fail();
}

bool Serializer::Store(const std::filesystem::path& path)
{
    std::ostringstream text;
    if (!Store(text))
        return false;
    return platform::win::replaceFileContent(path.string(), text.str());
}

bool Serializer::Store(const char* pFileName)
{
    return Store(std::filesystem::path(pFileName));
}

bool Serializer::Restore(std::istream& stream)
{
    const std::string sText((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(sText.data(), sText.size(), kParseOptions);
    // A document of no records (the declaration alone) is a valid document.
    if (!result && result.status != pugi::status_no_document_element)
        return false;
    bool bOk = true;
    for (pugi::xml_node node : document.children()) {
        if (node.type() != pugi::node_element)
            continue;
        auto* pRecord = new SerializerRecord(0, "Unknown");
        bOk = pRecord->ReadXml(node) && bOk;
        m_vRecords.push_back(pRecord);
        m_RecordMap[static_cast<std::uint32_t>(pRecord->GetID())] = pRecord;
    }
    return bOk;
}

bool Serializer::Restore(const std::filesystem::path& path)
{
    std::string sContent;
    if (!ReadWholeFile(path, sContent))
        return false;
    std::istringstream stream(sContent);
    return Restore(stream);
}

bool Serializer::Restore(const char* pFileName)
{
    return Restore(std::filesystem::path(pFileName));
}

} // namespace gsk
