#include "fbx/core/io/FbxIOSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "fbx/core/localization/FbxOptionLabels.h"
#include "fbx/core/object/FbxManager.h"
#include "fbx/scene/core/FbxPropertyFlags.h"

namespace didido {
namespace {

class IOSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = FbxManager::Create();
        settings = FbxIOSettings::Create(manager, "IOSRoot");
        char pattern[] = "/tmp/fbx-presets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        manager->Destroy();
        std::remove((folder + "/presets.xml").c_str());
        rmdir(folder.c_str());
    }
    std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    FbxManager* manager = nullptr;
    FbxIOSettings* settings = nullptr;
    std::string folder;
};

TEST_F(IOSettingsTest, PathsResolveFromTheRoot)
{
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->FindOption("IOSRoot"), settings->RootProperty());
    const FbxProperty group = settings->FindOption("Import|PlugInGrp");
    ASSERT_TRUE(group.IsValid());
    EXPECT_EQ(settings->FindOption("IOSRoot|Import|PlugInGrp"), group);
    EXPECT_FALSE(settings->FindOption("IOSRoot|").IsValid());
    EXPECT_FALSE(settings->FindOption("import|PlugInGrp").IsValid());
    EXPECT_TRUE(settings->RootProperty().GetFlag(FbxPropertyFlags::eUIGroup));
    EXPECT_TRUE(settings->RootProperty().GetFlag(FbxPropertyFlags::eUIHidden));
}

TEST_F(IOSettingsTest, DefaultsOfTheStandardTree)
{
    EXPECT_EQ(settings->GetIntValue("Import|AdvOptGrp|Cache|CacheSize", 0), 8);
    EXPECT_DOUBLE_EQ(settings->GetDoubleValue("Export|AdvOptGrp|UnitsGrp|UnitsScale", 0.0), 1.0);
    EXPECT_STREQ(settings->GetEnumText("Import|IncludeGrp|MergeMode", "").Buffer(), "Add and update animation");
    EXPECT_STREQ(settings->GetEnumText("Import|PlugInGrp|UILIndex", "").Buffer(), "ENU");
    EXPECT_EQ(settings->GetEnumIndex("Import|IncludeGrp|Animation|ExtraGrp|Take", 5), -1);
    EXPECT_STREQ(settings->GetEnumText("Import|IncludeGrp|Animation|ExtraGrp|Take", "none").Buffer(), "none");
    EXPECT_EQ(settings->FindOption("Export|AdvOptGrp|UnitsGrp|UnitsSelector").GetEnumCount(), 0);
    const FbxProperty units = settings->FindOption("Import|AdvOptGrp|UnitsGrp|UnitsSelector");
    ASSERT_EQ(units.GetEnumCount(), 9);
    EXPECT_STREQ(units.GetEnumValue(0), "Millimeters");
    const FbxProperty precision =
        settings->FindOption("Export|IncludeGrp|Animation|CurveFilter|CurveFilterApplyCstKeyRed|CurveFilterCstKeyRedTPrec");
    EXPECT_DOUBLE_EQ(precision.GetDouble(), 0.00009);
    EXPECT_DOUBLE_EQ(precision.GetMaxLimit(), 1.0);
    EXPECT_STREQ(settings->GetStringValue("Import|FirstTimeRunNotice|FirstTimeRunNotice", "").Buffer(), "*** Welcome! ***");
}

TEST_F(IOSettingsTest, MissingOptionsGiveDefaultsAndCreateNothing)
{
    EXPECT_TRUE(settings->GetBoolValue("Import|NoSuchOption", true));
    EXPECT_FALSE(settings->SetBoolValue("Import|NoSuchOption", true));
    EXPECT_FALSE(settings->FindOption("Import|NoSuchOption").IsValid());
    EXPECT_EQ(settings->FindEnumText("Import|NoSuchOption", "x"), -1);
    EXPECT_FALSE(settings->ClearEnumItems("Import|NoSuchOption"));
}

TEST_F(IOSettingsTest, EnumerationEditing)
{
    const char* path = "Import|IncludeGrp|MergeMode";
    settings->RemoveEnumText(path, "ADD");  // removes item 0, before the selection
    EXPECT_EQ(settings->GetEnumIndex(path, -2), 1);
    EXPECT_EQ(settings->FindEnumText(path, "Update animation"), 1);
    settings->SelectEnumText(path, "update ANIMATION");
    EXPECT_EQ(settings->GetEnumIndex(path, -2), 1);
    EXPECT_TRUE(settings->ClearEnumItems(path));
    EXPECT_EQ(settings->FindOption(path).GetEnumCount(), 0);
    EXPECT_EQ(settings->GetEnumIndex(path, -2), 0);
}

TEST_F(IOSettingsTest, FramePeriodWithoutARateDoesNotDivideByZero)
{
    FbxMotionBaseOptions& motion = settings->ImportMotionOptions();
    EXPECT_EQ(motion.GetFramePeriod().Get(), 0);  // no frame-rate option, mode 0
    EXPECT_FALSE(motion.SetFrameRate(FbxTime::eFrames30));
    EXPECT_EQ(motion.GetFramePeriod().Get(), FbxTime::GetOneFrameValue(FbxTime::eFrames30));
}

TEST_F(IOSettingsTest, PresetFilesRoundTripWhatIsSavable)
{
    const char* precision = "Export|IncludeGrp|Animation|CurveFilter|CurveFilterApplyCstKeyRed|CurveFilterCstKeyRedRPrec";
    settings->SetIntValue("Import|PlugInGrp|PlugInUIWidth", 42);
    settings->SetIntValue("Import|AdvOptGrp|Cache|CacheSize", 42);  // not savable
    settings->SetDoubleValue(precision, 0.25);
    settings->SetBoolValue("Import|IncludeGrp|CameraGrp|Camera", false);
    settings->SetEnumIndex("Import|IncludeGrp|MergeMode", 2);
    const std::string path = folder + "/presets.xml";
    ASSERT_TRUE(settings->WriteXMLFile(FbxString(path.c_str())));
    const std::string text = Read(path);
    EXPECT_EQ(text.find("FirstTimeRunNotice"), std::string::npos) << "not savable";
    EXPECT_NE(text.find("<PlugInGrp UIH=\"1\""), std::string::npos);
    EXPECT_NE(text.find("enumSelected=\"Update animation\" v=\"2\""), std::string::npos);

    FbxIOSettings* other = FbxIOSettings::Create(manager, "IOSRoot");
    ASSERT_TRUE(other->ReadXMLFile(FbxString(path.c_str())));
    EXPECT_EQ(other->GetIntValue("Import|PlugInGrp|PlugInUIWidth", 0), 42);
    EXPECT_EQ(other->GetIntValue("Import|AdvOptGrp|Cache|CacheSize", 0), 8);
    EXPECT_DOUBLE_EQ(other->GetDoubleValue(precision, 0.0), 0.25);
    EXPECT_DOUBLE_EQ(other->FindOption(precision).GetMaxLimit(), 1.0);
    EXPECT_FALSE(other->GetBoolValue("Import|IncludeGrp|CameraGrp|Camera", true));
    EXPECT_EQ(other->GetEnumIndex("Import|IncludeGrp|MergeMode", 0), 2);
    EXPECT_EQ(other->FindOption("Import|IncludeGrp|MergeMode").GetEnumCount(), 3) << "items differing by case only";
    EXPECT_FALSE(other->ReadXMLFile(FbxString((folder + "/missing.xml").c_str())));
}

TEST_F(IOSettingsTest, LabelsOfSeveralSettingsObjectsStayValid)
{
    FbxIOSettings* second = FbxIOSettings::Create(manager, "second");
    const FbxProperty camera = second->FindOption("Import|IncludeGrp|CameraGrp|Camera");
    ASSERT_NE(FbxOptionLabels::GetLabelRecord(camera), nullptr);
    settings->Destroy();
    settings = nullptr;
    // The options' definitions are shared; their label records must survive
    // the first object.
    ASSERT_NE(FbxOptionLabels::GetLabelRecord(camera), nullptr);
    EXPECT_STREQ(second->GetLanguageLabel(camera).Buffer(), "Cameras");
}

} // namespace
} // namespace didido
