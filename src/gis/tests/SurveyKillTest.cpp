// Processes saving a survey document are killed at random moments of their
// save; each time the target must hold the old or the new document, complete.

#include "gis/SurveyData.h"
#include "gis/testchild/KillTestSurvey.h"

#include "platform/win/testing/KilledChild.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace Morvik::GIS;

namespace {

const std::string kChild = std::string(LUMORA_BINARY_DIR) + "/bin/survey_save_child";

// The version the document holds when it reads whole and lists that
// version's markers; -1 otherwise.
int completeVersion(const std::wstring& path)
{
    SurveyData survey;
    try {
        if (survey.deserialize(path) != GIS_SUCCESS) return -1;
    } catch (const std::range_error&) {
        return -1;
    }
    const std::set<TiePoint> markers = survey.getAllTiePoint();
    if (markers.empty() || markers.begin()->getAttachedImages().empty()) return -1;
    const int version = int(markers.begin()->getAttachedImages().begin()->second.y);
    if (int(markers.size()) != KillTestSurvey::markerCount(version)) return -1;
    if (int(survey.getAllGroundControlPoint().size()) != KillTestSurvey::markerCount(version) / 3) return -1;
    for (const TiePoint& marker : markers)
        if (marker.getName() != KillTestSurvey::markerName(version, marker.getID())) return -1;
    return version;
}

} // namespace

TEST(SurveyKill, KilledSavesLeaveTheOldOrTheNewDocument)
{
    namespace test = platform::win::test;
    test::ScratchFolder folder;
    std::vector<std::string> targets;
    std::vector<std::wstring> wideTargets;
    for (int i = 0; i < 4; ++i) {
        targets.push_back(folder.file("survey" + std::to_string(i) + ".xml"));
        wideTargets.push_back(folder.wideFile("survey" + std::to_string(i) + ".xml"));
    }
    // Version 1 is in place; each save writes the other version over it.
    const auto saveTime = test::medianWorkTime(kChild, {targets[0], "1"});
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ASSERT_TRUE(test::runAndKill(kChild, {targets[i], "1"}, std::chrono::microseconds(-1)).finished);
        ASSERT_EQ(completeVersion(wideTargets[i]), 1);
    }

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    // A little past the typical save, so that kills also land after the rename.
    const auto [kept, replaced, failure] = test::killAlternatingSaves(
        kChild, targets, 200, saveTime * 5 / 4, seed, [&](int lane) { return completeVersion(wideTargets[lane]); },
        "document");
    ASSERT_EQ(failure, "");
    RecordProperty("kept", kept);
    RecordProperty("replaced", replaced);
    EXPECT_EQ(kept + replaced, 200);
    // Both outcomes show that the kills fell inside the save.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}
