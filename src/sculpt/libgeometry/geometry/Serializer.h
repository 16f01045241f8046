#pragma once
// The library's XML archive: an ordered list of top-level records, an index
// of them by record ID, a table linking record IDs to live objects while a
// document is restored, and record handlers. A document holds one element per
// top-level record directly under the document node (no wrapping root),
// indented with one tab per level, after an XML declaration of version 1.0.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace gsk {

class Serializer;
class SerializerRecord;

class ISerializerRecordHandler
{
public:
    virtual ~ISerializerRecordHandler() = default;
    // True when the handler has dealt with the record.
    virtual bool HandleRecord(Serializer& serializer, SerializerRecord& record) = 0;
};

class Serializer
{
public:
    Serializer();
    // Deletes the records; handlers and linked objects are left alone.
    virtual ~Serializer();
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // Fresh process-wide ID; appended and indexed.
    SerializerRecord* AddRecord(const std::string& sName, const std::string& sType);
    SerializerRecord* AddRecord(const std::string& sType);
    SerializerRecord* AddRecord(std::int32_t nID, const std::string& sType);
    // Appended to the parent's sub-records only (type and element name sName).
    SerializerRecord* AddSubRecord(SerializerRecord* pParent, const std::string& sName);

    SerializerRecord* FindRecord(std::uint32_t nID) const;
    // The first top-level record of that element name; *pMore tells whether
    // a second one exists.
    SerializerRecord* FindRecordByName(const char* pName, bool* pMore = nullptr) const;
    SerializerRecord* FindRecordByName(const std::string& sName, bool* pMore = nullptr) const;
    // Appends the matches; returns the output's size afterwards.
    std::size_t FindRecordsByName(const std::string& sName, std::vector<SerializerRecord*>& vOut) const;
    const std::vector<SerializerRecord*>& Records() const { return m_vRecords; }

    void SetObject(std::uint32_t nID, void* pObject);
    void* GetObject(std::uint32_t nID) const;
    // Asks the handlers, in order, about each record until one takes it.
    void DispatchRecords();

    // Files are replaced whole: a failed write leaves the old file. A path
    // built from a wide name comes from platform::win::toOsPath.
    bool Store(std::ostream& stream);
    bool Store(const std::filesystem::path& path);
    bool Store(const char* pFileName);
    // Appends the document's records; false, adding nothing, when the
    // document does not parse. The document's own entities are never
    // resolved from outside.
    bool Restore(std::istream& stream);
    bool Restore(const std::filesystem::path& path);
    bool Restore(const char* pFileName);

private:
    std::vector<SerializerRecord*> m_vRecords;
    std::map<std::uint32_t, SerializerRecord*> m_RecordMap;
    std::vector<ISerializerRecordHandler*> m_vHandlers;
    std::map<std::uint32_t, void*> m_ObjectMap;
};

} // namespace gsk
