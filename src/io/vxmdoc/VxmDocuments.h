#pragma once
// The three XML documents of a model package, as typed element trees on the
// record element: header ("HeaderData"), materials ("MaterialsData") and
// metadata ("Metadata"). Each has its document class (owning the tree), its
// parser (building typed elements for known tags, generic ones for the rest,
// which are kept and written back) and its root class.

#include "io/vxmdoc/CVxmRecordElement.h"
#include "io/vxmdoc/VxmElementClasses.h"
#include "io/xml/CxmlDocument.h"
#include "io/xml/CxmlParser.h"

#include <functional>
#include <memory>
#include <string>

// A typed element of one of the three documents for a known tag, or null.
CVxmRecordElement* CreateVxmHeaderElement(const std::wstring& tag);
CVxmRecordElement* CreateVxmMaterialsElement(const std::wstring& tag);
CVxmRecordElement* CreateVxmMetaElement(const std::wstring& tag);

class CVxmHeaderData : public CVxmRecordElement {
public:
    CVxmHeaderData();
    const std::wstring& GetVersion() const { return GetString(L"version"); }
    void SetVersion(const std::wstring& version) { SetString(L"version", version); }
    int GetSource() const { return int(GetNumber(L"source")); }
    void SetSource(int source) { SetNumber(L"source", source); }
    // Adds a child of a known header tag ("WorldMatrix", "MExtents", ...) with its defaults.
    CVxmRecordElement* AddChildElement(const std::wstring& tag);
    // The typed slots: the first child of each kind.
    CVxmHeaderGeographicCS* GetGeographicCS() const { return dynamic_cast<CVxmHeaderGeographicCS*>(FirstChild(L"GeographicCS")); }
    CVxmHeaderOriginInGeographicCS* GetOriginInGeographicCS() const
    {
        return dynamic_cast<CVxmHeaderOriginInGeographicCS*>(FirstChild(L"OriginInGeographicCS"));
    }
    CVxmHeaderWorldMatrix* GetWorldMatrix() const { return dynamic_cast<CVxmHeaderWorldMatrix*>(FirstChild(L"WorldMatrix")); }
    CVxmHeaderModelUnits* GetModelUnits() const { return dynamic_cast<CVxmHeaderModelUnits*>(FirstChild(L"MUnits")); }
    CVxmHeaderScaleMatrix* GetScaleMatrix() const { return dynamic_cast<CVxmHeaderScaleMatrix*>(FirstChild(L"MSMatrix")); }
    CVxmHeaderModelExtents* GetModelExtents() const { return dynamic_cast<CVxmHeaderModelExtents*>(FirstChild(L"MExtents")); }
    CVxmHeaderOWorldExtents* GetOWorldExtents() const { return dynamic_cast<CVxmHeaderOWorldExtents*>(FirstChild(L"OWExtents")); }
    CVxmHeaderNumberOfNodes* GetNumberOfNodes() const { return dynamic_cast<CVxmHeaderNumberOfNodes*>(FirstChild(L"NumNodes")); }
    CVxmHeaderUCSFront* GetUCSFront() const { return dynamic_cast<CVxmHeaderUCSFront*>(FirstChild(L"MFront")); }
    CVxmHeaderUCSUp* GetUCSUp() const { return dynamic_cast<CVxmHeaderUCSUp*>(FirstChild(L"MUp")); }
};

class CVxmMaterialsData : public CVxmRecordElement {
public:
    CVxmMaterialsData();
    // A "Material" with its defaults, appended.
    CVxmRecordElement* AddMaterial();
    std::vector<CVxmRecordElement*> GetMaterials() const { return Children(L"Material"); }
};

class CVxmMetaData : public CVxmRecordElement {
public:
    CVxmMetaData();
    int GetIssuesState() const { return int(GetNumber(L"issues_state")); }
    void SetIssuesState(int state) { SetNumber(L"issues_state", state); }
    CVxmRecordElement* AddIssue();
    std::vector<CVxmRecordElement*> GetIssues() const { return Children(L"Issue"); }
    CVxmRecordElement* GetMapPacker() const { return FirstChild(L"MP"); }
};

// A package document: owns its tree; the typed root is the root element when
// it carries the document's root tag.
class CVxmRecordDocument : public CxmlDocument {
public:
    explicit CVxmRecordDocument(std::wstring rootTag);
    ~CVxmRecordDocument() override;
    CVxmRecordElement* GetTypedRoot() const;
    const std::wstring& RootTag() const { return m_rootTag; }

private:
    std::wstring m_rootTag;
};

class CVxmHeaderDocument : public CVxmRecordDocument {
public:
    CVxmHeaderDocument() : CVxmRecordDocument(L"HeaderData") {}
    CVxmHeaderData* GetHeaderData() const { return dynamic_cast<CVxmHeaderData*>(GetTypedRoot()); }
};

class CVxmMaterialsDocument : public CVxmRecordDocument {
public:
    CVxmMaterialsDocument() : CVxmRecordDocument(L"MaterialsData") {}
    CVxmMaterialsData* GetMaterialsData() const { return dynamic_cast<CVxmMaterialsData*>(GetTypedRoot()); }
};

class CVxmMetaDocument : public CVxmRecordDocument {
public:
    CVxmMetaDocument() : CVxmRecordDocument(L"Metadata") {}
    CVxmMetaData* GetMetaData() const { return dynamic_cast<CVxmMetaData*>(GetTypedRoot()); }
    // The last issue read with that id, or null.
    CVxmRecordElement* FindIssue(unsigned int id) const;
};

// Builds typed elements for the known tags of one document.
class CVxmRecordParser : public CxmlParser {
public:
    using Factory = std::function<CVxmRecordElement*(const std::wstring&)>;
    explicit CVxmRecordParser(Factory factory) : m_factory(std::move(factory)) {}
    CxmlElement* CreateElement(CxmlElement* element, CxmlElement* parent) override;

private:
    Factory m_factory;
};

class CVxmHeaderParser : public CVxmRecordParser {
public:
    CVxmHeaderParser() : CVxmRecordParser(CreateVxmHeaderElement) {}
};

class CVxmMaterialsParser : public CVxmRecordParser {
public:
    CVxmMaterialsParser() : CVxmRecordParser(CreateVxmMaterialsElement) {}
};

class CVxmMetaParser : public CVxmRecordParser {
public:
    CVxmMetaParser() : CVxmRecordParser(CreateVxmMetaElement) {}
};

// The UTF-8 text of an element tree as the package stores it: one element a
// line, one tab a depth, no declaration.
std::string WriteVxmElementTree(const CxmlElement& root);
