// The surface change list: replay order across record kinds and nesting,
// the union of bounds, byte sizes, and the entries it must refuse.

#include "sculpt/libgeometry/mesh/FaceGroupChange.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/ISurfaceChangeRecord.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MaterialSetChange.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeSet.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using gsk::GSurface;
using gsk::SurfaceChange;
using gsk::Vector3f;
using meshcheck::FullState;

// An open record that writes its name into a shared log when replayed.
class LoggingRecord : public gsk::ISurfaceChangeRecord {
public:
    LoggingRecord(std::string name, std::string* log) : m_name(std::move(name)), m_log(log) {}
    std::uint64_t GetByteSize() override { return 100; }
    void Apply(gsk::GSurface*, bool bForward, bool) override { *m_log += (bForward ? "+" : "-") + m_name; }
    void GetBounds(gsk::ChangeBounds& bounds) override
    {
        bounds = gsk::ChangeBounds();
        for (int k = 0; k < 3; ++k) {
            bounds.OldRegion.Min[k] = bounds.OldRegion.Max[k] = -5;
            bounds.NewRegion.Min[k] = bounds.NewRegion.Max[k] = 7;
        }
    }

private:
    std::string m_name;
    std::string* m_log;
};

boost::shared_ptr<gsk::ISurfaceChangeRecord> Logging(const char* name, std::string* log)
{
    return boost::shared_ptr<gsk::ISurfaceChangeRecord>(new LoggingRecord(name, log));
}

TEST(SurfaceChangeReplay, BackwardRevertsLastFirstAlsoInsideNestedLists)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    std::string log;
    auto inner = boost::make_shared<SurfaceChange>();
    inner->AppendChange(Logging("b1", &log));
    inner->AppendChange(Logging("b2", &log));
    SurfaceChange list;
    list.AppendChange(Logging("a", &log));
    list.AppendChange(inner);
    list.AppendChange(Logging("c", &log));
    list.Apply(*s, true, true);
    EXPECT_EQ(log, "+a+b1+b2+c");
    log.clear();
    list.Apply(*s, false, true);
    EXPECT_EQ(log, "-c-b2-b1-a");
    EXPECT_EQ(list.GetByteSize(), 400u);
}

// A real edit made of several kinds of record: remove triangles, move a
// vertex, regroup triangles; undo restores the mesh exactly and redo
// brings the edited state back.
TEST(SurfaceChangeReplay, MixedRecordsUndoAndRedoTheWholeEdit)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    gsk::VFTriangleMesh& m = s->Mesh();
    meshfix::Grid(m, 3);
    const std::string sBefore = FullState(m);
    SurfaceChange list;

    auto removal = boost::make_shared<gsk::MeshChange>();
    removal->RecordRemovedTriangles(m, std::vector<std::uint32_t>{4, 5}, nullptr);
    removal->Apply(*s, true, true, false, nullptr);
    list.AppendChange(removal);

    auto move = boost::make_shared<gsk::VertexChange>();
    const auto& r = m.GetVertexRecord(6);
    move->RecordVertex(m, 6, r.vPosition, r.vNormal, r.vColor, Vector3f(2, 1, 4), r.vNormal, r.vColor);
    move->Apply(m, true, &s->Octree());
    auto set = boost::make_shared<gsk::MeshChangeSet>();
    set->AppendChange(move);
    list.AppendChange(set);

    auto groups = boost::make_shared<gsk::FaceGroupChange>();
    groups->RecordGroups(m, std::set<std::uint32_t>{0, 1, 2}, 5);
    groups->Apply(m, true);
    list.AppendChange(groups);
    const std::string sAfter = FullState(m);

    list.Apply(*s, false, true);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_EQ(FullState(m), sBefore);
    list.Apply(*s, true, true);
    EXPECT_EQ(FullState(m), sAfter);

    gsk::ChangeBounds b;
    list.GetBounds(b);
    EXPECT_EQ(b.NewRegion.Max[2], 4.0f) << "the moved vertex";
    EXPECT_EQ(b.OldRegion.Max[2], 0.0f) << "the removed triangles";
    EXPECT_EQ(list.GetByteSize(), removal->GetByteSize() + move->GetByteSize() + groups->GetByteSize());
}

TEST(SurfaceChangeReplay, EmptyListAndMaterialOnlyListHaveNoRegion)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    meshfix::Grid(s->Mesh(), 1);
    const std::string sBefore = FullState(s->Mesh());
    SurfaceChange empty;
    empty.Apply(*s, true, true);
    empty.Apply(*s, false, true);
    EXPECT_EQ(FullState(s->Mesh()), sBefore);
    gsk::ChangeBounds b;
    empty.GetBounds(b);
    EXPECT_EQ(b.OldRegion.Min[0], FLT_MAX);
    EXPECT_EQ(b.NewRegion.Max[0], -FLT_MAX);
    EXPECT_EQ(empty.GetByteSize(), 0u);

    gsk::MaterialSetPtr materials = s->GetMaterials(true);
    gsk::MaterialPtr added = materials->AddMaterial("paint");
    auto record = boost::make_shared<gsk::MaterialAddedChange>(added);
    SurfaceChange list;
    list.AppendChange(boost::shared_ptr<gsk::MaterialSetChange>(record));
    list.GetBounds(b);
    EXPECT_EQ(b.NewRegion.Min[2], FLT_MAX);
    EXPECT_EQ(list.GetByteSize(), record->GetByteSize());
    list.Apply(*s, false, true);
    EXPECT_EQ(materials->GetMaterial(added->GetID()), nullptr);
    list.Apply(*s, true, true);
    EXPECT_NE(materials->GetMaterial(added->GetID()), nullptr);
}

TEST(SurfaceChangeReplay, MaterialEntryOnSurfaceWithoutSetIsRefused)
{
    gsk::MaterialSet other;
    auto record = boost::make_shared<gsk::MaterialAddedChange>(other.AddMaterial("paint"));
    boost::shared_ptr<GSurface> s(new GSurface());
    ASSERT_FALSE(s->GetMaterials(false));
    SurfaceChange list;
    list.AppendChange(boost::shared_ptr<gsk::MaterialSetChange>(record));
    AssertCapture capture;
    list.Apply(*s, true, true);
    list.Apply(*s, false, true);
    EXPECT_EQ(capture.reports.size(), 2u);
    EXPECT_TRUE(capture.contains("Src/libgeometry/mesh/SurfaceChange"));
    EXPECT_FALSE(s->GetMaterials(false)) << "no set is made behind the caller's back";
}

TEST(SurfaceChangeReplay, EmptyEntriesAreReportedAndSkipped)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    std::string log;
    SurfaceChange list;
    list.AppendChange(Logging("a", &log));
    list.AppendChange(boost::shared_ptr<gsk::VertexChange>());
    AssertCapture capture;
    list.Apply(*s, false, true);
    EXPECT_EQ(log, "-a");
    EXPECT_EQ(list.GetByteSize(), 100u);
    EXPECT_EQ(capture.reports.size(), 2u);
    gsk::ChangeBounds b;
    list.GetBounds(b);
    EXPECT_EQ(capture.reports.size(), 2u) << "bounds ignore empty entries silently";
    EXPECT_EQ(b.OldRegion.Min[0], -5.0f);
}

TEST(SurfaceChangeReplay, ChangedTrianglesCollectThroughNestedListsAndSets)
{
    boost::shared_ptr<GSurface> s(new GSurface());
    gsk::VFTriangleMesh& m = s->Mesh();
    meshfix::Grid(m, 2);
    auto removal = boost::make_shared<gsk::MeshChange>();
    removal->RecordRemovedTriangles(m, std::vector<std::uint32_t>{1, 2}, nullptr);
    auto other = boost::make_shared<gsk::MeshChange>();
    other->RecordRemovedTriangles(m, std::vector<std::uint32_t>{6}, nullptr);
    auto set = boost::make_shared<gsk::MeshChangeSet>();
    set->AppendChange(other);
    auto inner = boost::make_shared<SurfaceChange>();
    inner->AppendChange(set);
    auto list = boost::make_shared<SurfaceChange>();
    list->AppendChange(removal);
    list->AppendChange(inner);
    list->AppendChange(boost::make_shared<gsk::FaceGroupChange>());

    std::set<unsigned> removed, added;
    EXPECT_TRUE(SurfaceChange::GetChangedTriangles(list, removed, added));
    EXPECT_EQ(removed, (std::set<unsigned>{1, 2, 6}));
    EXPECT_TRUE(added.empty());

    std::string log;
    list->AppendChange(Logging("open", &log));
    EXPECT_FALSE(SurfaceChange::GetChangedTriangles(list, removed, added)) << "an open record cannot tell";
    EXPECT_FALSE(SurfaceChange::GetChangedTriangles(nullptr, removed, added));
}

} // namespace
