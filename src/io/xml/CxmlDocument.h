#pragma once
#include <string>

class CxmlElement;

// An XML document: an optional DOCTYPE system name and one owned root element.
class CxmlDocument {
public:
    CxmlDocument();
    explicit CxmlDocument(const std::wstring& dtdName);
    virtual ~CxmlDocument();
    CxmlDocument(const CxmlDocument&) = delete;
    CxmlDocument& operator=(const CxmlDocument&) = delete;

    const std::wstring& GetDtdName() const { return m_dtdName; }
    void SetDtdName(const std::wstring& name) { m_dtdName = name; }

    CxmlElement* GetRoot() const { return m_root; }
    // Takes the element only when there is no root yet; otherwise false and
    // the caller keeps ownership.
    bool SetRoot(CxmlElement* root);
    CxmlElement* CreateRoot(const std::wstring& name);

protected:
    // Deletes the tree now; derived documents call it before their own
    // members go away so that elements never outlive what they refer to.
    void DeleteRoot();

private:
    std::wstring m_dtdName;
    CxmlElement* m_root = nullptr;
};
