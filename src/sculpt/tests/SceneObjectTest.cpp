#include "sculpt/libmeshtools/SceneGraph/SceneObject.h"
#include "sculpt/libmeshtools/SceneGraph/TransformableSceneObject.h"

#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <limits>
#include <regex>
#include <vector>

namespace {

using px::SceneObject;
using px::SOChangedFlagSet;

// The least object a scene could hold.
class PlainObject : public SceneObject
{
public:
    std::string GetClassName() const override { return "MeshSO"; }
    boost::shared_ptr<SceneObject> Clone() override { return boost::make_shared<PlainObject>(); }
    Wm4::AxisAlignedBox3<float> GetBoundingBox(bool) override { return {}; }
    bool FindRayIntersection(const Wm4::Vector3<float>&, const Wm4::Vector3<float>&, px::SurfaceFrame&) override
    {
        return false;
    }
};

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST(SceneObjectTest, IdentityNamesAndRecordNames)
{
    auto pFirst = boost::make_shared<PlainObject>();
    auto pSecond = boost::make_shared<PlainObject>();
    EXPECT_EQ(pSecond->GetID(), pFirst->GetID() + 1);
    // Before it joins a scene the object bears the base's name.
    EXPECT_EQ(pFirst->GetName(), U16("SceneObject" + std::to_string(pFirst->GetID())));
    EXPECT_NE(pFirst->GetUUID(), pSecond->GetUUID());
    EXPECT_TRUE(std::regex_match(pFirst->GetUUID(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));

    pFirst->AttachToScene(nullptr);
    pFirst->SetID(12);
    pFirst->AttachToScene(nullptr);
    EXPECT_EQ(pFirst->GetName(), u"MeshSO12");
    EXPECT_EQ(pFirst->GetRecordName(), "MeshSO000012");
    pFirst->SetID(1234567);
    EXPECT_EQ(pFirst->GetRecordName(), "MeshSO1234567");
}

TEST(SceneObjectTest, BaseQueriesAnswerNothing)
{
    PlainObject object;
    Wm4::Vector3<float> vNearest(1, 2, 3);
    EXPECT_EQ(object.FindNearestPoint(Wm4::Vector3<float>(0, 0, 0), vNearest), std::numeric_limits<float>::max());
    EXPECT_EQ(vNearest, Wm4::Vector3<float>(1, 2, 3));
    EXPECT_FALSE(object.IsMeshObject());
    EXPECT_FALSE(object.IsInside(Wm4::Vector3<float>(0, 0, 0)));
    // Without a scene nothing may be recorded.
    EXPECT_TRUE(object.IsHistoryLocked());
}

TEST(SceneObjectTest, NamesRoundTripThroughTheirArchiveText)
{
    PlainObject object;
    object.SetName(u"Ab");
    EXPECT_EQ(object.EncodeName(), "65,98,");
    object.SetName(u"");
    EXPECT_EQ(object.EncodeName(), "");
    object.SetName(u"\u00e9\u4e2d");
    const std::string sText = object.EncodeName();
    object.SetName(u"x");
    object.DecodeName(sText);
    EXPECT_EQ(object.GetName(), u"\u00e9\u4e2d");
}

struct DecodeCase {
    const char* sText;
    std::u16string sExpected; // "kept" where the name must stay as it was
    bool bReports;
};

TEST(SceneObjectTest, DecodeNameTakesListsPlainTextOrRefuses)
{
    const std::vector<DecodeCase> cases = {
        {"65,98,", u"Ab", false},
        {"abc", u"abc", false},
        {"12", u"12", false},           // no comma: plain text
        {"65,,98,", u"65,,98,", false}, // two commas in a row: plain text
        {"70000,", std::u16string(1, char16_t(70000 - 65536)), false},
        {"\xc3\xa9", std::u16string{char16_t(0xFFC3), char16_t(0xFFA9)}, false}, // bytes widened with sign
        {"65,98", u"kept", true},  // digits after the last comma
        {",65,", u"kept", true},   // leading comma: empty token
        {"99999999999999999999,", u"kept", true}, // above 2^64 - 1
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.sText);
        PlainObject object;
        object.SetName(u"kept");
        AssertCapture capture;
        object.DecodeName(c.sText);
        EXPECT_EQ(object.GetName(), c.sExpected);
        EXPECT_EQ(!capture.reports.empty(), c.bReports);
        if (c.bReports) {
            EXPECT_TRUE(capture.contains("Src/libmeshtools/SceneGraph/SceneObject"));
        }
    }
}

TEST(SceneObjectTest, StoreAndRestoreKeepIdentityAndRaiseTheCounter)
{
    PlainObject source;
    source.SetID(SceneObject::AllocateID() + 40);
    source.SetName(u"Ab");
    source.SetVisible(false);
    gsk::SerializerRecord record("MeshSO");
    source.Store(nullptr, &record);

    PlainObject restored;
    PlainObject old;
    EXPECT_TRUE(restored.Restore(nullptr, &record));
    EXPECT_EQ(restored.GetID(), source.GetID());
    EXPECT_EQ(restored.GetUUID(), source.GetUUID());
    EXPECT_EQ(restored.GetName(), u"Ab");
    EXPECT_FALSE(restored.IsVisible());
    // New objects never reuse a restored ID.
    EXPECT_EQ(SceneObject::AllocateID(), source.GetID() + 1);

    // A lower ID leaves the counter where it is.
    gsk::SerializerRecord lower("MeshSO");
    lower.SetValue("SceneObjectID", std::uint32_t(3));
    EXPECT_TRUE(old.Restore(nullptr, &lower));
    EXPECT_EQ(SceneObject::AllocateID(), source.GetID() + 2);
}

TEST(SceneObjectTest, RestoreFillsWhatTheRecordLacks)
{
    gsk::SerializerRecord bare("MeshSO");
    PlainObject object;
    object.SetVisible(false);
    const std::string sOldUUID = object.GetUUID();
    EXPECT_FALSE(object.Restore(nullptr, &bare));
    EXPECT_EQ(object.GetID(), 0u);
    EXPECT_EQ(object.GetName(), u"MeshSO0");
    EXPECT_EQ(object.GetUUID().size(), 36u);
    EXPECT_NE(object.GetUUID(), sOldUUID);
    EXPECT_FALSE(object.IsVisible());

    gsk::SerializerRecord emptyUUID("MeshSO");
    emptyUUID.SetValue("SceneObjectID", std::uint32_t(7));
    emptyUUID.SetValue("SceneObjectUUID", std::string());
    emptyUUID.SetValue("SceneObjectStringID", std::string(",1,"));
    AssertCapture capture;
    EXPECT_TRUE(object.Restore(nullptr, &emptyUUID));
    EXPECT_EQ(object.GetUUID(), "");
    // A malformed name keeps the default one.
    EXPECT_EQ(object.GetName(), u"MeshSO7");
    EXPECT_EQ(capture.reports.size(), 1u);
}

struct RecordingListener : SceneObject::IListener {
    std::vector<unsigned> vHeard;
    SceneObject* pRemoveFrom = nullptr;
    void OnSceneObjectChanged(SceneObject*, const SOChangedFlagSet& flags) override
    {
        vHeard.push_back(flags.Bits());
        if (pRemoveFrom)
            pRemoveFrom->RemoveListener(this);
    }
};

TEST(SceneObjectTest, NotifyReachesListenersThenTheSignal)
{
    auto pObject = boost::make_shared<PlainObject>();
    RecordingListener quitter, stayer;
    quitter.pRemoveFrom = pObject.get();
    pObject->AddListener(&quitter);
    pObject->AddListener(&stayer);
    pObject->AddListener(&stayer);
    std::vector<unsigned> vSignalled;
    pObject->m_sigChanged.connect(
        [&](boost::shared_ptr<SceneObject> p, SOChangedFlagSet flags) {
            EXPECT_EQ(p, pObject);
            vSignalled.push_back(flags.Bits());
        });

    pObject->NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    pObject->RequestRemoval();
    EXPECT_EQ(quitter.vHeard, std::vector<unsigned>({2u}));
    EXPECT_EQ(stayer.vHeard, std::vector<unsigned>({2u, 4u}));
    EXPECT_EQ(vSignalled, std::vector<unsigned>({2u, 4u}));
}

TEST(SceneObjectTest, DetachCutsChangeAndHistorySlotsButNotRemoval)
{
    auto pObject = boost::make_shared<PlainObject>();
    int nChanged = 0, nHistory = 0, nRemoved = 0;
    pObject->m_sigChanged.connect([&](boost::shared_ptr<SceneObject>, SOChangedFlagSet) { ++nChanged; });
    pObject->m_sigHistoryNode.connect([&](boost::shared_ptr<px::SOHistoryNode>) { ++nHistory; });
    pObject->m_sigRemoved.connect([&](boost::shared_ptr<SceneObject>) { ++nRemoved; });
    pObject->DetachFromScene();

    pObject->NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    pObject->m_sigHistoryNode(nullptr);
    pObject->m_sigRemoved(pObject);
    EXPECT_EQ(nChanged, 0);
    EXPECT_EQ(nHistory, 0);
    EXPECT_EQ(nRemoved, 1);
    EXPECT_EQ(pObject->GetScene(), nullptr);
}

class FramedObject : public px::TransformableSceneObject
{
public:
    boost::shared_ptr<SceneObject> Clone() override { return boost::make_shared<FramedObject>(); }
    Wm4::AxisAlignedBox3<float> GetBoundingBox(bool) override { return {}; }
    bool FindRayIntersection(const Wm4::Vector3<float>&, const Wm4::Vector3<float>&, px::SurfaceFrame&) override
    {
        return false;
    }
    px::Frame3f GetLocalFrame() const override { return {}; }
    void SetLocalFrame(const px::Frame3f&, bool) override {}
    void ApplyTransform(boost::shared_ptr<gsk::MeshTransform>) override {}
};

TEST(SceneObjectTest, OnlyTransformableObjectsCastToTransformable)
{
    boost::shared_ptr<SceneObject> pFramed = boost::make_shared<FramedObject>();
    boost::shared_ptr<SceneObject> pPlain = boost::make_shared<PlainObject>();
    auto pTransformable = boost::dynamic_pointer_cast<px::TransformableSceneObject>(pFramed);
    ASSERT_NE(pTransformable, nullptr);
    EXPECT_TRUE(pTransformable->SupportsTransform());
    EXPECT_TRUE(pTransformable->SupportsLocalFrame());
    EXPECT_EQ(boost::dynamic_pointer_cast<px::TransformableSceneObject>(pPlain), nullptr);
}

} // namespace
