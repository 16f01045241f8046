#include "io/vxmdoc/VxmDocuments.h"

#include "io/vxmdoc/VxmElementClasses.h"
#include "io/xml/CxmlFormatter.h"

#include <sstream>

namespace {

using Kind = CVxmRecordElement::Kind;
using Rule = CVxmRecordElement::Rule;

} // namespace

CVxmHeaderData::CVxmHeaderData()
    : CVxmRecordElement(L"HeaderData", {{L"version", Kind::Text, Rule::Always}, {L"source", Kind::Source, Rule::NonZero}})
{
    SetVersion(L"1.9");
}

CVxmRecordElement* CVxmHeaderData::AddChildElement(const std::wstring& tag)
{
    CVxmRecordElement* child = CreateVxmHeaderElement(tag);
    if (child) AddChild(child);
    return child;
}

CVxmRecordElement* CreateVxmHeaderElement(const std::wstring& tag)
{
    if (tag == L"HeaderData") return new CVxmHeaderData;
    if (tag == L"GeographicCS") return new CVxmHeaderGeographicCS;
    if (tag == L"OriginInGeographicCS") return new CVxmHeaderOriginInGeographicCS;
    if (tag == L"WorldMatrix") return new CVxmHeaderWorldMatrix;
    if (tag == L"MSMatrix") return new CVxmHeaderScaleMatrix;
    if (tag == L"MUnits") return new CVxmHeaderModelUnits;
    if (tag == L"MExtents") return new CVxmHeaderModelExtents;
    if (tag == L"OWExtents") return new CVxmHeaderOWorldExtents;
    if (tag == L"NumNodes") return new CVxmHeaderNumberOfNodes;
    if (tag == L"MFront") return new CVxmHeaderUCSFront;
    if (tag == L"MUp") return new CVxmHeaderUCSUp;
    return nullptr;
}

CVxmMaterialsData::CVxmMaterialsData() : CVxmRecordElement(L"MaterialsData", {}) {}

CVxmRecordElement* CVxmMaterialsData::AddMaterial()
{
    CVxmRecordElement* material = CreateVxmMaterialsElement(L"Material");
    AddChild(material);
    return material;
}

CVxmRecordElement* CreateVxmMaterialsElement(const std::wstring& tag)
{
    if (tag == L"MaterialsData") return new CVxmMaterialsData;
    if (tag == L"Material") return new CVxmMaterialsMaterial;
    if (tag == L"AC") return new CVxmMaterialsAmbientColor;
    if (tag == L"DC") return new CVxmMaterialsDiffuseColor;
    if (tag == L"SC") return new CVxmMaterialsSpecularColor;
    return nullptr;
}

CVxmMetaData::CVxmMetaData() : CVxmRecordElement(L"Metadata", {{L"issues_state", Kind::IssuesState, Rule::NonZero}}) {}

CVxmRecordElement* CVxmMetaData::AddIssue()
{
    CVxmRecordElement* issue = CreateVxmMetaElement(L"Issue");
    AddChild(issue);
    return issue;
}

CVxmRecordElement* CreateVxmMetaElement(const std::wstring& tag)
{
    if (tag == L"Metadata") return new CVxmMetaData;
    if (tag == L"Issue") return new CVxmMetaIssue;
    if (tag == L"CA") return new CVxmMetaCellAddress;
    if (tag == L"ORG") return new CVxmMetaOrigin;
    if (tag == L"CVI") return new CVxmMetaCellVertexIndex;
    if (tag == L"CFI") return new CVxmMetaCellFaceIndex;
    if (tag == L"MP") return new CVxmMetaMapPacker;
    if (tag == L"PACKEDBOUNDS") return new CVxmMetaPackedBounds;
    if (tag == L"DIRTYPACKEDBOUNDS") return new CVxmMetaDirtyPackedBounds;
    if (tag == L"EB") return new CVxmMetaEmptyBox;
    return nullptr;
}

CVxmRecordDocument::CVxmRecordDocument(std::wstring rootTag) : CxmlDocument(L""), m_rootTag(std::move(rootTag)) {}

CVxmRecordDocument::~CVxmRecordDocument() = default;

CVxmRecordElement* CVxmRecordDocument::GetTypedRoot() const
{
    auto* root = dynamic_cast<CVxmRecordElement*>(GetRoot());
    return root && root->GetName() == m_rootTag ? root : nullptr;
}

CVxmRecordElement* CVxmMetaDocument::FindIssue(unsigned int id) const
{
    CVxmMetaData* root = GetMetaData();
    if (!root) return nullptr;
    CVxmRecordElement* found = nullptr;
    for (CVxmRecordElement* issue : root->GetIssues())
        if (static_cast<unsigned int>(issue->GetNumber(L"id")) == id) found = issue;
    return found;
}

CxmlElement* CVxmRecordParser::CreateElement(CxmlElement* element, CxmlElement* parent)
{
    CVxmRecordElement* typed = m_factory(element->GetName());
    if (!typed) return CxmlParser::CreateElement(element, parent);
    typed->ReadAttributes(*element);
    if (parent) {
        parent->AddChild(typed);
        return typed;
    }
    CxmlDocument* document = GetDocument();
    if (!document || !document->SetRoot(typed)) {
        // A second root and everything below it belong to nobody.
        delete typed;
        return nullptr;
    }
    return typed;
}

std::string WriteVxmElementTree(const CxmlElement& root)
{
    std::ostringstream out;
    {
        CxmlFormatter formatter(out, true);
        formatter.WriteElement(root);
    }
    return out.str();
}
