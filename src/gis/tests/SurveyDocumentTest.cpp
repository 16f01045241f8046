#include "gis/SurveyData.h"
#include "gis/detail/SurveyRecord.h"

#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

using namespace Morvik::GIS;
using platform::win::test::readWholeFile;
using platform::win::test::ScratchFolder;
using platform::win::test::writeWholeFile;

namespace {

// Markers 7 (tie point on two photos), 2 (ground control point, no photos)
// and 5 (check point), one constraint, in a UTM system.
SurveyData sampleSurvey()
{
    SurveyData survey;
    survey.setMetaData({32631, L"UTM84-31N", L"WGS 84 / UTM zone 31N & <more>"});
    TiePoint seven(7, L"roof \u00E9dge");
    seven.attachImage(L"IMG_0002.JPG", 1200, 800);
    seven.attachImage(L"IMG_0001.JPG", 10, 20);
    survey.setTiePoint(seven);
    survey.setTiePoint(TiePoint(2, L"pillar"));
    GroundControlPoint two(2);
    two.set3DPosition({452314.5, 0.1, 1e20});
    survey.setGroundControlPoint(two);
    TiePoint five(5, L"check");
    five.attachImage(L"IMG_0001.JPG", 5, 6);
    survey.setTiePoint(five);
    CheckPoint fiveCheck(5);
    fiveCheck.set3DPosition({-1.25, 2, 3.000001});
    survey.setCheckPoint(fiveCheck);
    survey.setDistanceConstraint(DistanceConstraint(9001, 2, 7, 12.5));
    return survey;
}

constexpr const char* kSampleText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<surveydata coordinatesystem=\"UTM84-31N\" epsgcode=\"32631\" description=\"WGS 84 / UTM zone 31N &amp; &lt;more&gt;\">\n"
    "    <markers>\n"
    "        <marker id=\"2\" name=\"pillar\">\n"
    "            <gcp x=\"452314.5\" y=\"0.10000000000000000555\" z=\"1e+20\" checkpoint=\"false\"/>\n"
    "        </marker>\n"
    "        <marker id=\"5\" name=\"check\">\n"
    "            <images>\n"
    "                <image name=\"IMG_0001.JPG\" xpixel=\"5\" ypixel=\"6\"/>\n"
    "            </images>\n"
    "            <gcp x=\"-1.25\" y=\"2\" z=\"3.0000010000000001398\" checkpoint=\"true\"/>\n"
    "        </marker>\n"
    "        <marker id=\"7\" name=\"roof \xC3\xA9" "dge\">\n"
    "            <images>\n"
    "                <image name=\"IMG_0001.JPG\" xpixel=\"10\" ypixel=\"20\"/>\n"
    "                <image name=\"IMG_0002.JPG\" xpixel=\"1200\" ypixel=\"800\"/>\n"
    "            </images>\n"
    "        </marker>\n"
    "    </markers>\n"
    "    <distances>\n"
    "        <distance id=\"9001\" frommarkerid=\"2\" tomarkerid=\"7\" value=\"12.5\"/>\n"
    "    </distances>\n"
    "</surveydata>\n";

struct MarkerView {
    std::int32_t id;
    std::wstring name;
    std::size_t images;
    int kind; // 0 tie, 1 ground control, 2 check
    Type_Double3 position;
};

std::vector<MarkerView> markersOf(const SurveyData& survey)
{
    std::vector<MarkerView> views;
    SurveyData copy = survey;
    const auto gcps = survey.getAllGroundControlPoint();
    const auto checks = survey.getAllCheckPoint();
    for (const auto& tie : survey.getAllTiePoint()) {
        int kind = 0;
        for (const auto& g : gcps) if (g.getID() == tie.getID()) kind = 1;
        for (const auto& c : checks) if (c.getID() == tie.getID()) kind = 2;
        views.push_back({tie.getID(), tie.getName(), tie.getAttachedImages().size(), kind,
                         copy.getGroundControlPoint(tie.getID()).get3DPosition()});
    }
    return views;
}

std::string documentWith(const std::string& markersXml, const std::string& rootAttributes = "coordinatesystem=\"LL84\"")
{
    return "<?xml version=\"1.0\"?>\n<surveydata " + rootAttributes + "><markers>" + markersXml + "</markers></surveydata>";
}

} // namespace

TEST(SurveyDocument, WritesTheDocumentTextAndReadsItBackExactly)
{
    ScratchFolder folder;
    const SurveyData survey = sampleSurvey();
    ASSERT_EQ(survey.serialize(folder.wideFile("survey.xml")), GIS_SUCCESS);
    EXPECT_EQ(readWholeFile(folder.file("survey.xml")), kSampleText);
    EXPECT_EQ(folder.listing(), "survey.xml") << "no temporary file is left behind";

    SurveyData read;
    ASSERT_EQ(read.deserialize(folder.wideFile("survey.xml")), GIS_SUCCESS);
    EXPECT_EQ(read.getMetaData(), survey.getMetaData());
    const auto markers = markersOf(read);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].kind, 1);
    EXPECT_EQ(markers[1].kind, 2);
    EXPECT_EQ(markers[2].kind, 0);
    EXPECT_EQ(markers[2].name, L"roof \u00E9dge");
    EXPECT_EQ(markers[0].position, (Type_Double3{452314.5, 0.1, 1e20}));
    EXPECT_EQ(read.getDistanceConstraint(9001).getDistance(), 12.5);

    ASSERT_EQ(read.serialize(folder.wideFile("again.xml")), GIS_SUCCESS);
    EXPECT_EQ(readWholeFile(folder.file("again.xml")), kSampleText);
}

TEST(SurveyDocument, ConstraintsWithoutMarkersSurviveARoundTrip)
{
    ScratchFolder folder;
    SurveyData survey;
    survey.setDistanceConstraint(DistanceConstraint(8001, 1, 2, 3.5));
    ASSERT_EQ(survey.serialize(folder.wideFile("d.xml")), GIS_SUCCESS);
    SurveyData read;
    ASSERT_EQ(read.deserialize(folder.wideFile("d.xml")), GIS_SUCCESS);
    EXPECT_EQ(read.getDistanceConstraint(8001).getTiePoints(), std::make_pair(1, 2));
    EXPECT_EQ(read.getDistanceConstraint(8001).getDistance(), 3.5);
}

TEST(SurveyDocument, KindAndPositionDoNotDependOnElementOrderOrAttributeNames)
{
    struct Case { const char* name; std::string marker; int kind; Type_Double3 position; };
    const Case cases[] = {
        {"images first", "<marker id=\"1\"><images><image name=\"a\" xpixel=\"1\" ypixel=\"2\"/></images>"
                         "<gcp x=\"1\" y=\"2\" z=\"3\" checkpoint=\"false\"/></marker>", 1, {1, 2, 3}},
        {"gcp first", "<marker id=\"1\"><gcp x=\"1\" y=\"2\" z=\"3\" checkpoint=\"false\"/>"
                      "<images><image name=\"a\" xpixel=\"1\" ypixel=\"2\"/></images></marker>", 1, {1, 2, 3}},
        {"check point, gcp first", "<marker id=\"1\"><gcp x=\"1\" y=\"2\" z=\"3\" checkpoint=\"true\"/>"
                                   "<images/></marker>", 2, {1, 2, 3}},
        {"geographic names", "<marker id=\"1\"><gcp long=\"2.35\" lat=\"48.85\" alt=\"35.5\" checkpoint=\"false\"/></marker>",
         1, {2.35, 48.85, 35.5}},
        {"plain names win", "<marker id=\"1\"><gcp x=\"7\" long=\"2.35\" lat=\"48.85\" z=\"1\" checkpoint=\"0\"/></marker>",
         1, {7, 48.85, 1}},
        {"checkpoint 1", "<marker id=\"1\"><gcp checkpoint=\"1\"/></marker>", 2, {0, 0, 0}},
        {"checkpoint TRUE", "<marker id=\"1\"><gcp checkpoint=\"TRUE\"/></marker>", 1, {0, 0, 0}},
        {"checkpoint yes", "<marker id=\"1\"><gcp checkpoint=\"yes\"/></marker>", 1, {0, 0, 0}},
        {"lenient numbers", "<marker id=\" +1.9\"><gcp x=\" 12.7abc\" y=\"-1e2\" z=\"junk\"/></marker>", 1, {12.7, -100, 0}},
        {"tie point", "<marker id=\"1\"><images><image name=\"a\" xpixel=\"3.9\" ypixel=\"4\"/></images></marker>", 0,
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        writeWholeFile(folder.file("m.xml"), documentWith(c.marker));
        SurveyData survey;
        ASSERT_EQ(survey.deserialize(folder.wideFile("m.xml")), GIS_SUCCESS);
        const auto markers = markersOf(survey);
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(markers[0].id, 1);
        EXPECT_EQ(markers[0].kind, c.kind);
        EXPECT_EQ(markers[0].position, c.position);
    }
}

TEST(SurveyDocument, MissingIdsTakeFreshValuesAboveEveryIdRead)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("ids.xml"),
                   "<surveydata><markers><marker id=\"700000\" name=\"given\"/><marker name=\"no id\"/></markers>"
                   "<distances><distance id=\"0\" frommarkerid=\"1\" tomarkerid=\"2\" value=\"4\"/>"
                   "<distance id=\"800000\" frommarkerid=\"1\" tomarkerid=\"2\" value=\"5\"/></distances></surveydata>");
    SurveyData survey;
    ASSERT_EQ(survey.deserialize(folder.wideFile("ids.xml")), GIS_SUCCESS);
    const auto markers = markersOf(survey);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].id, 700000);
    EXPECT_GT(markers[1].id, 700000) << "a generated id never meets one read from a file";
    EXPECT_EQ(markers[1].name, L"no id");
    EXPECT_GT(TiePoint().getID(), markers[1].id);
    EXPECT_GT(DistanceConstraint().getID(), 800000);
}

TEST(SurveyDocument, ReadingMergesIntoTheSurvey)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("merge.xml"),
                   documentWith("<marker id=\"1\" name=\"one\"/><marker id=\"4\" name=\"four from file\">"
                                "<gcp x=\"4\" y=\"4\" z=\"4\"/></marker>",
                                "coordinatesystem=\"ECEF\" epsgcode=\"4978\""));
    SurveyData survey;
    survey.setMetaData({4326, L"LL84", L"before"});
    TiePoint three(3, L"three");
    three.attachImage(L"x", 1, 1);
    survey.setTiePoint(three);
    TiePoint four(4, L"four");
    four.attachImage(L"y", 2, 2);
    survey.setTiePoint(four);
    ASSERT_EQ(survey.deserialize(folder.wideFile("merge.xml")), GIS_SUCCESS);

    const auto markers = markersOf(survey);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[1].name, L"three");
    EXPECT_EQ(markers[1].images, 1u);
    EXPECT_EQ(markers[2].name, L"four from file");
    EXPECT_EQ(markers[2].images, 1u) << "the file gives no images for marker 4";
    EXPECT_EQ(markers[2].kind, 1);
    EXPECT_EQ(survey.getMetaData(), (SurveyMetaData{4978, L"ECEF", L""}));
}

TEST(SurveyDocument, BadInputFailsAndLeavesTheSurveyUnchanged)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "a folder");
    struct Case { const char* name; const char* content; };
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "this is not a survey"},
        {"truncated", "<?xml version=\"1.0\"?><surveydata><markers><marker id=\"1\""},
        {"other case", "<SurveyData/>"},
        {"other root", "<survey><surveydata/></survey>"},
        {"mismatched", "<surveydata><markers></distances></surveydata>"},
        {"too deep", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = c.content != nullptr ? c.content : "";
        if (c.content == nullptr) {
            for (int i = 0; i < 2000; ++i) content += "<surveydata>";
        }
        writeWholeFile(folder.file("bad.xml"), content);
        SurveyData survey = sampleSurvey();
        EXPECT_EQ(survey.deserialize(folder.wideFile("bad.xml")), GIS_FAILURE);
        EXPECT_EQ(markersOf(survey).size(), 3u);
        EXPECT_EQ(survey.getMetaData(), sampleSurvey().getMetaData());
    }
    SurveyData survey;
    EXPECT_EQ(survey.deserialize(folder.wideFile("missing.xml")), GIS_FAILURE);
    EXPECT_EQ(survey.deserialize(folder.wideFile("a folder")), GIS_FAILURE);
}

TEST(SurveyDocument, MalformedTextRaisesAndLeavesTheSurveyUnchanged)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("utf.xml"),
                   documentWith("<marker id=\"1\" name=\"fine\"/><marker id=\"2\" name=\"bad \xC3\x28\"/>"));
    SurveyData survey = sampleSurvey();
    EXPECT_THROW(survey.deserialize(folder.wideFile("utf.xml")), std::range_error);
    EXPECT_EQ(markersOf(survey).size(), 3u) << "marker 1, read before the fault, is not kept";
}

TEST(SurveyDocument, ExternalEntitiesAreNeverResolved)
{
    ScratchFolder folder;
    writeWholeFile(folder.file("secret.txt"), "SECRET");
    writeWholeFile(folder.file("xxe.xml"),
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE surveydata [<!ENTITY xxe SYSTEM \"file://" + folder.file("secret.txt") +
                       "\">]>\n<surveydata><markers><marker id=\"1\" name=\"&xxe;\"/></markers></surveydata>");
    SurveyData survey;
    if (survey.deserialize(folder.wideFile("xxe.xml")) == GIS_SUCCESS) {
        EXPECT_EQ(survey.getTiePoint(1).getName().find(L"SECRET"), std::wstring::npos);
    }
}

TEST(SurveyDocument, AFailedWriteKeepsTheExistingFile)
{
    ScratchFolder folder;
    const std::string path = folder.file("keep.xml");
    writeWholeFile(path, "previous content");
    ::chmod(path.c_str(), 0640);

    // A name that cannot be written as UTF-8 (a lone surrogate).
    SurveyData unencodable;
    unencodable.setTiePoint(TiePoint(1, std::wstring(1, static_cast<wchar_t>(0xD800))));
    EXPECT_THROW(unencodable.serialize(folder.wideFile("keep.xml")), std::range_error);
    EXPECT_EQ(readWholeFile(path), "previous content");

    // A folder that does not exist.
    EXPECT_EQ(sampleSurvey().serialize(folder.wideFile("no such folder/keep.xml")), GIS_FAILURE);
    EXPECT_EQ(folder.listing(), "keep.xml");

    // A successful write replaces the content and keeps the file's mode.
    ASSERT_EQ(sampleSurvey().serialize(folder.wideFile("keep.xml")), GIS_SUCCESS);
    EXPECT_EQ(readWholeFile(path), kSampleText);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(SurveyDocument, TruncatedAndFlippedDocumentsFailCleanlyOrReadValidSurveys)
{
    const std::string text = kSampleText;
    auto readOnce = [](const std::string& variant) {
        SurveyData::Private survey;
        try {
            const GISErrorCode code = Morvik::GIS::detail::readSurveyDocumentText(survey, variant);
            if (code == GIS_FAILURE) EXPECT_TRUE(survey.markers.empty() && survey.distances.empty());
            // Whatever was read can be written again.
            if (code == GIS_SUCCESS) (void)Morvik::GIS::detail::surveyDocumentText(survey);
        } catch (const std::range_error&) {
            EXPECT_TRUE(survey.markers.empty()) << "a conversion error changes nothing";
        }
    };
    for (std::size_t length = 0; length < text.size(); ++length) readOnce(text.substr(0, length));
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const unsigned char mask : {0x01, 0x20, 0x80}) {
            std::string flipped = text;
            flipped[at] = static_cast<char>(static_cast<unsigned char>(flipped[at]) ^ mask);
            readOnce(flipped);
        }
    }
}
