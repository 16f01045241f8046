// Every element family read from a small snippet and written back, compared
// with the exact text the writer must produce; the written text must then
// read back to the same text again.
#include "VexlTestSupport.h"

#include <gtest/gtest.h>

namespace {
struct RoundTripCase {
    const char* family;
    const char* input;    // content of a "VEXL" element
    const char* expected; // the written children of the project, level 1
};

// Test names show the family rather than the bytes of the record.
void PrintTo(const RoundTripCase& row, std::ostream* out) { *out << row.family; }

const RoundTripCase kCases[] = {
    {"camera info defaults", "<CINF/>", "\t<CINF sw=\"0\" sh=\"0\"/>\n"},
    {"camera info texts and defaults",
     "<CINF i=\"3\" n=\"cam\" type=\"fec\" fbs=\"x\" ufb=\"in\" fovs=\"k\" fovx=\"50\" hd=\"0\" ppx=\"0.5\" "
     "distoType=\"disto357d_tg2\" extra=\"1\"/>",
     "\t<CINF i=\"3\" n=\"cam\" type=\"fec\" sw=\"0\" sh=\"0\" fbs=\"\" ufb=\"in\" fovs=\"k\" hd=\"0\" "
     "distoType=\"disto357d_tg2\" extra=\"1\"/>\n"},
    {"shot with frames and planes",
     "<SHOT i=\"2\" ci=\"3\" w=\"640\" h=\"480\" vup=\"r180\" tf=\"0\" sync=\"2\" ref=\"true\"><TRNG t=\"5\" f=\"25\"/>"
     "<CFRM t=\"1\" cf=\"1\" fovx=\"40\"><T y=\"2\"/><R/></CFRM><IPLN k=\"nadir\" img=\"a.jpg\" cf=\"0\" s=\"1\" im=\"o\"/>"
     "<MPLN c=\"r\" im=\"n\"/><DPLN sc=\"0.5\"/></SHOT>",
     "\t<SHOT i=\"2\" ci=\"3\" w=\"640\" h=\"480\" vup=\"r180\" tf=\"0\" sync=\"1\">\n"
     "\t\t<TRNG t=\"5\" f=\"25\"/>\n"
     "\t\t<CFRM t=\"1\" cf=\"1\" fovx=\"40\">\n"
     "\t\t\t<T y=\"2\"/>\n"
     "\t\t</CFRM>\n"
     "\t\t<IPLN k=\"nadir\" img=\"a.jpg\" cf=\"0\" im=\"o\"/>\n"
     "\t\t<DPLN sc=\"0.5\"/>\n"
     "\t</SHOT>\n"},
    {"distortion and response functions",
     "<CINF><DISTO><FUNC dim=\"2\">0 0 0.5 1 0.00000001 2</FUNC></DISTO><RESP><FUNC/></RESP></CINF>",
     "\t<CINF sw=\"0\" sh=\"0\">\n"
     "\t\t<DISTO>\n"
     "\t\t\t<FUNC dim=\"2\">\n\t\t\t0 0 0.5 1 1e-08 2 \n\t\t\t</FUNC>\n"
     "\t\t</DISTO>\n"
     "\t</CINF>\n"},
    {"cross-references", "<XREF t=\"project_thumbnail\" url=\"a&amp;b\"/><XREF t=\"Mesh\"/>",
     "\t<XREF url=\"a&amp;b\" t=\"project_thumbnail\"/>\n\t<XREF url=\"\" t=\"\"/>\n"},
    {"exif with typed values",
     "<SHOT><IPLN><EXIF t=\"0\"><VINT n=\"a\" v=\"12abc\"/><VSTR n=\"s\" v=\"&lt;&amp;&quot;&gt;\"/><VBOOL v=\"2\"/>"
     "</EXIF></IPLN></SHOT>",
     "\t<SHOT w=\"0\" h=\"0\">\n"
     "\t\t<IPLN>\n"
     "\t\t\t<EXIF>\n"
     "\t\t\t\t<VINT n=\"a\" v=\"12\"/>\n"
     "\t\t\t\t<VSTR n=\"s\" v=\"&lt;&amp;&quot;>\"/>\n"
     "\t\t\t\t<VBOOL n=\"\" v=\"1\"/>\n"
     "\t\t\t</EXIF>\n"
     "\t\t</IPLN>\n"
     "\t</SHOT>\n"},
    {"locator, position and colour",
     "<L i=\"4\" u=\"x\" a=\"1\" d=\"0\" s=\"1.5\" v=\"1-3 7\"><P t=\"0\" x=\"1\" csys=\"w\"/><C r=\"300\"/></L>",
     "\t<L i=\"4\" a=\"1\" d=\"0\" s=\"1.5\" v=\"1-3 7\">\n"
     "\t\t<P x=\"1\" y=\"0\" z=\"0\" csys=\"w\"/>\n"
     "\t\t<C r=\"44\" g=\"0\" b=\"0\"/>\n"
     "\t</L>\n"},
    {"calibration and reference systems",
     "<CSYS i=\"3\" l0=\"2\"><RDST d=\"2.5\"/><RAXIS a=\"X\" l2=\"5\"/></CSYS><RSYS i=\"3\"/>",
     "\t<CSYS i=\"3\" l0=\"2\">\n"
     "\t\t<RDST d=\"2.5\" l1=\"0\" l2=\"0\"/>\n"
     "\t\t<RAXIS a=\"\" l2=\"5\"/>\n"
     "\t</CSYS>\n"
     "\t<RSYS i=\"3\"/>\n"},
    {"point relations and camera constraints",
     "<PREL t=\"d\" v=\"2.5\" ll=\"12-14 20\" is=\"u\" ef=\"0\"/><CCSTR k=\"fix\" a=\"y\" ef=\"0\" camid=\"3\"><P/><TRNG/>"
     "</CCSTR><CCSTR k=\"FIX\"/>",
     "\t<PREL t=\"d\" v=\"2.5\" ll=\"12-14 20\" ef=\"0\"/>\n"
     "\t<CCSTR k=\"fix\" a=\"y\" ef=\"0\" camid=\"3\">\n"
     "\t\t<P x=\"0\" y=\"0\" z=\"0\" csys=\"\"/>\n"
     "\t\t<TRNG t=\"0\" f=\"24\"/>\n"
     "\t</CCSTR>\n"
     "\t<CCSTR/>\n"},
    {"image frames, markers and contour masks",
     "<SHOT><IPLN><IFRM f=\"u\" t=\"-1\"><M k=\"S\" t=\"3D\" cf=\"true\" ls=\"-2\"><TKP o=\"15\"><RECT/></TKP><TKA/></M>"
     "<CTR/></IFRM></IPLN></SHOT>",
     "\t<SHOT w=\"0\" h=\"0\">\n"
     "\t\t<IPLN>\n"
     "\t\t\t<IFRM t=\"4294967295\" f=\"u\">\n"
     "\t\t\t\t<M x=\"0\" y=\"0\" z=\"0\" cf=\"0\" ls=\"-2\">\n"
     "\t\t\t\t\t<TKP o=\"15\">\n"
     "\t\t\t\t\t\t<RECT l=\"0\" r=\"0\" t=\"0\" b=\"0\"/>\n"
     "\t\t\t\t\t</TKP>\n"
     "\t\t\t\t\t<TKA/>\n"
     "\t\t\t\t</M>\n"
     "\t\t\t\t<CTR i=\"0\" t=\"\"/>\n"
     "\t\t\t</IFRM>\n"
     "\t\t</IPLN>\n"
     "\t</SHOT>\n"},
    {"equalization and lookup tables",
     "<SHOT><IPLN><EQLZ b=\"0\"><EQPR><LUT c=\"r\"/><LUT>0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16</LUT><LUT/>"
     "</EQPR></EQLZ></IPLN></SHOT>",
     "\t<SHOT w=\"0\" h=\"0\">\n"
     "\t\t<IPLN>\n"
     "\t\t\t<EQLZ>\n"
     "\t\t\t\t<EQPR i=\"0\" ml=\"-1\" w=\"0\" h=\"0\" x=\"0\" y=\"0\" dx=\"0\" dy=\"0\">\n"
     "\t\t\t\t\t<LUT c=\"r\"/>\n"
     "\t\t\t\t\t<LUT>\n\t\t\t\t\t  0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15 \n\t\t\t\t\t 16 "
     "\n\t\t\t\t\t</LUT>\n"
     "\t\t\t\t</EQPR>\n"
     "\t\t\t</EQLZ>\n"
     "\t\t</IPLN>\n"
     "\t</SHOT>\n"},
    {"mosaic with its children",
     "<MOSAIC n=\"m\" sl=\"5 3 1-3\" gcu=\"1\"><STITCH s2=\"0\"/><HZ ef=\"1\"><R/></HZ><HZ ef=\"0\"/>"
     "<HS tg=\"play\" qt=\"true\" tn=\"t\"><URL t=\"HTTP\" a=\"a&amp;b\"/><CTR i=\"9\"/></HS><RDA k=\"cube\"><RECT/></RDA>"
     "<PAN pf=\"Qt4\" if=\"png\" rm=\"blend\" w=\"-1\" fx=\"0\"/><CINF/></MOSAIC>",
     "\t<MOSAIC n=\"m\" sl=\"5 3 1-3\">\n"
     "\t\t<STITCH s1=\"0\"/>\n"
     "\t\t<HZ ef=\"0\"/>\n"
     "\t\t<HS tg=\"play\" tn=\"t\">\n"
     "\t\t\t<URL t=\"\" a=\"a&amp;b\"/>\n"
     "\t\t\t<CTR i=\"9\" t=\"\"/>\n"
     "\t\t</HS>\n"
     "\t\t<RDA w=\"0\" h=\"0\">\n"
     "\t\t\t<RECT l=\"0\" r=\"0\" t=\"0\" b=\"0\"/>\n"
     "\t\t</RDA>\n"
     "\t\t<PAN if=\"png\" fx=\"0\" vw=\"0\" vh=\"0\" w=\"4294967295\"/>\n"
     "\t\t<CINF sw=\"0\" sh=\"0\"/>\n"
     "\t</MOSAIC>\n"},
    {"scene objects, meshes, transforms and materials",
     "<SOBJ i=\"-1\" n=\"o\"><XF/><XF t=\"3\"><S x=\"2\" y=\"1\" z=\"1\"/><RP z=\"-0.5\"/><T/></XF><MESH><V/>"
     "<TC u=\"0.1\"/><F v=\"1-3\" t=\"4 5 6\"/><SE/><MG f=\"4-6 9\"/></MESH><LINE x=\"1\"><V x=\"1\"/></LINE><L/></SOBJ>"
     "<MTL i=\"5\" a=\"0.5\"><C/><MAP/></MTL><MTL><MAP sl=\"1 2 3\"/></MTL>",
     "\t<SOBJ i=\"-1\" n=\"o\">\n"
     "\t\t<XF t=\"3\">\n"
     "\t\t\t<S x=\"2\"/>\n"
     "\t\t\t<RP z=\"-0.5\"/>\n"
     "\t\t</XF>\n"
     "\t\t<MESH>\n"
     "\t\t\t<V x=\"0\" y=\"0\" z=\"0\"/>\n"
     "\t\t\t<TC u=\"0.10000000000000001\" v=\"0\"/>\n"
     "\t\t\t<F v=\"1 2 3\" n=\"\" t=\"4 5 6\"/>\n"
     "\t\t\t<MG m=\"0\" f=\"4-6 9\"/>\n"
     "\t\t</MESH>\n"
     "\t\t<LINE x=\"1\">\n"
     "\t\t\t<V x=\"1\" y=\"0\" z=\"0\"/>\n"
     "\t\t</LINE>\n"
     "\t\t<L/>\n"
     "\t</SOBJ>\n"
     "\t<MTL i=\"5\" a=\"0.5\">\n"
     "\t\t<C r=\"0\" g=\"0\" b=\"0\"/>\n"
     "\t\t<MAP img=\"\"/>\n"
     "\t</MTL>\n"
     "\t<MTL>\n"
     "\t\t<MAP img=\"\" sl=\"1-3\"/>\n"
     "\t</MTL>\n"},
    {"preferences, values, binary objects and export settings",
     "<PREFS x=\"1\"><VBOOL/><VINT n=\"a\" v=\"-3\"/><VREAL n=\"r\" v=\"0.1\"/><VCLR r=\"-1\" g=\"128\"/>"
     "<VBLOB n=\"b\" s=\"1\">/w==</VBLOB><VBLOB n=\"z\">AAAA</VBLOB><CFRM/></PREFS>"
     "<EXPORT ulin=\"ft\" uang=\"rad\" upaxis=\"zvector\" ls=\"1\" complvl=\"0\" anim=\"true\" q=\"7\"><XF t=\"1\"/>"
     "<GIS datum=\"wgs84\"/></EXPORT>",
     "\t<PREFS x=\"1\">\n"
     "\t\t<VBOOL n=\"\" v=\"0\"/>\n"
     "\t\t<VINT n=\"a\" v=\"-3\"/>\n"
     "\t\t<VREAL n=\"r\" v=\"0.10000000000000001\"/>\n"
     "\t\t<VCLR n=\"\" r=\"255\" g=\"128\" b=\"0\"/>\n"
     "\t\t<VBLOB n=\"b\" s=\"1\">\n\t\t<![CDATA[\n\t\t/xBA\n\t\t]]>\n\t\t</VBLOB>\n"
     "\t\t<CFRM fovx=\"0\"/>\n"
     "\t</PREFS>\n"
     "\t<EXPORT ulin=\"ft\" uang=\"rad\" complvl=\"0\" upaxis=\"zvector\" q=\"7\">\n"
     "\t\t<XF t=\"1\"/>\n"
     "\t\t<GIS datum=\"\" x=\"0\" y=\"0\" z=\"0\" csys=\"\"/>\n"
     "\t</EXPORT>\n"},
    {"animation paths, rulers, groups, chunks, clusters and tracks",
     "<ANIM i=\"-1\" n=\"walk\"><CFRM/></ANIM><RULER n=\"a&amp;b\"><XF/><V/></RULER><MGRP du=\"0.5\"><FG f=\"3-5 9\"/>"
     "</MGRP><CHUNK/><CHUNK s=\"4\"/><XCLUSTER i=\"2\"><XREF/><BBOX w=\"1\"><P/></BBOX></XCLUSTER>"
     "<TRK i=\"7\"><P/><KP t=\"3d\" z=\"-0.0\"/><KPG pid=\"p\"><KP/></KPG></TRK>",
     "\t<ANIM i=\"4294967295\" n=\"walk\">\n"
     "\t\t<CFRM fovx=\"0\"/>\n"
     "\t</ANIM>\n"
     "\t<RULER n=\"a&amp;b\">\n"
     "\t\t<V x=\"0\" y=\"0\" z=\"0\"/>\n"
     "\t</RULER>\n"
     "\t<MGRP du=\"0.5\">\n"
     "\t\t<FG o=\"0\" f=\"3-5 9\"/>\n"
     "\t</MGRP>\n"
     "\t<CHUNK s=\"4\"/>\n"
     "\t<XCLUSTER i=\"2\">\n"
     "\t\t<XREF url=\"\" t=\"\"/>\n"
     "\t\t<BBOX w=\"1\">\n"
     "\t\t\t<P x=\"0\" y=\"0\" z=\"0\" csys=\"\"/>\n"
     "\t\t</BBOX>\n"
     "\t</XCLUSTER>\n"
     "\t<TRK i=\"7\">\n"
     "\t\t<P x=\"0\" y=\"0\" z=\"0\" csys=\"\"/>\n"
     "\t\t<KP x=\"0\" y=\"0\" t=\"3d\"/>\n"
     "\t\t<KPG pid=\"p\">\n"
     "\t\t\t<KP x=\"0\" y=\"0\"/>\n"
     "\t\t</KPG>\n"
     "\t</TRK>\n"},
    {"unknown tags, letter case and nested projects",
     "<shot a=\"1\"><X>t</X></shot><SHOT><VEXL/><Q b=\"2\"/></SHOT>",
     "\t<shot a=\"1\">\n"
     "\t\t<X>t</X>\n"
     "\t</shot>\n"
     "\t<SHOT w=\"0\" h=\"0\">\n"
     "\t\t<VEXL v=\"1.4.22\" app=\"NORVEL\"/>\n"
     "\t\t<Q b=\"2\"/>\n"
     "\t</SHOT>\n"},
};

std::string Wrap(const std::string& body) { return "<VEXL>" + body + "</VEXL>"; }

std::string Expected(const std::string& children)
{
    return std::string(kUtf8Head) + "<VEXL v=\"1.4.22\" app=\"NORVEL\">\n" + children + "</VEXL>\n";
}

class VexlRoundTrip : public testing::TestWithParam<RoundTripCase> {};
}

TEST_P(VexlRoundTrip, WritesExactTextAndReadsItBack)
{
    const RoundTripCase& row = GetParam();
    bool ok = false;
    auto document = ParseVexl(Wrap(row.input), &ok);
    ASSERT_TRUE(ok) << row.family;
    const std::string written = WriteXml(*document);
    EXPECT_EQ(written, Expected(row.expected)) << row.family;

    auto again = ParseVexl(written, &ok);
    ASSERT_TRUE(ok) << row.family;
    EXPECT_EQ(WriteXml(*again), written) << row.family;
}

INSTANTIATE_TEST_SUITE_P(ElementFamilies, VexlRoundTrip, testing::ValuesIn(kCases));

TEST(VexlProject, WritesFileAttributesAndKeepsUnknownOnes)
{
    auto document = ParseVexl("<VEXL wrs=\"-1\" path=\"\" app=\"\" foo=\"bar\"/>");
    EXPECT_EQ(WriteXml(*document),
              std::string(kUtf8Head) + "<VEXL v=\"1.4.22\" app=\"\" wrs=\"4294967295\" foo=\"bar\"/>\n");
}
