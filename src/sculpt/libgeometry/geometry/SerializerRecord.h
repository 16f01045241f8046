#pragma once
// The unit in which the library stores state as text: an integer ID, a type
// name, an element name, named values held as text, and owned child records.
// Typed values are turned into text and back with the standard stream
// conversions; records write themselves as XML elements. Keys are sanitised
// on every set and get (every character that is not an ASCII letter or digit
// becomes "_").

#include "sculpt/libgeometry/base/MatrixTypes.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/ScaledFrame3.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace gsk {

class SerializerRecord
{
public:
    // The ID comes from the process-wide counter (first 100, no lock).
    explicit SerializerRecord(const std::string& sType);
    SerializerRecord(std::int32_t nID, const std::string& sType);
    // Destroys the sub-records.
    virtual ~SerializerRecord();
    SerializerRecord(const SerializerRecord&) = delete;
    SerializerRecord& operator=(const SerializerRecord&) = delete;

    static std::int32_t NextRecordID();

    std::int32_t GetID() const { return m_nID; }
    const std::string& GetType() const { return m_sType; }
    const std::string& GetElementName() const { return m_sElementName; }
    void SetElementName(const std::string& sName);

    // The parent takes ownership.
    void AddSubRecord(SerializerRecord* pRecord);
    SerializerRecord* FindSubRecord(const std::string& sName) const;
    // Counts the sub-records of that name and stores them, in order, into the
    // slots out already has; returns the count.
    std::uint32_t FindSubRecords(const std::string& sName, std::vector<SerializerRecord*>& out) const;
    const std::vector<SerializerRecord*>& SubRecords() const { return m_vSubRecords; }

    void SetValue(const std::string& sKey, const std::string& sValue);
    void SetValue(const std::string& sKey, std::int32_t nValue);
    void SetValue(const std::string& sKey, std::uint32_t nValue);
    void SetValue(const std::string& sKey, float fValue);
    void SetValue(const std::string& sKey, double dValue);
    void SetValue(const std::string& sKey, const Wm4::Vector2<float>& vValue);
    void SetValue(const std::string& sKey, const Wm4::Vector3<float>& vValue);
    void SetValue(const std::string& sKey, const Wm4::Matrix3<float>& mValue);
    void SetValue(const std::string& sKey, const Box2f& box);
    void SetValue(const std::string& sKey, const Frame3<float>& frame);
    void SetValue(const std::string& sKey, const ScaledFrame3<double>& transform);
    void SetValue(const std::string& sKey, const std::vector<std::uint32_t>& vValues);
    void SetValue(const std::string& sKey, const std::vector<float>& vValues);
    void SetValue(const std::string& sKey, const std::vector<Wm4::Vector2<float>>& vValues);
    void SetValue(const std::string& sKey, const std::vector<Wm4::Vector3<float>>& vValues);

    // Without the key: the default is stored and the result is false.
    bool GetValue(const std::string& sKey, std::int32_t& nOut, std::int32_t nDefault) const;
    bool GetValue(const std::string& sKey, std::uint32_t& nOut, std::uint32_t nDefault) const;
    bool GetValue(const std::string& sKey, float& fOut, float fDefault) const;
    bool GetValue(const std::string& sKey, double& dOut, double dDefault) const;
    bool GetValue(const std::string& sKey, Wm4::Vector2<float>& vOut, const Wm4::Vector2<float>& vDefault) const;
    bool GetValue(const std::string& sKey, Wm4::Vector3<float>& vOut, const Wm4::Vector3<float>& vDefault) const;
    bool GetValue(const std::string& sKey, Wm4::Matrix3<float>& mOut, const Wm4::Matrix3<float>& mDefault) const;
    bool GetValue(const std::string& sKey, Box2f& out, const Box2f& boxDefault) const;
    bool GetValue(const std::string& sKey, Frame3<float>& out, const Frame3<float>& frameDefault) const;
    bool GetValue(const std::string& sKey, ScaledFrame3<double>& out, const ScaledFrame3<double>& tDefault) const;
    // Without the key the output is left unchanged.
    bool GetValue(const std::string& sKey, std::string& sOut) const;
    bool GetValue(const std::string& sKey, std::vector<std::uint32_t>& vOut, std::uint32_t& nCount) const;
    bool GetValue(const std::string& sKey, std::vector<float>& vOut, std::uint32_t& nCount) const;
    bool GetValue(const std::string& sKey, std::vector<Wm4::Vector2<float>>& vOut, std::uint32_t& nCount) const;
    bool GetValue(const std::string& sKey, std::vector<Wm4::Vector3<float>>& vOut, std::uint32_t& nCount) const;
    // Copies the text into a buffer; nSize is the buffer size in and the
    // text length out.
    bool GetValue(const std::string& sKey, char* pBuffer, std::uint32_t& nSize) const;
    // Appends every key, ascending.
    void GetValueNames(std::vector<std::string>& vNames) const;

    void WriteXml(pugi::xml_node& parent) const;
    // False when the record's sub-records nest too deep to be read; what was
    // read until then stays.
    bool ReadXml(const pugi::xml_node& node);

private:
    void StoreText(const std::string& sKey, const std::string& sText);
    const std::string* FindText(const std::string& sKey) const;
    bool ReadXml(const pugi::xml_node& node, int nDepth);

    std::int32_t m_nID;
    std::string m_sType;
    std::string m_sElementName = "Record";
    std::map<std::string, std::string> m_Values;
    std::vector<std::string> m_vKeyOrder;
    std::vector<SerializerRecord*> m_vSubRecords;
};

} // namespace gsk
