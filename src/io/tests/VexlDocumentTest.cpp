#include "VexlTestSupport.h"

#include "io/xml/vexl/CvexlElements.h"

#include <gtest/gtest.h>

#include <cwchar>

TEST(VexlDocument, NewDocumentHasNothing)
{
    CvexlDocument document;
    EXPECT_EQ(document.GetProject(), nullptr);
    EXPECT_EQ(document.FindShot(0), nullptr);
    EXPECT_EQ(document.GetDtdName(), L"");
    EXPECT_EQ(WriteXml(document), kUtf8Head);
}

TEST(VexlDocument, SecondProjectIsHandedBackUnattached)
{
    CvexlDocument document;
    CvexlProject* first = document.CreateProject();
    CvexlProject* second = document.CreateProject();
    EXPECT_EQ(document.GetProject(), first);
    EXPECT_EQ(document.GetRoot(), first);
    EXPECT_NE(second, first);
    delete second;
}

TEST(VexlDocument, RegistriesFindTheLaterElementWhateverItsParent)
{
    bool ok = false;
    auto document = ParseVexl("<VEXL><CINF i=\"3\"/><CINF i=\"7\"/><SHOT i=\"1\" n=\"a\"/><SHOT i=\"1\" n=\"b\"/>"
                              "<MOSAIC><CINF i=\"9\"/></MOSAIC><SHOT><CINF i=\"11\"/></SHOT>"
                              "<CSYS i=\"3\"/><RSYS i=\"3\"/><ANIM i=\"-1\"/></VEXL>",
                              &ok);
    ASSERT_TRUE(ok);
    CvexlProject* project = document->GetProject();
    ASSERT_EQ(project, document->GetRoot());
    EXPECT_EQ(document->FindCameraInfo(3), project->GetCameraInfo(0));
    EXPECT_EQ(document->FindCameraInfo(7), project->GetCameraInfo(1));
    EXPECT_EQ(document->FindCameraInfo(5), nullptr);
    EXPECT_EQ(document->FindCameraInfo(9), project->GetMosaic()->GetCameraInfo());
    EXPECT_NE(document->FindCameraInfo(11), nullptr);
    EXPECT_EQ(project->GetShotCount(), 3u);
    EXPECT_EQ(document->FindShot(1)->GetLabel(), L"b");
    EXPECT_NE(static_cast<const void*>(document->FindCalibrationSystem(3)),
              static_cast<const void*>(document->FindReferenceSystem(3)));
    EXPECT_EQ(document->FindAnimationPath(4294967295u), project->GetAnimationPath(0));
}

TEST(VexlDocument, CodeBuiltElementsAreFoundOnlyAfterRegistration)
{
    CvexlDocument document;
    CvexlShot* shot = document.CreateProject()->AddShot();
    shot->SetId(4);
    EXPECT_EQ(document.FindShot(4), nullptr);
    document.RegisterShot(4, shot);
    EXPECT_EQ(document.FindShot(4), shot);
}

TEST(VexlDocument, RemovedElementsLeaveTheRegistries)
{
    auto document = ParseVexl("<VEXL><SHOT i=\"1\"/><SHOT i=\"2\"/><SOBJ i=\"5\"><SOBJ i=\"6\"/></SOBJ>"
                              "<SHOT><IPLN><IFRM><CTR i=\"8\"/></IFRM></IPLN></SHOT></VEXL>");
    CvexlProject* project = document->GetProject();
    project->RemoveShot(0);
    EXPECT_EQ(document->FindShot(1), nullptr);
    EXPECT_NE(document->FindShot(2), nullptr);
    project->RemoveAllSceneObjects(); // the nested object goes with its parent
    EXPECT_EQ(document->FindSceneObject(5), nullptr);
    EXPECT_EQ(document->FindSceneObject(6), nullptr);
    project->GetShot(1)->GetImagePlane()->RemoveAllImageFrames();
    EXPECT_EQ(document->FindContourMask(8), nullptr);

    // Detached through the base operation: still valid, gone once deleted.
    CvexlShot* shot = project->GetShot(0);
    project->RemoveChild(shot);
    EXPECT_EQ(project->GetShotCount(), 1u); // the typed view forgot it as well
    EXPECT_EQ(document->FindShot(2), shot);
    delete shot;
    EXPECT_EQ(document->FindShot(2), nullptr);
}

TEST(VexlDocument, ReplacedRegistrationsAndDocumentLifetimeStaySafe)
{
    CvexlLocator* detached = nullptr;
    {
        auto document = ParseVexl("<VEXL><L i=\"4\"/><L i=\"4\"/></VEXL>");
        CvexlProject* project = document->GetProject();
        EXPECT_EQ(document->FindLocator(4), project->GetLocator(1));
        detached = project->GetLocator(0);
        project->RemoveChild(detached); // no longer registered anywhere
        project->RemoveLocator(0);
        EXPECT_EQ(document->FindLocator(4), nullptr);
        document->RegisterLocator(4, detached);
    }
    delete detached; // outlives its document without reaching back into it
}

TEST(VexlParser, PlacementRootsAndFailures)
{
    bool ok = true;
    auto broken = ParseVexl("<VEXL><SHOT i=\"1\"/><SHOT>", &ok);
    EXPECT_FALSE(ok);
    ASSERT_NE(broken->GetProject(), nullptr);
    EXPECT_EQ(broken->FindShot(1), broken->GetProject()->GetShot(0));

    auto notVexl = ParseVexl("<SHOT i=\"3\"/>", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(notVexl->GetProject(), nullptr);
    EXPECT_NE(dynamic_cast<CvexlShot*>(notVexl->GetRoot()), nullptr);

    auto misplaced = ParseVexl("<VEXL><SHOT><CINF i=\"2\"/><IPLN/><IPLN/><T/></SHOT><IPLN/><RAXIS/></VEXL>");
    CvexlProject* project = misplaced->GetProject();
    CvexlShot* shot = project->GetShot(0);
    EXPECT_EQ(project->GetCameraInfoCount(), 0u);
    EXPECT_EQ(shot->GetChildCount(), 4);
    EXPECT_EQ(shot->GetImagePlane(), shot->GetChild(1));
    EXPECT_NE(dynamic_cast<CvexlImagePlane*>(project->GetChild(1)), nullptr);
    EXPECT_EQ(project->GetReferenceSystemCount(), 0u);
}

TEST(VexlParser, TextSplitIntoPiecesIsJoinedBeforeParsing)
{
    // A character reference makes the XML library deliver the text in pieces.
    auto document = ParseVexl("<VEXL><CINF><DISTO><FUNC>1&#46;5 2&#x35; 3</FUNC></DISTO></CINF>"
                              "<SHOT><IPLN><EQLZ><EQPR><LUT>1&#50;3 4</LUT></EQPR></EQLZ></IPLN></SHOT></VEXL>");
    const CvexlFunc* func = document->GetProject()->GetCameraInfo(0)->GetCameraDistortion()->GetFunc();
    ASSERT_EQ(func->GetSampleCount(), 3);
    EXPECT_EQ(func->GetSample(0), std::vector<double>{1.5});
    EXPECT_EQ(func->GetSample(1), std::vector<double>{25});
    const CvexlLookupTable* table = document->GetProject()
                                        ->GetShot(0)
                                        ->GetImagePlane()
                                        ->GetEqualizationFunction()
                                        ->GetPairEqualizationFunc(0)
                                        ->GetLookupTable(0);
    ASSERT_EQ(table->GetValueCount(), 2);
    EXPECT_EQ(table->GetValue(0), 123u);
}

TEST(VexlDocument, EveryRegisteredKindIsFoundByItsIdentifier)
{
    auto document = ParseVexl(
        "<VEXL><L i=\"1\"/><CSYS i=\"2\"/><RSYS i=\"3\"/><CINF i=\"4\"/><SHOT i=\"5\"><IPLN><IFRM><CTR i=\"6\"/></IFRM>"
        "<EQLZ><EQPR i=\"7\"/></EQLZ></IPLN></SHOT><SOBJ i=\"8\"/><MTL i=\"9\"/><ANIM i=\"10\"/><CHUNK i=\"11\"/>"
        "<XCLUSTER i=\"12\"/><TRK i=\"13\"/><M i=\"14\"/></VEXL>");
    struct Row {
        const CxmlElement* found;
        const wchar_t* tag;
    };
    const Row rows[] = {
        {document->FindLocator(1), L"L"},          {document->FindCalibrationSystem(2), L"CSYS"},
        {document->FindReferenceSystem(3), L"RSYS"}, {document->FindCameraInfo(4), L"CINF"},
        {document->FindShot(5), L"SHOT"},          {document->FindContourMask(6), L"CTR"},
        {document->FindPairEqualizationFunc(7), L"EQPR"}, {document->FindSceneObject(8), L"SOBJ"},
        {document->FindMaterial(9), L"MTL"},       {document->FindAnimationPath(10), L"ANIM"},
        {document->FindChunk(11), L"CHUNK"},       {document->FindCluster(12), L"XCLUSTER"},
        {document->FindTrack(13), L"TRK"},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.found, nullptr) << std::string(row.tag, row.tag + wcslen(row.tag));
        EXPECT_EQ(row.found->GetName(), row.tag);
    }
    EXPECT_EQ(document->FindLocator(14), nullptr); // a marker's "i" is registered nowhere
    EXPECT_EQ(document->FindShot(1), nullptr);     // each kind has its own registry
}

TEST(VexlDocument, IndexRangesExpandWithinABudgetThatGrowsWithTheDocument)
{
    bool ok = false;
    auto real = ParseVexl("<VEXL><SOBJ><MESH><F v=\"1-3\"/><MG f=\"0-99999\"/></MESH></SOBJ></VEXL>", &ok);
    EXPECT_TRUE(ok);
    const CvexlMesh* mesh = real->GetProject()->GetSceneObject(0)->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetFace(0)->GetVertexIndexCount(), 3);

    // 58 bytes that used to expand into 2^24 values in each of its attributes.
    const std::string bomb = "<VEXL><SOBJ><MESH><F v=\"0-99999999\" t=\"0-99999999\"/></MESH></SOBJ></VEXL>";
    CvexlDocument document;
    CvexlParser parser;
    EXPECT_FALSE(parser.ParseBuffer(bomb.data(), bomb.size(), &document));
    EXPECT_NE(parser.GetErrorText().find(L"index ranges"), std::wstring::npos);
}
