// Serializer records: value texts, typed reads, the XML document and its
// round trip.
#include "sculpt/libgeometry/geometry/Serializer.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/tests/support/MeshFileTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using gsk::Serializer;
using gsk::SerializerRecord;

namespace {

// The stored text of a typed value ends with one zero character.
std::string Stored(const SerializerRecord& r, const char* key)
{
    std::string s;
    EXPECT_TRUE(r.GetValue(key, s)) << key;
    return s;
}

std::string Typed(const std::string& text) { return text + '\0'; }

std::string DocumentOf(Serializer& serializer)
{
    std::ostringstream out;
    EXPECT_TRUE(serializer.Store(out));
    return out.str();
}

} // namespace

TEST(SerializerRecord, IdsComeFromOneCounterUnlessGiven)
{
    SerializerRecord a("A");
    SerializerRecord b("B");
    EXPECT_EQ(b.GetID(), a.GetID() + 1);
    SerializerRecord fixed(7, "Fixed");
    EXPECT_EQ(fixed.GetID(), 7);
    EXPECT_EQ(SerializerRecord::NextRecordID(), b.GetID() + 1);
    EXPECT_EQ(fixed.GetElementName(), "Record");
}

TEST(SerializerRecord, ValueTextsFollowTheirTypes)
{
    SerializerRecord r(1, "T");
    r.SetValue("f", 0.1f);
    r.SetValue("d", 0.25);
    r.SetValue("i", std::int32_t(-5));
    r.SetValue("u", std::uint32_t(5));
    r.SetValue("v3", Wm4::Vector3<float>(1, 2, 3));
    r.SetValue("v2", Wm4::Vector2<float>(0.5f, -1));
    r.SetValue("box", gsk::Box2f{{0, 0}, {1.0f / 3.0f, 1}});
    r.SetValue("emptyList", std::vector<float>{});
    r.SetValue("ids", std::vector<std::uint32_t>{4, 9});
    r.SetValue("points", std::vector<Wm4::Vector2<float>>{{1, 2}, {3, 4}});
    r.SetValue("s", std::string("plain text"));

    const struct {
        const char* key;
        std::string text;
    } cases[] = {
        {"f", Typed("0.1000000014901161")},
        {"d", Typed("0.25")},
        {"i", Typed("-5")},
        {"u", Typed("5")},
        {"v3", Typed("1 2 3 ")},
        {"v2", Typed("0.5 -1 ")},
        {"box", Typed("0 0.333333 0 1 ")},
        {"emptyList", Typed("0 ")},
        {"ids", Typed("2 4 9 ")},
        {"points", Typed("2 1 2 3 4 ")},
        {"s", "plain text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored(r, c.key), c.text) << c.key;
}

TEST(SerializerRecord, KeysAreSanitisedOnSetAndGet)
{
    SerializerRecord r(1, "T");
    r.SetValue("World Units", std::string("inch"));
    std::string s;
    ASSERT_TRUE(r.GetValue("World.Units", s));
    EXPECT_EQ(s, "inch");
    std::vector<std::string> names;
    r.GetValueNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"World_Units"});
}

TEST(SerializerRecord, TypedReadsRoundTripAndFallBackToDefaults)
{
    SerializerRecord r(1, "T");
    r.SetValue("d", 1.0 / 3.0);
    r.SetValue("m", Wm4::Matrix3<float>(true));
    double d = 0;
    EXPECT_TRUE(r.GetValue("d", d, -1.0));
    EXPECT_EQ(d, 1.0 / 3.0);
    EXPECT_FALSE(r.GetValue("missing", d, -1.0));
    EXPECT_EQ(d, -1.0);

    r.SetValue("bad", std::string("1 2 x"));
    Wm4::Vector3<float> v(9, 9, 9);
    EXPECT_FALSE(r.GetValue("bad", v, Wm4::Vector3<float>(0, 0, 0)));
    EXPECT_EQ(v[0], 1); // elements before the failing one stay
    EXPECT_EQ(v[1], 2);

    gsk::Box2f box{{5, 5}, {6, 6}};
    const gsk::Box2f def{{-1, -1}, {-2, -2}};
    EXPECT_FALSE(r.GetValue("bad", box, def));
    EXPECT_EQ(box.Min[0], -1); // a box that does not parse takes the default
}

TEST(SerializerRecord, FramesAndScaledFramesReadBack)
{
    gsk::Frame3<float> frame;
    frame.Origin = Wm4::Vector3<float>(1, 2, 3);
    frame.Scale = Wm4::Vector3<float>(7, 7, 7);
    frame.SetAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    SerializerRecord r(1, "T");
    r.SetValue("frame", frame);
    gsk::Frame3<float> def;
    def.Scale = Wm4::Vector3<float>(2, 2, 2);
    gsk::Frame3<float> out;
    ASSERT_TRUE(r.GetValue("frame", out, def));
    EXPECT_EQ(out.Origin, frame.Origin);
    EXPECT_EQ(out.Axes[0], frame.Axes[0]);
    EXPECT_EQ(out.Axes[1], frame.Axes[1]);
    EXPECT_EQ(out.Scale, def.Scale); // the scale is not stored

    gsk::ScaledFrame3<double> t;
    t.mRotation = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    t.vTranslation = {1, 2, 3};
    t.vScale = {2, 2, 2};
    t.bTranslateFirst = true;
    t.vCenter = {4, 5, 6};
    r.SetValue("t", t);
    gsk::ScaledFrame3<double> back;
    ASSERT_TRUE(r.GetValue("t", back, gsk::ScaledFrame3<double>()));
    EXPECT_EQ(back.mRotation, t.mRotation);
    EXPECT_EQ(back.vTranslation, t.vTranslation);
    EXPECT_EQ(back.vScale, t.vScale);
    EXPECT_TRUE(back.bTranslateFirst);
    EXPECT_EQ(back.vCenter, t.vCenter);

    // Without the origin the text still reads, and the origin stays.
    r.SetValue("old", std::string("1 0 0 0 1 0 0 0 1 7 8 9 1 1 1 0"));
    gsk::ScaledFrame3<double> kept;
    kept.vCenter = {-1, -2, -3};
    ASSERT_TRUE(r.GetValue("old", kept, gsk::ScaledFrame3<double>()));
    EXPECT_EQ(kept.vTranslation, (std::array<double, 3>{7, 8, 9}));
    EXPECT_EQ(kept.vCenter, (std::array<double, 3>{-1, -2, -3}));
}

TEST(SerializerRecord, ListReadsRespectTheReservedRoom)
{
    SerializerRecord r(1, "T");
    std::vector<float> values(10, 1.5f);
    r.SetValue("ten", values);
    std::vector<float> out;
    out.reserve(8);
    std::uint32_t n = 0;
    EXPECT_FALSE(r.GetValue("ten", out, n));
    EXPECT_TRUE(out.empty());
    out.reserve(10);
    ASSERT_TRUE(r.GetValue("ten", out, n));
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(out, values);

    r.SetValue("none", std::vector<float>{});
    ASSERT_TRUE(r.GetValue("none", out, n));
    EXPECT_TRUE(out.empty());

    // A count that claims more elements than the text holds.
    r.SetValue("short", std::string("3 1 2"));
    EXPECT_FALSE(r.GetValue("short", out, n));
}

TEST(SerializerRecord, CharacterBufferNeedsRoomForTheTerminator)
{
    SerializerRecord r(1, "T");
    r.SetValue("s", std::string("abc"));
    char buffer[8] = "zzzzzzz";
    std::uint32_t nSize = 3;
    EXPECT_FALSE(r.GetValue("s", buffer, nSize));
    EXPECT_EQ(buffer[0], 'z');
    nSize = sizeof buffer;
    ASSERT_TRUE(r.GetValue("s", buffer, nSize));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(nSize, 3u);
}

TEST(SerializerRecord, SubRecordsAreFoundByName)
{
    SerializerRecord r(1, "T");
    auto* a = new SerializerRecord("A");
    a->SetElementName("Child");
    auto* b = new SerializerRecord("B");
    b->SetElementName("Other");
    auto* c = new SerializerRecord("C");
    c->SetElementName("Child");
    r.AddSubRecord(a);
    r.AddSubRecord(b);
    r.AddSubRecord(c);
    EXPECT_EQ(r.FindSubRecord("Child"), a);
    EXPECT_EQ(r.FindSubRecord("None"), nullptr);
    std::vector<SerializerRecord*> one(1, nullptr);
    EXPECT_EQ(r.FindSubRecords("Child", one), 2u); // counts beyond the slots
    EXPECT_EQ(one[0], a);
}

TEST(SerializerDocument, WritesOneElementPerRecordWithTabsAndTheLastTextOfARepeatedKey)
{
    Serializer serializer;
    SerializerRecord* r = serializer.AddRecord(42, "DataStoreVersion");
    r->SetElementName("DataStoreVersion");
    r->SetValue("Version", std::string("plexar 3"));
    r->SetValue("n", std::int32_t(1));
    r->SetValue("n", std::int32_t(2));
    r->SetValue("markup", std::string("a<b&c"));
    const std::string expected = "<?xml version=\"1.0\"?>\n"
                                 "<DataStoreVersion>\n"
                                 "\t<RecordID>42</RecordID>\n"
                                 "\t<RecordType>DataStoreVersion</RecordType>\n"
                                 "\t<Values>\n"
                                 "\t\t<Version>plexar 3</Version>\n"
                                 "\t\t<n>2</n>\n"
                                 "\t\t<n>2</n>\n"
                                 "\t\t<markup>a&lt;b&amp;c</markup>\n"
                                 "\t</Values>\n"
                                 "\t<SubRecords />\n"
                                 "</DataStoreVersion>\n";
    EXPECT_EQ(DocumentOf(serializer), expected);
}

TEST(SerializerDocument, RoundTripKeepsRecordsValuesAndSubRecords)
{
    Serializer out;
    SerializerRecord* top = out.AddRecord("Scene", "SceneType");
    top->SetValue("count", std::uint32_t(5));
    SerializerRecord* sub = out.AddSubRecord(top, "Child");
    sub->SetValue("name", std::string("x"));
    out.AddRecord("Second", "Other");
    const std::string text = DocumentOf(out);

    Serializer in;
    std::istringstream stream(text);
    ASSERT_TRUE(in.Restore(stream));
    ASSERT_EQ(in.Records().size(), 2u);
    const SerializerRecord* back = in.Records()[0];
    EXPECT_EQ(back->GetID(), top->GetID());
    EXPECT_EQ(back->GetType(), "SceneType");
    EXPECT_EQ(back->GetElementName(), "Scene");
    EXPECT_EQ(in.FindRecord(static_cast<std::uint32_t>(top->GetID())), back);
    // A value read from XML has no end marker.
    std::string count;
    ASSERT_TRUE(back->GetValue("count", count));
    EXPECT_EQ(count, "5");
    ASSERT_EQ(back->SubRecords().size(), 1u);
    const SerializerRecord* subBack = back->SubRecords()[0];
    EXPECT_EQ(subBack->GetID(), sub->GetID());
    EXPECT_EQ(subBack->GetType(), "Child");
    std::string name;
    EXPECT_TRUE(subBack->GetValue("name", name));
    EXPECT_EQ(name, "x");
    bool bMore = true;
    EXPECT_EQ(in.FindRecordByName("Second", &bMore), in.Records()[1]);
    EXPECT_FALSE(bMore);
    // Sub-records are not indexed.
    EXPECT_NE(in.FindRecord(static_cast<std::uint32_t>(sub->GetID())), subBack);
}

TEST(SerializerDocument, RestoreRefusesMalformedDocumentsAndIgnoresEntitiesFromOutside)
{
    const struct {
        const char* name;
        std::string text;
        bool ok;
        std::size_t records;
    } cases[] = {
        {"empty document", "<?xml version=\"1.0\"?>\n", true, 0},
        {"unclosed element", "<A><RecordID>1</RecordID>", false, 0},
        {"missing children", "<A/>", true, 1},
        {"external entity", "<!DOCTYPE A [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><A><Values><v>&e;</v></Values></A>",
         true, 1},
    };
    for (const auto& c : cases) {
        Serializer s;
        std::istringstream stream(c.text);
        EXPECT_EQ(s.Restore(stream), c.ok) << c.name;
        EXPECT_EQ(s.Records().size(), c.records) << c.name;
        for (const SerializerRecord* r : s.Records()) {
            std::string v;
            if (r->GetValue("v", v))
                EXPECT_EQ(v.find("root"), std::string::npos) << c.name;
        }
    }
}

TEST(SerializerDocument, DeeplyNestedSubRecordsAreRefusedWithoutExhaustingTheStack)
{
    std::string text;
    const int depth = 100000;
    for (int i = 0; i < depth; ++i)
        text += "<R><SubRecords>";
    for (int i = 0; i < depth; ++i)
        text += "</SubRecords></R>";
    Serializer s;
    std::istringstream stream(text);
    EXPECT_FALSE(s.Restore(stream));
}

namespace {

// A document of a few kilobytes: larger than the file-size limits below.
void AddBulkyRecord(Serializer& serializer)
{
    SerializerRecord* r = serializer.AddRecord("Bulk", "BulkType");
    r->SetValue("text", std::string(8000, 'x'));
}

} // namespace

TEST(SerializerDocument, StoreReportsAStreamThatCannotBeWritten)
{
    meshfiles::TempFolder folder;
    Serializer serializer;
    AddBulkyRecord(serializer);
    {
        // Never opened: the folder does not exist.
        std::ofstream unopened(folder.Path("missing/doc.xml"));
        EXPECT_FALSE(serializer.Store(unopened));
    }
    {
        std::ostringstream failed;
        failed.setstate(std::ios::failbit);
        EXPECT_FALSE(serializer.Store(failed));
    }
    // A file that stops growing part way, as on a full disk: the tail is
    // still buffered when the document is done, so only the flush fails.
    const std::string path = folder.Path("limited.xml");
    EXPECT_FALSE(meshfiles::RunUnderFileSizeLimit(1024, [&] {
        std::ofstream file(path, std::ios::binary);
        return serializer.Store(file);
    }));
    EXPECT_TRUE(meshfiles::RunUnderFileSizeLimit(1 << 20, [&] {
        std::ofstream file(path, std::ios::binary);
        return serializer.Store(file);
    }));
}

TEST(SerializerDocument, FailedFileStoreKeepsTheOldFile)
{
    meshfiles::TempFolder folder;
    Serializer serializer;
    AddBulkyRecord(serializer);
    EXPECT_FALSE(serializer.Store(folder.Path("missing/doc.xml")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));

    const std::string path = folder.Path("doc.xml");
    meshfiles::WriteBytes(path, "old");
    EXPECT_FALSE(meshfiles::RunUnderFileSizeLimit(1024, [&] { return serializer.Store(path); }));
    EXPECT_EQ(meshfiles::ReadBytes(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 1) << "no scratch file left";

    ASSERT_TRUE(serializer.Store(path.c_str()));
    Serializer back;
    ASSERT_TRUE(back.Restore(path.c_str()));
    ASSERT_EQ(back.Records().size(), 1u);
    std::string text;
    ASSERT_TRUE(back.Records()[0]->GetValue("text", text));
    EXPECT_EQ(text, std::string(8000, 'x'));
}
