#include "io/xml/CdualStream.h"
#include "io/xml/CxmlAttribute.h"
#include "io/xml/CxmlDocument.h"
#include "io/xml/CxmlElement.h"
#include "io/xml/CxmlFormatter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {
struct TextCase {
    std::wstring piece;
    std::wstring expected;
};

std::string Write(const CxmlDocument& document, bool indent)
{
    std::ostringstream out;
    CxmlFormatter formatter(out, indent);
    formatter.WriteDocument(document);
    return out.str();
}

class TypedLeaf : public CxmlElement {
public:
    TypedLeaf(bool* destroyed, bool empty) : CxmlElement(L"T"), m_destroyed(destroyed), m_empty(empty) {}
    ~TypedLeaf() override { *m_destroyed = true; }
    bool IsEmpty() const override { return m_empty; }

private:
    bool* m_destroyed;
    bool m_empty;
};
}

TEST(XmlElement, SetTextNormalisesEachPiece)
{
    const std::wstring a85(85, L'a'), a79(79, L'a'), a80(80, L'a');
    const TextCase cases[] = {
        {L"  a \t b\n", L"a b "},
        {L" \t\n  ", L""},
        {L"a\r\nb", L"a\r b"},
        {a85 + L" b", a85 + L"\nb"},
        {a79 + L" b", a79 + L" b"},
        {a80 + L" b", a80 + L"\nb"},
    };
    for (const TextCase& row : cases) {
        CxmlElement element(L"E");
        element.SetText(row.piece);
        EXPECT_EQ(element.GetText(), row.expected);
    }
    CxmlElement joined(L"E");
    joined.SetText(L"ab ");
    joined.SetText(L" cd");
    EXPECT_EQ(joined.GetText(), L"ab cd");
}

TEST(XmlElement, ChildAndAttributeListsCheckIndices)
{
    CxmlElement parent(L"P");
    CxmlElement* child = parent.CreateChild(L"C");
    parent.AddChild(nullptr);
    parent.AddAttribute(L"a", L"1");
    EXPECT_EQ(parent.GetChildCount(), 1);
    EXPECT_THROW(parent.GetChild(1), std::out_of_range);
    EXPECT_THROW(parent.GetChild(-1), std::out_of_range);
    EXPECT_THROW(parent.GetAttribute(1), std::out_of_range);
    try {
        parent.GetChild(1);
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid vector<T> subscript");
    }

    parent.AddChild(child); // the same child twice: removal takes the first only
    parent.RemoveChild(child);
    EXPECT_EQ(parent.GetChildCount(), 1);
    EXPECT_EQ(parent.GetChild(0), child);
    CxmlElement stranger(L"S");
    parent.RemoveChild(&stranger);
    EXPECT_EQ(parent.GetChildCount(), 1);
}

TEST(XmlElement, DeletingRunsTheChildrensOwnDestructors)
{
    bool destroyed = false;
    {
        CxmlElement parent(L"P");
        parent.AddChild(new TypedLeaf(&destroyed, false));
    }
    EXPECT_TRUE(destroyed);
}

TEST(XmlDocument, KeepsItsFirstRoot)
{
    CxmlDocument document;
    CxmlElement* root = document.CreateRoot(L"A");
    ASSERT_NE(root, nullptr);
    CxmlElement other(L"B");
    EXPECT_FALSE(document.SetRoot(&other));
    EXPECT_EQ(document.CreateRoot(L"C"), nullptr);
    EXPECT_EQ(document.GetRoot(), root);
}

TEST(XmlWriter, DeclarationDoctypeAndLayout)
{
    CxmlDocument empty;
    EXPECT_EQ(Write(empty, true), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");

    CxmlDocument typed(L"scene");
    CxmlElement* root = typed.CreateRoot(L"R");
    root->CreateChild(L"C")->CreateChild(L"G")->AppendText(L"x");
    bool destroyed = false;
    root->AddChild(new TypedLeaf(&destroyed, true)); // left out with its subtree
    EXPECT_EQ(Write(typed, true), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE R SYSTEM \"scene.dtd\">\n"
                                  "<R>\n\t<C>\n\t\t<G>x</G>\n\t</C>\n</R>\n");
    EXPECT_EQ(Write(typed, false), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE R SYSTEM \"scene.dtd\">\n"
                                   "<R>\n<C>\n<G>x</G>\n</C>\n</R>\n");

    CxmlDocument onlyEmptyChild;
    onlyEmptyChild.CreateRoot(L"P")->AddChild(new TypedLeaf(&destroyed, true));
    EXPECT_EQ(Write(onlyEmptyChild, true), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<P>\n</P>\n");
}

TEST(XmlWriter, AttributeForms)
{
    std::ostringstream out;
    out.precision(4);
    CxmlFormatter formatter(out, true);
    formatter.WriteAttribute(L"t", std::wstring(L"<&\"&amp;>&lt;"));
    formatter.WriteAttribute(L"r", 0.1);
    formatter.WriteAttribute(L"e", 1e-300);
    formatter.WriteAttribute(L"i", -5);
    formatter.WriteAttribute(L"u", static_cast<unsigned int>(-1));
    formatter.WriteAttribute(L"b", true);
    formatter.WriteAttribute(L"w", L"literal");
    EXPECT_EQ(out.str(), " t=\"&lt;&amp;&quot;&amp;>&amp;lt;\" r=\"0.10000000000000001\" e=\"1e-300\""
                         " i=\"-5\" u=\"4294967295\" b=\"1\" w=\"literal\"");
    EXPECT_EQ(out.precision(), 4);
}

TEST(XmlWriter, IndexListsWithAndWithoutRuns)
{
    struct Row {
        std::vector<unsigned int> values;
        bool compress;
        std::wstring expected;
    };
    const Row rows[] = {
        {{1, 2, 3, 7}, true, L"1-3 7"},  {{4, 5, 9, 10, 11}, true, L"4 5 9-11"}, {{5, 3}, true, L"5 3"},
        {{2, 2}, true, L"2 2"},          {{9}, true, L"9"},                         {{}, true, L""},
        {{0, 1, 2}, true, L"0-2"},       {{1, 2, 3}, false, L"1 2 3"},
        {{4294967294u, 4294967295u, 0}, true, L"4294967294 4294967295 0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CxmlFormatter::FormatIndexList(row.values, row.compress), row.expected);
}

TEST(XmlWriter, NarrowWriterEmitsUtf8AndWideWriterDeclaresUtf16)
{
    CxmlDocument document;
    document.CreateRoot(L"\u00e9l\u0394")->AddAttribute(L"v", L"\U0001F600");
    EXPECT_EQ(Write(document, true), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                     "<\xC3\xA9l\xCE\x94 v=\"\xF0\x9F\x98\x80\"/>\n");
    std::wostringstream wide;
    wide << document;
    EXPECT_EQ(wide.str(), L"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\n<\u00e9l\u0394 v=\"\U0001F600\"/>\n");
}

namespace {
// A locale that writes "1.234,5": a stream imbued with it must still get "1234.5".
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
}

TEST(XmlWriter, StreamLayerFormatsAnyPrecisionWithoutTheLocale)
{
    std::ostringstream out;
    out.imbue(std::locale(out.getloc(), new CommaDecimal));
    {
        CxmlFormatter formatter(out, true);
        formatter.WriteAttribute(L"r", 1234.5);
        formatter.WriteAttribute(L"i", 1234567);
    }
    EXPECT_EQ(out.str(), " r=\"1234.5\" i=\"1234567\"");

    std::ostringstream precise;
    CdualStreamT<char> stream(precise);
    stream.SetPrecision(80);
    stream.Put(1e300);
    EXPECT_EQ(precise.str().size(), 81u + 5u); // 80 digits, the point and "e+300"
    EXPECT_EQ(precise.str().substr(0, 3), "1.0");
    EXPECT_EQ(stream.GetKind(), 1);
}
