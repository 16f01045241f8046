#include "sculpt/libgeometry/geometry/SerializerRecord.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <locale>
#include <sstream>

namespace gsk {

namespace {

// Records read from a document may nest; deeper nesting than this is refused
// so that a crafted document cannot exhaust the stack of the recursive read,
// write and destruction.
constexpr int kMaxRecordDepth = 256;

std::int32_t g_nNextRecordID = 100;

std::string SanitiseKey(const std::string& sKey)
{
    std::string s = sKey;
    for (char& c : s) {
        const bool bLetterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!bLetterOrDigit)
            c = '_';
    }
    return s;
}

// A fresh stream in the classic locale, so that values never depend on the
// process locale.
struct ValueWriter {
    std::ostringstream stream;
    explicit ValueWriter(int nPrecision)
    {
        stream.imbue(std::locale::classic());
        stream.precision(nPrecision);
    }
    template <typename T>
    void Element(const T& value) { stream << value << ' '; }
    // The stored text ends with the stream's end marker, a zero character.
    std::string Text() const { return stream.str() + '\0'; }
};

struct ValueReader {
    std::istringstream stream;
    explicit ValueReader(const std::string& sText) : stream(sText) { stream.imbue(std::locale::classic()); }
    template <typename T>
    bool Read(T& value) { return static_cast<bool>(stream >> value); }
};

// The signed decimal prefix of a text, after leading blanks; 0 without one.
std::int32_t DecimalPrefix(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    if (*p == '+')
        ++p;
    std::int32_t n = 0;
    const char* pEnd = p + std::strlen(p);
    if (std::from_chars(p, pEnd, n).ec != std::errc())
        return 0;
    return n;
}

template <typename Vec, int N>
bool ReadVector(ValueReader& reader, Vec& out)
{
    for (int i = 0; i < N; ++i)
        if (!reader.Read(out[i]))
            return false;
    return true;
}

} // namespace

SerializerRecord::SerializerRecord(const std::string& sType) : m_nID(NextRecordID()), m_sType(sType) {}

SerializerRecord::SerializerRecord(std::int32_t nID, const std::string& sType) : m_nID(nID), m_sType(sType) {}

SerializerRecord::~SerializerRecord()
{
    for (SerializerRecord* pRecord : m_vSubRecords)
        delete pRecord;
}

std::int32_t SerializerRecord::NextRecordID()
{
    return g_nNextRecordID++;
}

void SerializerRecord::SetElementName(const std::string& sName)
{
    m_sElementName = sName;
}

void SerializerRecord::AddSubRecord(SerializerRecord* pRecord)
{
    m_vSubRecords.push_back(pRecord);
}

SerializerRecord* SerializerRecord::FindSubRecord(const std::string& sName) const
{
    for (SerializerRecord* pRecord : m_vSubRecords)
        if (pRecord->m_sElementName == sName)
            return pRecord;
    return nullptr;
}

std::uint32_t SerializerRecord::FindSubRecords(const std::string& sName, std::vector<SerializerRecord*>& out) const
{
    std::uint32_t nCount = 0;
    for (SerializerRecord* pRecord : m_vSubRecords) {
        if (pRecord->m_sElementName != sName)
            continue;
        if (nCount < out.size())
            out[nCount] = pRecord;
        ++nCount;
    }
    return nCount;
}

// ---- set ----

void SerializerRecord::StoreText(const std::string& sKey, const std::string& sText)
{
    const std::string sClean = SanitiseKey(sKey);
    m_Values[sClean] = sText;
    m_vKeyOrder.push_back(sClean);
}

void SerializerRecord::SetValue(const std::string& sKey, const std::string& sValue)
{
    StoreText(sKey, sValue);
}

void SerializerRecord::SetValue(const std::string& sKey, std::int32_t nValue)
{
    ValueWriter w(16);
    w.stream << nValue;
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, std::uint32_t nValue)
{
    ValueWriter w(16);
    w.stream << nValue;
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, float fValue)
{
    ValueWriter w(16);
    w.stream << fValue;
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, double dValue)
{
    ValueWriter w(16);
    w.stream << dValue;
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const Wm4::Vector2<float>& vValue)
{
    ValueWriter w(16);
    w.Element(vValue[0]);
    w.Element(vValue[1]);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const Wm4::Vector3<float>& vValue)
{
    ValueWriter w(16);
    for (int i = 0; i < 3; ++i)
        w.Element(vValue[i]);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const Wm4::Matrix3<float>& mValue)
{
    ValueWriter w(16);
    const float* p = mValue;
    for (int i = 0; i < 9; ++i)
        w.Element(p[i]);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const Box2f& box)
{
    ValueWriter w(6);
    w.Element(box.Min[0]);
    w.Element(box.Max[0]);
    w.Element(box.Min[1]);
    w.Element(box.Max[1]);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const Frame3<float>& frame)
{
    ValueWriter w(16);
    const float* pRotation = frame.Rotation;
    for (int i = 0; i < 9; ++i)
        w.Element(pRotation[i]);
    // The transposed matrix: its rows are the axes.
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < 3; ++i)
            w.Element(frame.Axes[a][i]);
    for (int i = 0; i < 3; ++i)
        w.Element(frame.Origin[i]);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const ScaledFrame3<double>& transform)
{
    ValueWriter w(16);
    for (double d : transform.mRotation)
        w.Element(d);
    for (double d : transform.vTranslation)
        w.Element(d);
    for (double d : transform.vScale)
        w.Element(d);
    w.Element(transform.bTranslateFirst ? 1 : 0);
    for (double d : transform.vCenter)
        w.Element(d);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const std::vector<std::uint32_t>& vValues)
{
    ValueWriter w(16);
    w.Element(vValues.size());
    for (std::uint32_t n : vValues)
        w.Element(n);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const std::vector<float>& vValues)
{
    ValueWriter w(16);
    w.Element(vValues.size());
    for (float f : vValues)
        w.Element(f);
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const std::vector<Wm4::Vector2<float>>& vValues)
{
    ValueWriter w(16);
    w.Element(vValues.size());
    for (const auto& v : vValues) {
        w.Element(v[0]);
        w.Element(v[1]);
    }
    StoreText(sKey, w.Text());
}

void SerializerRecord::SetValue(const std::string& sKey, const std::vector<Wm4::Vector3<float>>& vValues)
{
    ValueWriter w(16);
    w.Element(vValues.size());
    for (const auto& v : vValues)
        for (int i = 0; i < 3; ++i)
            w.Element(v[i]);
    StoreText(sKey, w.Text());
}

// ---- get ----

const std::string* SerializerRecord::FindText(const std::string& sKey) const
{
    const auto it = m_Values.find(SanitiseKey(sKey));
    return it == m_Values.end() ? nullptr : &it->second;
}

namespace {

template <typename T>
bool GetScalar(const std::string* pText, T& out, const T& def)
{
    if (!pText) {
        out = def;
        return false;
    }
    ValueReader r(*pText);
    return r.Read(out);
}

template <typename T>
bool GetElements(const std::string* pText, T* pOut, int nCount, const T* pDefault)
{
    if (!pText) {
        std::copy(pDefault, pDefault + nCount, pOut);
        return false;
    }
    ValueReader r(*pText);
    for (int i = 0; i < nCount; ++i)
        if (!r.Read(pOut[i]))
            return false;
    return true;
}

// Count first, bounded by the room the caller reserved, then the elements.
template <typename Element, typename ReadOne>
bool GetList(const std::string* pText, std::vector<Element>& vOut, std::uint32_t& nCount, ReadOne readOne)
{
    if (!pText)
        return false;
    ValueReader r(*pText);
    if (!r.Read(nCount))
        return false;
    if (nCount > vOut.capacity())
        return false;
    vOut.resize(nCount);
    for (std::uint32_t i = 0; i < nCount; ++i)
        if (!readOne(r, vOut[i]))
            return false;
    return true;
}

} // namespace

bool SerializerRecord::GetValue(const std::string& sKey, std::int32_t& nOut, std::int32_t nDefault) const
{
    return GetScalar(FindText(sKey), nOut, nDefault);
}

bool SerializerRecord::GetValue(const std::string& sKey, std::uint32_t& nOut, std::uint32_t nDefault) const
{
    return GetScalar(FindText(sKey), nOut, nDefault);
}

bool SerializerRecord::GetValue(const std::string& sKey, float& fOut, float fDefault) const
{
    return GetScalar(FindText(sKey), fOut, fDefault);
}

bool SerializerRecord::GetValue(const std::string& sKey, double& dOut, double dDefault) const
{
    return GetScalar(FindText(sKey), dOut, dDefault);
}

bool SerializerRecord::GetValue(const std::string& sKey, Wm4::Vector2<float>& vOut,
                                const Wm4::Vector2<float>& vDefault) const
{
    const float vDef[2] = {vDefault[0], vDefault[1]};
    return GetElements<float>(FindText(sKey), &vOut[0], 2, vDef);
}

bool SerializerRecord::GetValue(const std::string& sKey, Wm4::Vector3<float>& vOut,
                                const Wm4::Vector3<float>& vDefault) const
{
    const float vDef[3] = {vDefault[0], vDefault[1], vDefault[2]};
    return GetElements<float>(FindText(sKey), &vOut[0], 3, vDef);
}

bool SerializerRecord::GetValue(const std::string& sKey, Wm4::Matrix3<float>& mOut,
                                const Wm4::Matrix3<float>& mDefault) const
{
    const float* pDefault = mDefault;
    return GetElements<float>(FindText(sKey), static_cast<float*>(mOut), 9, pDefault);
}

bool SerializerRecord::GetValue(const std::string& sKey, Box2f& out, const Box2f& boxDefault) const
{
    const std::string* pText = FindText(sKey);
    if (!pText) {
        out = boxDefault;
        return false;
    }
    ValueReader r(*pText);
    if (r.Read(out.Min[0]) && r.Read(out.Max[0]) && r.Read(out.Min[1]) && r.Read(out.Max[1]))
        return true;
    out = boxDefault;
    return false;
}

bool SerializerRecord::GetValue(const std::string& sKey, Frame3<float>& out, const Frame3<float>& frameDefault) const
{
    const std::string* pText = FindText(sKey);
    if (!pText) {
        out = frameDefault;
        return false;
    }
    float v[21];
    ValueReader r(*pText);
    for (float& f : v)
        if (!r.Read(f)) {
            out = frameDefault;
            return false;
        }
    float* pRotation = out.Rotation;
    std::copy(v, v + 9, pRotation);
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < 3; ++i)
            out.Axes[a][i] = v[9 + 3 * a + i];
    for (int i = 0; i < 3; ++i)
        out.Origin[i] = v[18 + i];
    out.Scale = frameDefault.Scale;
    return true;
}

bool SerializerRecord::GetValue(const std::string& sKey, ScaledFrame3<double>& out,
                                const ScaledFrame3<double>& tDefault) const
{
    const std::string* pText = FindText(sKey);
    if (!pText) {
        out = tDefault;
        return false;
    }
    ScaledFrame3<double> read = out;
    ValueReader r(*pText);
    bool bOk = true;
    for (double& d : read.mRotation)
        bOk = bOk && r.Read(d);
    for (double& d : read.vTranslation)
        bOk = bOk && r.Read(d);
    for (double& d : read.vScale)
        bOk = bOk && r.Read(d);
    int nFlag = 0;
    bOk = bOk && r.Read(nFlag);
    if (!bOk) {
        out = tDefault;
        return false;
    }
    out.mRotation = read.mRotation;
    out.vTranslation = read.vTranslation;
    out.vScale = read.vScale;
    out.bTranslateFirst = nFlag != 0;
    // Older texts end before the origin; it then stays as it was.
    std::array<double, 3> origin{};
    if (r.Read(origin[0]) && r.Read(origin[1]) && r.Read(origin[2]))
        out.vCenter = origin;
    return true;
}

bool SerializerRecord::GetValue(const std::string& sKey, std::string& sOut) const
{
    const std::string* pText = FindText(sKey);
    if (!pText)
        return false;
    sOut = *pText;
    return true;
}

bool SerializerRecord::GetValue(const std::string& sKey, std::vector<std::uint32_t>& vOut,
                                std::uint32_t& nCount) const
{
    return GetList(FindText(sKey), vOut, nCount, [](ValueReader& r, std::uint32_t& n) { return r.Read(n); });
}

bool SerializerRecord::GetValue(const std::string& sKey, std::vector<float>& vOut, std::uint32_t& nCount) const
{
    return GetList(FindText(sKey), vOut, nCount, [](ValueReader& r, float& f) { return r.Read(f); });
}

bool SerializerRecord::GetValue(const std::string& sKey, std::vector<Wm4::Vector2<float>>& vOut,
                                std::uint32_t& nCount) const
{
    return GetList(FindText(sKey), vOut, nCount,
                   [](ValueReader& r, Wm4::Vector2<float>& v) { return r.Read(v[0]) && r.Read(v[1]); });
}

bool SerializerRecord::GetValue(const std::string& sKey, std::vector<Wm4::Vector3<float>>& vOut,
                                std::uint32_t& nCount) const
{
    return GetList(FindText(sKey), vOut, nCount, [](ValueReader& r, Wm4::Vector3<float>& v) {
        return r.Read(v[0]) && r.Read(v[1]) && r.Read(v[2]);
    });
}

bool SerializerRecord::GetValue(const std::string& sKey, char* pBuffer, std::uint32_t& nSize) const
{
    const std::string* pText = FindText(sKey);
    if (!pText || nSize <= pText->size())
        return false;
    std::memcpy(pBuffer, pText->data(), pText->size());
    pBuffer[pText->size()] = '\0';
    nSize = static_cast<std::uint32_t>(pText->size());
    return true;
}

void SerializerRecord::GetValueNames(std::vector<std::string>& vNames) const
{
    for (const auto& entry : m_Values)
        vNames.push_back(entry.first);
}

// ---- XML ----

void SerializerRecord::WriteXml(pugi::xml_node& parent) const
{
    pugi::xml_node element = parent.append_child(m_sElementName.c_str());
    element.append_child("RecordID").text().set(std::to_string(m_nID).c_str());
    element.append_child("RecordType").text().set(m_sType.c_str());
    pugi::xml_node values = element.append_child("Values");
    pugi::xml_node subRecords = element.append_child("SubRecords");
    for (const std::string& sKey : m_vKeyOrder) {
        const auto it = m_Values.find(sKey);
        if (it == m_Values.end())
            continue;
        // Up to the stored end marker.
        values.append_child(sKey.c_str()).text().set(it->second.c_str());
    }
    for (const SerializerRecord* pRecord : m_vSubRecords)
        pRecord->WriteXml(subRecords);
}

bool SerializerRecord::ReadXml(const pugi::xml_node& node)
{
    return ReadXml(node, 0);
}

bool SerializerRecord::ReadXml(const pugi::xml_node& node, int nDepth)
{
    m_nID = DecimalPrefix(node.child("RecordID").text().get());
    m_sType = node.child("RecordType").text().get();
    m_sElementName = node.name();
    for (pugi::xml_node value : node.child("Values").children()) {
        if (value.type() == pugi::node_element)
            m_Values[value.name()] = value.text().get();
    }
    bool bOk = true;
    for (pugi::xml_node child : node.child("SubRecords").children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (nDepth + 1 >= kMaxRecordDepth)
            return false;
        auto* pRecord = new SerializerRecord(child.name());
        pRecord->SetElementName(child.name());
        AddSubRecord(pRecord);
        bOk = pRecord->ReadXml(child, nDepth + 1) && bOk;
    }
    return bOk;
}

} // namespace gsk
