#include <gtest/gtest.h>

#include "XOException.h"
#include "XmlFile.h"

namespace {

struct RoundTrip {
    const char* name;
    std::string bytes;
    TXmlEncoding encoding;
};

std::ostream& operator<<(std::ostream& os, const RoundTrip& c) {
    return os << c.name;
}

class XmlRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// A file read and written back without a change keeps its bytes.
TEST_P(XmlRoundTrip, KeepsTheBytes) {
    TXmlFile f = TXmlFile::FromBytes(GetParam().bytes);
    EXPECT_EQ(f.Encoding(), GetParam().encoding);
    EXPECT_EQ(f.ToBytes(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, XmlRoundTrip,
    ::testing::Values(
        RoundTrip{"utf8_declaration_crlf",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<documenten versie=\"4.6\">\r\n  <document "
                  "nummer=\"1\">\r\n    <naam>brief</naam>\r\n  </document>\r\n</documenten>\r\n",
                  TXmlEncoding::Utf8},
        RoundTrip{"bom_and_comment",
                  "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- kop -->\n\n<a>\xC3\xA9</a>\n\n",
                  TXmlEncoding::Utf8Bom},
        RoundTrip{"windows1252_declared",
                  "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a>caf\xE9</a>",
                  TXmlEncoding::Windows1252},
        RoundTrip{"ansi_without_declaration", "<a b=\"\xE9\">\xE9\xE9n</a>", TXmlEncoding::Windows1252},
        RoundTrip{"no_declaration_utf8", "<a>x</a>", TXmlEncoding::Utf8},
        RoundTrip{"empty_elements_with_end_tags", "<a>\r\n<b></b><c></c>\r\n</a>", TXmlEncoding::Utf8},
        RoundTrip{"empty_elements_self_closing", "<a><b/><c/>x</a>", TXmlEncoding::Utf8},
        // "<a>é</a>" with a character outside the basic plane.
        RoundTrip{"utf16_little_endian", std::string("\xFF\xFE<\0a\0>\0\xE9\0=\xD8\x00\xDE<\0/\0a\0>\0", 22),
                  TXmlEncoding::Utf16LE},
        RoundTrip{"utf16_big_endian", std::string("\xFE\xFF\0<\0a\0>\0\xE9\xD8=\xDE\x00\0<\0/\0a\0>", 22),
                  TXmlEncoding::Utf16BE}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(XmlFile, ChangedTextKeepsEncodingAndUnrepresentableCharacters) {
    TXmlFile f =
        TXmlFile::FromBytes("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a><s>open</s></a>\r\n");
    f.Root().child("s").text().set("gesloten \xC5\xB5 \xC3\xA9");
    EXPECT_EQ(f.ToBytes(),
              "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a><s>gesloten &#373; \xE9</s></a>\r\n");
}

// pugixml does not record how each empty element was written; a file that mixes both forms is written in the
// form it uses most.
TEST(XmlFile, MixedEmptyElementsTakeTheCommonForm) {
    EXPECT_EQ(TXmlFile::FromBytes("<a><b></b><c></c><d/></a>").ToBytes(), "<a><b></b><c></c><d></d></a>");
    EXPECT_EQ(TXmlFile::FromBytes("<a><b/><c/><d></d></a>").ToBytes(), "<a><b/><c/><d/></a>");
}

TEST(XmlFile, MalformedFilesRaiseWithTheirName) {
    try {
        TXmlFile::FromBytes("<a><b></a>", "x.xml");
        FAIL();
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("'x.xml'"), std::string::npos);
    }
    EXPECT_THROW(TXmlFile::FromBytes("", "leeg.xml"), XOException);
    // UTF-16 that cannot be written back unchanged: a cut-off last byte, a lone surrogate.
    EXPECT_THROW(TXmlFile::FromBytes(std::string("\xFF\xFE<\0a\0/\0>\0x", 11), "kort.xml"), XOException);
    EXPECT_THROW(TXmlFile::FromBytes(std::string("\xFF\xFE<\0a\0>\0\x00\xD8<\0/\0a\0>\0", 18), "los.xml"),
                 XOException);
    EXPECT_THROW(TXmlFile::Load("/nonexistent/file.xml"), XOException);
}

}  // namespace

TEST(XmlFile, DeepNestingAndEntitiesAreHarmless) {
    std::string open, close;
    for (int i = 0; i < 100000; ++i) {
        open += "<a>";
        close += "</a>";
    }
    TXmlFile deep = TXmlFile::FromBytes("<documenten><naam>" + open + "x" + close + "y</naam></documenten>");
    EXPECT_EQ(XmlNodeText(deep.Root().child("naam")), "xy");
    EXPECT_EQ(TXmlFile::FromBytes(deep.ToBytes()).ToBytes(), deep.ToBytes());

    // Entities of a document type are neither expanded nor read from a file.
    TXmlFile entities = TXmlFile::FromBytes(
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">"
        "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><d><naam>&b;&ext;z</naam></d>");
    const std::string text = XmlNodeText(entities.Root().child("naam"));
    EXPECT_EQ(text.find("aaaa"), std::string::npos) << text;
    EXPECT_EQ(text.find("root:"), std::string::npos) << text;
}
