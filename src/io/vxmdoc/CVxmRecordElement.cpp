#include "io/vxmdoc/CVxmRecordElement.h"

#include "io/xml/CxmlAttribute.h"
#include "io/xml/CxmlFormatter.h"
#include "io/xml/CxmlTranscoder.h"

#include <algorithm>
#include <cwchar>
#include <list>
#include <stdexcept>

namespace {

const wchar_t* const kSources[] = {L"CLOUDRECON", L"LOCALRECON", L"OBJ", L"STL", L"PLY", L"FBX"};
const wchar_t* const kStates[] = {L"VALID", L"IGNORED", L"INVALID", L"DELETED"};
const wchar_t* const kTypes[] = {L"UNKNOWN", L"HOLE", L"SPIKE", L"INTERSECTION", L"TUNNEL", L"ISLAND", L"PRINT"};

template <std::size_t N>
int parseName(const wchar_t* const (&names)[N], const std::wstring& text, int otherwise)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i]) return int(i) + 1;
    return otherwise;
}

template <std::size_t N>
std::wstring nameOf(const wchar_t* const (&names)[N], int value)
{
    return value >= 1 && std::size_t(value) <= N ? names[value - 1] : L"";
}

} // namespace

int ParseSource(const std::wstring& text) { return parseName(kSources, text, 0); }
std::wstring SourceName(int source) { return nameOf(kSources, source); }
int ParseIssuesState(const std::wstring& text) { return parseName(kStates, text, 0); }
std::wstring IssuesStateName(int state) { return nameOf(kStates, state); }
int ParseIssueType(const std::wstring& text) { return parseName(kTypes, text, 1); }
std::wstring IssueTypeName(int type) { return nameOf(kTypes, type); }

CVxmRecordElement::CVxmRecordElement(const std::wstring& tag, std::vector<Field> fields, bool emptyWhenAllZero)
    : CxmlElement(tag), m_fields(std::move(fields)), m_values(m_fields.size()), m_emptyWhenAllZero(emptyWhenAllZero)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) m_values[i].number = m_fields[i].defaultNumber;
}

CVxmRecordElement::~CVxmRecordElement() = default;

bool CVxmRecordElement::IsEmpty() const
{
    if (!m_emptyWhenAllZero) return false;
    for (const Value& v : m_values)
        if (v.number != 0) return false;
    return true;
}

std::size_t CVxmRecordElement::IndexOf(const wchar_t* name) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (std::wcscmp(m_fields[i].name, name) == 0) return i;
    throw std::invalid_argument("no such attribute in this element");
}

double CVxmRecordElement::GetNumber(const wchar_t* name) const { return m_values[IndexOf(name)].number; }
void CVxmRecordElement::SetNumber(const wchar_t* name, double value) { m_values[IndexOf(name)].number = value; }
const std::wstring& CVxmRecordElement::GetString(const wchar_t* name) const { return m_values[IndexOf(name)].text; }
void CVxmRecordElement::SetString(const wchar_t* name, const std::wstring& value) { m_values[IndexOf(name)].text = value; }
const std::vector<unsigned int>& CVxmRecordElement::GetList(const wchar_t* name) const { return m_values[IndexOf(name)].list; }
void CVxmRecordElement::SetList(const wchar_t* name, const std::vector<unsigned int>& values)
{
    m_values[IndexOf(name)].list = values;
}

void CVxmRecordElement::ReadAttributes(const CxmlElement& generic, IndexRangeBudget* budget)
{
    for (int a = 0; a < generic.GetAttributeCount(); ++a) {
        const CxmlAttribute& attribute = *generic.GetAttribute(a);
        std::size_t i = 0;
        while (i < m_fields.size() && attribute.GetName() != m_fields[i].name) ++i;
        if (i == m_fields.size()) {
            AddAttribute(attribute);
            continue;
        }
        Value& value = m_values[i];
        const std::wstring& text = attribute.GetValue();
        switch (m_fields[i].kind) {
        case Kind::Double: value.number = CxmlTranscoder::ToReal(text); break;
        case Kind::Int: value.number = CxmlTranscoder::ToInt(text); break;
        case Kind::Unsigned: value.number = static_cast<unsigned int>(CxmlTranscoder::ToInt(text)); break;
        case Kind::Bool: value.number = CxmlTranscoder::ToBool(text) ? 1 : 0; break;
        case Kind::Text: value.text = text; break;
        case Kind::IndexList: {
            std::list<unsigned int> values;
            if (budget)
                CxmlTranscoder::ToIndexList(text, values, *budget);
            else
                CxmlTranscoder::ToIndexList(text, values);
            value.list.insert(value.list.end(), values.begin(), values.end());
            break;
        }
        case Kind::Source: value.number = ParseSource(text); break;
        case Kind::IssuesState: value.number = ParseIssuesState(text); break;
        case Kind::IssueType: value.number = ParseIssueType(text); break;
        }
    }
}

void CVxmRecordElement::WriteAttributes(CxmlFormatter& formatter) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& field = m_fields[i];
        const Value& value = m_values[i];
        const bool zero = field.kind == Kind::Text ? value.text.empty() : value.number == 0;
        if ((field.rule == Rule::NonZero || field.rule == Rule::IfTrue) && zero) continue;
        if (field.rule == Rule::NonEmpty && value.text.empty()) continue;
        switch (field.kind) {
        case Kind::Double: formatter.WriteAttribute(field.name, value.number); break;
        case Kind::Int: formatter.WriteAttribute(field.name, static_cast<int>(value.number)); break;
        case Kind::Unsigned: formatter.WriteAttribute(field.name, static_cast<unsigned int>(value.number)); break;
        case Kind::Bool: formatter.WriteAttribute(field.name, value.number != 0); break;
        case Kind::Text: formatter.WriteAttribute(field.name, value.text); break;
        case Kind::IndexList: formatter.WriteIndexList(field.name, value.list, true); break;
        case Kind::Source: formatter.WriteAttribute(field.name, SourceName(int(value.number))); break;
        case Kind::IssuesState: formatter.WriteAttribute(field.name, IssuesStateName(int(value.number))); break;
        case Kind::IssueType: formatter.WriteAttribute(field.name, IssueTypeName(int(value.number))); break;
        }
    }
}

CVxmRecordElement* CVxmRecordElement::FirstChild(const std::wstring& tag) const
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = dynamic_cast<CVxmRecordElement*>(GetChild(i)); child && child->GetName() == tag) return child;
    return nullptr;
}

std::vector<CVxmRecordElement*> CVxmRecordElement::Children(const std::wstring& tag) const
{
    std::vector<CVxmRecordElement*> result;
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = dynamic_cast<CVxmRecordElement*>(GetChild(i)); child && child->GetName() == tag)
            result.push_back(child);
    return result;
}

int CVxmRecordElement::CountChildren(const std::wstring& tag) const
{
    int count = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = dynamic_cast<CVxmRecordElement*>(GetChild(i)); child && child->GetName() == tag) ++count;
    return count;
}

CVxmRecordElement* CVxmRecordElement::ChildAt(const std::wstring& tag, int index) const
{
    if (index < 0) return nullptr;
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = dynamic_cast<CVxmRecordElement*>(GetChild(i)); child && child->GetName() == tag)
            if (index-- == 0) return child;
    return nullptr;
}

CVxmRecordElement* CVxmRecordElement::AppendChild(CVxmRecordElement* child)
{
    AddChild(child);
    return child;
}

void CVxmRecordElement::DestroyChild(CVxmRecordElement* child)
{
    if (!child) return;
    RemoveChild(child);
    delete child;
}

bool CVxmRecordElement::AssignValues(const CVxmRecordElement& other)
{
    if (&other == this) return true;
    if (other.GetName() != GetName() || other.m_fields.size() != m_fields.size()) return false;
    m_values = other.m_values;
    return true;
}

bool CVxmRecordElement::AssignFrom(const CVxmRecordElement& other, bool) { return AssignValues(other); }

void CVxmRecordElement::AssignChildren(const CVxmRecordElement& other, const std::wstring& tag, bool slot,
                                       Factory create)
{
    if (&other == this) return;
    const int count = slot ? std::min(1, other.CountChildren(tag)) : other.CountChildren(tag);
    for (int i = 0; i < count; ++i) {
        CVxmRecordElement* mine = ChildAt(tag, i);
        if (!mine) mine = AppendChild(create(tag));
        if (mine) mine->AssignFrom(*other.ChildAt(tag, i), true);
    }
}

std::vector<unsigned int>& CVxmRecordElement::ListValues(const wchar_t* name) { return m_values[IndexOf(name)].list; }
