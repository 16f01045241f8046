#include "fbx/core/object/FbxManager.h"
#include "fbx/core/object/FbxObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

#include "fbx/core/base/FbxMemory.h"
#include "fbx/core/property/FbxConnectEvent.h"
#include "fbx/core/property/FbxCriteria.h"
#include "fbx/core/property/FbxDataType.h"
#include "fbx/scene/core/FbxEventTypeRegistry.h"
#include "fbx/scene/core/FbxHandlerList.h"
#include "fbx/scene/core/FbxTypes.h"

namespace didido {
namespace {

// A registered class with two properties and switches that veto events.
class Item : public FbxObject {
public:
    static FbxClassId ClassId;
    FbxClassId GetClassId() const override { return ClassId; }
    static FbxObject* CreateInstance(FbxManager& manager, const char* name, const FbxObject* from)
    {
        auto* item = new (FbxMalloc(sizeof(Item))) Item(&manager, name);
        item->Construct(from);
        item->SetObjectFlags(eInitialized, true);
        return item;
    }
    Item(FbxManager* manager, const char* name) : FbxObject(manager, name) {}

    void ConstructProperties(bool forceSet) override
    {
        FbxObject::ConstructProperties(forceSet);
        bool found = false;
        size = FbxProperty::CreateOnObject(this, GetFbxManager()->GetDataTypeFromName("Number"), "Size", "", true,
                                           &found);
        if (forceSet || !found) {
            const double two = 2.0;
            size.Set(&two, eFbxDouble, false);
        }
        FbxProperty::CreateOnObject(this, GetFbxManager()->GetDataTypeFromName("object"), "Target");
    }
    bool PropertyNotify(int type, FbxProperty& property) override
    {
        if (vetoWrites && type == FbxProperty::eBeforeSet)
            return false;
        return FbxObject::PropertyNotify(type, property);
    }
    bool ConnectNotify(const FbxConnectEvent& event) override
    {
        if (vetoConnections && event.GetType() == FbxConnectEvent::eConnectRequest)
            return false;
        return FbxObject::ConnectNotify(event);
    }

    FbxProperty size;
    bool vetoWrites = false;
    bool vetoConnections = false;
};
FbxClassId Item::ClassId;

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = FbxManager::Create();
        Item::ClassId = manager->RegisterFbxClass("Item", FbxObject::ClassId, &Item::CreateInstance, "Item", nullptr);
    }
    void TearDown() override
    {
        manager->UnregisterFbxClass(Item::ClassId);
        manager->Destroy();
    }
    Item* NewItem(const char* name, FbxObject* container = nullptr, const FbxObject* source = nullptr)
    {
        return static_cast<Item*>(manager->CreateObjectOfClass(Item::ClassId, name, container, source));
    }
    static double SizeOf(const FbxObject* object) { return object->FindProperty("Size").GetDouble(); }

    FbxManager* manager = nullptr;
};

TEST(FbxManagerLife, RegistriesLiveFromTheFirstToTheLastManager)
{
    FbxManager* first = FbxManager::Create();
    FbxManager* second = FbxManager::Create();
    EXPECT_EQ(FbxManager::GetDefaultManager(), first);
    first->Destroy();
    EXPECT_EQ(FbxManager::GetDefaultManager(), nullptr);
    FbxManager* third = FbxManager::Create();
    EXPECT_EQ(FbxManager::GetDefaultManager(), nullptr);
    EXPECT_TRUE(third->FindClass("FbxObject").IsValid());
    EXPECT_EQ(third->GetDataTypeFromName("Number").GetType(), eFbxDouble);
    EXPECT_TRUE(third->FindClassByFileType("Object", "").IsValid()) << "file types known beside the first manager";
    second->Destroy();
    third->Destroy();
}

TEST(FbxManagerLife, DataTypesByNameAndLegacyName)
{
    FbxManager* manager = FbxManager::Create();
    const struct {
        const char* name;
        int type;
    } cases[] = {{"Number", eFbxDouble}, {"double", eFbxDouble}, {"TimeCode", eFbxDouble3}, {"stringlist", eFbxEnumM},
                 {"KTime", eFbxTime},    {"Vector3D", eFbxDouble3}, {"Lcl Translation", eFbxDouble3}};
    for (const auto& c : cases) {
        const FbxDataType type = manager->GetDataTypeFromName(c.name);
        ASSERT_TRUE(type.Valid()) << c.name;
        EXPECT_EQ(type.GetType(), c.type) << c.name;
    }
    EXPECT_FALSE(manager->GetDataTypeFromName("no such type").Valid());
    // Indexes outside the registry give the undefined data type.
    EXPECT_FALSE(manager->GetDataType(-1).Valid());
    EXPECT_FALSE(manager->GetDataType(manager->GetDataTypeCount()).Valid());
    EXPECT_STREQ(manager->GetDataType(0).GetName(), "Byte");
    EXPECT_EQ(manager->GetDefaultEvaluator(), nullptr) << "no evaluator class registered yet";
    const int count = manager->GetDataTypeCount();
    FbxDataType again = manager->RegisterDataType("Number", eFbxInt);
    EXPECT_EQ(manager->GetDataTypeCount(), count) << "the first registration wins";
    EXPECT_EQ(manager->GetDataTypeFromName("Number").GetType(), eFbxDouble);
    again.Destroy();
    int major = 0, minor = 0, revision = 0;
    FbxManager::GetFileFormatVersion(major, minor, revision);
    EXPECT_EQ(major * 100 + minor * 10 + revision, 750);
    manager->Destroy();
}

TEST_F(ObjectTest, TheFirstObjectOfAClassBuildsItsDefaults)
{
    Item* a = NewItem("a");
    Item* b = NewItem("b");
    EXPECT_EQ(b->GetUniqueID(), a->GetUniqueID() + 1);
    EXPECT_TRUE(a->GetClassRootProperty().IsValid());
    EXPECT_DOUBLE_EQ(SizeOf(b), 2.0);
    EXPECT_TRUE(b->FindProperty("Size").IsValueInherited());
    b->FindProperty("Size").SetTyped(5.0);
    EXPECT_DOUBLE_EQ(SizeOf(b), 5.0);
    EXPECT_DOUBLE_EQ(SizeOf(a), 2.0);
    a->Destroy();
    b->Destroy();
    EXPECT_FALSE(FbxProperty(*Item::ClassId.GetClassRootProperty()).IsValid());
    Item* c = NewItem("c");
    EXPECT_DOUBLE_EQ(SizeOf(c), 2.0);
    EXPECT_EQ(manager->GetObjectCount(), 1);
}

TEST_F(ObjectTest, OwnersVetoWritesAndConnections)
{
    Item* a = NewItem("a");
    Item* b = NewItem("b");
    a->vetoWrites = true;
    EXPECT_FALSE(a->FindProperty("Size").SetTyped(9.0));
    EXPECT_DOUBLE_EQ(SizeOf(a), 2.0);
    b->vetoConnections = true;
    EXPECT_FALSE(a->ConnectSrcObject(b));
    EXPECT_EQ(a->GetSrcObjectCount(), 0);
    EXPECT_EQ(b->GetDstObjectCount(), 0);
    b->vetoConnections = false;
    EXPECT_TRUE(a->ConnectSrcObject(b));
    EXPECT_EQ(a->GetSrcObject(0), b);
    EXPECT_EQ(b->GetDstObject(0), a);
}

TEST_F(ObjectTest, CriteriaFilterByClass)
{
    Item* container = NewItem("container");
    FbxObject* plain = manager->CreateObjectOfClass(FbxObject::ClassId, "plain", container);
    Item* item = NewItem("item", container);
    EXPECT_EQ(container->GetSrcObjectCount(), 2);
    const struct {
        FbxCriteria criteria;
        int count;
        FbxObject* first;
    } cases[] = {
        {FbxCriteria::ObjectType(FbxObject::ClassId), 2, plain},
        {FbxCriteria::ObjectType(Item::ClassId), 1, item},
        {FbxCriteria::ObjectTypeStrict(FbxObject::ClassId), 1, plain},
        {!FbxCriteria::ObjectType(Item::ClassId), 1, plain},
        {FbxCriteria::ObjectType(Item::ClassId) || FbxCriteria::ObjectTypeStrict(FbxObject::ClassId), 2, plain},
        {FbxCriteria::IsProperty(), 0, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(container->GetSrcObjectCount(c.criteria), c.count);
        EXPECT_EQ(container->GetSrcObject(c.criteria, 0), c.first);
    }
    EXPECT_EQ(FbxCriteria::ObjectType(Item::ClassId).GetQuery(), FbxCriteria::ObjectType(Item::ClassId).GetQuery());
    const FbxCriteria kept = FbxCriteria::ObjectType(Item::ClassId);
    FbxCriteria::FreeGlobalCache();
    EXPECT_EQ(container->GetSrcObjectCount(kept), 1);
    EXPECT_NE(FbxCriteria::ObjectType(Item::ClassId).GetQuery(), kept.GetQuery());
}

TEST_F(ObjectTest, DestroyingAnObjectDisconnectsIt)
{
    Item* container = NewItem("container");
    Item* child = NewItem("child", container);
    child->Destroy();
    EXPECT_EQ(container->GetSrcObjectCount(), 0);
    EXPECT_EQ(manager->GetObjectCount(), 1);
}

struct CountingHandler : FbxEventHandler {
    explicit CountingHandler(int* calls) : calls(calls) {}
    int GetHandlerEventType() const override { return FbxEventTypeRegistry::GetId("FbxObjectPropertyChanged"); }
    void FunctionCall(const void*) override { ++*calls; }
    int* calls;
};

TEST_F(ObjectTest, CopyKeepsEachObjectsOwnHandlers)
{
    Item* a = NewItem("a");
    Item* b = NewItem("b");
    int calls = 0;
    FbxHandlerList::Append(a->GetHandlerList(), new CountingHandler(&calls));
    a->FindProperty("Size").SetTyped(3.0);
    b->Copy(*a);
    EXPECT_DOUBLE_EQ(SizeOf(b), 3.0);
    EXPECT_STREQ(b->GetName(), "a");
    EXPECT_TRUE(FbxHandlerList::IsEmpty(b->GetHandlerList()));
    b->FindProperty("Size").SetTyped(4.0);
    EXPECT_EQ(calls, 1) << "only the first object's own write reached its handler";
    a->Destroy();
    b->Destroy();  // with a shared list this would free the handlers twice
}

TEST_F(ObjectTest, ReferenceClonesFollowTheirSource)
{
    Item* a = NewItem("a");
    FbxObject* clone = a->Clone(FbxObject::eReferenceClone);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetInstanceSource(), a);
    a->FindProperty("Size").SetTyped(7.0);
    EXPECT_DOUBLE_EQ(SizeOf(clone), 7.0);
    clone->FindProperty("Size").SetTyped(1.0);
    EXPECT_DOUBLE_EQ(SizeOf(a), 7.0);
    EXPECT_EQ(a->Clone(2), nullptr);
    FbxObject* deep = a->Clone(FbxObject::eDeepClone);
    EXPECT_TRUE(deep->Equals(*a));
    deep->FindProperty("Size").SetTyped(8.0);
    EXPECT_FALSE(deep->Equals(*a));
    clone->Destroy();
}

TEST_F(ObjectTest, NamesAndNamespaces)
{
    Item* a = NewItem("ns:bone");
    a->SetNameSpace("ns");
    EXPECT_STREQ(a->GetNameWithoutNameSpacePrefix().Buffer(), "bone");
    a->SetNameSpace("");
    EXPECT_STREQ(a->GetNameWithoutNameSpacePrefix().Buffer(), "ns:bone");
    EXPECT_STREQ(FbxObject::StripPrefix("Model::Arm").Buffer(), "Arm");
    EXPECT_STREQ(FbxObject::StripPrefix("Arm").Buffer(), "Arm");
    EXPECT_STREQ(FbxManager::PrefixName("Model::", "Old::Arm").Buffer(), "Model::Arm");
    a->SetName("renamed");
    EXPECT_STREQ(a->GetInitialName(), "ns:bone");
    EXPECT_STREQ(a->RootProperty().GetName().Buffer(), "renamed");
}

TEST_F(ObjectTest, DeferredRemovalAppliesAtTheEnd)
{
    Item* a = NewItem("a");
    Item* b = NewItem("b");
    manager->BeginDeferredRemoval();
    manager->UnregisterObject(a);
    EXPECT_EQ(manager->GetObjectCount(), 2);
    manager->EndDeferredRemoval();
    EXPECT_EQ(manager->GetObjectCount(), 1);
    EXPECT_EQ(manager->GetObject(0), b);
    manager->RegisterObject(a);
    manager->DestroyUserObjects();
    EXPECT_EQ(manager->GetObjectCount(), 0);
}

TEST_F(ObjectTest, UserDataAndUrl)
{
    Item* a = NewItem("a");
    int marker = 0;
    a->SetUserDataPtr(7, &marker);
    a->SetUserDataPtr(7, nullptr);
    a->SetUserDataPtr(9, &marker);
    EXPECT_EQ(a->GetUserDataPtr(7), nullptr);
    EXPECT_EQ(a->GetUserDataPtr(9), &marker);
    EXPECT_EQ(a->GetUserDataPtr(1), nullptr);
    EXPECT_FALSE(a->SetUrl("x"));
    EXPECT_STREQ(a->GetUrl().Buffer(), "");
}

} // namespace
} // namespace didido

namespace didido {
namespace {

// Loaders run one manager per thread: managers, classes, data types, names
// and class defaults are shared underneath and must stay consistent.
TEST(FbxManagerThreads, ManagersOnSeveralThreads)
{
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&failures] {
            for (int round = 0; round < 20; ++round) {
                FbxManager* manager = FbxManager::Create();
                FbxObject* container = FbxObject::Create(manager, "container");
                for (int i = 0; i < 10; ++i)
                    if (!FbxObject::CreateIn(container, "child"))
                        ++failures;
                if (container->GetSrcObjectCount() != 10 || !manager->FindClass("FbxObject").IsValid() ||
                    manager->GetDataTypeFromName("Number").GetType() != eFbxDouble)
                    ++failures;
                FbxProperty added = FbxProperty::CreateOnObject(
                    container, manager->GetDataTypeFromName("Integer"), "Count");
                added.SetTyped(round);
                if (added.GetInt() != round)
                    ++failures;
                manager->Destroy();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace didido
