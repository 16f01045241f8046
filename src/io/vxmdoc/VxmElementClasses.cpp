#include "io/vxmdoc/VxmElementClasses.h"

#include "io/vxmdoc/VxmDocuments.h"

#include <string>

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

const wchar_t* const kMatrixNames[16] = {L"m11", L"m12", L"m13", L"m14", L"m21", L"m22", L"m23", L"m24",
                                         L"m31", L"m32", L"m33", L"m34", L"m41", L"m42", L"m43", L"m44"};

std::vector<Field> matrixFields()
{
    std::vector<Field> fields;
    for (int i = 0; i < 16; ++i) fields.push_back({kMatrixNames[i], Kind::Double, Rule::Always, i % 5 == 0 ? 1.0 : 0.0});
    return fields;
}

std::vector<Field> nonZeroInts(std::initializer_list<const wchar_t*> names)
{
    std::vector<Field> fields;
    for (const wchar_t* name : names) fields.push_back({name, Kind::Int, Rule::NonZero});
    return fields;
}

} // namespace

CVxmHeaderGeographicCS::CVxmHeaderGeographicCS()
    : CVxmRecordElement(L"GeographicCS", {{L"value", Kind::Text, Rule::Always}})
{
}
CVxmHeaderOriginInGeographicCS::CVxmHeaderOriginInGeographicCS()
    : CVxmRecordElement(L"OriginInGeographicCS", doubles({L"X", L"Y", L"Z"}))
{
}
CVxmHeaderUCSFront::CVxmHeaderUCSFront() : CVxmRecordElement(L"MFront", doubles({L"X", L"Y", L"Z"}, {0, -1, 0})) {}
CVxmHeaderUCSUp::CVxmHeaderUCSUp() : CVxmRecordElement(L"MUp", doubles({L"X", L"Y", L"Z"}, {0, 0, 1})) {}

CVxmHeaderMatrix::CVxmHeaderMatrix(const std::wstring& tag) : CVxmRecordElement(tag, matrixFields()) {}
double CVxmHeaderMatrix::GetCell(int row, int column) const { return GetNumber(kMatrixNames[(row - 1) * 4 + column - 1]); }
void CVxmHeaderMatrix::SetCell(int row, int column, double value) { SetNumber(kMatrixNames[(row - 1) * 4 + column - 1], value); }

CVxmHeaderExtents::CVxmHeaderExtents(const std::wstring& tag)
    : CVxmRecordElement(tag, doubles({L"MinX", L"MinY", L"MinZ", L"MaxX", L"MaxY", L"MaxZ"}))
{
}
CVxmHeaderModelUnits::CVxmHeaderModelUnits() : CVxmRecordElement(L"MUnits", {{L"id", Kind::Int, Rule::Always, 19}}) {}
CVxmHeaderNumberOfNodes::CVxmHeaderNumberOfNodes() : CVxmRecordElement(L"NumNodes", {{L"val", Kind::Int, Rule::Always}}) {}

CVxmMaterialsColor::CVxmMaterialsColor(const std::wstring& tag, double initial)
    : CVxmRecordElement(tag, doubles({L"r", L"g", L"b"}, {initial, initial, initial}))
{
}
CVxmMaterialsMaterial::CVxmMaterialsMaterial()
    : CVxmRecordElement(L"Material", {{L"name", Kind::Text, Rule::Always},
                                      {L"textureTag", Kind::Text, Rule::Always},
                                      {L"opacity", Kind::Double, Rule::Always, 1.0},
                                      {L"glossiness", Kind::Double, Rule::Always, 32.0}})
{
}

CVxmMetaIssue::CVxmMetaIssue()
    : CVxmRecordElement(L"Issue", {{L"id", Kind::Unsigned, Rule::Always},
                                   {L"type", Kind::IssueType, Rule::Always, 1},
                                   {L"size", Kind::Unsigned, Rule::NonZero},
                                   {L"angle", Kind::Double, Rule::NonZero},
                                   {L"planar", Kind::Bool, Rule::IfTrue}})
{
}
CVxmMetaCellAddress::CVxmMetaCellAddress()
    : CVxmRecordElement(L"CA", {{L"i", Kind::Text, Rule::NonEmpty}, {L"a", Kind::IndexList, Rule::Always}})
{
}
CVxmMetaOrigin::CVxmMetaOrigin()
    : CVxmRecordElement(L"ORG", {{L"i", Kind::Unsigned, Rule::Always}, {L"a", Kind::Unsigned, Rule::NonZero}})
{
}
CVxmMetaCellIndices::CVxmMetaCellIndices(const std::wstring& tag)
    : CVxmRecordElement(tag, {{L"i", Kind::IndexList, Rule::Always}, {L"a", Kind::Unsigned, Rule::NonZero}})
{
}
CVxmMetaMapPacker::CVxmMetaMapPacker() : CVxmRecordElement(L"MP", {{L"MaterialName", Kind::Text, Rule::Always}}) {}
CVxmMetaBounds::CVxmMetaBounds(const std::wstring& tag)
    : CVxmRecordElement(tag, nonZeroInts({L"MinX", L"MinY", L"MaxX", L"MaxY"}), true)
{
}
CVxmMetaEmptyBox::CVxmMetaEmptyBox() : CVxmRecordElement(L"EB", nonZeroInts({L"x", L"y", L"w", L"h"}), true) {}

bool CVxmMaterialsMaterial::AssignFrom(const CVxmRecordElement& other, bool deep)
{
    if (!AssignValues(other)) return false;
    if (deep)
        for (const wchar_t* tag : {L"AC", L"DC", L"SC"}) AssignChildren(other, tag, true, CreateVxmMaterialsElement);
    return true;
}

bool CVxmMetaIssue::AssignFrom(const CVxmRecordElement& other, bool deep)
{
    if (!AssignValues(other)) return false;
    if (deep) {
        // In the order the package writer adds them: cells, origin, vertex and face lists.
        AssignChildren(other, L"CA", false, CreateVxmMetaElement);
        AssignChildren(other, L"ORG", true, CreateVxmMetaElement);
        AssignChildren(other, L"CVI", false, CreateVxmMetaElement);
        AssignChildren(other, L"CFI", false, CreateVxmMetaElement);
    }
    return true;
}

bool CVxmMetaMapPacker::AssignFrom(const CVxmRecordElement& other, bool deep)
{
    if (!AssignValues(other)) return false;
    if (deep) {
        AssignChildren(other, L"PACKEDBOUNDS", true, CreateVxmMetaElement);
        AssignChildren(other, L"DIRTYPACKEDBOUNDS", true, CreateVxmMetaElement);
        AssignChildren(other, L"EB", false, CreateVxmMetaElement);
    }
    return true;
}

namespace {

unsigned int valueAt(const std::vector<unsigned int>& values, int index)
{
    return index >= 0 && std::size_t(index) < values.size() ? values[std::size_t(index)] : 0u;
}

void setValueAt(std::vector<unsigned int>& values, int index, unsigned int value)
{
    if (index >= 0 && std::size_t(index) < values.size()) values[std::size_t(index)] = value;
}

} // namespace

unsigned int CVxmMetaCellAddress::GetPathValue(int index) const { return valueAt(GetPath(), index); }
void CVxmMetaCellAddress::SetPathValue(int index, unsigned int value) { setValueAt(ListValues(L"a"), index, value); }
unsigned int CVxmMetaCellIndices::GetIndex(int index) const { return valueAt(GetIndices(), index); }
void CVxmMetaCellIndices::SetIndex(int index, unsigned int value) { setValueAt(ListValues(L"i"), index, value); }
