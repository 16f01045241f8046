// Processes saving a model package are killed at random moments of their
// save; each time the target must hold the old or the new package, complete.

#include "io/MeshStatus.h"
#include "io/VxmPackageLoader.h"
#include "io/testchild/KillTestModel.h"

#include "MeshTestSupport.h"
#include "platform/win/testing/KilledChild.h"

#include <gtest/gtest.h>

#include <random>

using namespace Morvik::IO;
using Morvik::Objects::Node;

namespace {

const std::string kChild = std::string(LUMORA_BINARY_DIR) + "/bin/package_save_child";

// The version the package holds when it loads whole and matches that
// version's model node by node; -1 otherwise.
int completeVersion(const std::wstring& path)
{
    if (VxmPackageLoader::isCorrupted(path)) return -1;
    VxmPackageLoader loader;
    MeshStatus status = MeshStatus::LoadFailed;
    auto model = loader.LoadStream(path, status);
    if (!model || !model->metadata) return -1;
    const int version = int(model->metadata->issuesState);
    int nodes = 0;
    while (!loader.EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Node>(loader.ReadGroup());
        if (!node || !MeshTest::validate(node->mesh)) return -1;
        const auto expected = KillTestModel::makeNode(version, nodes++);
        const auto& mesh = node->mesh;
        if (mesh.positionsSize() != expected->mesh.positionsSize() || mesh.indicesSize() != expected->mesh.indicesSize())
            return -1;
        for (std::size_t i = 0; i < mesh.positionsSize(); ++i)
            if (!(mesh.positionAt(i) == expected->mesh.positionAt(i))) return -1;
        for (std::size_t i = 0; i < mesh.indicesSize(); ++i)
            if (mesh.indexAt(i) != expected->mesh.indexAt(i)) return -1;
    }
    return nodes == KillTestModel::nodeCount(version) ? version : -1;
}

} // namespace

TEST(PackageKill, KilledSavesLeaveTheOldOrTheNewPackage)
{
    namespace test = platform::win::test;
    MeshTest::ScratchFolder folder;
    std::vector<std::string> targets;
    std::vector<std::wstring> wideTargets;
    for (int i = 0; i < 4; ++i) {
        targets.push_back(folder.file("model" + std::to_string(i) + ".vxm").string());
        wideTargets.push_back(folder.wide("model" + std::to_string(i) + ".vxm"));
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
        "package");
    ASSERT_EQ(failure, "");
    RecordProperty("kept", kept);
    RecordProperty("replaced", replaced);
    EXPECT_EQ(kept + replaced, 200);
    // Both outcomes show that the kills fell inside the save.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}
