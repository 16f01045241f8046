#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolRegistry.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using px::Tool;
using px::ToolRegistry;

class FakeBuilder : public px::ToolBuilder
{
public:
    bool GetBuilderFlag() const override { return false; }
    bool IsAvailable(const px::ToolTargetDescription&, int) const override { return true; }
    boost::shared_ptr<Tool> CreateTool(boost::shared_ptr<px::ToolManager>,
                                       const std::vector<boost::shared_ptr<px::SceneObject>>&) override
    {
        return nullptr;
    }
};

TEST(ToolTypeNamesTest, NamedCodesAndGaps)
{
    const std::string sMissing = "HEY_YOU_NEED_TO_ADD_THIS_TYPE_TO_Tool::TypeToString";
    for (int nCode : {3, 27, 54, 60, 61, 62, 76, -1, 81})
        EXPECT_EQ(Tool::TypeToString(nCode), sMissing) << nCode;
    const std::pair<int, const char*> named[] = {
        {0, "GENERIC_TOOL"},         {2, "FACE_SELECTION_TOOL"}, {36, "VOLUME_BRUSH_TOOL"},
        {53, "HOLLOW_TOOL"},         {64, "OVERHANG_TOOL"},      {69, "ORIENTATION_TOOL"},
        {74, "REPAIR_NORMALS_TOOL"}, {80, "SPLIT_NON_MANIFOLD_SURFACE_TOOL"},
    };
    for (const auto& [nCode, sName] : named)
        EXPECT_EQ(Tool::TypeToString(nCode), sName) << nCode;
    EXPECT_EQ(Tool::TypeToString(Tool::FACE_SELECTION_TOOL), "FACE_SELECTION_TOOL");
}

TEST(ToolRegistryTest, CodesStayAboveEveryRegisteredOne)
{
    ToolRegistry registry;
    EXPECT_EQ(registry.AllocateType(), 1u);
    EXPECT_TRUE(registry.RegisterType(100));
    EXPECT_EQ(registry.AllocateType(), 101u);
    EXPECT_TRUE(registry.RegisterType(5));
    EXPECT_EQ(registry.AllocateType(), 102u);
    EXPECT_FALSE(registry.RegisterType(5));
    EXPECT_FALSE(registry.RegisterType(101));
}

TEST(ToolRegistryTest, BuildersNeedARegisteredCodeAndRegisterOnce)
{
    ToolRegistry registry;
    auto pBuilder = boost::make_shared<FakeBuilder>();
    EXPECT_FALSE(registry.RegisterBuilder(7, pBuilder));
    EXPECT_EQ(pBuilder->m_nType, 0);
    EXPECT_EQ(registry.FindBuilder(7), nullptr);

    ASSERT_TRUE(registry.RegisterType(7));
    EXPECT_TRUE(registry.RegisterBuilder(7, pBuilder));
    EXPECT_EQ(pBuilder->m_nType, 7);
    EXPECT_EQ(registry.FindBuilder(7), pBuilder);

    AssertCapture capture;
    EXPECT_FALSE(registry.RegisterBuilder(7, pBuilder));
    EXPECT_TRUE(capture.contains("Src/libmeshtools/Core/ToolRegistry"));
    EXPECT_FALSE(registry.RegisterBuilder(7, nullptr));

    // A second builder for the code replaces the first in the map.
    auto pSecond = boost::make_shared<FakeBuilder>();
    EXPECT_TRUE(registry.RegisterBuilder(7, pSecond));
    EXPECT_EQ(registry.FindBuilder(7), pSecond);
    EXPECT_EQ(pBuilder->m_nType, 7);
}

} // namespace
