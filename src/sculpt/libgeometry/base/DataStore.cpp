#include "sculpt/libgeometry/base/DataStore.h"

#include "platform/bytes/ByteCursor.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/TextCodec.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace gsk {

namespace {

constexpr const char* kVersionRecord = "DataStoreVersion";
constexpr const char* kVersionKey = "Version";
constexpr const char* kDefaultVersion = "DefaultVersion";

bool ReadWholeFile(const std::string& sPath, std::string& sContent)
{
    std::ifstream file(sPath, std::ios::binary);
    if (!file)
        return false;
    sContent.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

void ReportFault(const std::string& sPath, const std::string& sWhat)
{
    lgDebugPrint("[DataStore] %s: %s\n", sPath.c_str(), sWhat.c_str());
}

std::string DocumentText(Serializer& serializer)
{
    std::ostringstream text;
    serializer.Store(text);
    return text.str();
}

bool ReadBlocks(const std::string& sPath, platform::bytes::ByteCursor& cursor, DataStoreBlocks::BlockMap& blocks)
{
    std::string sError;
    if (DataStoreBlocks::Decode(cursor, blocks, sError))
        return true;
    ReportFault(sPath, sError);
    return false;
}

} // namespace

DataStore::DataStore(const std::string& sVersion) : m_sVersion(sVersion) {}

DataStore::~DataStore() = default;

void DataStore::SetVersion(const std::string& sVersion)
{
    m_sVersion = sVersion;
}

const std::string& DataStore::GetVersion() const
{
    return m_sVersion;
}

DataStore::Block* DataStore::NewBlock()
{
    const std::uint32_t nID = m_nNextBlockID++;
    auto pBlock = std::make_unique<Block>();
    pBlock->nID = nID;
    Block* p = pBlock.get();
    m_Blocks[nID] = std::move(pBlock);
    return p;
}

DataStore::Block* DataStore::GetBlock(std::uint32_t nID)
{
    const auto it = m_Blocks.find(nID);
    return it == m_Blocks.end() ? nullptr : it->second.get();
}

void DataStore::AppendVersionRecord()
{
    SerializerRecord* pRecord = m_Serializer.AddRecord(kVersionRecord, kVersionRecord);
    pRecord->SetValue(kVersionKey, m_sVersion);
}

void DataStore::RestoreVersion()
{
    // Not through SetVersion: a store without a version record keeps
    // whatever a derived store made of its own version.
    m_sVersion = kDefaultVersion;
    const SerializerRecord* pRecord = m_Serializer.FindRecordByName(kVersionRecord);
    if (!pRecord)
        return;
    std::string sVersion;
    if (pRecord->GetValue(kVersionKey, sVersion)) {
        SetVersion(sVersion);
        return;
    }
    if (lgAssertReport("Src/libgeometry/base/DataStore", 187, "false"))
        lgRaiseDevelError();
}

bool DataStore::StoreToFiles(const std::wstring& sPath)
{
    AppendVersionRecord();
    const std::string sXmlPath = platform::win::toOsText(sPath);
    if (!platform::win::replaceFileContent(sXmlPath, DocumentText(m_Serializer))) {
        ReportFault(sXmlPath, "cannot write the document");
        return false;
    }
    std::string sBlocks;
    if (!DataStoreBlocks::Encode(m_Blocks, sBlocks)) {
        ReportFault(sXmlPath, "a block is too large for the blocks file");
        return false;
    }
    if (!platform::win::replaceFileContent(sXmlPath + ".bin", sBlocks)) {
        ReportFault(sXmlPath + ".bin", "cannot write the blocks");
        return false;
    }
    return true;
}

bool DataStore::RestoreFromFiles(const std::wstring& sPath)
{
    const std::string sXmlPath = platform::win::toOsText(sPath);
    std::string sDocument;
    if (!ReadWholeFile(sXmlPath, sDocument)) {
        ReportFault(sXmlPath, "cannot open the document");
        return false;
    }
    std::istringstream document(sDocument);
    if (!m_Serializer.Restore(document)) {
        ReportFault(sXmlPath, "the document does not parse");
        return false;
    }
    const std::string sBinPath = sXmlPath + ".bin";
    std::string sBlocks;
    if (!ReadWholeFile(sBinPath, sBlocks)) {
        ReportFault(sBinPath, "cannot open the blocks");
        return false;
    }
    platform::bytes::ByteCursor cursor(sBlocks.data(), sBlocks.size());
    if (!ReadBlocks(sBinPath, cursor, m_Blocks))
        return false;
    RestoreVersion();
    return true;
}

bool DataStore::StoreToFile(const std::wstring& sPath)
{
    AppendVersionRecord();
    const std::string sFilePath = platform::win::toOsText(sPath);
    const std::string sDocument = DocumentText(m_Serializer);
    if (sDocument.size() > std::numeric_limits<std::uint32_t>::max()) {
        ReportFault(sFilePath, "the document is too large for the archive");
        return false;
    }
    std::string sContent(4, '\0');
    platform::bytes::storeLittle<std::uint32_t>(sContent.data(), static_cast<std::uint32_t>(sDocument.size()));
    sContent += sDocument;
    if (!DataStoreBlocks::Encode(m_Blocks, sContent)) {
        ReportFault(sFilePath, "a block is too large for the archive");
        return false;
    }
    if (!platform::win::replaceFileContent(sFilePath, sContent)) {
        ReportFault(sFilePath, "cannot write the archive");
        return false;
    }
    return true;
}

bool DataStore::RestoreFromFile(const std::wstring& sPath)
{
    const std::string sFilePath = platform::win::toOsText(sPath);
    std::string sContent;
    if (!ReadWholeFile(sFilePath, sContent)) {
        ReportFault(sFilePath, "cannot open the archive");
        return false;
    }
    platform::bytes::ByteCursor cursor(sContent.data(), sContent.size());
    const std::uint32_t nDocumentBytes = cursor.u32();
    const std::uint8_t* pDocument = cursor.take(nDocumentBytes);
    if (!pDocument) {
        ReportFault(sFilePath, "document cut short: " + cursor.shortfallText());
        return false;
    }
    std::istringstream document(std::string(reinterpret_cast<const char*>(pDocument), nDocumentBytes));
    if (!m_Serializer.Restore(document)) {
        ReportFault(sFilePath, "the document (bytes 4 to " + std::to_string(4 + std::uint64_t(nDocumentBytes)) +
                                   ") does not parse");
        return false;
    }
    if (!ReadBlocks(sFilePath, cursor, m_Blocks))
        return false;
    RestoreVersion();
    return true;
}

} // namespace gsk
