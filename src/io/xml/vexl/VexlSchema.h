#pragma once
// The table that describes one element class: its typed attributes in writing
// order (with their text form, default and the rule for writing them) and its
// typed children in declaration order. CvexlElement runs writing, reading,
// copying and the empty test from it. Included by element sources only.
#include "io/xml/CxmlFormatter.h"
#include "io/xml/CxmlTranscoder.h"
#include "io/xml/vexl/CvexlElement.h"
#include "io/xml/vexl/VexlEnumTable.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class CvexlDocument;

enum class VexlWrite { WhenNotDefault, Always };
enum class VexlIntForm { Unsigned, Signed };

class VexlSchemaBase {
public:
    struct Field {
        std::wstring name; // empty: copied only, never read or written
        // The budget (may be null) bounds what index ranges expand to.
        std::function<void(CvexlElement&, const std::wstring&, CvexlDocument*, IndexRangeBudget*)> read;
        std::function<void(const CvexlElement&, CxmlFormatter&)> write;
        std::function<void(CvexlElement&, const CvexlElement&)> copy;
        std::function<bool(const CvexlElement&)> isDefault;
    };
    struct Child {
        std::function<void(CvexlElement&, const CvexlElement&)> deepCopy;
        std::function<void(CvexlElement&, CxmlElement*)> forget;
    };

    const std::vector<Field>& Fields() const { return m_fields; }
    const std::vector<Child>& Children() const { return m_children; }
    bool EmptyWhenDefault() const { return m_emptyWhenDefault; }

protected:
    std::vector<Field> m_fields;
    std::vector<Child> m_children;
    bool m_emptyWhenDefault = false;
};

namespace VexlChildren {
template <class C>
C* Add(CxmlElement& owner, std::vector<C*>& list)
{
    auto* child = new C;
    list.push_back(child);
    owner.AddChild(child);
    return child;
}

template <class C>
C* SetSlot(CxmlElement& owner, C*& slot)
{
    auto* child = new C;
    owner.AddChild(child);
    if (!slot)
        slot = child;
    return child;
}

template <class C>
void Remove(CxmlElement& owner, std::vector<C*>& list, unsigned int index)
{
    if (index >= list.size() || !list[index])
        return;
    C* child = list[index];
    list.erase(list.begin() + index);
    owner.RemoveChild(child);
    delete child;
}

template <class C>
void RemoveAll(CxmlElement& owner, std::vector<C*>& list)
{
    std::vector<C*> doomed;
    doomed.swap(list);
    for (C* child : doomed) {
        owner.RemoveChild(child);
        delete child;
    }
}

template <class C>
void RemoveSlot(CxmlElement& owner, C*& slot)
{
    C* child = slot;
    if (!child)
        return;
    slot = nullptr;
    owner.RemoveChild(child);
    delete child;
}

// The deep list copy: the list becomes as long as the source's (entries cut
// off stay plain children), missing entries are created, each copies its peer.
template <class C>
void CopyList(CxmlElement& owner, std::vector<C*>& list, const std::vector<C*>& source)
{
    list.resize(source.size(), nullptr);
    for (size_t i = 0; i < source.size(); ++i) {
        if (!list[i]) {
            list[i] = new C;
            owner.AddChild(list[i]);
        }
        if (source[i])
            list[i]->Copy(*source[i], true);
    }
}

template <class C>
void CopySlot(CxmlElement& owner, C*& slot, const C* source)
{
    if (!source)
        return;
    if (!slot) {
        slot = new C;
        owner.AddChild(slot);
    }
    slot->Copy(*source, true);
}
}

template <class T>
class VexlSchema : public VexlSchemaBase {
public:
    template <class Integer>
    VexlSchema& Int(const wchar_t* name, Integer T::*member, Integer defaultValue, VexlIntForm form,
                    VexlWrite when = VexlWrite::WhenNotDefault)
    {
        Add(name, member, defaultValue, when,
            [member](T& self, const std::wstring& text) { self.*member = static_cast<Integer>(CxmlTranscoder::ToInt(text)); },
            [name, member, form](const T& self, CxmlFormatter& out) {
                if (form == VexlIntForm::Unsigned)
                    out.WriteAttribute(name, static_cast<unsigned int>(self.*member));
                else
                    out.WriteAttribute(name, static_cast<int>(self.*member));
            });
        return *this;
    }

    // An identifier "i": read as an integer, then registered in the document.
    template <class Integer, class Kind>
    VexlSchema& Id(const wchar_t* name, Integer T::*member, void (CvexlDocument::*registerIn)(uint32_t, Kind*),
                   VexlIntForm form = VexlIntForm::Unsigned, VexlWrite when = VexlWrite::WhenNotDefault)
    {
        this->template Int<Integer>(name, member, static_cast<Integer>(0), form, when);
        Field& field = m_fields.back();
        field.read = [member, registerIn](CvexlElement& element, const std::wstring& text, CvexlDocument* document,
                                          IndexRangeBudget*) {
            T& self = static_cast<T&>(element);
            self.*member = static_cast<Integer>(CxmlTranscoder::ToInt(text));
            if (document)
                (document->*registerIn)(static_cast<uint32_t>(self.*member), &self);
        };
        return *this;
    }

    VexlSchema& Real(const wchar_t* name, double T::*member, double defaultValue,
                     VexlWrite when = VexlWrite::WhenNotDefault)
    {
        Add(name, member, defaultValue, when,
            [member](T& self, const std::wstring& text) { self.*member = CxmlTranscoder::ToReal(text); },
            [name, member](const T& self, CxmlFormatter& out) { out.WriteAttribute(name, self.*member); });
        return *this;
    }

    VexlSchema& Bool(const wchar_t* name, bool T::*member, bool defaultValue,
                     VexlWrite when = VexlWrite::WhenNotDefault)
    {
        Add(name, member, defaultValue, when,
            [member](T& self, const std::wstring& text) { self.*member = CxmlTranscoder::ToBool(text); },
            [name, member](const T& self, CxmlFormatter& out) { out.WriteAttribute(name, self.*member); });
        return *this;
    }

    VexlSchema& Text(const wchar_t* name, std::wstring T::*member, VexlWrite when = VexlWrite::WhenNotDefault)
    {
        Add(name, member, std::wstring(), when, [member](T& self, const std::wstring& text) { self.*member = text; },
            [name, member](const T& self, CxmlFormatter& out) { out.WriteAttribute(name, self.*member); });
        return *this;
    }

    VexlSchema& Enum(const wchar_t* name, int T::*member, const VexlEnumTable& table, int defaultValue,
                     VexlWrite when = VexlWrite::WhenNotDefault)
    {
        const VexlEnumTable* texts = &table;
        Add(name, member, defaultValue, when,
            [member, texts](T& self, const std::wstring& text) { self.*member = texts->FromText(text); },
            [name, member, texts](const T& self, CxmlFormatter& out) {
                out.WriteAttribute(name, texts->ToText(self.*member));
            });
        return *this;
    }

    VexlSchema& Byte(const wchar_t* name, uint8_t T::*member)
    {
        Add(name, member, static_cast<uint8_t>(0), VexlWrite::Always,
            [member](T& self, const std::wstring& text) {
                self.*member = static_cast<uint8_t>(CxmlTranscoder::ToInt(text));
            },
            [name, member](const T& self, CxmlFormatter& out) { out.WriteAttribute(name, static_cast<int>(self.*member)); });
        return *this;
    }

    // A list of identifiers or indices; reading appends, ranges "a-b" expand.
    template <class Value>
    VexlSchema& Indices(const wchar_t* name, std::vector<Value> T::*member, bool compress,
                        VexlWrite when = VexlWrite::WhenNotDefault)
    {
        Add(name, member, std::vector<Value>(), when, [](T&, const std::wstring&) {},
            [name, member, compress](const T& self, CxmlFormatter& out) {
                const std::vector<unsigned int> values((self.*member).begin(), (self.*member).end());
                out.WriteIndexList(name, values, compress);
            });
        m_fields.back().read = [member](CvexlElement& element, const std::wstring& text, CvexlDocument*,
                                        IndexRangeBudget* budget) {
            std::list<unsigned int> values;
            if (budget)
                CxmlTranscoder::ToIndexList(text, values, *budget);
            else
                CxmlTranscoder::ToIndexList(text, values);
            for (unsigned int value : values)
                (static_cast<T&>(element).*member).push_back(static_cast<Value>(value));
        };
        return *this;
    }

    // State that is copied with the element but has no attribute of its own.
    template <class Value>
    VexlSchema& CopyOnly(Value T::*member)
    {
        Field field;
        field.copy = [member](CvexlElement& self, const CvexlElement& other) {
            static_cast<T&>(self).*member = static_cast<const T&>(other).*member;
        };
        m_fields.push_back(std::move(field));
        return *this;
    }

    template <class C>
    VexlSchema& List(std::vector<C*> T::*member)
    {
        Child child;
        child.deepCopy = [member](CvexlElement& self, const CvexlElement& other) {
            VexlChildren::CopyList(self, static_cast<T&>(self).*member, static_cast<const T&>(other).*member);
        };
        child.forget = [member](CvexlElement& self, CxmlElement* gone) {
            auto& list = static_cast<T&>(self).*member;
            list.erase(std::remove(list.begin(), list.end(), gone), list.end());
        };
        m_children.push_back(std::move(child));
        return *this;
    }

    template <class C>
    VexlSchema& Slot(C* T::*member)
    {
        Child child;
        child.deepCopy = [member](CvexlElement& self, const CvexlElement& other) {
            VexlChildren::CopySlot(self, static_cast<T&>(self).*member, static_cast<const T&>(other).*member);
        };
        child.forget = [member](CvexlElement& self, CxmlElement* gone) {
            auto& slot = static_cast<T&>(self).*member;
            if (slot == gone)
                slot = nullptr;
        };
        m_children.push_back(std::move(child));
        return *this;
    }

    VexlSchema& EmptyWhenAllDefault()
    {
        m_emptyWhenDefault = true;
        return *this;
    }

private:
    template <class Value, class Read, class Write>
    void Add(const wchar_t* name, Value T::*member, Value defaultValue, VexlWrite when, Read read, Write write)
    {
        Field field;
        field.name = name;
        field.read = [read](CvexlElement& self, const std::wstring& text, CvexlDocument*, IndexRangeBudget*) {
            read(static_cast<T&>(self), text);
        };
        field.isDefault = [member, defaultValue](const CvexlElement& self) {
            // Exact comparison: a NaN never equals its default and is written.
            return static_cast<const T&>(self).*member == defaultValue;
        };
        field.write = [write, when, isDefault = field.isDefault](const CvexlElement& self, CxmlFormatter& out) {
            if (when == VexlWrite::Always || !isDefault(self))
                write(static_cast<const T&>(self), out);
        };
        field.copy = [member](CvexlElement& self, const CvexlElement& other) {
            static_cast<T&>(self).*member = static_cast<const T&>(other).*member;
        };
        m_fields.push_back(std::move(field));
    }
};

// ---- definition helpers for the element sources ----------------------------

#define VEXL_DEFINE_ELEMENT(Class)                                                                                     \
    Class::Class() : CvexlElement(kTag) {}                                                                             \
    Class::~Class() = default;                                                                                         \
    bool Class::Copy(const Class& other, bool deep) { return CopyFrom(other, deep); }                                  \
    const VexlSchemaBase& Class::Describe() const                                                                      \
    {                                                                                                                  \
        static const VexlSchema<Class> schema = BuildSchema();                                                         \
        return schema;                                                                                                 \
    }

#define VEXL_DEFINE_LIST(Owner, Class, Word, Plural)                                                                   \
    Class* Owner::Add##Word() { return VexlChildren::Add(*this, m_##Plural); }                                         \
    void Owner::Remove##Word(unsigned int index) { VexlChildren::Remove(*this, m_##Plural, index); }                  \
    void Owner::RemoveAll##Plural() { VexlChildren::RemoveAll(*this, m_##Plural); }

#define VEXL_DEFINE_SLOT_REMOVE(Owner, Class, Word)                                                                    \
    void Owner::Remove##Word() { VexlChildren::RemoveSlot(*this, m_##Word); }

#define VEXL_DEFINE_SLOT(Owner, Class, Word)                                                                           \
    Class* Owner::Set##Word() { return VexlChildren::SetSlot(*this, m_##Word); }                                      \
    void Owner::Remove##Word() { VexlChildren::RemoveSlot(*this, m_##Word); }
