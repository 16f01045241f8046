#include "io/vxmdoc/VxmDocuments.h"

#include "io/xml/CxmlFormatter.h"

#include <sstream>

namespace {

using Kind = CVxmRecordElement::Kind;
using Rule = CVxmRecordElement::Rule;
using Field = CVxmRecordElement::Field;

std::vector<Field> doubles(std::initializer_list<const wchar_t*> names, std::initializer_list<double> defaults = {})
{
    std::vector<Field> fields;
    auto d = defaults.begin();
    for (const wchar_t* name : names) fields.push_back({name, Kind::Double, Rule::Always, d != defaults.end() ? *d++ : 0.0});
    return fields;
}

std::vector<Field> matrixFields()
{
    static const wchar_t* const names[16] = {L"m11", L"m12", L"m13", L"m14", L"m21", L"m22", L"m23", L"m24",
                                             L"m31", L"m32", L"m33", L"m34", L"m41", L"m42", L"m43", L"m44"};
    std::vector<Field> fields;
    for (int i = 0; i < 16; ++i) fields.push_back({names[i], Kind::Double, Rule::Always, i % 5 == 0 ? 1.0 : 0.0});
    return fields;
}

std::vector<Field> nonZeroInts(std::initializer_list<const wchar_t*> names)
{
    std::vector<Field> fields;
    for (const wchar_t* name : names) fields.push_back({name, Kind::Int, Rule::NonZero});
    return fields;
}

const std::initializer_list<const wchar_t*> kExtents = {L"MinX", L"MinY", L"MinZ", L"MaxX", L"MaxY", L"MaxZ"};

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
    if (tag == L"GeographicCS") return new CVxmRecordElement(tag, {{L"value", Kind::Text, Rule::Always}});
    if (tag == L"OriginInGeographicCS") return new CVxmRecordElement(tag, doubles({L"X", L"Y", L"Z"}));
    if (tag == L"WorldMatrix" || tag == L"MSMatrix") return new CVxmRecordElement(tag, matrixFields());
    if (tag == L"MUnits") return new CVxmRecordElement(tag, {{L"id", Kind::Int, Rule::Always, 19}});
    if (tag == L"MExtents" || tag == L"OWExtents") return new CVxmRecordElement(tag, doubles(kExtents));
    if (tag == L"NumNodes") return new CVxmRecordElement(tag, {{L"val", Kind::Int, Rule::Always}});
    if (tag == L"MFront") return new CVxmRecordElement(tag, doubles({L"X", L"Y", L"Z"}, {0, -1, 0}));
    if (tag == L"MUp") return new CVxmRecordElement(tag, doubles({L"X", L"Y", L"Z"}, {0, 0, 1}));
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
    if (tag == L"Material")
        return new CVxmRecordElement(tag, {{L"name", Kind::Text, Rule::Always},
                                           {L"textureTag", Kind::Text, Rule::Always},
                                           {L"opacity", Kind::Double, Rule::Always, 1.0},
                                           {L"glossiness", Kind::Double, Rule::Always, 32.0}});
    if (tag == L"AC" || tag == L"SC") return new CVxmRecordElement(tag, doubles({L"r", L"g", L"b"}));
    if (tag == L"DC") return new CVxmRecordElement(tag, doubles({L"r", L"g", L"b"}, {0.8, 0.8, 0.8}));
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
    if (tag == L"Issue")
        return new CVxmRecordElement(tag, {{L"id", Kind::Unsigned, Rule::Always},
                                           {L"type", Kind::IssueType, Rule::Always, 1},
                                           {L"size", Kind::Unsigned, Rule::NonZero},
                                           {L"angle", Kind::Double, Rule::NonZero},
                                           {L"planar", Kind::Bool, Rule::IfTrue}});
    if (tag == L"CA")
        return new CVxmRecordElement(tag, {{L"i", Kind::Text, Rule::NonEmpty}, {L"a", Kind::IndexList, Rule::Always}});
    if (tag == L"ORG")
        return new CVxmRecordElement(tag, {{L"i", Kind::Unsigned, Rule::Always}, {L"a", Kind::Unsigned, Rule::NonZero}});
    if (tag == L"CVI" || tag == L"CFI")
        return new CVxmRecordElement(tag, {{L"i", Kind::IndexList, Rule::Always}, {L"a", Kind::Unsigned, Rule::NonZero}});
    if (tag == L"MP") return new CVxmRecordElement(tag, {{L"MaterialName", Kind::Text, Rule::Always}});
    if (tag == L"PACKEDBOUNDS" || tag == L"DIRTYPACKEDBOUNDS")
        return new CVxmRecordElement(tag, nonZeroInts({L"MinX", L"MinY", L"MaxX", L"MaxY"}), true);
    if (tag == L"EB") return new CVxmRecordElement(tag, nonZeroInts({L"x", L"y", L"w", L"h"}), true);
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
