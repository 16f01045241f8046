#include "io/VDPIOUtils.h"
#include "io/vxmdoc/VxmDocuments.h"

#include "MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Morvik::IO::VDPIOUtils;
using Morvik::Objects::VxmFileVersion;

namespace {

template <class Document, class Parser>
std::unique_ptr<Document> parse(const std::string& text)
{
    auto document = std::make_unique<Document>();
    Parser parser;
    EXPECT_TRUE(parser.ParseBuffer(text.data(), text.size(), document.get())) << text;
    return document;
}

std::shared_ptr<Morvik::Objects::Model> headerToModel(const std::string& text)
{
    auto document = parse<CVxmHeaderDocument, CVxmHeaderParser>(text);
    EXPECT_TRUE(document->GetHeaderData());
    return document->GetHeaderData() ? VDPIOUtils::Convert(*document->GetHeaderData()) : nullptr;
}

} // namespace

TEST(VxmHeaderDocument, ModelRoundTripsThroughTheStoredText)
{
    auto model = std::make_shared<Morvik::Objects::Model>();
    model->source = 3;
    model->units = 7;
    model->numberOfNodes = 42;
    model->geographicCS = L"EPSG:4326 \"quoted\" & <more>";
    model->originInGeographicCS = Morvik::Objects::Vector3<double>(1.5, -2.25, 1e10);
    model->modelExtents = Morvik::Objects::Box<double>({-1, -2, -3}, {0.1, 0.2, 0.3});
    model->octreeWorldExtents = Morvik::Objects::Box<double>({-4, -4, -4}, {4, 4, 4});
    for (int i = 0; i < 16; ++i) model->worldMatrix[i] = float(i) * 0.5f + 0.1f;

    std::unique_ptr<CVxmHeaderData> header(VDPIOUtils::Convert(model));
    const std::string text = WriteVxmElementTree(*header);
    EXPECT_EQ(text.rfind("<HeaderData version=\"1.9\" source=\"OBJ\">\n\t<MUnits id=\"7\"/>\n\t<WorldMatrix m11=", 0), 0u)
        << text;
    EXPECT_NE(text.find("\t<NumNodes val=\"42\"/>\n"), std::string::npos);
    EXPECT_EQ(text.find("<?xml"), std::string::npos);

    auto parsed = parse<CVxmHeaderDocument, CVxmHeaderParser>(text);
    ASSERT_TRUE(parsed->GetHeaderData() && parsed->GetHeaderData()->GetWorldMatrix());
    EXPECT_EQ(parsed->GetHeaderData()->GetWorldMatrix()->GetCell(4, 1), double(model->worldMatrix[12]));
    EXPECT_EQ(parsed->GetHeaderData()->GetNumberOfNodes()->GetCount(), 42);
    EXPECT_FALSE(parsed->GetHeaderData()->GetUCSFront());
    auto read = headerToModel(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, VxmFileVersion(1, 9));
    EXPECT_EQ(read->source, 3u);
    EXPECT_EQ(read->units, 7u);
    EXPECT_EQ(read->numberOfNodes, 42u);
    EXPECT_EQ(read->geographicCS, model->geographicCS);
    EXPECT_EQ(read->originInGeographicCS.z, 1e10);
    EXPECT_EQ(read->modelExtents, model->modelExtents);
    EXPECT_EQ(read->octreeWorldExtents, model->octreeWorldExtents);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(read->worldMatrix[i], model->worldMatrix[i]) << i;
}

TEST(VxmHeaderDocument, OlderVersionsFollowTheirRules)
{
    const std::string extents = "<MExtents MinX=\"1\" MinY=\"1\" MinZ=\"1\" MaxX=\"2\" MaxY=\"2\" MaxZ=\"2\"/>";
    const std::string scale = "<MSMatrix m11=\"2\" m22=\"3\" m33=\"4\"/>";
    const std::string axes = "<MFront X=\"0\" Y=\"-1\" Z=\"0\"/><MUp X=\"0\" Y=\"0\" Z=\"1\"/>";
    const std::string world = "<WorldMatrix m11=\"5\" m22=\"5\" m33=\"5\" m41=\"7\"/>";
    struct Case {
        const char* version;
        std::string children;
        bool worldExtentsFromModel;
        float m11, m22, m41;
    };
    const Case cases[] = {
        {"1.7", extents, true, 1, 1, 0},
        {"1.8", extents, false, 1, 1, 0},
        {"1.5", scale + axes, false, 2, 3, 0},  // alignment of the default axes is the identity
        {"1.6", scale + world, false, 5, 5, 0}, // the scale of the world matrix; the scale matrix is ignored
        {"1.9", world + scale, false, 5, 5, 7}, // the world matrix as it stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto model = headerToModel(std::string("<HeaderData version=\"") + c.version + "\">" + c.children + "</HeaderData>");
        ASSERT_TRUE(model);
        EXPECT_EQ(model->octreeWorldExtents == model->modelExtents && !model->modelExtents.isEmpty(),
                  c.worldExtentsFromModel);
        EXPECT_NEAR(model->worldMatrix[0], c.m11, 1e-5);
        EXPECT_NEAR(model->worldMatrix[5], c.m22, 1e-5);
        EXPECT_NEAR(model->worldMatrix[12], c.m41, 1e-5);
    }
}

TEST(VxmMaterialsDocument, DefaultsEscapesAndUnknownContentSurvive)
{
    const std::string text = "<MaterialsData extra=\"kept\"><Material name=\"a &amp; &lt;b&gt; &quot;c&quot;\">"
                             "<DC/><Unknown z=\"1\"/></Material><Material/></MaterialsData>";
    auto document = parse<CVxmMaterialsDocument, CVxmMaterialsParser>(text);
    ASSERT_TRUE(document->GetMaterialsData());
    const std::string written = WriteVxmElementTree(*document->GetMaterialsData());
    EXPECT_EQ(written, "<MaterialsData extra=\"kept\">\n"
                       "\t<Material name=\"a &amp; &lt;b> &quot;c&quot;\" textureTag=\"\" opacity=\"1\" glossiness=\"32\">\n"
                       "\t\t<DC r=\"0.80000000000000004\" g=\"0.80000000000000004\" b=\"0.80000000000000004\"/>\n"
                       "\t\t<Unknown z=\"1\"/>\n"
                       "\t</Material>\n"
                       "\t<Material name=\"\" textureTag=\"\" opacity=\"1\" glossiness=\"32\"/>\n"
                       "</MaterialsData>\n");
    auto* first = dynamic_cast<CVxmMaterialsMaterial*>(document->GetMaterialsData()->GetMaterials()[0]);
    ASSERT_TRUE(first && first->GetDiffuseColor());
    EXPECT_EQ(first->GetDiffuseColor()->GetRed(), 0.8);
    EXPECT_FALSE(first->GetAmbientColor());
    EXPECT_EQ(first->GetGlossiness(), 32.0);
    std::unique_ptr<Morvik::Objects::RawMaterialList> list(VDPIOUtils::Convert(*document->GetMaterialsData()));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_STREQ(list->begin()->materialName(), L"a & <b> \"c\"");
    EXPECT_FLOAT_EQ(list->begin()->diffuse.red, 0.8f);

    // A material list converts to one element a material, each with three colours, and back.
    Morvik::Objects::RawMaterialList materials;
    Morvik::Objects::RawMaterial m;
    m.materialName(L"stone");
    m.textureTag(L"stone_diffuse");
    m.opacity = 0.5f;
    m.shininess = 7.0f;
    m.specular = Morvik::Objects::Color3(0.1f, 0.2f, 0.3f);
    materials.push_back(m);
    materials.push_back(Morvik::Objects::RawMaterial());
    std::unique_ptr<CVxmMaterialsData> out(VDPIOUtils::Convert(materials));
    auto back = parse<CVxmMaterialsDocument, CVxmMaterialsParser>(WriteVxmElementTree(*out));
    ASSERT_EQ(back->GetMaterialsData()->GetMaterials().size(), 2u);
    EXPECT_TRUE(back->GetMaterialsData()->GetMaterials()[1]->FirstChild(L"SC"));
    std::unique_ptr<Morvik::Objects::RawMaterialList> again(VDPIOUtils::Convert(*back->GetMaterialsData()));
    EXPECT_STREQ(again->begin()->textureTag(), L"stone_diffuse");
    EXPECT_EQ(again->begin()->opacity, 0.5f);
    EXPECT_EQ(again->begin()->specular.blue, 0.3f);
}

TEST(VxmMetaDocument, DefectsRoundTripWithTheirCellsAndIndexLists)
{
    using namespace Morvik::Objects;
    auto metadata = std::make_shared<Metadata>();
    metadata->issuesState = 4; // INVALID
    OctreeNodeAddress first, second;
    first.cell.push_back(1);
    first.cell.push_back(7);
    second.cell.push_back(3);
    Defect hole(Hole, 11);
    hole.size = 5;
    hole.angle = 0.25;
    hole.planar = true;
    hole.nodes.push_back(first);
    hole.nodes.push_back(second);
    hole.anchorVertex = OctreeCellVertexIndex(second, 9);
    for (std::uint32_t f : {0u, 5u, 2u}) hole.faces.push_back(OctreeCellFaceIndex(first, f));
    hole.vertices.push_back(OctreeCellVertexIndex(second, 4));
    Defect spike(Spike, 12);
    spike.nodes.push_back(first);
    spike.vertices.push_back(OctreeCellVertexIndex(first, 1));
    metadata->defects.push_back(hole);
    metadata->defects.push_back(spike);
    metadata->mapPacker.materialName = L"mat";
    metadata->mapPacker.packedBounds.maxX = 512;
    Box2<int> empty;
    empty.minX = 3;
    empty.maxX = 10;
    empty.maxY = 4;
    metadata->mapPacker.emptyBoxes.push_back(empty);

    std::unique_ptr<CVxmMetaData> document(VDPIOUtils::Convert(metadata));
    const std::string text = WriteVxmElementTree(*document);
    EXPECT_NE(text.find("<Metadata issues_state=\"INVALID\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<Issue id=\"11\" type=\"HOLE\" size=\"5\" angle=\"0.25\" planar=\"1\">"), std::string::npos);
    EXPECT_NE(text.find("<CFI i=\"1 3 6\"/>"), std::string::npos) << "face indices 0, 5, 2 stored plus one";
    EXPECT_NE(text.find("<ORG i=\"9\" a=\"1\"/>"), std::string::npos);
    EXPECT_NE(text.find("<PACKEDBOUNDS MaxX=\"512\"/>"), std::string::npos);
    EXPECT_EQ(text.find("DIRTYPACKEDBOUNDS"), std::string::npos) << "all-zero bounds are left out";
    EXPECT_NE(text.find("<EB x=\"3\" w=\"7\" h=\"4\"/>"), std::string::npos);

    auto parsed = parse<CVxmMetaDocument, CVxmMetaParser>(text);
    ASSERT_TRUE(parsed->GetMetaData());
    EXPECT_TRUE(parsed->FindIssue(12));
    auto read = VDPIOUtils::Convert(*parsed->GetMetaData());
    EXPECT_EQ(read->issuesState, 4u);
    ASSERT_EQ(read->defects.size(), 2u);
    const Defect& readHole = *read->defects.begin();
    // The document keeps each cell's indices ascending.
    Defect expected = hole;
    expected.faces = OctreeCellFaceIndexList();
    for (std::uint32_t f : {0u, 2u, 5u}) expected.faces.push_back(OctreeCellFaceIndex(first, f));
    EXPECT_EQ(readHole, expected);
    const Defect& readSpike = *(read->defects.begin() + 1);
    EXPECT_EQ(readSpike.vertices.size(), 0u) << "only holes keep vertex indices";
    EXPECT_STREQ(read->mapPacker.materialName.c_str(), L"mat");
    EXPECT_EQ(read->mapPacker.packedBounds.maxX, 512);
    ASSERT_EQ(read->mapPacker.emptyBoxes.size(), 1u);
    EXPECT_EQ(read->mapPacker.emptyBoxes.begin()->maxX, 10);
}

TEST(VxmMetaDocument, OutOfRangeCellsAndOddTextsAreSkipped)
{
    const std::string text = "<Metadata issues_state=\"whatever\"><Issue id=\"1\" type=\"hole\">"
                             "<CA a=\"1-3\"/><CFI a=\"5\" i=\"1 2\"/><ORG a=\"9\" i=\"1\"/></Issue>"
                             "<ORG i=\"2\"/></Metadata>";
    auto document = parse<CVxmMetaDocument, CVxmMetaParser>(text);
    ASSERT_TRUE(document->GetMetaData());
    auto metadata = VDPIOUtils::Convert(*document->GetMetaData());
    EXPECT_EQ(metadata->issuesState, 0u);
    ASSERT_EQ(metadata->defects.size(), 1u);
    const auto& defect = *metadata->defects.begin();
    EXPECT_EQ(defect.type, Morvik::Objects::Unknown) << "an unknown type name reads as UNKNOWN";
    EXPECT_EQ(defect.faces.size(), 0u);
    EXPECT_EQ(defect.nodes.begin()->cell.size(), 3u);
    EXPECT_EQ(defect.anchorVertex.index, 0xFFFFFFFFu);
}

TEST(VxmMetaDocument, SaveWritesTheTreeToAFileOfItsOwn)
{
    MeshTest::ScratchFolder folder;
    auto metadata = std::make_shared<Morvik::Objects::Metadata>();
    metadata->issuesState = 1;
    EXPECT_TRUE(VDPIOUtils::Save(metadata, folder.wide("meta.xml")));
    EXPECT_EQ(MeshTest::readFile(folder.file("meta.xml")), "<Metadata issues_state=\"VALID\"/>\n");
    EXPECT_FALSE(VDPIOUtils::Save(metadata, folder.wide("no/such/folder/meta.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("no")));
}

TEST(VxmMetaDocument, IndexRangesExpandWithinABudgetThatGrowsWithTheDocument)
{
    auto cellFaces = [](const std::string& ranges) {
        return "<Metadata><Issue id=\"1\" type=\"hole\"><CA a=\"1\"/><CFI a=\"0\" i=\"" + ranges +
               "\"/></Issue></Metadata>";
    };
    // A whole cell of faces in a few bytes is what a real document holds.
    auto real = parse<CVxmMetaDocument, CVxmMetaParser>(cellFaces("1-65535 70000-70010"));
    ASSERT_TRUE(real->GetMetaData());
    const auto metadata = VDPIOUtils::Convert(*real->GetMetaData());
    ASSERT_EQ(metadata->defects.size(), 1u);
    EXPECT_EQ(metadata->defects.begin()->faces.size(), 65535u + 11u);

    struct Case {
        const char* what;
        std::string text;
    };
    std::string manyAttributes = "<Metadata><Issue id=\"1\" type=\"hole\">";
    for (int i = 0; i < 8; ++i) manyAttributes += "<CFI a=\"" + std::to_string(i) + "\" i=\"1-16000000\"/>";
    manyAttributes += "</Issue></Metadata>";
    const Case cases[] = {
        {"one range of a hundred million", cellFaces("0-99999999")},
        {"ranges each below the old limit of one text", manyAttributes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVxmMetaDocument document;
        CVxmMetaParser parser;
        EXPECT_FALSE(parser.ParseBuffer(c.text.data(), c.text.size(), &document));
        EXPECT_NE(parser.GetErrorText().find(L"index ranges"), std::wstring::npos);
    }
}
