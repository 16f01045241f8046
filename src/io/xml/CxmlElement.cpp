#include "io/xml/CxmlElement.h"

#include "io/xml/CxmlAttribute.h"
#include "io/xml/CxmlFormatter.h"

#include <algorithm>
#include <stdexcept>

namespace {
const char* const kBadSubscript = "invalid vector<T> subscript";

bool IsSeparator(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n'; }
constexpr int kLineLimit = 80;
}

CxmlElement::CxmlElement(const std::wstring& name) : m_name(name) {}

CxmlElement::~CxmlElement()
{
    for (CxmlAttribute* attribute : m_attributes)
        delete attribute;
    // Children are detached one at a time so that a child's destructor never
    // sees a parent list that still points at freed siblings.
    std::vector<CxmlElement*> children;
    children.swap(m_children);
    for (CxmlElement* child : children)
        delete child;
}

bool CxmlElement::IsEmpty() const { return false; }

void CxmlElement::WriteAttributes(CxmlFormatter&) const {}

bool CxmlElement::HasText() const { return !m_text.empty(); }

void CxmlElement::WriteText(CxmlFormatter& formatter) const { formatter.WriteText(m_text); }

void CxmlElement::SetText(const std::wstring& piece)
{
    std::wstring result;
    result.reserve(piece.size());
    int column = 0;
    bool inSeparator = true;
    for (wchar_t c : piece) {
        if (!IsSeparator(c)) {
            result += c;
            ++column;
            inSeparator = false;
        } else if (!inSeparator) {
            if (column < kLineLimit) {
                result += L' ';
                ++column;
            } else {
                result += L'\n';
                column = 0;
            }
            inSeparator = true;
        }
    }
    m_text += result;
}

CxmlAttribute* CxmlElement::AddAttribute(const std::wstring& name, const std::wstring& value)
{
    auto* attribute = new CxmlAttribute(name, value);
    m_attributes.push_back(attribute);
    return attribute;
}

CxmlAttribute* CxmlElement::AddAttribute(const CxmlAttribute& attribute)
{
    return AddAttribute(attribute.GetName(), attribute.GetValue());
}

CxmlAttribute* CxmlElement::GetAttribute(int index) const
{
    if (index < 0 || index >= GetAttributeCount())
        throw std::out_of_range(kBadSubscript);
    return m_attributes[static_cast<size_t>(index)];
}

void CxmlElement::AddChild(CxmlElement* child)
{
    if (child)
        m_children.push_back(child);
}

CxmlElement* CxmlElement::CreateChild(const std::wstring& name)
{
    auto* child = new CxmlElement(name);
    m_children.push_back(child);
    return child;
}

void CxmlElement::RemoveChild(CxmlElement* child)
{
    if (!child)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        OnChildRemoved(child);
}

CxmlElement* CxmlElement::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
        throw std::out_of_range(kBadSubscript);
    return m_children[static_cast<size_t>(index)];
}

void CxmlElement::OnChildRemoved(CxmlElement*) {}
