#pragma once
#include <string>
#include <vector>

class CxmlAttribute;
class CxmlFormatter;

// Generic XML element: tag name, generic attributes, owned children and text.
// Typed element classes derive from it and override the six virtual
// operations; the writer asks each element for its typed attributes and text.
class CxmlElement {
public:
    explicit CxmlElement(const std::wstring& name);
    virtual ~CxmlElement();
    CxmlElement(const CxmlElement&) = delete;
    CxmlElement& operator=(const CxmlElement&) = delete;

    // When true the writer leaves the element out with its whole subtree.
    virtual bool IsEmpty() const;
    virtual void WriteAttributes(CxmlFormatter& formatter) const;
    virtual bool HasText() const;
    virtual void WriteText(CxmlFormatter& formatter) const;
    // Normalises the white space of one piece of character data and appends it.
    virtual void SetText(const std::wstring& piece);

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }

    CxmlAttribute* AddAttribute(const std::wstring& name, const std::wstring& value);
    CxmlAttribute* AddAttribute(const CxmlAttribute& attribute);
    int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
    // Throws std::out_of_range for an index outside the list.
    CxmlAttribute* GetAttribute(int index) const;

    // Takes ownership; a null pointer is ignored.
    void AddChild(CxmlElement* child);
    CxmlElement* CreateChild(const std::wstring& name);
    // Detaches the first occurrence without deleting it; ownership goes back to the caller.
    void RemoveChild(CxmlElement* child);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Throws std::out_of_range for an index outside the list.
    CxmlElement* GetChild(int index) const;

    const std::wstring& GetText() const { return m_text; }
    void AssignText(const std::wstring& text) { m_text = text; }
    void AppendText(const std::wstring& text) { m_text += text; }

protected:
    // Lets typed classes drop their typed views of a child that leaves the list.
    virtual void OnChildRemoved(CxmlElement* child);

private:
    std::wstring m_name;
    std::vector<CxmlAttribute*> m_attributes;
    std::vector<CxmlElement*> m_children;
    std::wstring m_text;
};
