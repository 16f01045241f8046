#pragma once
// The named element classes of the three package documents, each a record
// element with typed accessors for its attributes and typed views of its
// child slots and lists. The factories of VxmDocuments build these.

#include "io/vxmdoc/CVxmRecordElement.h"

#include <string>
#include <vector>

#define VXM_NUMBER(Word, Attribute, Type)                                                                              \
    Type Get##Word() const { return static_cast<Type>(GetNumber(Attribute)); }                                         \
    void Set##Word(Type value) { SetNumber(Attribute, static_cast<double>(value)); }
#define VXM_TEXT(Word, Attribute)                                                                                      \
    const std::wstring& Get##Word() const { return GetString(Attribute); }                                             \
    void Set##Word(const std::wstring& value) { SetString(Attribute, value); }
#define VXM_LIST(Word, Attribute)                                                                                      \
    const std::vector<unsigned int>& Get##Word() const { return GetList(Attribute); }                                  \
    void Set##Word(const std::vector<unsigned int>& values) { SetList(Attribute, values); }
// A slot: the getter answers the first child of the kind; the adder creates
// one with its defaults and always appends it (so a second one is written
// too while the getter keeps answering the first); the remover destroys the
// child the getter answers.
#define VXM_SLOT(Class, Word, Tag)                                                                                     \
    Class* Get##Word() const { return dynamic_cast<Class*>(FirstChild(Tag)); }                                         \
    Class* Add##Word() { return static_cast<Class*>(AppendChild(new Class)); }                                         \
    void Remove##Word() { DestroyChild(Get##Word()); }
// A list: the children of the kind in the order added; out-of-range indices
// answer null and remove nothing.
#define VXM_CHILDREN(Class, Word, Tag)                                                                                 \
    int Get##Word##Count() const { return CountChildren(Tag); }                                                        \
    Class* Get##Word(int index) const { return dynamic_cast<Class*>(ChildAt(Tag, index)); }                            \
    Class* Add##Word() { return static_cast<Class*>(AppendChild(new Class)); }                                         \
    void Remove##Word(int index) { DestroyChild(Get##Word(index)); }
// Copies every value of another element of the class; always true.
#define VXM_ASSIGN(Class)                                                                                              \
    bool Assign(const Class& other)                                                                                    \
    {                                                                                                                  \
        AssignValues(other);                                                                                           \
        return true;                                                                                                   \
    }
// Values, and when deep the slots and lists set in the other element; always true.
#define VXM_DEEP_ASSIGN(Class)                                                                                         \
    bool Assign(const Class& other, bool deep)                                                                         \
    {                                                                                                                  \
        AssignFrom(other, deep);                                                                                       \
        return true;                                                                                                   \
    }                                                                                                                  \
    bool AssignFrom(const CVxmRecordElement& other, bool deep) override;
#define VXM_XYZ                                                                                                        \
    VXM_NUMBER(X, L"X", double)                                                                                        \
    VXM_NUMBER(Y, L"Y", double)                                                                                        \
    VXM_NUMBER(Z, L"Z", double)

// Header document.
class CVxmHeaderGeographicCS : public CVxmRecordElement {
public:
    CVxmHeaderGeographicCS();
    VXM_ASSIGN(CVxmHeaderGeographicCS)
    VXM_TEXT(Value, L"value")
};
class CVxmHeaderOriginInGeographicCS : public CVxmRecordElement {
public:
    CVxmHeaderOriginInGeographicCS();
    VXM_ASSIGN(CVxmHeaderOriginInGeographicCS)
    VXM_XYZ
};
class CVxmHeaderUCSFront : public CVxmRecordElement {
public:
    CVxmHeaderUCSFront();
    VXM_ASSIGN(CVxmHeaderUCSFront)
    VXM_XYZ
};
class CVxmHeaderUCSUp : public CVxmRecordElement {
public:
    CVxmHeaderUCSUp();
    VXM_ASSIGN(CVxmHeaderUCSUp)
    VXM_XYZ
};
class CVxmHeaderMatrix : public CVxmRecordElement {
public:
    explicit CVxmHeaderMatrix(const std::wstring& tag);
    VXM_ASSIGN(CVxmHeaderMatrix)
    // Cell of row r, column c (1 to 4): "m" r c.
    double GetCell(int row, int column) const;
    void SetCell(int row, int column, double value);
    VXM_NUMBER(M11, L"m11", double)
    VXM_NUMBER(M12, L"m12", double)
    VXM_NUMBER(M13, L"m13", double)
    VXM_NUMBER(M14, L"m14", double)
    VXM_NUMBER(M21, L"m21", double)
    VXM_NUMBER(M22, L"m22", double)
    VXM_NUMBER(M23, L"m23", double)
    VXM_NUMBER(M24, L"m24", double)
    VXM_NUMBER(M31, L"m31", double)
    VXM_NUMBER(M32, L"m32", double)
    VXM_NUMBER(M33, L"m33", double)
    VXM_NUMBER(M34, L"m34", double)
    VXM_NUMBER(M41, L"m41", double)
    VXM_NUMBER(M42, L"m42", double)
    VXM_NUMBER(M43, L"m43", double)
    VXM_NUMBER(M44, L"m44", double)
};
class CVxmHeaderWorldMatrix : public CVxmHeaderMatrix {
public:
    CVxmHeaderWorldMatrix() : CVxmHeaderMatrix(L"WorldMatrix") {}
};
class CVxmHeaderScaleMatrix : public CVxmHeaderMatrix {
public:
    CVxmHeaderScaleMatrix() : CVxmHeaderMatrix(L"MSMatrix") {}
};
class CVxmHeaderExtents : public CVxmRecordElement {
public:
    explicit CVxmHeaderExtents(const std::wstring& tag);
    VXM_ASSIGN(CVxmHeaderExtents)
    VXM_NUMBER(MinX, L"MinX", double)
    VXM_NUMBER(MinY, L"MinY", double)
    VXM_NUMBER(MinZ, L"MinZ", double)
    VXM_NUMBER(MaxX, L"MaxX", double)
    VXM_NUMBER(MaxY, L"MaxY", double)
    VXM_NUMBER(MaxZ, L"MaxZ", double)
};
class CVxmHeaderModelExtents : public CVxmHeaderExtents {
public:
    CVxmHeaderModelExtents() : CVxmHeaderExtents(L"MExtents") {}
};
class CVxmHeaderOWorldExtents : public CVxmHeaderExtents {
public:
    CVxmHeaderOWorldExtents() : CVxmHeaderExtents(L"OWExtents") {}
};
class CVxmHeaderModelUnits : public CVxmRecordElement {
public:
    CVxmHeaderModelUnits();
    VXM_ASSIGN(CVxmHeaderModelUnits)
    VXM_NUMBER(Id, L"id", int)
};
class CVxmHeaderNumberOfNodes : public CVxmRecordElement {
public:
    CVxmHeaderNumberOfNodes();
    VXM_ASSIGN(CVxmHeaderNumberOfNodes)
    VXM_NUMBER(Count, L"val", int)
};

// Materials document.
class CVxmMaterialsColor : public CVxmRecordElement {
public:
    CVxmMaterialsColor(const std::wstring& tag, double initial);
    VXM_ASSIGN(CVxmMaterialsColor)
    VXM_NUMBER(Red, L"r", double)
    VXM_NUMBER(Green, L"g", double)
    VXM_NUMBER(Blue, L"b", double)
};
class CVxmMaterialsAmbientColor : public CVxmMaterialsColor {
public:
    CVxmMaterialsAmbientColor() : CVxmMaterialsColor(L"AC", 0.0) {}
};
class CVxmMaterialsDiffuseColor : public CVxmMaterialsColor {
public:
    CVxmMaterialsDiffuseColor() : CVxmMaterialsColor(L"DC", 0.8) {}
};
class CVxmMaterialsSpecularColor : public CVxmMaterialsColor {
public:
    CVxmMaterialsSpecularColor() : CVxmMaterialsColor(L"SC", 0.0) {}
};
class CVxmMaterialsMaterial : public CVxmRecordElement {
public:
    CVxmMaterialsMaterial();
    VXM_DEEP_ASSIGN(CVxmMaterialsMaterial)
    VXM_TEXT(Name, L"name")
    VXM_TEXT(TextureTag, L"textureTag")
    VXM_NUMBER(Opacity, L"opacity", double)
    VXM_NUMBER(Glossiness, L"glossiness", double)
    VXM_SLOT(CVxmMaterialsAmbientColor, AmbientColor, L"AC")
    VXM_SLOT(CVxmMaterialsDiffuseColor, DiffuseColor, L"DC")
    VXM_SLOT(CVxmMaterialsSpecularColor, SpecularColor, L"SC")
};

// Metadata document.
class CVxmMetaCellAddress : public CVxmRecordElement {
public:
    CVxmMetaCellAddress();
    VXM_ASSIGN(CVxmMetaCellAddress)
    VXM_TEXT(CellId, L"i")
    VXM_LIST(Path, L"a")
    int GetPathCount() const { return static_cast<int>(GetPath().size()); }
    // 0 for an index outside the path.
    unsigned int GetPathValue(int index) const;
    void AddPathValue(unsigned int value) { ListValues(L"a").push_back(value); }
    // Ignored for an index outside the path.
    void SetPathValue(int index, unsigned int value);
    void ClearPath() { ListValues(L"a").clear(); }
};
class CVxmMetaOrigin : public CVxmRecordElement {
public:
    CVxmMetaOrigin();
    VXM_ASSIGN(CVxmMetaOrigin)
    VXM_NUMBER(VertexIndex, L"i", unsigned int)
    VXM_NUMBER(CellIndex, L"a", unsigned int)
};
class CVxmMetaCellIndices : public CVxmRecordElement {
public:
    explicit CVxmMetaCellIndices(const std::wstring& tag);
    VXM_ASSIGN(CVxmMetaCellIndices)
    VXM_LIST(Indices, L"i")
    VXM_NUMBER(CellIndex, L"a", unsigned int)
    int GetIndexCount() const { return static_cast<int>(GetIndices().size()); }
    // 0 for an index outside the list (stored values are never 0).
    unsigned int GetIndex(int index) const;
    void AddIndex(unsigned int value) { ListValues(L"i").push_back(value); }
    // Ignored for an index outside the list.
    void SetIndex(int index, unsigned int value);
    void ClearIndices() { ListValues(L"i").clear(); }
};
class CVxmMetaCellVertexIndex : public CVxmMetaCellIndices {
public:
    CVxmMetaCellVertexIndex() : CVxmMetaCellIndices(L"CVI") {}
};
class CVxmMetaCellFaceIndex : public CVxmMetaCellIndices {
public:
    CVxmMetaCellFaceIndex() : CVxmMetaCellIndices(L"CFI") {}
};
class CVxmMetaIssue : public CVxmRecordElement {
public:
    CVxmMetaIssue();
    VXM_DEEP_ASSIGN(CVxmMetaIssue)
    VXM_NUMBER(Id, L"id", unsigned int)
    VXM_NUMBER(Type, L"type", int)
    VXM_NUMBER(Size, L"size", int)
    VXM_NUMBER(Angle, L"angle", double)
    VXM_NUMBER(Planar, L"planar", bool)
    VXM_CHILDREN(CVxmMetaCellAddress, CellAddress, L"CA")
    VXM_CHILDREN(CVxmMetaCellVertexIndex, CellVertexIndex, L"CVI")
    VXM_CHILDREN(CVxmMetaCellFaceIndex, CellFaceIndex, L"CFI")
    VXM_SLOT(CVxmMetaOrigin, Origin, L"ORG")
};
class CVxmMetaBounds : public CVxmRecordElement {
public:
    explicit CVxmMetaBounds(const std::wstring& tag);
    VXM_ASSIGN(CVxmMetaBounds)
    VXM_NUMBER(MinX, L"MinX", int)
    VXM_NUMBER(MinY, L"MinY", int)
    VXM_NUMBER(MaxX, L"MaxX", int)
    VXM_NUMBER(MaxY, L"MaxY", int)
};
class CVxmMetaPackedBounds : public CVxmMetaBounds {
public:
    CVxmMetaPackedBounds() : CVxmMetaBounds(L"PACKEDBOUNDS") {}
};
class CVxmMetaDirtyPackedBounds : public CVxmMetaBounds {
public:
    CVxmMetaDirtyPackedBounds() : CVxmMetaBounds(L"DIRTYPACKEDBOUNDS") {}
};
class CVxmMetaEmptyBox : public CVxmRecordElement {
public:
    CVxmMetaEmptyBox();
    VXM_ASSIGN(CVxmMetaEmptyBox)
    VXM_NUMBER(X, L"x", int)
    VXM_NUMBER(Y, L"y", int)
    VXM_NUMBER(Width, L"w", int)
    VXM_NUMBER(Height, L"h", int)
};
class CVxmMetaMapPacker : public CVxmRecordElement {
public:
    CVxmMetaMapPacker();
    VXM_DEEP_ASSIGN(CVxmMetaMapPacker)
    VXM_TEXT(MaterialName, L"MaterialName")
    VXM_SLOT(CVxmMetaPackedBounds, PackedBounds, L"PACKEDBOUNDS")
    VXM_SLOT(CVxmMetaDirtyPackedBounds, DirtyPackedBounds, L"DIRTYPACKEDBOUNDS")
    VXM_CHILDREN(CVxmMetaEmptyBox, EmptyBox, L"EB")
};

#undef VXM_XYZ
