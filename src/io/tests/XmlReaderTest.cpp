#include "io/xml/CxmlAttribute.h"
#include "io/xml/CxmlDocument.h"
#include "io/xml/CxmlElement.h"
#include "io/xml/CxmlParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {
bool Parse(const std::string& text, CxmlDocument& document, CxmlParser* parser = nullptr)
{
    CxmlParser local;
    CxmlParser& used = parser ? *parser : local;
    return used.ParseBuffer(text.data(), text.size(), &document);
}

// A name of this process's own below the temporary folder: test cases run in
// parallel processes and must never share files.
std::filesystem::path ScratchPath(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

template <class T>
std::vector<T> Values(const std::list<T>& list)
{
    return std::vector<T>(list.begin(), list.end());
}
}

TEST(XmlTranscoder, ScalarConversions)
{
    EXPECT_EQ(CxmlTranscoder::ToInt(L"  -42x"), -42);
    EXPECT_EQ(CxmlTranscoder::ToInt(L"12abc"), 12);
    EXPECT_EQ(CxmlTranscoder::ToInt(L"abc"), 0);
    EXPECT_EQ(CxmlTranscoder::ToInt(L"4294967295"), -1);
    EXPECT_EQ(CxmlTranscoder::ToInt(L"99999999999999999999999"), -1);
    EXPECT_DOUBLE_EQ(CxmlTranscoder::ToReal(L" 1.5e3z"), 1500.0);
    EXPECT_DOUBLE_EQ(CxmlTranscoder::ToReal(L"+.25"), 0.25);
    EXPECT_EQ(CxmlTranscoder::ToReal(L"x"), 0.0);
    EXPECT_EQ(CxmlTranscoder::ToReal(L"1e999"), HUGE_VAL);
    EXPECT_FALSE(CxmlTranscoder::ToBool(L"true"));
    EXPECT_TRUE(CxmlTranscoder::ToBool(L"2"));
    EXPECT_FALSE(CxmlTranscoder::ToBool(L"0"));
}

TEST(XmlTranscoder, ListConversions)
{
    std::list<int> ints;
    CxmlTranscoder::ToIntList(L"-4 7,300", ints);
    EXPECT_EQ(Values(ints), (std::vector<int>{4, 7, 300}));

    struct IndexRow {
        const wchar_t* text;
        std::vector<unsigned int> expected;
    };
    const IndexRow rows[] = {
        {L"1-3 7", {1, 2, 3, 7}}, {L"5-5", {5}},   {L"5-3", {5}}, {L"2 -4", {2, 3, 4}},
        {L"-4", {4}},             {L"", {}},       {L"0-2", {0, 1, 2}},
    };
    for (const IndexRow& row : rows) {
        std::list<unsigned int> values;
        CxmlTranscoder::ToIndexList(row.text, values);
        EXPECT_EQ(Values(values), row.expected) << "text: " << std::string(row.text, row.text + wcslen(row.text));
    }

    // Exponent forms read as one number (other tools write them).
    std::list<double> reals;
    CxmlTranscoder::ToRealList(L"1.5,-2 3e2 1e-5 -2.5E+1", reals);
    EXPECT_EQ(Values(reals), (std::vector<double>{1.5, -2, 300, 1e-5, -25}));
}

TEST(XmlTranscoder, IgnoresTheProcessLocale)
{
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!german)
        german = std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_DOUBLE_EQ(CxmlTranscoder::ToReal(L"0.5"), 0.5);
    std::setlocale(LC_ALL, "C");
}

TEST(XmlReader, BuildsTheTreeWithResolvedEntities)
{
    CxmlDocument document;
    ASSERT_TRUE(Parse("<a x=\"1 &amp; 2\">\n  <b>text</b>\n  <c/>\n</a>", document));
    const CxmlElement* root = document.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetAttribute(0)->GetValue(), L"1 & 2");
    EXPECT_EQ(root->GetChildCount(), 2);
    EXPECT_EQ(root->GetText(), L"");
    EXPECT_EQ(root->GetChild(0)->GetText(), L"text");
}

TEST(XmlReader, MalformedInputFailsAndKeepsWhatWasRead)
{
    CxmlDocument document;
    CxmlParser parser;
    EXPECT_FALSE(Parse("<a><b/><c>", document, &parser));
    ASSERT_NE(document.GetRoot(), nullptr);
    EXPECT_EQ(document.GetRoot()->GetChildCount(), 2);
    EXPECT_NE(parser.GetErrorText().find(L"line 1"), std::wstring::npos);
}

TEST(XmlReader, ParsingIntoADocumentWithARootAttachesNothing)
{
    CxmlDocument document;
    CxmlElement* root = document.CreateRoot(L"existing");
    EXPECT_TRUE(Parse("<a><b/></a>", document));
    EXPECT_EQ(document.GetRoot(), root);
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST(XmlReader, NeverReadsExternalEntitiesOrDtds)
{
    const auto folder = ScratchPath("lumora_xml_entity_test");
    std::filesystem::create_directories(folder);
    const auto secret = folder / "secret.txt";
    std::ofstream(secret) << "TOP-SECRET-CONTENT";
    const auto dtd = folder / "evil.dtd";
    std::ofstream(dtd) << "<!ENTITY leak SYSTEM \"file://" << secret.string() << "\">";

    const std::string generalEntity = "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret.string() + "\">]><a>&e;</a>";
    const std::string externalDtd = "<!DOCTYPE a SYSTEM \"file://" + dtd.string() + "\"><a>&leak;</a>";
    const std::string parameterEntity = "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file://" + dtd.string() + "\"> %p;]><a>&leak;</a>";
    for (const std::string& text : {generalEntity, externalDtd, parameterEntity}) {
        CxmlDocument document;
        Parse(text, document);
        const CxmlElement* root = document.GetRoot();
        ASSERT_NE(root, nullptr) << text;
        EXPECT_EQ(root->GetText().find(L"TOP-SECRET"), std::wstring::npos) << text;
    }
    std::filesystem::remove_all(folder);
}

TEST(XmlReader, StopsRunawayEntityExpansion)
{
    std::string text = "<!DOCTYPE a [<!ENTITY e0 \"xxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i)
        text += "<!ENTITY e" + std::to_string(i) + " \"" + [&] {
            std::string refs;
            for (int k = 0; k < 10; ++k)
                refs += "&e" + std::to_string(i - 1) + ";";
            return refs;
        }() + "\">";
    text += "]><a>&e9;</a>";
    CxmlDocument document;
    EXPECT_FALSE(Parse(text, document));
}

// Entities that declare little and expand to much: `count` uses of an
// entity of 10^`levels` characters, built ten at a time.
std::string EntityBomb(int levels, int count, bool inAttribute)
{
    std::string text = "<!DOCTYPE a [<!ENTITY e0 \"xxxxxxxxxx\">";
    for (int i = 1; i < levels; ++i) {
        text += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            text += "&e" + std::to_string(i - 1) + ";";
        text += "\">";
    }
    std::string uses;
    for (int k = 0; k < count; ++k)
        uses += "&e" + std::to_string(levels - 1) + ";";
    return text + "]>" + (inAttribute ? "<a x=\"" + uses + "\"/>" : "<a>" + uses + "</a>");
}

TEST(XmlReader, CapsTheTextThatEntitiesExpandTo)
{
    struct Case {
        const char* what;
        std::string text;
        bool refused;
    };
    std::string utf16;
    for (char c : EntityBomb(5, 5000, true)) utf16 += std::string{c, '\0'};
    const Case cases[] = {
        // Few expansions, each large: under the library's count limit.
        {"in an attribute", EntityBomb(5, 5000, true), true},
        {"in text", EntityBomb(5, 5000, false), true},
        {"UTF-16", "\xFF\xFE" + utf16, true},
        {"a small entity used often",
         "<!DOCTYPE a [<!ENTITY e \"hello\">]><a x=\"&e;&e;\">&e;&amp;&#65;&undeclared;</a>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CxmlDocument document;
        CxmlParser parser;
        const bool parsed = Parse(c.text, document, &parser);
        if (c.refused) {
            EXPECT_FALSE(parsed);
            EXPECT_NE(parser.GetErrorText().find(L"expand to more than"), std::wstring::npos);
            EXPECT_EQ(document.GetRoot(), nullptr) << "refused before anything is read";
        } else {
            ASSERT_NE(document.GetRoot(), nullptr);
            EXPECT_EQ(document.GetRoot()->GetAttribute(0)->GetValue(), L"hellohello");
        }
    }
}

// Records the elements it is asked to create.
class RecordingParser : public CxmlParser {
public:
    CxmlElement* CreateElement(CxmlElement* element, CxmlElement* parent) override
    {
        names.push_back(element->GetName());
        return CxmlParser::CreateElement(element, parent);
    }
    std::vector<std::wstring> names;
};

TEST(XmlReader, StopsReadingAtTheNestingLimit)
{
    // A subtree far deeper than the limit, then a sibling that is never reached.
    std::string text = "<r>";
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    for (int i = 0; i < 100000; ++i)
        text += "</a>";
    text += "<late/></r>";
    CxmlDocument document;
    RecordingParser parser;
    EXPECT_FALSE(Parse(text, document, &parser));
    EXPECT_NE(parser.GetErrorText().find(L"nested deeper than 256"), std::wstring::npos);
    EXPECT_EQ(parser.names.size(), 256u);
    EXPECT_EQ(std::count(parser.names.begin(), parser.names.end(), L"late"), 0);
}

TEST(XmlReader, RefusesExcessiveNesting)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "<a>";
    for (int i = 0; i < 1000; ++i)
        text += "</a>";
    CxmlDocument document;
    CxmlParser parser;
    EXPECT_FALSE(Parse(text, document, &parser));
    EXPECT_NE(parser.GetErrorText().find(L"nested"), std::wstring::npos);
}

TEST(XmlReader, ReadsFilesAndParsesOnSeveralThreads)
{
    const auto path = ScratchPath("lumora_xml_reader_file") += ".xml";
    std::ofstream(path) << "<root><x/></root>";
    CxmlDocument fromFile;
    CxmlParser parser;
    EXPECT_TRUE(parser.ParseFile(path.wstring(), &fromFile));
    EXPECT_EQ(fromFile.GetRoot()->GetName(), L"root");
    CxmlDocument missing;
    EXPECT_FALSE(parser.ParseFile((path.parent_path() / "no_such_file.xml").wstring(), &missing));
    std::filesystem::remove(path);

    std::vector<std::thread> threads;
    std::vector<int> results(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &results] {
            CxmlDocument document;
            results[t] = Parse("<a><b/><b/></a>", document) && document.GetRoot()->GetChildCount() == 2;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(results, std::vector<int>(8, 1));
}
