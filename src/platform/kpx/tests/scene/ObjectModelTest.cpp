#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/GroupNode.h"
#include "platform/kpx/Kpx/Objects/AAttachable.h"
#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/AutoPtr.h"
#include "platform/kpx/Kpx/Objects/ClassFactory.h"
#include "platform/kpx/Kpx/Objects/IClone.h"
#include "platform/kpx/Kpx/Objects/IErrorHandler.h"
#include "platform/kpx/Kpx/Objects/KString.h"
#include "platform/kpx/Kpx/Objects/ObjModel.h"
#include "platform/kpx/Kpx/Objects/UString.h"
#include "platform/kpx/testprobe/InternProbe.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Kpx;
using namespace Kpx::Objects;

namespace {
// Counts its own destruction.
class Tracked : public ARefCounted {
public:
    explicit Tracked(int* destroyed) : mDestroyed(destroyed) {}
    ~Tracked() override { ++*mDestroyed; }

private:
    int* mDestroyed;
};
} // namespace

TEST(Intern, OneStringPerTextAcrossSharedLibraries)
{
    // The graphics library interns its interface names itself, the probe
    // library and this program intern the same texts: all must meet.
    EXPECT_EQ(Graphics::GroupNode::InterfaceID(), kpxProbeIntern(L"GroupNode"));
    EXPECT_EQ(Intern(L"GroupNode"), kpxProbeIntern(L"GroupNode"));
    UString* fromProbe = kpxProbeIntern(L"probe-only name");
    EXPECT_EQ(Intern(L"probe-only name"), fromProbe);
    EXPECT_STREQ(fromProbe->Buffer(), L"probe-only name");
    EXPECT_NE(Intern(L"GroupNode"), Intern(L"groupnode"));
    EXPECT_EQ(Intern(nullptr), Intern(L""));
}

TEST(Intern, ConcurrentCallersGetTheSamePointer)
{
    std::vector<std::thread> threads;
    std::vector<std::vector<UString*>> seen(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < 200; ++i) seen[t].push_back(Intern((L"concurrent-" + std::to_wstring(i)).c_str()));
        });
    for (auto& th : threads) th.join();
    for (int t = 1; t < 8; ++t) EXPECT_EQ(seen[t], seen[0]);
    EXPECT_EQ(std::set<UString*>(seen[0].begin(), seen[0].end()).size(), 200u);
}

TEST(RefCounting, LastReleaseDeletesAndAutoPtrHoldsOneReference)
{
    int destroyed = 0;
    const long before = ARefCounted::CurObjectCount();
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->RefCount(), 0);
    EXPECT_EQ(ARefCounted::CurObjectCount(), before + 1);
    {
        AutoPtr<Tracked> a(object);
        AutoPtr<Tracked> b = a;
        EXPECT_EQ(object->RefCount(), 2);
        AutoPtr<Tracked> c = std::move(b);
        EXPECT_EQ(object->RefCount(), 2);
        EXPECT_FALSE(b);
        c = nullptr;
        EXPECT_EQ(object->RefCount(), 1);
        a = a; // self-assignment keeps the object
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ARefCounted::CurObjectCount(), before);

    auto* kept = new Tracked(&destroyed);
    AutoPtr<Tracked> holder(kept);
    Tracked* raw = holder.Detach();
    EXPECT_EQ(raw->RefCount(), 1);
    EXPECT_EQ(raw->ReleaseRef(), 0);
    EXPECT_EQ(destroyed, 2);
}

TEST(Attachments, OneSlotPerNameAndReferencesHeldUntilRemoved)
{
    int destroyed = 0;
    const UString* key = Intern(L"attachment key");
    const UString* other = Intern(L"other key");
    auto* first = new Tracked(&destroyed);
    auto* second = new Tracked(&destroyed);
    {
        AAttachable owner;
        owner.AddRefCountedAttachment(key, first);
        EXPECT_EQ(first->RefCount(), 1);
        EXPECT_EQ(owner.GetAttachmentRefCountedData(key), first);
        owner.AddRefCountedAttachment(key, second); // replaces, releasing the first
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(owner.AttachmentCount(), 1);

        int value = 7;
        EXPECT_FALSE(owner.SetVoidAttachment(other, &value)); // no slot yet
        EXPECT_EQ(owner.GetAttachmentVoidData(other), nullptr);
        owner.AddVoidAttachment(other, &value);
        int changed = 8;
        EXPECT_TRUE(owner.SetVoidAttachment(other, &changed));
        EXPECT_EQ(owner.GetAttachmentVoidData(other), &changed);
        EXPECT_FALSE(owner.SetVoidAttachment(key, &changed)); // counted slots stay counted

        EXPECT_TRUE(owner.RemoveAttachment(other));
        EXPECT_FALSE(owner.RemoveAttachment(other));
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2); // the owner's destruction released the second
}

TEST(InterfaceQuery, NodesAnswerTheirOwnAndBaseInterfacesOnly)
{
    AutoPtr<Graphics::GroupNode> group(new Graphics::GroupNode);
    EXPECT_EQ(InterfaceCast<Graphics::GroupNode>(group.get()), group.get());
    EXPECT_EQ(InterfaceCast<Graphics::BaseGroupNode>(group.get()), group.get());
    EXPECT_EQ(InterfaceCast<Graphics::ARenderNode>(group.get()), group.get());
    EXPECT_NE(group->GetInterface(IBaseInterface::InterfaceID()), nullptr);
    EXPECT_EQ(InterfaceCast<Graphics::GeometryNode>(group.get()), nullptr);
    EXPECT_EQ(group->GetInterface(Intern(L"no such interface")), nullptr);
}

namespace {
class Prototype : public IClone {
public:
    explicit Prototype(int tag) : mTag(tag) {}
    Prototype* Clone() const override { return new Prototype(mTag); }
    int mTag;
};

class RecordingHandler : public IErrorHandler {
public:
    void HandleError(const wchar_t* first, const wchar_t* second, const wchar_t*, const wchar_t* fourth,
                     std::intptr_t, int line) override
    {
        reports.push_back(std::wstring(first ? first : L"") + (second ? second : L"") + L"|" +
                          (fourth ? fourth : L"") + L"|" + std::to_wstring(line));
    }
    std::vector<std::wstring> reports;
};
} // namespace

TEST(ObjModel, FactoryClonesThePrototypeRegisteredFirst)
{
    ClassFactory& factory = ObjModel::Factory();
    EXPECT_FALSE(factory.Contains(L"TestAgent"));
    EXPECT_EQ(factory.Create(L"TestAgent"), nullptr);
    EXPECT_TRUE(factory.AddObject(L"TestAgent", new Prototype(1)));
    EXPECT_FALSE(factory.AddObject(Intern(L"TestAgent"), new Prototype(2)));
    EXPECT_TRUE(factory.Contains(Intern(L"TestAgent")));
    std::unique_ptr<IClone> a(factory.Create(L"TestAgent"));
    std::unique_ptr<IClone> b(factory.Create(L"TestAgent"));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(static_cast<Prototype*>(a.get())->mTag, 1);
}

TEST(ObjModel, ErrorsReachTheHandlerOnlyWhileEnabled)
{
    RecordingHandler handler;
    ObjModel::ErrorHandler(&handler);
    ObjModel::Error(L"no device", L"Sys.cpp", 12);
    ObjModel::WarningLogEnabled(false);
    ObjModel::Warning(L"ignored");
    ObjModel::WarningLogEnabled(true);
    ObjModel::Warning(L"low memory");
    ObjModel::ErrorHandler(nullptr);
    ObjModel::Error(L"nobody listens");
    ASSERT_EQ(handler.reports.size(), 2u);
    EXPECT_EQ(handler.reports[0], L"Error: no device|Sys.cpp|12");
    EXPECT_EQ(handler.reports[1], L"Warning: low memory||0");
}

TEST(KString, ToCharsGivesUtf8AndReplacesInvalidCharacters)
{
    EXPECT_TRUE(KString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    EXPECT_EQ(KString(L"Kpx").ToChars(), "Kpx");
    EXPECT_EQ(KString(L"\u00e9\u20ac\U0001F600").ToChars(), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    const wchar_t surrogate[] = {static_cast<wchar_t>(0xD800), 0};
    EXPECT_EQ(KString(surrogate).ToChars(), "\xef\xbf\xbd");
}
