#pragma once
// Base of the scene-description element classes. Each class describes its
// typed attributes and typed children once, in a table (VexlSchema); writing,
// reading, the default and empty tests and the deep copy all run from that
// table, so the ~80 classes only declare their fields and child operations.
#include "io/xml/CxmlElement.h"

#include <cstdint>
#include <string>
#include <vector>

struct IndexRangeBudget;

class CvexlDocument;
class VexlSchemaBase;

class CvexlElement : public CxmlElement {
public:
    explicit CvexlElement(const wchar_t* tag) : CxmlElement(tag) {}
    ~CvexlElement() override;

    bool IsEmpty() const override;
    void WriteAttributes(CxmlFormatter& formatter) const override;

    // Converts the known attributes of a generic element just read, registers
    // the element under its identifier when its kind has one, and keeps every
    // other attribute as a generic attribute.
    // `budget` (when given) bounds what the index ranges of the document expand to.
    void ReadAttributes(const CxmlElement& generic, CvexlDocument* document, IndexRangeBudget* budget = nullptr);

protected:
    virtual const VexlSchemaBase& Describe() const = 0;
    // Copies the typed fields and, when deep, rebuilds the typed children.
    bool CopyFrom(const CvexlElement& other, bool deep);
    void OnChildRemoved(CxmlElement* child) override;
    // True when every typed attribute holds its default.
    bool AllFieldsDefault() const;

private:
    friend class CvexlDocument;
    CvexlDocument* m_registry = nullptr;
    int m_registryKind = -1;
    std::vector<uint32_t> m_registeredIds;
};

// ---- declaration helpers: one line per field or child kind -----------------

#define VEXL_ELEMENT(Class, Tag)                                                                                       \
public:                                                                                                                \
    static constexpr const wchar_t* kTag = Tag;                                                                        \
    Class();                                                                                                           \
    ~Class() override;                                                                                                 \
    bool Copy(const Class& other, bool deep);                                                                          \
                                                                                                                       \
protected:                                                                                                             \
    const VexlSchemaBase& Describe() const override;                                                                   \
                                                                                                                       \
private:                                                                                                               \
    static VexlSchema<Class> BuildSchema();                                                                            \
                                                                                                                       \
public:

#define VEXL_VALUE(Type, Word, Default)                                                                                \
public:                                                                                                                \
    Type Get##Word() const { return m_##Word; }                                                                        \
    void Set##Word(Type value) { m_##Word = value; }                                                                   \
                                                                                                                       \
private:                                                                                                               \
    Type m_##Word = Default;                                                                                           \
                                                                                                                       \
public:

#define VEXL_FLAG(Word, Default)                                                                                       \
public:                                                                                                                \
    bool Is##Word() const { return m_##Word; }                                                                         \
    void Set##Word(bool value) { m_##Word = value; }                                                                   \
                                                                                                                       \
private:                                                                                                               \
    bool m_##Word = Default;                                                                                           \
                                                                                                                       \
public:

#define VEXL_TEXT(Word, ...)                                                                                           \
public:                                                                                                                \
    const std::wstring& Get##Word() const { return m_##Word; }                                                         \
    void Set##Word(const std::wstring& value)                                                                          \
    {                                                                                                                  \
        if (&value != &m_##Word)                                                                                       \
            m_##Word = value;                                                                                          \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::wstring m_##Word{__VA_ARGS__};                                                                                \
                                                                                                                       \
public:

// An 8-bit colour component: read back as 0..255, set from the low 8 bits.
#define VEXL_BYTE(Word)                                                                                                \
public:                                                                                                                \
    unsigned int Get##Word() const { return m_##Word; }                                                                \
    void Set##Word(int value) { m_##Word = static_cast<uint8_t>(value); }                                              \
                                                                                                                       \
private:                                                                                                               \
    uint8_t m_##Word = 0;                                                                                              \
                                                                                                                       \
public:

// A list of plain values held in an attribute (identifiers, indices).
#define VEXL_VALUE_LIST(Type, Word, Plural)                                                                            \
public:                                                                                                                \
    void Add##Word(Type value) { m_##Plural.push_back(value); }                                                        \
    void Clear##Plural() { m_##Plural.clear(); }                                                                       \
    int Get##Word##Count() const { return static_cast<int>(m_##Plural.size()); }                                       \
    Type Get##Word(int index) const { return VexlValueAt(m_##Plural, index); }                                         \
    void Set##Word(int index, Type value)                                                                              \
    {                                                                                                                  \
        if (index >= 0 && static_cast<size_t>(index) < m_##Plural.size())                                             \
            m_##Plural[static_cast<size_t>(index)] = value;                                                            \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::vector<Type> m_##Plural;                                                                                      \
                                                                                                                       \
public:

#define VEXL_LIST(Class, Word, Plural)                                                                                 \
public:                                                                                                                \
    Class* Add##Word();                                                                                                \
    unsigned int Get##Word##Count() const { return static_cast<unsigned int>(m_##Plural.size()); }                     \
    Class* Get##Word(unsigned int index) { return index < m_##Plural.size() ? m_##Plural[index] : nullptr; }           \
    const Class* Get##Word(unsigned int index) const                                                                   \
    {                                                                                                                  \
        return index < m_##Plural.size() ? m_##Plural[index] : nullptr;                                                \
    }                                                                                                                  \
    void Remove##Word(unsigned int index);                                                                             \
    void RemoveAll##Plural();                                                                                          \
                                                                                                                       \
private:                                                                                                               \
    std::vector<Class*> m_##Plural;                                                                                    \
                                                                                                                       \
public:

#define VEXL_SLOT(Class, Word)                                                                                         \
public:                                                                                                                \
    Class* Set##Word();                                                                                                \
    Class* Get##Word() { return m_##Word; }                                                                            \
    const Class* Get##Word() const { return m_##Word; }                                                                \
    void Remove##Word();                                                                                               \
                                                                                                                       \
private:                                                                                                               \
    Class* m_##Word = nullptr;                                                                                         \
                                                                                                                       \
public:

#define VEXL_ENUM_TEXT(Word)                                                                                           \
public:                                                                                                                \
    static const std::wstring& Word##ToText(int value);                                                                \
    static int Word##FromText(const std::wstring& text);

template <class T>
class VexlSchema;

[[noreturn]] void VexlThrowBadSubscript();

// Index getters of value lists throw like the standard containers' checked access.
template <class Type>
Type VexlValueAt(const std::vector<Type>& values, int index);
template <class Type>
const Type& VexlItemAt(const std::vector<Type>& values, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= values.size())
        VexlThrowBadSubscript();
    return values[static_cast<size_t>(index)];
}
extern template int VexlValueAt<int>(const std::vector<int>&, int);
extern template unsigned int VexlValueAt<unsigned int>(const std::vector<unsigned int>&, int);
