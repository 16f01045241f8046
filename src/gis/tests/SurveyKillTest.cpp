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

struct Lane {
    std::string target;
    std::wstring wideTarget;
    int current = 1; // the version in place
    int next = 2;    // the version being saved
};

} // namespace

TEST(SurveyKill, KilledSavesLeaveTheOldOrTheNewDocument)
{
    namespace test = platform::win::test;
    test::ScratchFolder folder;
    std::vector<Lane> lanes(4);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        lanes[i].target = folder.file("survey" + std::to_string(i) + ".xml");
        lanes[i].wideTarget = folder.wideFile("survey" + std::to_string(i) + ".xml");
    }
    // Version 1 is in place; each save writes the other version over it.
    const auto saveTime = test::medianWorkTime(kChild, {lanes[0].target, "1"});
    for (const Lane& lane : lanes) {
        ASSERT_TRUE(test::runAndKill(kChild, {lane.target, "1"}, std::chrono::microseconds(-1)).finished);
        ASSERT_EQ(completeVersion(lane.wideTarget), 1);
    }

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    int kept = 0, replaced = 0;
    std::string failure;
    // A little past the typical save, so that kills also land after the rename.
    test::killAtRandomMoments(
        kChild, 200, int(lanes.size()), saveTime * 5 / 4, seed,
        [&](int i) {
            lanes[i].next = 3 - lanes[i].current;
            return std::vector<std::string>{lanes[i].target, std::to_string(lanes[i].next)};
        },
        [&](int i, const test::KilledRun& run) {
            Lane& lane = lanes[i];
            if (!run.ready || (run.finished && run.exitCode != 0)) {
                failure = "the save did not start or failed";
                return false;
            }
            const int found = completeVersion(lane.wideTarget);
            if (found != lane.current && found != lane.next) {
                failure = "the target holds neither document whole";
                return false;
            }
            (found == lane.current ? kept : replaced) += 1;
            lane.current = found;
            return true;
        });
    ASSERT_EQ(failure, "");
    RecordProperty("kept", kept);
    RecordProperty("replaced", replaced);
    EXPECT_EQ(kept + replaced, 200);
    // Both outcomes show that the kills fell inside the save.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}
