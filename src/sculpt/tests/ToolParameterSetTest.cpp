#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolParameterSet.h"

#include "support/AssertCapture.h"
#include "support/DebugTextCapture.h"

#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace {

using px::ToolParameterSet;
using px::ToolParameterType;
using px::ToolParameterValue;

// The settings a test tool exposes, with call counters on the getters and
// the last value each setter received.
struct Settings {
    float fSize = 2.5f;
    int nCount = 3;
    bool bFlag = false;
    Wm4::Vector3<float> vOrigin{1, 2, 3};
    Wm4::Matrix3<float> mRotation{false};
    gsk::Frame3<float> frame;
    int nSizeReads = 0;
    int nSetterCalls = 0;
};

// A set wired to the settings, one parameter of each type.
struct ParameterFixture {
    Settings s;
    ToolParameterSet set;
    std::vector<boost::shared_ptr<px::ToolHistoryNode>> nodes;
    std::vector<std::string> changed;

    ParameterFixture()
    {
        set.AddParameter(px::ToolFloatParameter(
            "size", [this] { ++s.nSizeReads; return s.fSize; }, [this](float f) { ++s.nSetterCalls; s.fSize = f; }));
        set.AddParameter(px::ToolIntParameter(
            "count", [this] { return s.nCount; }, [this](int n) { ++s.nSetterCalls; s.nCount = n; }));
        set.AddParameter(px::ToolBooleanParameter(
            "flag", [this] { return s.bFlag; }, [this](bool b) { ++s.nSetterCalls; s.bFlag = b; }));
        set.AddParameter(px::ToolVector3fParameter(
            "origin", [this] { return s.vOrigin; }, [this](Wm4::Vector3<float> v) { s.vOrigin = v; }));
        set.AddParameter(px::ToolMatrix3fParameter(
            "rotation", [this] { return s.mRotation; }, [this](Wm4::Matrix3<float> m) { s.mRotation = m; }));
        set.AddParameter(px::ToolFrame3fParameter(
            "frame", [this] { return s.frame; }, [this](gsk::Frame3<float> f) { s.frame = f; }));
        set.m_NewHistoryNodeSignal.connect([this](boost::shared_ptr<px::ToolHistoryNode> p) { nodes.push_back(p); });
        set.m_ParameterChangedSignal.connect([this](const std::string n) { changed.push_back(n); });
    }

    boost::shared_ptr<px::ToolParameterSet_ValuesChangedHistoryNode> Node(std::size_t i) const
    {
        return boost::dynamic_pointer_cast<px::ToolParameterSet_ValuesChangedHistoryNode>(nodes.at(i));
    }
};

// A tool owning the set, so that history nodes can be replayed on it.
class SettingsTool : public px::Tool
{
public:
    SettingsTool()
    {
        m_Parameters.AddParameter(px::ToolFloatParameter(
            "size", [this] { return fSize; }, [this](float f) { fSize = f; }));
        m_Parameters.AddParameter(px::ToolFrame3fParameter(
            "frame", [this] { return frame; }, [this](gsk::Frame3<float> f) { frame = f; }));
    }
    int Accept() override { return 4; }
    int Cancel() override { return 4; }

    float fSize = 1.0f;
    gsk::Frame3<float> frame;
};

TEST(ToolParameterTest, TypeTagsAndValueRecordDefaults)
{
    ParameterFixture f;
    const std::vector<std::pair<std::string, ToolParameterType>> expected = {
        {"size", ToolParameterType::Float},       {"count", ToolParameterType::Integer},
        {"flag", ToolParameterType::Boolean},     {"origin", ToolParameterType::Vector3f},
        {"rotation", ToolParameterType::Matrix3f}, {"frame", ToolParameterType::Frame3f},
        {"Size", ToolParameterType::NotFound},
    };
    for (const auto& [sName, eType] : expected)
        EXPECT_EQ(f.set.GetParameterType(sName), eType) << sName;

    px::ToolFloatParameter size("size", [&f] { ++f.s.nSizeReads; return f.s.fSize; }, [](float) {});
    const ToolParameterValue v = ToolParameterValue::FromParameter(size);
    EXPECT_EQ(f.s.nSizeReads, 1);
    EXPECT_EQ(v.eType, 0);
    EXPECT_FLOAT_EQ(v.fValue, 2.5f);
    EXPECT_EQ(v.nValue, -1);
    EXPECT_FALSE(v.bValue);
    EXPECT_EQ(v.vValue, Wm4::Vector3<float>(-1, -1, -1));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v.mValue(i / 3, i % 3), 0.0f);
    EXPECT_EQ(v.frameValue.Origin, Wm4::Vector3<float>(0, 0, 0));
}

TEST(ToolParameterTest, EmptyGetterThrowsOutOfTheSet)
{
    ToolParameterSet set;
    set.AddParameter(px::ToolFloatParameter("size", {}, {}));
    float f = 0;
    EXPECT_THROW(set.GetValue("size", f), boost::bad_function_call);
    EXPECT_THROW(set.SetValue("size", 1.0f), boost::bad_function_call);
}

TEST(ToolParameterSetTest, ReadingConvertsBetweenNumbers)
{
    ParameterFixture f;
    int n = 99;
    f.s.fSize = 2.9f;
    ASSERT_TRUE(f.set.GetValue("size", n));
    EXPECT_EQ(n, 2);
    f.s.fSize = -2.9f;
    ASSERT_TRUE(f.set.GetValue("size", n));
    EXPECT_EQ(n, -2);
    float x = 0;
    ASSERT_TRUE(f.set.GetValue("count", x));
    EXPECT_EQ(x, 3.0f);
    // Booleans are not numbers to the readers.
    n = 42;
    EXPECT_FALSE(f.set.GetValue("flag", n));
    EXPECT_EQ(n, 42);
    EXPECT_FALSE(f.set.GetValue("missing", x));
}

TEST(ToolParameterSetTest, WritingConvertsAndAnnouncesEveryWrite)
{
    struct Case {
        const char* sName;
        int nValue;
        bool bExpectFlag;
    };
    ParameterFixture f;
    for (const Case& c : {Case{"flag", 7, true}, Case{"flag", 0, false}}) {
        ASSERT_TRUE(f.set.SetValue(c.sName, c.nValue));
        EXPECT_EQ(f.s.bFlag, c.bExpectFlag) << c.nValue;
    }
    ASSERT_TRUE(f.set.SetValue("count", 2.7f));
    EXPECT_EQ(f.s.nCount, 2);
    ASSERT_TRUE(f.set.SetValue("size", 4));
    EXPECT_EQ(f.s.fSize, 4.0f);

    // The same value again still fires the signal.
    ASSERT_TRUE(f.set.SetValue("size", 4.0f));
    EXPECT_EQ(f.changed, (std::vector<std::string>{"flag", "flag", "count", "size", "size"}));

    const int nCalls = f.s.nSetterCalls;
    EXPECT_FALSE(f.set.SetValue("count", true));
    EXPECT_FALSE(f.set.SetValue("nothing", 1));
    EXPECT_EQ(f.s.nSetterCalls, nCalls);
    EXPECT_EQ(f.changed.size(), 5u);
}

TEST(ToolParameterSetTest, ValueChangesBecomeOneNode)
{
    ParameterFixture f;
    EXPECT_FALSE(f.set.EndValueChange());
    EXPECT_TRUE(f.nodes.empty());

    // Two begins keep the first snapshot.
    f.set.BeginValueChange();
    f.s.fSize = 5.0f;
    f.set.BeginValueChange();
    f.s.fSize = 6.0f;
    // A parameter added inside the change is not recorded.
    f.set.AddParameter(px::ToolFloatParameter("late", [] { return 1.0f; }, [](float) {}));
    ASSERT_TRUE(f.set.EndValueChange());
    ASSERT_EQ(f.nodes.size(), 1u);
    auto pNode = f.Node(0);
    ASSERT_EQ(pNode->m_vBefore.size(), 6u);
    EXPECT_EQ(pNode->m_vBefore[0].sName, "size");
    EXPECT_FLOAT_EQ(pNode->m_vBefore[0].fValue, 2.5f);
    EXPECT_FLOAT_EQ(pNode->m_vAfter[0].fValue, 6.0f);
    EXPECT_EQ(pNode->ContinuesStep(), 1);
    EXPECT_EQ(pNode->GetName(), "[ToolParameterSet_ValuesChangedHistoryNode]");

    // Nothing changed still records a node while parameters exist.
    f.set.BeginValueChange();
    EXPECT_TRUE(f.set.EndValueChange());
    EXPECT_EQ(f.nodes.size(), 2u);

    // A set without parameters never records.
    ToolParameterSet empty;
    int nEmptyNodes = 0;
    empty.m_NewHistoryNodeSignal.connect([&](boost::shared_ptr<px::ToolHistoryNode>) { ++nEmptyNodes; });
    empty.BeginValueChange();
    EXPECT_FALSE(empty.EndValueChange());
    empty.PushCurrentValues();
    EXPECT_EQ(nEmptyNodes, 0);
}

TEST(ToolParameterSetTest, ReplayWritesValuesBackThroughTheTool)
{
    auto pTool = boost::make_shared<SettingsTool>();
    std::vector<boost::shared_ptr<px::ToolHistoryNode>> nodes;
    pTool->m_HistorySignal.connect([&](boost::shared_ptr<px::ToolHistoryNode> p) { nodes.push_back(p); });

    pTool->GetParameters().BeginValueChange();
    pTool->fSize = 3.0f;
    pTool->frame.Origin = Wm4::Vector3<float>(4, 5, 6);
    ASSERT_TRUE(pTool->GetParameters().EndValueChange());
    ASSERT_EQ(nodes.size(), 1u);

    nodes[0]->Apply(pTool, false);
    EXPECT_EQ(pTool->fSize, 1.0f);
    EXPECT_EQ(pTool->frame.Origin, Wm4::Vector3<float>(0, 0, 0));
    nodes[0]->Apply(pTool, true);
    EXPECT_EQ(pTool->fSize, 3.0f);
    EXPECT_EQ(pTool->frame.Origin, Wm4::Vector3<float>(4, 5, 6));

    // A record of an unknown parameter is skipped.
    std::vector<ToolParameterValue> values{ToolParameterValue("nobody", 0, 1.0f),
                                           ToolParameterValue("size", 0, 8.0f)};
    EXPECT_TRUE(pTool->GetParameters().ApplyValues(values));
    EXPECT_EQ(pTool->fSize, 8.0f);
}

TEST(ToolParameterSetTest, PushCurrentValuesFixesThemInTheHistory)
{
    ParameterFixture f;
    f.set.BeginValueChange();
    f.set.PushCurrentValues();
    ASSERT_EQ(f.nodes.size(), 1u);
    auto pNode = f.Node(0);
    EXPECT_EQ(pNode->m_vBefore.size(), 6u);
    EXPECT_FLOAT_EQ(pNode->m_vAfter[0].fValue, pNode->m_vBefore[0].fValue);
    // The open change is left alone.
    EXPECT_TRUE(f.set.EndValueChange());
}

TEST(ToolParameterSetTest, GroupsCallTheirCallbacksOrSayTheyHaveNone)
{
    ParameterFixture f;
    int nCheckpoints = 0, nResets = 0;
    f.set.AddGroup("IBrush");
    f.set.SetGroupCallbacks("IBrush", [&] { ++nCheckpoints; }, [&] { ++nResets; });
    f.set.AddGroup("ITransformable");
    std::vector<std::string> groups;
    f.set.m_GroupChangedSignal.connect([&](const std::string s) { groups.push_back(s); });

    DebugTextCapture text;
    f.set.NotifyPotentialStateCheckpoint("IBrush");
    f.set.ResetToDefaults("IBrush");
    EXPECT_EQ(nCheckpoints, 1);
    EXPECT_EQ(nResets, 1);
    f.set.NotifyPotentialStateCheckpoint("ITransformable");
    f.set.ResetToDefaults("ITransformable");
    EXPECT_EQ(text.Text(), "[ToolParameterSet] NO NotifyPotentialStateCheckpoint CALLBACK REGISTERED!\n"
                           "[ToolParameterSet] NO ResetToDefaults CALLBACK REGISTERED!\n");

    AssertCapture asserts;
    f.set.AddGroup("IBrush");
    EXPECT_TRUE(asserts.contains("m_vGroups.find(groupName) == m_vGroups.end()"));
    f.set.NotifyGroupChanged("Unknown");
    EXPECT_TRUE(asserts.contains("found != m_vGroups.end()"));
    EXPECT_EQ(groups, std::vector<std::string>{"Unknown"});
}

TEST(ToolParameterSetTest, DescribeListsNamesAndTypesInTypeOrder)
{
    ParameterFixture f;
    std::string sText = "head\n";
    f.set.DescribeParameters(sText);
    EXPECT_EQ(sText, "head\n"
                     "\"size\" : float \n"
                     "\"count\" : integer \n"
                     "\"flag\" : boolean \n"
                     "\"origin\" : vector3f \n"
                     "\"rotation\" : matrix3f \n"
                     "\"frame\" : frame3f \n");
    std::string sEmpty = "x";
    ToolParameterSet().DescribeParameters(sEmpty);
    EXPECT_EQ(sEmpty, "x");
}

} // namespace
