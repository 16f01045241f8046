#pragma once
// The element kind shared by the three XML documents of a model package
// (header, metadata, materials): a tag with a fixed table of typed
// attributes, written in table order before any attribute the parser did not
// recognise. Typed views of children ("slots" and lists) are found by tag
// among the element's own children, in the order they were added, so a
// parsed tree and a built one answer alike.

#include "io/xml/CxmlElement.h"
#include "io/xml/CxmlTranscoder.h"

#include <cmath>
#include <string>
#include <vector>

class CVxmRecordElement : public CxmlElement {
public:
    enum class Kind { Double, Int, Unsigned, Bool, Text, IndexList, Source, IssuesState, IssueType };
    enum class Rule { Always, NonZero, NonEmpty, IfTrue };
    struct Field {
        const wchar_t* name;
        Kind kind;
        Rule rule;
        double defaultNumber = 0;
    };

    CVxmRecordElement(const std::wstring& tag, std::vector<Field> fields, bool emptyWhenAllZero = false);
    ~CVxmRecordElement() override;

    bool IsEmpty() const override;
    void WriteAttributes(CxmlFormatter& formatter) const override;

    // Known attributes set their fields; the others are kept and written back.
    // `budget` (when given) bounds what the index ranges of the document expand to.
    void ReadAttributes(const CxmlElement& generic, IndexRangeBudget* budget = nullptr);

    double GetNumber(const wchar_t* name) const;
    void SetNumber(const wchar_t* name, double value);
    const std::wstring& GetString(const wchar_t* name) const;
    void SetString(const wchar_t* name, const std::wstring& value);
    const std::vector<unsigned int>& GetList(const wchar_t* name) const;
    void SetList(const wchar_t* name, const std::vector<unsigned int>& values);

    // The first child with the tag (the slot), or null; every such child in order (the list).
    CVxmRecordElement* FirstChild(const std::wstring& tag) const;
    std::vector<CVxmRecordElement*> Children(const std::wstring& tag) const;
    int CountChildren(const std::wstring& tag) const;
    // The index-th child with the tag, or null when there is none.
    CVxmRecordElement* ChildAt(const std::wstring& tag, int index) const;

    // Appends the child, which the element owns from then on, and returns it.
    CVxmRecordElement* AppendChild(CVxmRecordElement* child);
    // Takes the child out of the children and destroys it; null does nothing.
    void DestroyChild(CVxmRecordElement* child);

    // Copies the typed values of another element of the same kind (its
    // unrecognised attributes are not copied); false when the kinds differ.
    bool AssignValues(const CVxmRecordElement& other);
    // AssignValues and, when deep, the typed children: elements that hold
    // slots or lists override it.
    virtual bool AssignFrom(const CVxmRecordElement& other, bool deep);

protected:
    using Factory = CVxmRecordElement* (*)(const std::wstring& tag);
    // Deep assignment of the children with the tag, by position: a missing
    // child is created here with the factory; children beyond the other's
    // count are kept. A slot assigns only the first child.
    void AssignChildren(const CVxmRecordElement& other, const std::wstring& tag, bool slot, Factory create);
    std::vector<unsigned int>& ListValues(const wchar_t* name);

private:
    struct Value {
        double number = 0;
        std::wstring text;
        std::vector<unsigned int> list;
    };
    std::size_t IndexOf(const wchar_t* name) const;

    std::vector<Field> m_fields;
    std::vector<Value> m_values;
    bool m_emptyWhenAllZero;
};

// Source names of the header document ("CLOUDRECON" = 1 ... "FBX" = 6; 0 for none).
int ParseSource(const std::wstring& text);
std::wstring SourceName(int source);
// Issues states of the metadata document ("VALID" = 1 ... "DELETED" = 4; 0 for none).
int ParseIssuesState(const std::wstring& text);
std::wstring IssuesStateName(int state);
// Issue types ("UNKNOWN" = 1 ... "PRINT" = 7; unknown texts read as 1).
int ParseIssueType(const std::wstring& text);
std::wstring IssueTypeName(int type);
