#include "io/MeshIOService.h"

#include "MeshTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <unistd.h>
#include <future>
#include <thread>

using Morvik::IO::MeshIOService;
using Morvik::IO::MeshStatus;

namespace {

const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

struct Recorder {
    std::vector<std::string> events;
    std::vector<MeshStatus> statuses;
    MeshIOService::ModelCallback model()
    {
        return [this](std::shared_ptr<Morvik::Objects::Model> m) { events.push_back(m ? "model" : "null model"); };
    }
    MeshIOService::GroupCallback group()
    {
        return [this](std::shared_ptr<Morvik::Objects::Group> g) { events.push_back(g->isLast ? "last" : "group"); };
    }
    MeshIOService::StatusCallback status()
    {
        return [this](MeshStatus s) {
            events.push_back("status");
            statuses.push_back(s);
        };
    }
};

} // namespace

TEST(MeshIOService, LoadReportsOneStatusLastAndPicksLoadersByExtension)
{
    MeshTest::ScratchFolder folder;
    struct Case {
        std::string name;
        MeshStatus status;
    };
    const Case cases[] = {
        {"model.OBJ", MeshStatus::LoadComplete},
        {"model.vxm.bak", MeshStatus::FormatNotSupported},
        {"model.VXM", MeshStatus::LoadFailed}, // the package loader, which finds no package
        {"model.Lmv", MeshStatus::LoadFailed},
        {"model", MeshStatus::FormatNotSupported},
        {"model.fbx", MeshStatus::FormatNotSupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder.write(c.name, kTriangle);
        Recorder recorder;
        const bool ok = MeshIOService::loadMeshSynchronously(path, recorder.model(), recorder.group(), recorder.status());
        ASSERT_EQ(recorder.statuses.size(), 1u);
        EXPECT_EQ(recorder.events.back(), "status");
        EXPECT_EQ(recorder.statuses[0], c.status);
        EXPECT_EQ(ok, c.status == MeshStatus::LoadComplete);
        if (ok) {
            EXPECT_EQ(recorder.events, (std::vector<std::string>{"model", "last", "status"}));
        }
    }

    Recorder missing;
    EXPECT_FALSE(MeshIOService::loadMeshSynchronously(L"", missing.model(), missing.group(), missing.status()));
    EXPECT_EQ(missing.statuses, std::vector<MeshStatus>{MeshStatus::NotFound});
    EXPECT_FALSE(MeshIOService::loadMeshSynchronously(folder.wide("nothing.obj"), {}, {}, {}));
}

TEST(MeshIOService, OneArgumentLoadCollectsTheGroupsInTheModel)
{
    MeshTest::ScratchFolder folder;
    auto model = MeshIOService::loadMeshSynchronously(folder.write("t.obj", kTriangle));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->nodes.size(), 1u);
    EXPECT_TRUE(model->nodes[0]->isLast);
    // A file without faces delivers no group: incomplete, so no model.
    EXPECT_FALSE(MeshIOService::loadMeshSynchronously(folder.write("v.obj", "v 1 2 3\n")));
}

TEST(MeshIOService, AsynchronousLoadRunsOnAWorkerAndReportsThere)
{
    // The task queues' workers need the application object, as in the program.
    static int argc = 1;
    static char name[] = "mrv_mesh_io_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.write("t.obj", kTriangle);
    std::promise<std::pair<MeshStatus, std::thread::id>> done;
    std::size_t groups = 0;
    MeshIOService::loadMeshAsynchronously(
        path, {}, [&groups](std::shared_ptr<Morvik::Objects::Group>) { ++groups; },
        [&done](MeshStatus s) { done.set_value({s, std::this_thread::get_id()}); });
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const auto [status, thread] = future.get();
    EXPECT_EQ(status, MeshStatus::LoadComplete);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(groups, 1u);
}

TEST(MeshIOService, WritesAreRefusedOrUnsupportedBeforeAnyFileIsTouched)
{
    MeshTest::ScratchFolder folder;
    auto model = std::make_shared<Morvik::Objects::Model>();
    MeshIOService::ModelProducer modelProducer = [model]() { return model; };
    MeshIOService::GroupProducer groupProducer = []() { return std::shared_ptr<Morvik::Objects::Group>(); };
    struct Case {
        std::wstring path;
        bool producers;
        MeshStatus status;
    };
    const Case cases[] = {
        {L"", true, MeshStatus::WriteRefused},
        {folder.wide("out.obj"), false, MeshStatus::WriteRefused},
        {folder.wide("no/such/folder/out.vxm"), true, MeshStatus::WriteRefused},
        {folder.wide("out.obj"), true, MeshStatus::FormatNotSupported},
        {folder.wide("out.ply"), true, MeshStatus::FormatNotSupported},
        {folder.wide("out.fbx"), true, MeshStatus::FormatNotSupported},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        EXPECT_FALSE(MeshIOService::writeMeshSynchronously(c.path, L"", c.producers ? modelProducer : MeshIOService::ModelProducer(),
                                                            c.producers ? groupProducer : MeshIOService::GroupProducer(),
                                                            recorder.status()));
        EXPECT_EQ(recorder.statuses, std::vector<MeshStatus>{c.status});
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(c.path)));
    }
}

namespace {

// A file that may not be written, even by an administrator: read-only, and
// immutable where the process could write it anyway (holds() is false when
// the system offers no way to make it so).
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : m_path(path)
    {
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        if (::access(path.c_str(), W_OK) == 0)
            m_immutable = std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) == 0;
    }
    ~ReadOnlyFile()
    {
        if (m_immutable) (void)std::system(("chattr -i '" + m_path + "'").c_str());
    }
    bool holds() const { return m_immutable || ::access(m_path.c_str(), W_OK) != 0; }

private:
    std::string m_path;
    bool m_immutable = false;
};

} // namespace

TEST(MeshIOService, ReasonsOfLoadersWritersAndRefusedTargetsReachTheCaller)
{
    MeshTest::ScratchFolder folder;
    auto load = [](const std::wstring& path, std::vector<std::wstring>& reasons) {
        return MeshIOService::loadMeshSynchronously(path, {}, {}, {},
                                                    [&](const std::wstring& r) { reasons.push_back(r); });
    };
    std::vector<std::wstring> reasons;
    EXPECT_FALSE(load(folder.write("points.obj", "v 0 0 0\n"), reasons));
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find(L"holds no faces"), std::wstring::npos);
    reasons.clear();
    EXPECT_TRUE(load(folder.write("some.obj", std::string(kTriangle) + "f 1 2 9\n"), reasons));
    ASSERT_EQ(reasons.size(), 1u) << "what a load left out is said too";
    EXPECT_NE(reasons[0].find(L"1 of 2 faces"), std::wstring::npos);
    reasons.clear();
    EXPECT_FALSE(load(folder.write("text.vxm", kTriangle), reasons));
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0].find(L"not a model package"), std::wstring::npos);

    const auto model = MeshIOService::loadMeshSynchronously(folder.write("good.obj", kTriangle));
    ASSERT_TRUE(model);
    std::filesystem::create_directory(folder.file("folder.vxm"));
    folder.write("locked.vxm", "old");
    const ReadOnlyFile locked(folder.file("locked.vxm").string());
    struct Case {
        std::string target;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"folder.vxm", L"the target is a folder"},
        {"locked.vxm", L"the target is a read-only file"},
        {"no/such/out.vxm", L"its folder does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        if (c.target == "locked.vxm" && !locked.holds()) {
            RecordProperty("skipped", "no way to make a file read-only for this process here");
            continue;
        }
        std::size_t next = 0;
        MeshStatus status = MeshStatus::WriteComplete;
        std::wstring reason;
        EXPECT_FALSE(MeshIOService::writeMeshSynchronously(
            folder.wide(c.target), L"", [&] { return model; },
            [&]() -> std::shared_ptr<Morvik::Objects::Group> { return next < model->nodes.size() ? model->nodes[next++] : nullptr; },
            [&](MeshStatus s) { status = s; }, [&](const std::wstring& r) { reason = r; }));
        EXPECT_EQ(status, MeshStatus::WriteRefused);
        EXPECT_NE(reason.find(c.reason), std::wstring::npos) << std::string(reason.begin(), reason.end());
    }
    EXPECT_EQ(MeshTest::readFile(folder.file("locked.vxm")), "old");
}

TEST(MeshIOService, ThumbnailsOfFormatsWithoutThemAreEmpty)
{
    MeshTest::ScratchFolder folder;
    const std::wstring path = folder.write("t.obj", kTriangle);
    std::uint64_t size = 77;
    EXPECT_FALSE(MeshIOService::getThumbnailData(path, size));
    EXPECT_EQ(size, 77u);
    EXPECT_FALSE(MeshIOService::hasThumbnail(path));
    EXPECT_FALSE(MeshIOService::getThumbnailData(L"", size));
}
