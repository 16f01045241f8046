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
#define VXM_SLOT(Class, Word, Tag)                                                                                     \
    Class* Get##Word() const { return dynamic_cast<Class*>(FirstChild(Tag)); }
#define VXM_XYZ                                                                                                        \
    VXM_NUMBER(X, L"X", double)                                                                                        \
    VXM_NUMBER(Y, L"Y", double)                                                                                        \
    VXM_NUMBER(Z, L"Z", double)

// Header document.
class CVxmHeaderGeographicCS : public CVxmRecordElement {
public:
    CVxmHeaderGeographicCS();
    VXM_TEXT(Value, L"value")
};
class CVxmHeaderOriginInGeographicCS : public CVxmRecordElement {
public:
    CVxmHeaderOriginInGeographicCS();
    VXM_XYZ
};
class CVxmHeaderUCSFront : public CVxmRecordElement {
public:
    CVxmHeaderUCSFront();
    VXM_XYZ
};
class CVxmHeaderUCSUp : public CVxmRecordElement {
public:
    CVxmHeaderUCSUp();
    VXM_XYZ
};
class CVxmHeaderMatrix : public CVxmRecordElement {
public:
    explicit CVxmHeaderMatrix(const std::wstring& tag);
    // Cell of row r, column c (1 to 4): "m" r c.
    double GetCell(int row, int column) const;
    void SetCell(int row, int column, double value);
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
    VXM_NUMBER(Id, L"id", int)
};
class CVxmHeaderNumberOfNodes : public CVxmRecordElement {
public:
    CVxmHeaderNumberOfNodes();
    VXM_NUMBER(Count, L"val", int)
};

// Materials document.
class CVxmMaterialsColor : public CVxmRecordElement {
public:
    CVxmMaterialsColor(const std::wstring& tag, double initial);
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
    VXM_TEXT(Name, L"name")
    VXM_TEXT(TextureTag, L"textureTag")
    VXM_NUMBER(Opacity, L"opacity", double)
    VXM_NUMBER(Glossiness, L"glossiness", double)
    VXM_SLOT(CVxmMaterialsAmbientColor, AmbientColor, L"AC")
    VXM_SLOT(CVxmMaterialsDiffuseColor, DiffuseColor, L"DC")
    VXM_SLOT(CVxmMaterialsSpecularColor, SpecularColor, L"SC")
};

// Metadata document.
class CVxmMetaIssue : public CVxmRecordElement {
public:
    CVxmMetaIssue();
    VXM_NUMBER(Id, L"id", unsigned int)
    VXM_NUMBER(Type, L"type", int)
    VXM_NUMBER(Size, L"size", int)
    VXM_NUMBER(Angle, L"angle", double)
    VXM_NUMBER(Planar, L"planar", bool)
};
class CVxmMetaCellAddress : public CVxmRecordElement {
public:
    CVxmMetaCellAddress();
    VXM_TEXT(CellId, L"i")
    VXM_LIST(Path, L"a")
};
class CVxmMetaOrigin : public CVxmRecordElement {
public:
    CVxmMetaOrigin();
    VXM_NUMBER(VertexIndex, L"i", unsigned int)
    VXM_NUMBER(CellIndex, L"a", unsigned int)
};
class CVxmMetaCellIndices : public CVxmRecordElement {
public:
    explicit CVxmMetaCellIndices(const std::wstring& tag);
    VXM_LIST(Indices, L"i")
    VXM_NUMBER(CellIndex, L"a", unsigned int)
};
class CVxmMetaCellVertexIndex : public CVxmMetaCellIndices {
public:
    CVxmMetaCellVertexIndex() : CVxmMetaCellIndices(L"CVI") {}
};
class CVxmMetaCellFaceIndex : public CVxmMetaCellIndices {
public:
    CVxmMetaCellFaceIndex() : CVxmMetaCellIndices(L"CFI") {}
};
class CVxmMetaMapPacker : public CVxmRecordElement {
public:
    CVxmMetaMapPacker();
    VXM_TEXT(MaterialName, L"MaterialName")
};
class CVxmMetaBounds : public CVxmRecordElement {
public:
    explicit CVxmMetaBounds(const std::wstring& tag);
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
    VXM_NUMBER(X, L"x", int)
    VXM_NUMBER(Y, L"y", int)
    VXM_NUMBER(Width, L"w", int)
    VXM_NUMBER(Height, L"h", int)
};

#undef VXM_XYZ
