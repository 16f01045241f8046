#pragma once
#include <string>

// One generic attribute: a name and its (unescaped) text value.
class CxmlAttribute {
public:
    CxmlAttribute(const std::wstring& name, const std::wstring& value) : m_name(name), m_value(value) {}
    CxmlAttribute(const CxmlAttribute& other) = default;
    CxmlAttribute& operator=(const CxmlAttribute& other) = default;

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetValue() const { return m_value; }

private:
    std::wstring m_name;
    std::wstring m_value;
};
