#include "io/xml/CxmlDocument.h"

#include "io/xml/CxmlElement.h"

CxmlDocument::CxmlDocument() = default;

CxmlDocument::CxmlDocument(const std::wstring& dtdName) : m_dtdName(dtdName) {}

CxmlDocument::~CxmlDocument() { DeleteRoot(); }

void CxmlDocument::DeleteRoot()
{
    CxmlElement* root = m_root;
    m_root = nullptr;
    delete root;
}

bool CxmlDocument::SetRoot(CxmlElement* root)
{
    if (m_root || !root)
        return false;
    m_root = root;
    return true;
}

CxmlElement* CxmlDocument::CreateRoot(const std::wstring& name)
{
    if (m_root)
        return nullptr;
    m_root = new CxmlElement(name);
    return m_root;
}
