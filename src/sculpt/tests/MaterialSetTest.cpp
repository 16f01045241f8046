#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/image/ImageChange.h"
#include "sculpt/libgeometry/image/ImageFileRequestList.h"
#include "sculpt/libgeometry/image/ImagePacker.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MaterialSetSignal.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace gsk;

namespace {

std::vector<int> IDs(const MaterialSet& set)
{
    std::vector<int> v;
    for (const auto& p : set.Materials())
        v.push_back(p->GetID());
    return v;
}

boost::shared_ptr<Image> Solid(std::uint32_t w, std::uint32_t h, float r)
{
    boost::shared_ptr<Image> p(new Image(w, h, 4));
    const float c[4] = {r, 0, 0, 1};
    p->Fill(c);
    return p;
}

// Records what a load or save would have done, without touching files.
struct MemoryHandler : IImageFileHandler {
    std::map<std::wstring, boost::shared_ptr<Image>> files;
    std::vector<std::wstring> saved;
    bool Load(const ImageFileRequest& r, Image& image) override
    {
        auto it = files.find(r.sPath);
        if (it == files.end())
            return false;
        image = *it->second;
        return true;
    }
    bool Save(const ImageFileRequest& r, const Image&) override
    {
        saved.push_back(r.sPath);
        return true;
    }
};

} // namespace

TEST(ImagePacker, SplitsPlacesAndTracksBounds)
{
    ImagePacker::Rect placed, rest[2];
    ASSERT_EQ(ImagePacker::SplitFreeRect({0, 0, 1024, 1024}, 100, 50, placed, rest), 2);
    EXPECT_EQ(rest[0], (ImagePacker::Rect{0, 50, 1024, 974}));
    EXPECT_EQ(rest[1], (ImagePacker::Rect{100, 0, 924, 50}));
    ASSERT_EQ(ImagePacker::SplitFreeRect({0, 0, 64, 64}, 64, 10, placed, rest), 1);
    EXPECT_EQ(rest[0], (ImagePacker::Rect{0, 10, 64, 54}));

    ImagePacker packer;
    packer.SetImage(Solid(256, 256, 0));
    const auto block = Solid(64, 64, 1);
    ImagePacker::Rect r;
    ASSERT_TRUE(packer.Insert(64, 64, block->Buffer().data(), 4, r));
    EXPECT_EQ(r, (ImagePacker::Rect{0, 0, 64, 64}));
    EXPECT_EQ(packer.FreeRects().size(), 2u);
    EXPECT_EQ(packer.GetUsedBounds().Max[0], 64);
    EXPECT_EQ(packer.GetImage()->GetPixel(63, 63)[0], 255);
    EXPECT_EQ(packer.GetImage()->GetPixel(64, 0)[0], 0);
    packer.ClearChangedBounds();
    EXPECT_TRUE(IsEmptyBox(packer.GetChangedBounds()));
    EXPECT_FALSE(IsEmptyBox(packer.GetUsedBounds()));
    const std::vector<std::uint8_t> rgb(3 * 4 * 4);
    EXPECT_FALSE(packer.Insert(4, 4, rgb.data(), 3, r)); // channel mismatch

    ImagePacker whole;
    whole.SetImage(Solid(32, 32, 0));
    const auto full = Solid(32, 32, 1);
    EXPECT_TRUE(whole.Insert(32, 32, full->Buffer().data(), 4, r));
    EXPECT_FALSE(whole.CanInsert(1, 1));
}

TEST(ImageChange, InsertedRecordUndoesAndRedoes)
{
    Image target(4, 4, 4);
    const float white[4] = {1, 1, 1, 1};
    target.Fill(white);
    const auto block = Solid(2, 2, 0.5f);
    ImageChange change;
    EXPECT_TRUE(IsEmptyBox(change.GetBounds()));
    const float black[4] = {0, 0, 0, 1};
    change.SetInserted(*block, ImageBox(1, 3, 1, 3), black);
    change.Apply(target, true);
    EXPECT_EQ(target.GetPixel(1, 1)[0], 127);
    change.Apply(target, false);
    EXPECT_EQ(target.GetPixel(2, 2)[0], 0);
    EXPECT_EQ(target.GetPixel(0, 0)[0], 255);
    EXPECT_EQ(change.GetByteSize(), block->GetByteSize() + 16 + 147);

    AssertCapture capture;
    change.SetInserted(*block, ImageBox(0, 3, 0, 3), black);
    EXPECT_TRUE(capture.contains("imInserted.Width() == (vRect.Max[0]-vRect.Min[0])"));
}

TEST(MaterialSet, IDsAndNames)
{
    MaterialSet set;
    EXPECT_EQ(set.GetNextID(), 0);
    EXPECT_EQ(set.GetDefaultMapSize(), 4096);
    EXPECT_EQ(set.CreateMaterial("a")->GetID(), 0);
    EXPECT_EQ(set.CreateMaterial("b")->GetID(), 1);
    EXPECT_FALSE(set.CreateMaterial("a"));
    EXPECT_EQ(set.GetNextID(), 2);
    EXPECT_TRUE(set.RemoveMaterial(1));
    EXPECT_EQ(set.GetNextID(), 1);
    EXPECT_EQ(set.CreateMaterial("c")->GetID(), 1);
    EXPECT_FALSE(set.RemoveMaterial(7));

    MaterialPtr dupName(new Material());
    dupName->SetID(9);
    dupName->SetName("a");
    MaterialPtr dupID(new Material());
    dupID->SetID(1);
    dupID->SetName("z");
    EXPECT_FALSE(set.InsertMaterial(dupName));
    EXPECT_FALSE(set.InsertMaterial(dupID));
    EXPECT_EQ(IDs(set), (std::vector<int>{0, 1}));
    EXPECT_EQ(set.GetOrAddMaterial("a")->GetID(), 0);

    set.SetCurrentMaterial(dupID); // not a member of the set
    EXPECT_FALSE(set.GetCurrentMaterial());
    set.SetCurrentMaterial(set.GetMaterial(1));
    EXPECT_EQ(set.GetCurrentMaterial()->GetName(), "c");
}

TEST(MaterialSet, GeneratedAtlasesAndPacking)
{
    MaterialSet set;
    set.SetDefaultMapSize(256);
    set.CreateMaterial("x");
    set.CreateMaterial("y");
    set.CreateMaterial("z");
    const MaterialPtr gen = set.CreateGeneratedMaterial(true, 0, true);
    EXPECT_EQ(gen->GetName(), "GeneratedMat3");
    EXPECT_EQ(gen->DiffuseMap()->Width(), 256u);
    EXPECT_TRUE(gen->GetImagePacker());

    MaterialSet fresh;
    fresh.SetDefaultMapSize(256);
    const auto first = fresh.PackImage(*Solid(100, 50, 1));
    ASSERT_TRUE(first.pMaterial);
    EXPECT_EQ(first.width, 100);
    const auto second = fresh.PackImage(*Solid(100, 50, 1));
    EXPECT_EQ(second.pMaterial, first.pMaterial);
    const auto tooBig = fresh.PackImage(*Solid(300, 10, 1));
    EXPECT_FALSE(tooBig.pMaterial);
    EXPECT_EQ(fresh.GetMaterialCount(), 2u); // the empty new atlas stays
}

TEST(MaterialSet, ChangeModeRecordsUndoesAndSignals)
{
    MaterialSet set;
    set.SetDefaultMapSize(64);
    int nSignals = 0;
    set.DiffuseMapChangedSignal().connect([&](const boost::shared_ptr<MaterialDiffuseMapChange>&) { ++nSignals; });

    set.PackImage(*Solid(8, 8, 1)); // outside change mode: nothing recorded
    EXPECT_EQ(nSignals, 0);

    MaterialSet undo;
    undo.SetDefaultMapSize(64);
    undo.BeginChange();
    int nUndoSignals = 0;
    undo.DiffuseMapChangedSignal().connect([&](const boost::shared_ptr<MaterialDiffuseMapChange>&) { ++nUndoSignals; });
    const auto packed = undo.PackImage(*Solid(8, 8, 1));
    const MaterialSetChangeListPtr list = undo.EndChange();
    EXPECT_FALSE(undo.InChange());
    ASSERT_EQ(list->Records().size(), 2u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<MaterialAddedChange>(list->Records()[0]));
    EXPECT_TRUE(boost::dynamic_pointer_cast<MaterialDiffuseMapChange>(list->Records()[1]));
    EXPECT_EQ(nUndoSignals, 1);
    EXPECT_EQ(list->GetMaterialID(), -1);

    list->Apply(undo, false); // pixels reverted, then the material removed
    EXPECT_EQ(undo.GetMaterialCount(), 0u);
    list->Apply(undo, true); // material back with its empty map, block re-pasted
    ASSERT_EQ(undo.GetMaterialCount(), 1u);
    const auto map = undo.GetMaterial(packed.pMaterial->GetID())->DiffuseMap();
    EXPECT_EQ(map->GetPixel(packed.x, packed.y)[0], 255);

    AssertCapture capture; // redo again: the ID is taken
    list->Records()[0]->Apply(undo, true);
    EXPECT_TRUE(capture.contains("bOK"));
    EXPECT_EQ(undo.GetMaterialCount(), 1u);

    MaterialSetChangeList empty;
    empty.Apply(undo, true);
    empty.Apply(undo, false);
    EXPECT_EQ(empty.GetByteSize(), 0u);

    MaterialSet cancelled;
    cancelled.BeginChange();
    cancelled.AddMaterial("temp");
    cancelled.CancelChange();
    EXPECT_EQ(cancelled.GetMaterialCount(), 0u);
    EXPECT_FALSE(cancelled.InChange());
    cancelled.CancelChange(); // outside change mode: nothing to revert
}

TEST(MaterialSet, RedoBringsBackAnAppendedMaterialWhoseNameIsTaken)
{
    MaterialSet set, other;
    set.CreateMaterial("skin");
    other.CreateMaterial("skin");
    set.BeginChange();
    ASSERT_TRUE(set.AppendMaterials(other, true, nullptr, false));
    const MaterialSetChangeListPtr list = set.EndChange();
    ASSERT_EQ(IDs(set), (std::vector<int>{0, 1}));

    AssertCapture capture;
    list->Apply(set, false);
    EXPECT_EQ(IDs(set), (std::vector<int>{0}));
    list->Apply(set, true);
    ASSERT_EQ(IDs(set), (std::vector<int>{0, 1}));
    EXPECT_EQ(set.GetMaterial(1)->GetName(), "skin");
    EXPECT_TRUE(capture.reports.empty());
    // Plain insertion still keeps names unique.
    MaterialPtr copy(new Material());
    copy->SetID(7);
    copy->SetName("skin");
    EXPECT_FALSE(set.InsertMaterial(copy));
}

TEST(MaterialSet, DiffuseMapRecordOfAMissingMaterialTouchesNothing)
{
    MaterialSet set;
    MaterialDiffuseMapChange record;
    record.Set(5, ImageChangePtr(new ImageChange()));
    AssertCapture capture;
    record.Apply(set, true);
    EXPECT_TRUE(capture.contains("pMat && pMat->DiffuseMap()"));
    EXPECT_EQ(record.GetByteSize(), record.GetImageChange()->GetByteSize() + 32);
}

TEST(MaterialSet, AppendRemapAndClone)
{
    MaterialSet set, other;
    set.CreateMaterial("a");
    set.CreateMaterial("b");
    MaterialPtr m0(new Material()), m5(new Material());
    m0->SetID(0);
    m0->SetName("o0");
    m5->SetID(5);
    m5->SetName("o5");
    other.InsertMaterial(m0);
    other.InsertMaterial(m5);

    MaterialSet::IDMap refused;
    EXPECT_FALSE(set.AppendMaterials(other, false, &refused, false));
    EXPECT_EQ(set.GetMaterialCount(), 2u);

    MaterialSet::IDMap idMap;
    ASSERT_TRUE(set.AppendMaterials(other, true, &idMap, false));
    EXPECT_EQ(idMap, (MaterialSet::IDMap{{0, 2}, {5, 5}}));
    EXPECT_EQ(IDs(set), (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(set.GetNextID(), 6);
    EXPECT_EQ(m0->GetID(), 0); // not shared: the other set's objects keep their IDs

    // A kept ID above next ID must not be handed out again later in the append.
    MaterialSet target, source;
    target.CreateMaterial("t0"); // next ID 1
    MaterialPtr s1(new Material()), s0(new Material());
    s1->SetID(1);
    s1->SetName("s1");
    s0->SetID(0);
    s0->SetName("s0");
    source.InsertMaterial(s1);
    source.InsertMaterial(s0);
    ASSERT_TRUE(target.AppendMaterials(source, true, nullptr, false));
    const auto ids = IDs(target);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());

    EXPECT_FALSE(set.RemapMaterialIDs({{0, 1}}));
    EXPECT_EQ(IDs(set), (std::vector<int>{0, 1, 2, 5}));
    EXPECT_TRUE(set.RemapMaterialIDs({{5, 9}, {0, 3}}));
    EXPECT_EQ(IDs(set), (std::vector<int>{3, 1, 2, 9}));
    EXPECT_EQ(set.GetNextID(), 10);

    set.GetMaterial(1)->SetDiffuseMap(Solid(2, 2, 1));
    set.SetCurrentMaterial(set.GetMaterial(1));
    const std::vector<int> list = {1, 42};
    const auto copy = set.Clone(&list);
    ASSERT_EQ(copy->GetMaterialCount(), 1u);
    const auto c1 = copy->GetMaterial(1);
    EXPECT_NE(c1, set.GetMaterial(1));
    EXPECT_NE(c1->DiffuseMap(), set.GetMaterial(1)->DiffuseMap());
    EXPECT_EQ(c1->DiffuseMap()->Buffer(), set.GetMaterial(1)->DiffuseMap()->Buffer());
    EXPECT_EQ(copy->GetCurrentMaterial(), c1);
}

TEST(MaterialSet, PowerOfTwoMaps)
{
    auto im = Solid(300, 128, 1);
    Material::MakePowerOfTwo(im);
    EXPECT_EQ(im->Width(), 512u);
    EXPECT_EQ(im->Height(), 128u);
    EXPECT_EQ(im->GetPixel(400, 64)[0], 255);
    auto square = Solid(256, 256, 0.5f);
    const auto before = square->Buffer();
    Material::MakePowerOfTwo(square);
    EXPECT_EQ(square->Buffer(), before);
}

TEST(MaterialSet, LoadingMapsGivesEveryPathAMap)
{
    auto handler = boost::shared_ptr<MemoryHandler>(new MemoryHandler());
    handler->files[L"good.png"] = Solid(3, 3, 1);
    ImageFileRequestList batch;
    batch.SetHandler(handler);
    MaterialSet set;
    set.CreateMaterial("good")->SetDiffuseMapPath(L"good.png");
    set.CreateMaterial("missing")->SetDiffuseMapPath(L"nowhere.png");
    set.CreateMaterial("none");
    set.LoadDiffuseMaps(batch, true);
    EXPECT_EQ(set.GetMaterial(0)->DiffuseMap()->Width(), 4u); // made a power of two
    EXPECT_EQ(set.GetMaterial(1)->DiffuseMap()->Width(), 128u);
    EXPECT_EQ(set.GetMaterial(1)->DiffuseMap()->GetPixel(5, 5)[1], 0);
    EXPECT_EQ(set.GetMaterial(2)->GetDiffuseMapPath(), L"[NO_DIFFUSE_MAP]");
    EXPECT_EQ(batch.Count(), 0u);
}

TEST(MaterialSet, WritingMapsNeverLeavesTheFolder)
{
    auto handler = boost::shared_ptr<MemoryHandler>(new MemoryHandler());
    ImageFileRequestList batch;
    batch.SetHandler(handler);
    MaterialSet set;
    const char* names[] = {"plain", "../../evil", "..\\..\\evil", "/abs/olute", "..", "c:drive"};
    for (const char* n : names)
        set.CreateMaterial(n)->SetDiffuseMap(Solid(1, 1, 1));
    set.GetMaterial(0)->SetDiffuseMapPath(L"old/place.jpg");
    set.WriteDiffuseMaps(batch, L"/tmp/out", L"tex_", L"png");
    ASSERT_EQ(handler->saved.size(), 6u);
    EXPECT_EQ(handler->saved[0], L"/tmp/out/tex_plain.jpg");
    EXPECT_EQ(set.GetMaterial(0)->GetDiffuseMapPath(), L"tex_plain.jpg");
    for (const auto& sPath : handler->saved) {
        const std::filesystem::path p(sPath);
        EXPECT_EQ(p.parent_path(), std::filesystem::path(L"/tmp/out")) << p;
        EXPECT_EQ(p.lexically_normal().parent_path(), std::filesystem::path(L"/tmp/out")) << p;
    }
}

TEST(MaterialSet, RecordRoundTripAndGoldenBytes)
{
    MaterialSet set;
    const auto a = set.CreateMaterial("a");
    a->SetDiffuseMapPath(L"tex/\u00e9.png");
    a->SetDiffuseMap(Solid(1, 1, 1));
    a->Color(2)[0] = 0.25f;
    set.CreateMaterial("b");
    set.SetCurrentMaterial(a);
    BinarySerializer s;
    set.Store(s, nullptr);
    MaterialSet back;
    ASSERT_TRUE(back.Restore(s, nullptr));
    EXPECT_EQ(s.BytesRemaining(), 0u);
    EXPECT_EQ(IDs(back), IDs(set));
    EXPECT_EQ(back.GetMaterial(0)->GetDiffuseMapPath(), L"tex/\u00e9.png");
    EXPECT_EQ(back.GetMaterial(0)->Color(2)[0], 0.25f);
    EXPECT_EQ(back.GetCurrentMaterial(), back.GetMaterial(0));
    EXPECT_FALSE(back.GetMaterial(1)->DiffuseMap());

    // "MaterialSet 01.00" with one "Material 01.00" record: no colours, no
    // current material; an empty path is one zero byte.
    BinarySerializer old;
    old.WriteString("MaterialSet 01.00");
    old.WriteUInt(4u);
    old.WriteUInt(512u);
    old.WriteInt(std::int32_t(1));
    old.WriteString("Material 01.00");
    old.WriteUInt(3u);
    old.WriteString("m");
    old.WriteString("");
    old.WriteByte(0);
    old.WriteByte(0);
    const std::vector<std::uint8_t> emptyPath = {1, 0, 0, 0, 0};
    EXPECT_TRUE(std::search(old.Buffer().begin(), old.Buffer().end(), emptyPath.begin(), emptyPath.end()) !=
                old.Buffer().end());
    MaterialSet fromOld;
    ASSERT_TRUE(fromOld.Restore(old, nullptr));
    EXPECT_EQ(fromOld.GetNextID(), 4);
    EXPECT_EQ(fromOld.GetDefaultMapSize(), 512);
    ASSERT_EQ(fromOld.GetMaterialCount(), 1u);
    EXPECT_EQ(fromOld.GetMaterial(3)->Color(0)[0], 1.0f); // constructor's colours
    EXPECT_EQ(fromOld.GetMaterial(3)->Scalar(0), 0.5f);
    EXPECT_EQ(old.BytesRemaining(), 0u);
}

TEST(FormatString, FormatsLongTextWhole)
{
    EXPECT_EQ(FormatString("GeneratedMat%d", 3), "GeneratedMat3");
    const std::string sLong(3000, 'x');
    EXPECT_EQ(FormatString("%s!", sLong.c_str()).size(), 3001u);
}
