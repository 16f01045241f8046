#include "gis/SurveyData.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

using namespace Morvik::GIS;

namespace {

template <class Set>
std::vector<std::int32_t> idsOf(const Set& points)
{
    std::vector<std::int32_t> ids;
    for (const auto& point : points) ids.push_back(point.getID());
    return ids;
}

using Ids = std::vector<std::int32_t>;

} // namespace

TEST(SurveyPointIds, GeneratedIdsFollowEachOtherAndNeverRepeatExplicitOnes)
{
    TiePoint first;
    TiePoint second;
    EXPECT_EQ(second.getID(), first.getID() + 1);

    // An id given by hand ahead of the counter: the next generated one passes it.
    const std::int32_t ahead = second.getID() + 1;
    GroundControlPoint explicitPoint(ahead, L"by hand");
    EXPECT_EQ(explicitPoint.getID(), ahead);
    CheckPoint generated;
    EXPECT_GT(generated.getID(), ahead);

    TiePoint renamed;
    renamed.setID(generated.getID() + 5);
    EXPECT_GT(TiePoint().getID(), generated.getID() + 5);

    // Copies of a point with id 0 take a new id; moves and copies otherwise keep it.
    TiePoint copy(explicitPoint);
    EXPECT_EQ(copy.getID(), ahead);
    TiePoint zero(ahead);
    zero.getID() = 0;
    TiePoint fromZero(zero);
    EXPECT_NE(fromZero.getID(), 0);
    TiePoint moveAssigned(ahead);
    moveAssigned = std::move(zero);
    EXPECT_EQ(moveAssigned.getID(), 0);

    // Constraints count on their own.
    DistanceConstraint a;
    DistanceConstraint b;
    EXPECT_EQ(b.getID(), a.getID() + 1);
    DistanceConstraint byHand(b.getID() + 3, 1, 2, 4.0);
    EXPECT_GT(DistanceConstraint().getID(), b.getID() + 3);
    DistanceConstraint copied(byHand);
    EXPECT_EQ(copied.getID(), byHand.getID());
}

TEST(SurveyPoints, ImagesAttachReplaceAndDetachOnDeepCopies)
{
    TiePoint point(11, L"corner");
    point.attachImage(L"b.jpg", 10, 20);
    point.attachImage(L"a.jpg", 1, 2);
    point.attachImage(L"b.jpg", 30, 40);
    point.detachImage(L"missing.jpg");
    ASSERT_EQ(point.getAttachedImages().size(), 2u);
    EXPECT_EQ(point.getAttachedImages().at(L"b.jpg"), (Type_Int2{30, 40}));

    TiePoint copy(point);
    copy.detachImage(L"a.jpg");
    copy.setName(L"other");
    EXPECT_EQ(point.getAttachedImages().size(), 2u);
    EXPECT_EQ(point.getName(), L"corner");

    point.attachImages(point.getAttachedImages());
    EXPECT_EQ(point.getAttachedImages().size(), 2u);

    GroundControlPoint gcp(TiePoint(12, L"gcp"));
    EXPECT_EQ(gcp.get3DPosition(), (Type_Double3{}));
    gcp.set3DPosition({1, 2, 3});
    CheckPoint check(std::move(gcp));
    EXPECT_EQ(check.getID(), 12);
    EXPECT_EQ(check.get3DPosition(), (Type_Double3{1, 2, 3}));
    EXPECT_EQ(CheckPoint(TiePoint(13)).get3DPosition(), (Type_Double3{}));
}

TEST(SurveyPoints, ImageNamesFollowUtf16Order)
{
    TiePoint point(21);
    point.attachImage(L"\uE000.jpg", 0, 0);
    point.attachImage(L"\U0001F600.jpg", 0, 0);
    point.attachImage(L"z.jpg", 0, 0);
    std::vector<std::wstring> names;
    for (const auto& [name, pixel] : point.getAttachedImages()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"z.jpg", L"\U0001F600.jpg", L"\uE000.jpg"}));
}

TEST(SurveyData, KindsRiseThroughPositionsAndFallThroughSetTiePoint)
{
    SurveyData survey;
    CheckPoint check(31, L"c");
    check.set3DPosition({1, 1, 1});
    survey.setCheckPoint(check);
    GroundControlPoint gcp(31, L"ignored");
    gcp.set3DPosition({2, 2, 2});
    survey.setGroundControlPoint(gcp);
    EXPECT_EQ(idsOf(survey.getAllCheckPoint()), Ids{31});
    EXPECT_EQ(survey.getCheckPoint(31).get3DPosition(), (Type_Double3{2, 2, 2}));

    TiePoint tie(31, L"tie");
    survey.setTiePoint(tie);
    EXPECT_TRUE(survey.getAllCheckPoint().empty());
    EXPECT_EQ(survey.getGroundControlPoint(31).get3DPosition(), (Type_Double3{2, 2, 2})) << "position kept";
    EXPECT_EQ(survey.getTiePoint(31).getName(), L"tie");

    // A position alone makes a ground control point with an empty name.
    GroundControlPoint lonely(32, L"name not stored");
    survey.setGroundControlPoint(lonely);
    const GroundControlPoint stored = survey.getGroundControlPoint(32);
    EXPECT_EQ(stored.getID(), 32);
    EXPECT_EQ(stored.getName(), L"");
    EXPECT_EQ(idsOf(survey.getAllGroundControlPoint()), Ids{32});
}

TEST(SurveyData, LookupsOfUnknownIdsCreateEmptyMarkers)
{
    SurveyData survey;
    const GroundControlPoint gcp = survey.getGroundControlPoint(41);
    EXPECT_EQ(gcp.getID(), 41);
    EXPECT_TRUE(gcp.getName().empty());
    EXPECT_TRUE(gcp.getAttachedImages().empty());
    EXPECT_EQ(gcp.get3DPosition(), (Type_Double3{}));

    const TiePoint tie = survey.getTiePoint(42);
    EXPECT_NE(tie.getID(), 0) << "built from the new record's id 0, so it takes a counter value";
    EXPECT_EQ(idsOf(survey.getAllTiePoint()), (Ids{41, 42}));

    const DistanceConstraint made = survey.getDistanceConstraint(7);
    EXPECT_EQ(made.getTiePoints(), std::make_pair(0, 0));
    EXPECT_EQ(survey.getDistanceConstraint(7).getID(), made.getID()) << "stored on first lookup";
}

TEST(SurveyData, RemovingAMarkerRemovesItsConstraints)
{
    SurveyData survey;
    for (std::int32_t id : {3, 4, 5}) survey.setTiePoint(TiePoint(id));
    survey.setDistanceConstraint(DistanceConstraint(501, 3, 4, 1.0));
    survey.setDistanceConstraint(DistanceConstraint(502, 4, 5, 2.0));
    survey.setDistanceConstraint(DistanceConstraint(503, 5, 3, 3.0));
    survey.removeTiePoint(3);
    survey.removeCheckPoint(99);
    EXPECT_EQ(idsOf(survey.getAllTiePoint()), (Ids{4, 5}));
    EXPECT_EQ(survey.getDistanceConstraint(502).getDistance(), 2.0);
    EXPECT_EQ(survey.getDistanceConstraint(501).getTiePoints(), std::make_pair(0, 0)) << "gone, so created empty";
}

TEST(SurveyData, SetQueriesReturnTheMarkersOfTheirKindAndImage)
{
    SurveyData survey;
    TiePoint tie(1, L"tie");
    tie.attachImage(L"a", 1, 1);
    GroundControlPoint gcp(2, L"gcp");
    gcp.attachImage(L"a", 2, 2);
    gcp.attachImage(L"b", 2, 2);
    gcp.set3DPosition({5, 6, 7});
    CheckPoint check(3, L"check");
    check.attachImage(L"b", 3, 3);
    check.set3DPosition({8, 9, 10});
    for (const TiePoint* point : std::initializer_list<const TiePoint*>{&tie, &gcp, &check})
        survey.setTiePoint(*point);
    survey.setGroundControlPoint(gcp);
    survey.setCheckPoint(check);

    EXPECT_EQ(idsOf(survey.getAllTiePoint()), (Ids{1, 2, 3}));
    EXPECT_EQ(idsOf(survey.getAllGroundControlPoint()), (Ids{2}));
    EXPECT_EQ(idsOf(survey.getAllCheckPoint()), (Ids{3}));
    EXPECT_EQ(idsOf(survey.getAllTiePointOnImage(L"a")), (Ids{1, 2}));
    EXPECT_EQ(idsOf(survey.getAllGroundControlPointOnImage(L"b")), (Ids{2}));
    EXPECT_EQ(idsOf(survey.getAllCheckPointOnImage(L"a")), (Ids{}));
    EXPECT_EQ(idsOf(survey.getAllCheckPointOnImage(L"b")), (Ids{3}));
    EXPECT_TRUE(survey.getAllTiePointOnImage(L"none").empty());

    const auto checks = survey.getAllCheckPoint();
    EXPECT_EQ(checks.begin()->get3DPosition(), (Type_Double3{8, 9, 10}));
    EXPECT_EQ(checks.begin()->getName(), L"check");
    EXPECT_EQ(checks.begin()->getAttachedImages().size(), 1u);
}

TEST(SurveyPointIds, ThreadsNeverReceiveTheSameId)
{
    constexpr int kPerThread = 2000;
    std::vector<std::vector<std::int32_t>> ids(4);
    std::vector<std::thread> threads;
    for (auto& mine : ids)
        threads.emplace_back([&mine] {
            for (int i = 0; i < kPerThread; ++i) mine.push_back(i % 2 ? TiePoint().getID() : CheckPoint().getID());
        });
    for (auto& thread : threads) thread.join();
    std::set<std::int32_t> all;
    for (const auto& mine : ids) all.insert(mine.begin(), mine.end());
    EXPECT_EQ(all.size(), 4u * kPerThread);
}
