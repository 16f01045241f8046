// The typed members of the three package documents that build and edit trees
// by hand: slot adders and removers, list members, deep and shallow Assign,
// the documents' root creation and the metadata issue index.
#include "io/vxmdoc/VxmDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

template <class Document, class Parser>
std::unique_ptr<Document> parse(const std::string& text)
{
    auto document = std::make_unique<Document>();
    Parser parser;
    EXPECT_TRUE(parser.ParseBuffer(text.data(), text.size(), document.get())) << text;
    return document;
}

// A header with every slot set to values other than the defaults.
std::unique_ptr<CVxmHeaderData> fullHeader()
{
    auto header = std::make_unique<CVxmHeaderData>();
    header->SetVersion(L"1.6");
    header->SetSource(5);
    header->AddGeographicCS()->SetValue(L"UTM84-32N");
    header->AddOriginInGeographicCS()->SetZ(120.5);
    header->AddWorldMatrix()->SetM41(7.0);
    header->AddModelUnits()->SetId(3);
    header->AddScaleMatrix()->SetM22(2.5);
    header->AddModelExtents()->SetMaxY(4.0);
    header->AddOWorldExtents()->SetMinZ(-8.0);
    header->AddNumberOfNodes()->SetCount(12);
    header->AddUCSFront()->SetX(1.0);
    header->AddUCSUp()->SetY(1.0);
    return header;
}

std::unique_ptr<CVxmMaterialsData> twoMaterials()
{
    auto materials = std::make_unique<CVxmMaterialsData>();
    CVxmMaterialsMaterial* stone = materials->AddMaterial();
    stone->SetName(L"stone");
    stone->SetTextureTag(L"stone.jpg");
    stone->SetOpacity(0.5);
    stone->AddDiffuseColor()->SetGreen(0.25);
    stone->AddSpecularColor()->SetBlue(1.0);
    CVxmMaterialsMaterial* glass = materials->AddMaterial();
    glass->SetName(L"glass");
    glass->AddAmbientColor()->SetRed(0.125);
    return materials;
}

std::unique_ptr<CVxmMetaData> fullMetadata()
{
    auto meta = std::make_unique<CVxmMetaData>();
    meta->SetIssuesState(2);
    CVxmMetaIssue* hole = meta->AddIssue();
    hole->SetId(11);
    hole->SetType(2);
    hole->SetAngle(0.5);
    CVxmMetaCellAddress* cell = hole->AddCellAddress();
    cell->SetCellId(L"{cell}");
    for (unsigned int code : {1u, 2u, 3u, 7u}) cell->AddPathValue(code);
    hole->AddOrigin()->SetVertexIndex(9);
    CVxmMetaCellVertexIndex* vertices = hole->AddCellVertexIndex();
    for (unsigned int v : {4u, 5u}) vertices->AddIndex(v);
    hole->AddCellFaceIndex()->AddIndex(3);
    CVxmMetaIssue* spike = meta->AddIssue();
    spike->SetId(12);
    spike->SetPlanar(true);
    CVxmMetaMapPacker* packer = meta->AddMapPacker();
    packer->SetMaterialName(L"stone");
    packer->AddPackedBounds()->SetMaxX(512);
    packer->AddDirtyPackedBounds()->SetMinY(4);
    packer->AddEmptyBox()->SetWidth(8);
    packer->AddEmptyBox()->SetHeight(9);
    return meta;
}

} // namespace

TEST(VxmDocumentSlots, AdderAppendsEveryTimeWhileTheSlotKeepsTheFirst)
{
    CVxmHeaderData header;
    CVxmHeaderGeographicCS* first = header.AddGeographicCS();
    first->SetValue(L"LL84");
    CVxmHeaderGeographicCS* second = header.AddGeographicCS();
    second->SetValue(L"ECEF");
    EXPECT_EQ(header.GetGeographicCS(), first);
    EXPECT_EQ(WriteVxmElementTree(header), "<HeaderData version=\"1.9\">\n"
                                           "\t<GeographicCS value=\"LL84\"/>\n"
                                           "\t<GeographicCS value=\"ECEF\"/>\n"
                                           "</HeaderData>\n");

    header.RemoveGeographicCS();
    EXPECT_EQ(header.GetChildCount(), 1);
    EXPECT_EQ(header.GetGeographicCS(), second);
    header.RemoveGeographicCS();
    EXPECT_EQ(header.GetGeographicCS(), nullptr);
    header.RemoveGeographicCS(); // an empty slot: nothing happens
    EXPECT_EQ(header.GetChildCount(), 0);
}

TEST(VxmDocumentSlots, EverySlotAdderMakesItsOwnKindWithItsDefaults)
{
    CVxmHeaderData header;
    struct Slot {
        const char* tag;
        std::function<CVxmRecordElement*()> add;
        std::function<CVxmRecordElement*()> get;
        std::function<void()> remove;
    };
#define SLOT(Word, Tag)                                                                                                \
    Slot{Tag, [&] { return header.Add##Word(); }, [&] { return header.Get##Word(); }, [&] { header.Remove##Word(); }}
    const Slot slots[] = {SLOT(GeographicCS, "GeographicCS"), SLOT(OriginInGeographicCS, "OriginInGeographicCS"),
                          SLOT(WorldMatrix, "WorldMatrix"),   SLOT(ModelUnits, "MUnits"),
                          SLOT(ScaleMatrix, "MSMatrix"),      SLOT(ModelExtents, "MExtents"),
                          SLOT(OWorldExtents, "OWExtents"),   SLOT(NumberOfNodes, "NumNodes"),
                          SLOT(UCSFront, "MFront"),           SLOT(UCSUp, "MUp")};
#undef SLOT
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.tag);
        CVxmRecordElement* added = slot.add();
        ASSERT_TRUE(added);
        EXPECT_EQ(std::string(added->GetName().begin(), added->GetName().end()), slot.tag);
        EXPECT_EQ(slot.get(), added);
        slot.remove();
        EXPECT_EQ(slot.get(), nullptr);
    }
    EXPECT_EQ(header.GetChildCount(), 0);
    EXPECT_EQ(header.AddModelUnits()->GetId(), 19);
    EXPECT_EQ(header.AddUCSFront()->GetY(), -1.0);
    EXPECT_EQ(header.AddUCSUp()->GetZ(), 1.0);
    EXPECT_EQ(header.AddWorldMatrix()->GetM44(), 1.0);
    EXPECT_EQ(header.GetWorldMatrix()->GetM12(), 0.0);
}

TEST(VxmDocumentLists, IndexedMembersAnswerNullOutOfRangeAndRemoveOnlyTheirEntry)
{
    auto materials = twoMaterials();
    ASSERT_EQ(materials->GetMaterialCount(), 2);
    EXPECT_EQ(materials->GetMaterial(1)->GetName(), L"glass");
    EXPECT_EQ(materials->GetMaterial(2), nullptr);
    EXPECT_EQ(materials->GetMaterial(-1), nullptr);
    materials->RemoveMaterial(5); // out of range: nothing
    materials->RemoveMaterial(0);
    ASSERT_EQ(materials->GetMaterialCount(), 1);
    EXPECT_EQ(materials->GetMaterial(0)->GetName(), L"glass");

    auto meta = fullMetadata();
    CVxmMetaIssue* hole = meta->GetIssue(0);
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->GetCellAddressCount(), 1);
    EXPECT_EQ(hole->GetCellVertexIndexCount(), 1);
    EXPECT_EQ(hole->GetCellFaceIndexCount(), 1);
    EXPECT_EQ(hole->GetCellFaceIndex(1), nullptr);
    hole->RemoveCellVertexIndex(0);
    EXPECT_EQ(hole->GetCellVertexIndexCount(), 0);
    EXPECT_EQ(hole->GetCellFaceIndexCount(), 1) << "a list removes only from its own kind";
    meta->RemoveIssue(0);
    ASSERT_EQ(meta->GetIssueCount(), 1);
    EXPECT_EQ(meta->GetIssue(0)->GetId(), 12u);
    ASSERT_TRUE(meta->GetMapPacker());
    EXPECT_EQ(meta->GetMapPacker()->GetEmptyBoxCount(), 2);
    meta->GetMapPacker()->RemoveEmptyBox(0);
    EXPECT_EQ(meta->GetMapPacker()->GetEmptyBox(0)->GetHeight(), 9);
    meta->RemoveMapPacker();
    EXPECT_EQ(meta->GetMapPacker(), nullptr);
}

TEST(VxmDocumentLists, IndexListMembersEditTheWrittenRuns)
{
    CVxmMetaCellAddress cell;
    for (unsigned int code : {1u, 2u, 3u, 4u, 9u}) cell.AddPathValue(code);
    cell.SetPathValue(4, 5);
    cell.SetPathValue(5, 100); // past the end: ignored
    cell.SetPathValue(-1, 100);
    EXPECT_EQ(cell.GetPathCount(), 5);
    EXPECT_EQ(cell.GetPathValue(4), 5u);
    EXPECT_EQ(cell.GetPathValue(5), 0u);
    CVxmMetaData meta;
    meta.AddIssue()->AddCellAddress()->Assign(cell);
    CVxmMetaCellFaceIndex* faces = meta.GetIssue(0)->AddCellFaceIndex();
    for (unsigned int f : {7u, 8u, 3u}) faces->AddIndex(f);
    faces->SetIndex(2, 9);
    EXPECT_EQ(faces->GetIndex(2), 9u);
    EXPECT_EQ(faces->GetIndex(3), 0u);
    EXPECT_EQ(WriteVxmElementTree(meta), "<Metadata>\n"
                                         "\t<Issue id=\"0\" type=\"UNKNOWN\">\n"
                                         "\t\t<CA a=\"1-5\"/>\n"
                                         "\t\t<CFI i=\"7-9\"/>\n"
                                         "\t</Issue>\n"
                                         "</Metadata>\n");
    cell.ClearPath();
    faces->ClearIndices();
    EXPECT_EQ(cell.GetPathCount(), 0);
    EXPECT_EQ(faces->GetIndexCount(), 0);
}

TEST(VxmDocumentAssign, DeepAssignIntoAnEmptyRootWritesTheSameText)
{
    {
        auto source = fullHeader();
        CVxmHeaderData copy;
        EXPECT_TRUE(copy.Assign(*source, true));
        EXPECT_EQ(WriteVxmElementTree(copy), WriteVxmElementTree(*source));
    }
    {
        auto source = twoMaterials();
        CVxmMaterialsData copy;
        EXPECT_TRUE(copy.Assign(*source, true));
        EXPECT_EQ(WriteVxmElementTree(copy), WriteVxmElementTree(*source));
    }
    {
        auto source = fullMetadata();
        CVxmMetaData copy;
        EXPECT_TRUE(copy.Assign(*source, true));
        EXPECT_EQ(WriteVxmElementTree(copy), WriteVxmElementTree(*source));
    }
}

TEST(VxmDocumentAssign, ShallowAssignCopiesOnlyTheElementsOwnValues)
{
    auto source = fullHeader();
    CVxmHeaderData header;
    header.AddModelUnits()->SetId(8);
    EXPECT_TRUE(header.Assign(*source, false));
    EXPECT_EQ(header.GetVersion(), L"1.6");
    EXPECT_EQ(header.GetSource(), 5);
    EXPECT_EQ(header.GetChildCount(), 1);
    EXPECT_EQ(header.GetModelUnits()->GetId(), 8);

    auto materials = twoMaterials();
    CVxmMaterialsData none;
    EXPECT_TRUE(none.Assign(*materials, false));
    EXPECT_EQ(none.GetMaterialCount(), 0) << "the materials root copies nothing unless deep";

    CVxmMaterialsMaterial material;
    EXPECT_TRUE(material.Assign(*materials->GetMaterial(0), false));
    EXPECT_EQ(material.GetName(), L"stone");
    EXPECT_EQ(material.GetOpacity(), 0.5);
    EXPECT_EQ(material.GetDiffuseColor(), nullptr);
}

TEST(VxmDocumentAssign, DeepAssignFillsExistingEntriesAndKeepsWhatTheOtherLacks)
{
    // The target has its own values in a slot the source also sets, a slot
    // the source leaves empty, and more issues than the source.
    CVxmHeaderData header;
    header.AddModelUnits()->SetId(8);
    header.AddUCSUp()->SetZ(-1.0);
    CVxmHeaderData source;
    source.AddModelUnits()->SetId(4);
    EXPECT_TRUE(header.Assign(source, true));
    EXPECT_EQ(header.GetChildCount(), 2) << "the existing slot takes the values, no second element";
    EXPECT_EQ(header.GetModelUnits()->GetId(), 4);
    EXPECT_EQ(header.GetUCSUp()->GetZ(), -1.0);

    CVxmMetaData meta;
    for (unsigned int id : {1u, 2u, 3u}) meta.AddIssue()->SetId(id);
    auto other = fullMetadata();
    EXPECT_TRUE(meta.Assign(*other, true));
    ASSERT_EQ(meta.GetIssueCount(), 3);
    EXPECT_EQ(meta.GetIssue(0)->GetId(), 11u);
    EXPECT_EQ(meta.GetIssue(0)->GetOrigin()->GetVertexIndex(), 9u);
    EXPECT_EQ(meta.GetIssue(0)->GetCellAddress(0)->GetPath(), (std::vector<unsigned int>{1, 2, 3, 7}));
    EXPECT_EQ(meta.GetIssue(1)->GetId(), 12u);
    EXPECT_TRUE(meta.GetIssue(1)->GetPlanar());
    EXPECT_EQ(meta.GetIssue(2)->GetId(), 3u) << "an entry beyond the other's count stays";
    EXPECT_EQ(meta.GetMapPacker()->GetEmptyBoxCount(), 2);

    // Self-assignment changes nothing.
    const std::string before = WriteVxmElementTree(meta);
    EXPECT_TRUE(meta.Assign(meta, true));
    EXPECT_EQ(WriteVxmElementTree(meta), before);
}

TEST(VxmDocumentRoots, CreateMakesTheTypedRootOnlyOnce)
{
    CVxmHeaderDocument header;
    CVxmHeaderData* root = header.CreateHeaderData();
    ASSERT_TRUE(root);
    EXPECT_EQ(header.GetHeaderData(), root);
    EXPECT_EQ(header.CreateHeaderData(), nullptr);
    EXPECT_EQ(header.GetHeaderData(), root);

    CVxmMaterialsDocument materials;
    CVxmMaterialsData* materialsRoot = materials.CreateMaterialsData();
    ASSERT_TRUE(materialsRoot);
    EXPECT_EQ(materials.GetMaterialsData(), materialsRoot);
    CVxmMetaDocument meta;
    CVxmMetaData* metaRoot = meta.CreateMetaData();
    ASSERT_TRUE(metaRoot);
    EXPECT_EQ(meta.GetMetaData(), metaRoot);
    EXPECT_EQ(meta.CreateMetaData(), nullptr);
}

TEST(VxmDocumentRoots, IssueIndexHoldsTheLastIssueReadWithEachId)
{
    auto document = parse<CVxmMetaDocument, CVxmMetaParser>(
        "<Metadata><Issue id=\"4\" size=\"1\"/><Issue id=\"4\" size=\"2\"/><Issue size=\"3\"/>"
        "<Other><Issue id=\"6\"/></Other></Metadata>");
    ASSERT_TRUE(document->GetMetaData());
    EXPECT_EQ(document->GetMetaData()->GetIssueCount(), 3);
    ASSERT_TRUE(document->FindIssue(4));
    EXPECT_EQ(document->FindIssue(4)->GetSize(), 2);
    EXPECT_EQ(document->FindIssue(0), nullptr) << "an issue without an id is not registered";
    ASSERT_TRUE(document->FindIssue(6)) << "a loose issue with an id is registered too";

    CVxmMetaIssue* replacement = document->GetMetaData()->GetIssue(0);
    document->SetIssue(4, replacement);
    EXPECT_EQ(document->FindIssue(4), replacement);
}
