#include "VexlTestSupport.h"

#include "io/xml/vexl/CvexlElements.h"
#include "platform/win/testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <new>
#include <random>
#include <stdexcept>

namespace {
// Written text of one element at level 0.
std::string WriteElement(const CxmlElement& element)
{
    std::ostringstream out;
    CxmlFormatter formatter(out, true);
    formatter.WriteElement(element);
    return out.str();
}

std::vector<std::wstring> ChildTags(const CxmlElement& element)
{
    std::vector<std::wstring> tags;
    for (int i = 0; i < element.GetChildCount(); ++i)
        tags.push_back(element.GetChild(i)->GetName());
    return tags;
}
}

TEST(VexlCopy, DeepCopyRebuildsTypedChildrenInDeclarationOrder)
{
    auto source = ParseVexl("<VEXL><SHOT i=\"2\" n=\"s\" w=\"4\"><DPLN img=\"d\"/><CFRM fovx=\"30\"><R x=\"1\"/></CFRM>"
                            "<IPLN img=\"a\"><IFRM t=\"1\"/></IPLN><TRNG t=\"3\"/><X/></SHOT></VEXL>");
    const CvexlShot& shot = *source->GetProject()->GetShot(0);
    CvexlShot copy;
    copy.AddAttribute(L"kept", L"1");
    EXPECT_TRUE(copy.Copy(shot, true));
    EXPECT_EQ(ChildTags(copy), (std::vector<std::wstring>{L"TRNG", L"CFRM", L"IPLN", L"DPLN"}));
    EXPECT_EQ(copy.GetCameraFrame(0)->GetRotation()->GetX(), 1.0);
    EXPECT_EQ(copy.GetCameraFrame(0)->GetTranslation(), nullptr);
    EXPECT_EQ(copy.GetImagePlane()->GetImageFrame(0)->GetT(), 1);
    EXPECT_EQ(copy.GetLabel(), L"s");
    EXPECT_EQ(copy.GetAttributeCount(), 1); // generic attributes are never copied

    CvexlShot shallow;
    shallow.Copy(shot, false);
    EXPECT_EQ(shallow.GetChildCount(), 0);
    EXPECT_EQ(shallow.GetWidth(), 4);
}

TEST(VexlCopy, ShorterSourceLeavesSurplusEntriesAsPlainChildren)
{
    CvexlDocument source;
    source.CreateProject()->AddShot()->SetWidth(9);
    CvexlDocument target;
    CvexlProject* project = target.CreateProject();
    for (int i = 0; i < 3; ++i)
        project->AddShot()->SetWidth(i);
    project->Copy(*source.GetProject(), true);
    EXPECT_EQ(project->GetShotCount(), 1u);
    EXPECT_EQ(project->GetShot(0)->GetWidth(), 9);
    EXPECT_EQ(project->GetChildCount(), 3);

    CvexlProject plain;
    plain.SetWrs(5);
    CvexlProject attributesOnly;
    attributesOnly.Copy(plain, false);
    EXPECT_EQ(attributesOnly.GetWrs(), 5);
}

TEST(VexlSlots, FirstChildFillsTheSlotAndRemovalDeletesOnlyIt)
{
    auto document = ParseVexl("<VEXL><MOSAIC n=\"1\"/><MOSAIC n=\"2\"/></VEXL>");
    CvexlProject* project = document->GetProject();
    EXPECT_EQ(project->GetMosaic()->GetLabel(), L"1");
    project->RemoveMosaic();
    EXPECT_EQ(project->GetMosaic(), nullptr);
    EXPECT_EQ(project->GetChildCount(), 1);
    project->RemoveMosaic();
    EXPECT_EQ(project->GetShot(0), nullptr);
    project->RemoveShot(7);
}

TEST(VexlSlots, MarkerAndMaterialHoldOneKindOnly)
{
    CvexlMarker marker;
    marker.SetTrackingPattern();
    CvexlTrackingArea* area = marker.SetTrackingArea();
    EXPECT_EQ(marker.GetTrackingType(), EMarkerTracking::Pattern);
    EXPECT_EQ(marker.GetTrackingArea(), nullptr);
    marker.RemoveTrackingPattern();
    EXPECT_EQ(marker.GetTrackingType(), EMarkerTracking::None);
    EXPECT_EQ(marker.GetChild(0), area);

    auto document = ParseVexl("<VEXL><MTL><MAP/><C/></MTL><MTL><C/><MAP/></MTL></VEXL>");
    const CvexlMaterial* mapFirst = document->GetProject()->GetMaterial(0);
    CvexlMaterial* colorFirst = document->GetProject()->GetMaterial(1);
    EXPECT_EQ(mapFirst->GetKind(), EMaterialKind::TextureMap);
    EXPECT_EQ(mapFirst->GetColor(), nullptr);
    EXPECT_EQ(colorFirst->GetKind(), EMaterialKind::Color);
    colorFirst->RemoveColor();
    EXPECT_EQ(colorFirst->GetKind(), EMaterialKind::None);
}

TEST(VexlValueLists, CheckedGettersAndIgnoredSetters)
{
    CvexlLocator locator;
    locator.AddShotId(1);
    locator.AddShotId(2);
    EXPECT_THROW(locator.GetShotId(2), std::out_of_range);
    EXPECT_THROW(locator.GetShotId(-1), std::out_of_range);
    locator.SetShotId(5, 9);
    EXPECT_EQ(locator.GetShotId(1), 2);
    EXPECT_EQ(locator.GetPosition(5), nullptr);

    CvexlMosaic mosaic;
    mosaic.AddIndex(3);
    EXPECT_THROW(mosaic.GetIndex(1), std::out_of_range);
    CvexlFace face;
    EXPECT_THROW(face.GetVertexIndex(0), std::out_of_range);
    CvexlMesh mesh;
    EXPECT_EQ(mesh.GetVertex(static_cast<unsigned int>(-1)), nullptr);
    CvexlSceneObject object;
    EXPECT_EQ(object.GetTransform(0), nullptr);
}

TEST(VexlEnumerations, TextsAndFallbacks)
{
    EXPECT_EQ(CvexlCameraInfo::LensTypeFromText(L"RECTI"), ELensType::Recti);
    EXPECT_EQ(CvexlCameraInfo::ParameterStatusFromText(L""), 0);
    EXPECT_EQ(CvexlCameraInfo::FilmBackUnitToText(3), L"");
    EXPECT_EQ(CvexlCameraInfo::DistortionTypeToText(9), L"disto357d_tg2");
    EXPECT_EQ(CvexlPanorama::RenderModeFromText(L"blend"), EPanoramaRenderMode::Warp);
    EXPECT_EQ(CvexlPanorama::RenderModeFromText(L"blnd"), EPanoramaRenderMode::Blend);
    EXPECT_EQ(CvexlPanorama::CxFromText(L"rz"), EPanoramaCx::Rz);
    EXPECT_EQ(CvexlExportPreferences::UpAxisFromText(L"-y"), EUpAxis::Y);
    EXPECT_EQ(CvexlExportPreferences::LinearUnitFromText(L"M"), ELinearUnit::Meter);
    EXPECT_EQ(CvexlGis::DatumFromText(L"wgs84"), EGisDatum::None);
    EXPECT_EQ(CvexlLocator::ModeToText(3), L"p");
    EXPECT_EQ(CvexlKeyPoint::TypeToText(7), L"");
}

TEST(VexlTexts, FunctionSamplesKeepSmallValues)
{
    CvexlFunc func;
    func.SetDimension(2);
    func.AddSample({1e-9, 0.1234567});
    for (int i = 0; i < 10; ++i)
        func.AddSample({double(i), -2.5});
    EXPECT_THROW(func.GetSample(11), std::out_of_range);
    const std::string text = WriteElement(func);
    EXPECT_EQ(text.substr(0, 35), "<FUNC dim=\"2\">\n1e-09 0.1234567 0 -2");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4); // ten samples a line

    auto document = ParseVexl("<VEXL><CINF><DISTO>" + text + "</DISTO></CINF></VEXL>");
    const CvexlFunc* read = document->GetProject()->GetCameraInfo(0)->GetCameraDistortion()->GetFunc();
    ASSERT_EQ(read->GetSampleCount(), 11);
    EXPECT_EQ(read->GetSample(0), (std::vector<double>{1e-9, 0.1234567}));

    CvexlFunc replaced;
    replaced.AddSample({7});
    replaced.Copy(func, false);
    EXPECT_EQ(replaced.GetSampleCount(), 11);
}

TEST(VexlTexts, FunctionDimensionIsBoundedByTheValuesPresent)
{
    // Asked at run time: the library may carry the address sanitizer while
    // this test program does not.
    if (::dlsym(RTLD_DEFAULT, "__asan_init"))
        GTEST_SKIP() << "the address-space limit that shows the fault leaves no room for the sanitizer's shadow memory";
    // A stated dimension of two billion once reserved 16 GB for the first
    // sample before a single value was read; under a 4 GB address space that
    // fails, and no document this small may need it.
    const auto result = platform::win::test::runInChild([] {
        const rlimit limit{rlim_t(4) << 30, rlim_t(4) << 30};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return 100;
        try {
            auto document = ParseVexl("<VEXL><CINF><DISTO><FUNC dim=\"2000000000\">1 2 3</FUNC></DISTO></CINF></VEXL>");
            const CvexlFunc* func = document->GetProject()->GetCameraInfo(0)->GetCameraDistortion()->GetFunc();
            return func->GetSampleCount() == 0 ? 0 : 2;
        } catch (const std::bad_alloc&) {
            return 3;
        }
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitCode, 0) << "3: the reader ran out of memory";
}

TEST(VexlTexts, LookupTableReadsBytes)
{
    CvexlLookupTable table;
    table.SetText(L"1,2 300 -4 5.5");
    ASSERT_EQ(table.GetValueCount(), 6);
    const unsigned int expected[] = {1, 2, 44, 4, 5, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(table.GetValue(i), expected[i]);
    EXPECT_THROW(table.GetValue(6), std::out_of_range);
}

TEST(VexlBinaryObject, EncodesInLinesOfSixtyCharacters)
{
    struct Row {
        uint32_t length;
        size_t dataSize;
        std::vector<size_t> lineLengths;
    };
    const Row rows[] = {{1, 3, {4}}, {45, 45, {60}}, {46, 48, {60, 4}}, {2, 3, {4}}};
    for (const Row& row : rows) {
        std::vector<uint8_t> payload(row.length, 0xAB);
        CvexlBinaryObject blob;
        blob.SetData(payload.data(), row.length);
        EXPECT_EQ(blob.GetSize(), row.length);
        std::istringstream lines(WriteElement(blob));
        std::string line;
        std::vector<size_t> characterLines;
        while (std::getline(lines, line))
            if (line.find_first_of("<]") == std::string::npos)
                characterLines.push_back(line.size());
        EXPECT_EQ(characterLines, row.lineLengths) << row.length;
    }
}

TEST(VexlBinaryObject, RoundTripsAnyPayloadAndNeverOverstatesItsSize)
{
    std::mt19937 random(7);
    std::vector<uint8_t> payload(1000);
    for (auto& byte : payload)
        byte = static_cast<uint8_t>(random());
    CvexlDocument document;
    CvexlBinaryObject* blob = document.CreateProject()->SetPreferences()->AddBinaryObject();
    blob->SetLabel(L"data");
    blob->SetData(payload.data(), 1000);
    auto read = ParseVexl(WriteXml(document));
    const CvexlBinaryObject* back = read->GetProject()->GetPreferences()->GetBinaryObject(0);
    ASSERT_EQ(back->GetSize(), 1000u);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), back->GetData()));

    // "s" claims more than the text holds: the size reported is what is held.
    auto liar = ParseVexl("<VEXL><PREFS><VBLOB n=\"x\" s=\"1000000\">QUJD</VBLOB></PREFS></VEXL>");
    const CvexlBinaryObject* short_ = liar->GetProject()->GetPreferences()->GetBinaryObject(0);
    EXPECT_EQ(short_->GetSize(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(short_->GetData()), 3), "ABC");

    CvexlBinaryObject padded;
    padded.SetText(L"/w");
    padded.SetText(L"==");
    padded.SetSize(1);
    EXPECT_EQ(padded.GetSize(), 1u);
    EXPECT_EQ(padded.GetData()[0], 0xFF);
}
