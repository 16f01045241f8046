#include "io/vxmdoc/VxmDocuments.h"

#include "io/vxmdoc/VxmElementClasses.h"
#include "io/xml/CxmlAttribute.h"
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

bool CVxmHeaderData::AssignFrom(const CVxmRecordElement& other, bool deep)
{
    if (!AssignValues(other)) return false;
    if (deep)
        for (const wchar_t* tag : {L"GeographicCS", L"OriginInGeographicCS", L"WorldMatrix", L"MUnits", L"MSMatrix",
                                   L"MExtents", L"OWExtents", L"NumNodes", L"MFront", L"MUp"})
            AssignChildren(other, tag, true, CreateVxmHeaderElement);
    return true;
}

bool CVxmMaterialsData::AssignFrom(const CVxmRecordElement& other, bool deep)
{
    if (!AssignValues(other)) return false;
    if (deep) AssignChildren(other, L"Material", false, CreateVxmMaterialsElement);
    return true;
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

bool CVxmMetaData::AssignFrom(const CVxmRecordElement& other, bool deep)
{
    if (!AssignValues(other)) return false;
    if (deep) {
        AssignChildren(other, L"Issue", false, CreateVxmMetaElement);
        AssignChildren(other, L"MP", true, CreateVxmMetaElement);
    }
    return true;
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

CVxmMetaIssue* CVxmMetaDocument::FindIssue(unsigned int id) const
{
    const auto found = m_issues.find(id);
    return found == m_issues.end() ? nullptr : found->second;
}

void CVxmMetaDocument::SetIssue(unsigned int id, CVxmMetaIssue* issue)
{
    if (issue)
        m_issues[id] = issue;
    else
        m_issues.erase(id);
}

CxmlElement* CVxmMetaParser::CreateElement(CxmlElement* element, CxmlElement* parent)
{
    bool hasId = false;
    for (int a = 0; a < element->GetAttributeCount(); ++a) hasId = hasId || element->GetAttribute(a)->GetName() == L"id";
    CxmlElement* created = CVxmRecordParser::CreateElement(element, parent);
    auto* issue = dynamic_cast<CVxmMetaIssue*>(created);
    auto* document = dynamic_cast<CVxmMetaDocument*>(GetDocument());
    if (issue && hasId && document) document->SetIssue(issue->GetId(), issue);
    return created;
}

CxmlElement* CVxmRecordParser::CreateElement(CxmlElement* element, CxmlElement* parent)
{
    CVxmRecordElement* typed = m_factory(element->GetName());
    if (!typed) return CxmlParser::CreateElement(element, parent);
    typed->ReadAttributes(*element, &IndexBudget());
    if (IndexBudget().exceeded)
        Refuse(L"refused: the index ranges of the document expand to more values than a document of its size holds");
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
