#include "fbx/core/property/FbxPropertyHandle.h"
#include "fbx/core/property/FbxPropertyPage.h"

#include <gtest/gtest.h>

#include "fbx/scene/core/FbxNamePool.h"
#include "fbx/scene/core/FbxPropertyFlags.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {
namespace {

// A class root page with "Size" (double 2.0, animatable) and "Mode"
// (enumeration), and two object pages that are instances of it.
class PropertyPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FbxNamePool::Create();
        root = FbxPropertyHandle::Create();
        size = root.AddWithType("Size", eFbxDouble);
        const double two = 2.0;
        size.Set(&two, eFbxDouble, false);
        size.ModifyFlags(FbxPropertyFlags::eAnimatable, true);
        mode = root.AddWithType("Mode", eFbxEnum);
        first = FbxPropertyHandle::CreateInstance(root);
        second = FbxPropertyHandle::CreateInstance(root);
    }
    void TearDown() override
    {
        first.Destroy();
        second.Destroy();
        root.Destroy();
    }
    static double ValueOf(const FbxPropertyHandle& handle)
    {
        double value = -1.0;
        handle.Get(&value, eFbxDouble);
        return value;
    }
    FbxPropertyHandle On(const FbxPropertyHandle& page, const FbxPropertyHandle& property)
    {
        return FbxPropertyHandle(page.GetPage(), property.GetId());
    }

    FbxPropertyHandle root, size, mode, first, second;
};

TEST(FbxPropertyPage, NewRootHoldsOnlyItsRootProperty)
{
    FbxNamePool::Create();
    FbxPropertyHandle page = FbxPropertyHandle::Create();
    EXPECT_EQ(page.GetId(), 0);
    EXPECT_STREQ(page.GetName(), "");
    EXPECT_EQ(page.GetType(), 0);
    EXPECT_EQ(page.GetParent().GetId(), -1);
    EXPECT_EQ(page.GetChild().GetId(), -1);
    EXPECT_TRUE(page.Destroy());
    EXPECT_FALSE(page.IsValid());
    EXPECT_FALSE(FbxPropertyHandle().Set(nullptr, 0, false));
    EXPECT_EQ(FbxPropertyHandle().GetFlagsInheritType(1, false), 1);
}

TEST_F(PropertyPageTest, InstancesContinueTheIdsInCreationOrder)
{
    const FbxPropertyHandle extra = first.AddWithType("Extra", eFbxInt);
    EXPECT_EQ(extra.GetId(), 3);
    int walked[4] = {};
    int count = 0;
    for (FbxPropertyHandle child = first.GetChild(); child.GetId() != -1 && count < 4; child = child.GetSibling())
        walked[count++] = child.GetId();
    ASSERT_EQ(count, 3);
    EXPECT_EQ(walked[0], 1);
    EXPECT_EQ(walked[1], 2);
    EXPECT_EQ(walked[2], 3);
    EXPECT_EQ(second.GetChild().GetSibling().GetSibling().GetId(), -1);  // the other instance does not see it
    EXPECT_TRUE(extra.IsChildOf(first));
    EXPECT_TRUE(On(first, size).IsDescendentOf(first));
}

TEST_F(PropertyPageTest, ValuesInheritAndOverridesFallBack)
{
    const FbxPropertyHandle mine = On(first, size);
    EXPECT_DOUBLE_EQ(ValueOf(mine), 2.0);
    EXPECT_TRUE(mine.IsValueInherited(false));

    struct Step {
        double value;
        bool check;
        bool result;
        bool inheritedAfter;
    };
    const Step steps[] = {
        {2.0, true, false, true},  // equal to the class value: nothing stored
        {5.0, true, true, false},  // an override
        {2.0, true, true, true},   // back to the class value: the override goes
        {2.0, false, true, false}, // without the check, stored as own value
    };
    FbxPropertyHandle writable = mine;
    for (const Step& step : steps) {
        EXPECT_EQ(writable.Set(&step.value, eFbxDouble, step.check), step.result) << step.value;
        EXPECT_EQ(writable.IsValueInherited(false), step.inheritedAfter) << step.value;
        EXPECT_DOUBLE_EQ(ValueOf(writable), step.value);
    }
    EXPECT_DOUBLE_EQ(ValueOf(On(second, size)), 2.0);
    double original = 0.0;
    EXPECT_TRUE(writable.GetDefaultValue(&original, eFbxDouble));
    EXPECT_DOUBLE_EQ(original, 2.0);
}

TEST_F(PropertyPageTest, ValueInheritTypes)
{
    FbxPropertyHandle mine = On(first, size);
    EXPECT_FALSE(mine.SetValueInheritType(2));
    EXPECT_TRUE(mine.SetValueInheritType(0));
    EXPECT_FALSE(mine.IsValueInherited(false));
    EXPECT_DOUBLE_EQ(ValueOf(mine), 2.0);
    EXPECT_TRUE(mine.SetValueInheritType(1));
    EXPECT_TRUE(mine.IsValueInherited(false));
}

TEST_F(PropertyPageTest, FlagsOverrideOnlyWhenTheyDiffer)
{
    FbxPropertyHandle mine = On(first, size);
    EXPECT_TRUE(mine.ModifyFlags(FbxPropertyFlags::eAnimatable, true));
    EXPECT_EQ(mine.GetFlagsInheritType(FbxPropertyFlags::eAnimatable, false), 1) << "no override was needed";
    EXPECT_TRUE(mine.ModifyFlags(FbxPropertyFlags::eAnimatable, false));
    EXPECT_EQ(mine.GetFlagsInheritType(FbxPropertyFlags::eAnimatable, false), 0);
    EXPECT_EQ(mine.GetFlags() & FbxPropertyFlags::eAnimatable, 0u);
    EXPECT_NE(On(second, size).GetFlags() & FbxPropertyFlags::eAnimatable, 0u);
    EXPECT_TRUE(mine.SetFlagsInheritType(FbxPropertyFlags::eAnimatable, 1));
    EXPECT_NE(mine.GetFlags() & FbxPropertyFlags::eAnimatable, 0u);
}

TEST_F(PropertyPageTest, DefinitionsAreSharedWithTheClass)
{
    On(first, size).SetLabel("Width");
    EXPECT_STREQ(size.GetLabel(), "Width");
    EXPECT_STREQ(On(second, size).GetLabel(), "Width");
    const double minimum = 1.0;
    EXPECT_TRUE(On(second, size).SetMin(&minimum, eFbxDouble));
    EXPECT_TRUE(size.HasMin());
    FbxPropertyHandle(root.GetPage(), size.GetId()).Destroy();  // held only by the class root
    EXPECT_FALSE(first.Find("Size", true).IsValid());
    EXPECT_FALSE(second.Find("Size", true).IsValid());
}

TEST_F(PropertyPageTest, EnumerationNames)
{
    EXPECT_EQ(mode.AddEnumValue("A"), 0);
    EXPECT_EQ(mode.AddEnumValue("A"), -1);
    FbxPropertyHandle list = root.AddWithType("Names", eFbxEnumM);
    EXPECT_EQ(list.AddEnumValue("A"), 0);
    EXPECT_EQ(list.AddEnumValue("A"), 1);
    mode.RemoveEnumValue(5);
    EXPECT_EQ(mode.GetEnumCount(), 1);
    EXPECT_EQ(mode.GetEnumValue(1), nullptr);
    EXPECT_EQ(size.AddEnumValue("x"), -1);
    EXPECT_STREQ(On(first, mode).GetEnumValue(0), "A");
}

TEST_F(PropertyPageTest, DestroyingTheClassPageLeavesInstancesWhole)
{
    const double five = 5.0;
    On(first, size).Set(&five, eFbxDouble, true);
    size.SetLabel("Width");
    root.Destroy();
    EXPECT_FALSE(first.HasInstanceSource());
    const FbxPropertyHandle kept = first.Find("Size", true);
    ASSERT_TRUE(kept.IsValid());
    EXPECT_EQ(kept.GetType(), eFbxDouble);
    EXPECT_DOUBLE_EQ(ValueOf(kept), 5.0);
    EXPECT_DOUBLE_EQ(ValueOf(second.Find("Size", true)), 2.0);
    EXPECT_NE(kept.GetFlags() & FbxPropertyFlags::eAnimatable, 0u);
}

TEST_F(PropertyPageTest, NameIndexIsExactWhileActive)
{
    EXPECT_EQ(first.Find("size", false).GetId(), size.GetId());
    first.BeginNameLookup();
    EXPECT_FALSE(first.Find("size", false).IsValid());
    EXPECT_EQ(first.Find("Size", true).GetId(), size.GetId());
    first.BeginNameLookup();
    first.EndNameLookup();
    EXPECT_EQ(first.Find("size", false).GetId(), size.GetId());
    const FbxPropertyHandle nested = On(first, size).AddWithType("Inner", eFbxInt);
    EXPECT_EQ(first.FindHierarchical("Size|Inner", "|", true).GetId(), nested.GetId());
    EXPECT_FALSE(first.FindHierarchical("Size|Missing", "|", true).IsValid());
}

TEST_F(PropertyPageTest, ConnectionsLiveOnTheInstanceOnly)
{
    FbxPropertyHandle mine = On(first, size);
    FbxPropertyHandle other = On(second, mode);
    EXPECT_EQ(mine.GetSrcCount(nullptr), 0);
    ASSERT_TRUE(mine.ConnectSrc(other, 0));
    EXPECT_EQ(mine.GetSrcCount(nullptr), 1);
    EXPECT_TRUE(mine.IsConnectedSrc(other));
    EXPECT_EQ(mine.GetSrc(nullptr, 0), other);
    EXPECT_FALSE(mine.GetSrc(nullptr, 1).IsValid());
    EXPECT_FALSE(mine.GetSrc(nullptr, -1).IsValid());
    EXPECT_EQ(size.GetSrcCount(nullptr), 0);
    EXPECT_EQ(other.GetDstCount(nullptr), 1);
    EXPECT_TRUE(mine.DisconnectSrc(other));
    EXPECT_EQ(other.GetDstCount(nullptr), 0);
}

TEST_F(PropertyPageTest, RefusedConnectionLeavesNoEntryBehind)
{
    FbxPropertyHandle mine = On(first, size);
    EXPECT_FALSE(mine.ConnectSrc(mine, 0));  // a property cannot be its own source
    EXPECT_EQ(first.GetPage()->GetLocalEntry(size.GetId()), nullptr);

    // A destination that takes no sources refuses; the source's page must
    // not keep the entry and connection holder made for the attempt.
    ASSERT_TRUE(mine.ConnectSrc(On(second, mode), 0));
    FbxConnectionHub& hub = first.GetPage()->GetLocalEntry(size.GetId())->mHolder->GetHub();
    hub.SetFlags(hub.GetFlags() & ~unsigned(FbxConnectionHub::eAcceptSources));
    EXPECT_FALSE(mine.ConnectSrc(On(second, size), 0));
    EXPECT_EQ(second.GetPage()->GetLocalEntry(size.GetId()), nullptr);
}

} // namespace
} // namespace didido
