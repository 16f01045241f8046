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
#include <map>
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
    // The typed slots.
    VXM_SLOT(CVxmHeaderGeographicCS, GeographicCS, L"GeographicCS")
    VXM_SLOT(CVxmHeaderOriginInGeographicCS, OriginInGeographicCS, L"OriginInGeographicCS")
    VXM_SLOT(CVxmHeaderWorldMatrix, WorldMatrix, L"WorldMatrix")
    VXM_SLOT(CVxmHeaderModelUnits, ModelUnits, L"MUnits")
    VXM_SLOT(CVxmHeaderScaleMatrix, ScaleMatrix, L"MSMatrix")
    VXM_SLOT(CVxmHeaderModelExtents, ModelExtents, L"MExtents")
    VXM_SLOT(CVxmHeaderOWorldExtents, OWorldExtents, L"OWExtents")
    VXM_SLOT(CVxmHeaderNumberOfNodes, NumberOfNodes, L"NumNodes")
    VXM_SLOT(CVxmHeaderUCSFront, UCSFront, L"MFront")
    VXM_SLOT(CVxmHeaderUCSUp, UCSUp, L"MUp")
    // Version and source; when deep, every slot set in the other is added
    // here if empty and takes the other's values. Always true.
    VXM_DEEP_ASSIGN(CVxmHeaderData)
};

class CVxmMaterialsData : public CVxmRecordElement {
public:
    CVxmMaterialsData();
    VXM_CHILDREN(CVxmMaterialsMaterial, Material, L"Material")
    std::vector<CVxmRecordElement*> GetMaterials() const { return Children(L"Material"); }
    // Only when deep: each material of the other, by position, is created
    // here when missing and assigned deeply. Always true.
    VXM_DEEP_ASSIGN(CVxmMaterialsData)
};

class CVxmMetaData : public CVxmRecordElement {
public:
    CVxmMetaData();
    int GetIssuesState() const { return int(GetNumber(L"issues_state")); }
    void SetIssuesState(int state) { SetNumber(L"issues_state", state); }
    VXM_CHILDREN(CVxmMetaIssue, Issue, L"Issue")
    std::vector<CVxmRecordElement*> GetIssues() const { return Children(L"Issue"); }
    VXM_SLOT(CVxmMetaMapPacker, MapPacker, L"MP")
    // The state; when deep, the issues by position and the map packer. Always true.
    VXM_DEEP_ASSIGN(CVxmMetaData)
};

// A package document: owns its tree; the typed root is the root element when
// it carries the document's root tag.
class CVxmRecordDocument : public CxmlDocument {
public:
    explicit CVxmRecordDocument(std::wstring rootTag);
    ~CVxmRecordDocument() override;
    CVxmRecordElement* GetTypedRoot() const;
    const std::wstring& RootTag() const { return m_rootTag; }

protected:
    template <class Root>
    Root* CreateRoot()
    {
        if (GetRoot()) return nullptr;
        auto* root = new Root;
        SetRoot(root);
        return root;
    }

private:
    std::wstring m_rootTag;
};

// The Create... operations make the typed root of an empty document, which
// then owns it; on a document that has a root already they create nothing
// and answer null.
class CVxmHeaderDocument : public CVxmRecordDocument {
public:
    CVxmHeaderDocument() : CVxmRecordDocument(L"HeaderData") {}
    CVxmHeaderData* GetHeaderData() const { return dynamic_cast<CVxmHeaderData*>(GetTypedRoot()); }
    CVxmHeaderData* CreateHeaderData() { return CreateRoot<CVxmHeaderData>(); }
};

class CVxmMaterialsDocument : public CVxmRecordDocument {
public:
    CVxmMaterialsDocument() : CVxmRecordDocument(L"MaterialsData") {}
    CVxmMaterialsData* GetMaterialsData() const { return dynamic_cast<CVxmMaterialsData*>(GetTypedRoot()); }
    CVxmMaterialsData* CreateMaterialsData() { return CreateRoot<CVxmMaterialsData>(); }
};

class CVxmMetaDocument : public CVxmRecordDocument {
public:
    CVxmMetaDocument() : CVxmRecordDocument(L"Metadata") {}
    CVxmMetaData* GetMetaData() const { return dynamic_cast<CVxmMetaData*>(GetTypedRoot()); }
    CVxmMetaData* CreateMetaData() { return CreateRoot<CVxmMetaData>(); }
    // The issue registered under the id (the parser registers every issue
    // that carries an id, a later one replacing an earlier), or null. The
    // index does not own its issues: an issue destroyed through its parent
    // must not be looked up again.
    CVxmMetaIssue* FindIssue(unsigned int id) const;
    void SetIssue(unsigned int id, CVxmMetaIssue* issue);

private:
    std::map<unsigned int, CVxmMetaIssue*> m_issues;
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
    // Also registers each issue that carries an id with the document.
    CxmlElement* CreateElement(CxmlElement* element, CxmlElement* parent) override;
};

// The UTF-8 text of an element tree as the package stores it: one element a
// line, one tab a depth, no declaration.
std::string WriteVxmElementTree(const CxmlElement& root);
