#include <gtest/gtest.h>

#include "DocxTestFiles.h"
#include "RtfDocument.h"
#include "XOException.h"

namespace {

// The found field is the expected bool value of the ReplaceAll result, and expected holds the
// whole file after the edit. The name becomes the test-name suffix, so it may hold only letters,
// digits and underscores.
struct RtfCase {
    const char* name;
    std::string rtf;
    std::string find;
    std::string replacement;
    bool found;
    std::string expected;
};

// Googletest prints a parameter when a case fails; printing only the name keeps long RTF sources
// out of the message.
std::ostream& operator<<(std::ostream& os, const RtfCase& c) {
    return os << c.name;
}

class RtfReplace : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfReplace, EditsOnlyTheVisibleText) {
    const RtfCase& c = GetParam();
    TRtfDocument doc = TRtfDocument::FromBytes(c.rtf);
    // Any match makes the result true, whatever the number of replacements.
    EXPECT_EQ(static_cast<bool>(doc.ReplaceAll(c.find, c.replacement)), c.found);
    EXPECT_EQ(doc.Bytes(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReplace,
    ::testing::Values(
        RtfCase{"plain", R"({\rtf1\ansi Hallo wereld\par})", "wereld", "gemeente", true,
                R"({\rtf1\ansi Hallo gemeente\par})"},
        RtfCase{"split_over_groups", R"({\rtf1 de {\b ge}meen{\i te} Utrecht})", "gemeente", "stad", true,
                R"({\rtf1 de {\b stad}{\i } Utrecht})"},
        RtfCase{"split_by_control_words", R"({\rtf1 ge\b meente\b0 .})", "gemeente", "X", true,
                R"({\rtf1 X\b \b0 .})"},
        RtfCase{"insert_after_word_without_blank", R"({\rtf1 a\b\'e9b})", "\xC3\xA9", "xy", true,
                R"({\rtf1 a\b xyb})"},
        RtfCase{"delete_after_word_without_blank", R"({\rtf1 \b\'e9bc})", "\xC3\xA9", "", true,
                R"({\rtf1 \b bc})"},
        RtfCase{"escaped_backslash_before_letters", R"({\rtf1 a\\b\'e9c})", "\xC3\xA9", "", true,
                R"({\rtf1 a\\bc})"},
        RtfCase{"bin_data_skipped", "{\\rtf1 {\\*\\blip\\bin3 }{x}abc}", "abc", "d", true,
                "{\\rtf1 {\\*\\blip\\bin3 }{x}d}"},
        RtfCase{"hex_escape_in_text_and_replacement", R"({\rtf1 prijs \'80 10\par})", "\xE2\x82\xAC 10",
                "\xE2\x82\xAC 20", true, R"({\rtf1 prijs \'80 20\par})"},
        RtfCase{"unicode_with_fallback", R"({\rtf1\uc1 caf\u233?\par})", "caf\xC3\xA9", "bar", true,
                R"({\rtf1\uc1 bar\par})"},
        RtfCase{"unicode_without_fallback", R"({\rtf1\uc0 \u8364 x})", "\xE2\x82\xAC", "EUR", true,
                R"({\rtf1\uc0 EURx})"},
        RtfCase{"replacement_outside_windows1252", R"({\rtf1\uc1 een bar})", "bar", "\xC5\xB5", true,
                R"({\rtf1\uc1 een \u373 ?})"},
        RtfCase{"replacement_with_braces_and_backslashes", R"({\rtf1 X})", "X", "a{b}\\c", true,
                R"({\rtf1 a\{b\}\\c})"},
        RtfCase{"escaped_braces_in_source_are_text", R"({\rtf1 a\{1\} b})", "{1}", "(2)", true,
                R"({\rtf1 a(2) b})"},
        RtfCase{"replacement_with_line_break", R"({\rtf1 X})", "X", "r1\nr2", true, R"({\rtf1 r1\par r2})"},
        RtfCase{"tables_info_and_star_groups_ignored",
                R"({\rtf1{\fonttbl{\f0 Arial;}}{\*\generator Arial;}{\info{\title Arial}} Arial tekst})",
                "Arial", "Verdana", true,
                R"({\rtf1{\fonttbl{\f0 Arial;}}{\*\generator Arial;}{\info{\title Arial}} Verdana tekst})"},
        RtfCase{"bookmark_inside_word", R"({\rtf1 te{\*\bkmkstart m}xt})", "text", "woord", true,
                R"({\rtf1 woord{\*\bkmkstart m}})"},
        RtfCase{"letter_case_ignored", R"({\rtf1 De Gemeente})", "gemeente", "stad", true,
                R"({\rtf1 De stad})"},
        RtfCase{"non_ascii_letter_case", R"({\rtf1 \'c9\'e9n})", "\xC3\xA9\xC3\xA9n", "twee", true,
                R"({\rtf1 twee})"},
        RtfCase{"every_occurrence", R"({\rtf1 a-b {\i a-b}})", "a-b", "c", true, R"({\rtf1 c {\i c}})"},
        RtfCase{"not_found_keeps_bytes", R"({\rtf1 niets\par})", "iets anders", "x", false,
                R"({\rtf1 niets\par})"},
        RtfCase{"no_match_across_paragraphs", R"({\rtf1 ge\par meente})", "gemeente", "x", false,
                R"({\rtf1 ge\par meente})"},
        RtfCase{"null_unicode_character_first", R"({\rtf1 \u0 ?ab})", "ab", "x", true, R"({\rtf1 \u0 ?x})"},
        RtfCase{"null_unicode_character_keeps_earlier_text", R"({\rtf1 \u233?a\u0?b})", "\xC3\xA9", "e", true,
                R"({\rtf1 ea\u0?b})"},
        RtfCase{"picture_data_ignored", R"({\rtf1 {\pict\pngblip 414243}ABC})", "ABC", "x", true,
                R"({\rtf1 {\pict\pngblip 414243}x})"},
        // Where an edit joins what removed text used to separate, both keep their meaning.
        RtfCase{"removal_joins_neighbours_into_the_text_again", R"({\rtf1 fooudeude})", "oude", "", true,
                R"({\rtf1 foude})"},
        RtfCase{"hex_digit_after_an_unfinished_hex_escape", R"({\rtf1 a\'9oude b})", "oude", "2", true,
                R"({\rtf1 a\'9\'32 b})"},
        RtfCase{"digit_after_a_word_ending_in_a_hyphen", R"({\rtf1 \x-oude})", "oude", "1", true,
                R"({\rtf1 \x- 1})"},
        RtfCase{"destination_after_removed_text_at_group_start", R"({\rtf1 {oude\*\x y}z})", "oude", "", true,
                R"({\rtf1 {{}\*\x y}z})"},
        RtfCase{"fallback_count_set_among_a_removed_characters_fallback",
                R"({\rtf1\uc2 \u83 ?\uc0 ?i\u233 z})", "si", "x", true, R"({\rtf1\uc2 x\uc0 \u233 z})"},
        RtfCase{"binary_data_that_looks_like_a_word", R"({\rtf1 \bin3 {\infoude})", "oude", "X", true,
                R"({\rtf1 \bin3 {\infX})"}),
    [](const ::testing::TestParamInfo<RtfCase>& info) { return std::string(info.param.name); });

// The visible text after an edit is the text before it with the replacement in place, also where the edit
// brings bytes together that the removed text kept apart.
TEST(RtfDocument, AnEditChangesTheVisibleTextOnlyWhereItReplaces) {
    // Each case gives the visible text before and after the edit. In "a\'oude b" the escape has no
    // hex digits, and the replacement 22 must stay text rather than become those digits. In
    // "{oude\r\n\fonttbl y}" removing oude makes \fonttbl the first word of the group, yet y must
    // still read as text afterwards.
    const struct {
        std::string rtf, find, replacement, before, after;
    } cases[] = {{R"({\rtf1 a\'9oude b})", "oude", "2", "a9oude b", "a92 b"},
                 {R"({\rtf1 a\'oude b})", "oude", "22", "aoude b", "a22 b"},
                 {R"({\rtf1 \x-oude})", "oude", "1", "oude", "1"},
                 {R"({\rtf1 \b-oude})", "oude", " 2", "oude", " 2"},
                 {"{\\rtf1 {oude\r\n\\fonttbl y}z}", "oude", "", "oudeyz", "yz"},
                 {R"({\rtf1 \bin3 {\infoude})", "oude", "X", "nfoude", "nfX"},
                 {R"({\rtf1 \bin2 {\b\'e9x})", "\xC3\xA9", "", "b\xC3\xA9x", "bx"},
                 {R"({\rtf1\uc2 \u83 ?\uc0 ?i\u233 z})", "si", "x", "Si\xC3\xA9z", "x\xC3\xA9z"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        TRtfDocument doc = TRtfDocument::FromBytes(c.rtf);
        EXPECT_EQ(doc.VisibleText(), c.before);
        EXPECT_TRUE(doc.ReplaceAll(c.find, c.replacement));
        // The written bytes are reparsed rather than compared, so any spelling of the edit passes
        // as long as it reads back as the expected text.
        EXPECT_EQ(TRtfDocument::FromBytes(doc.Bytes()).VisibleText(), c.after) << doc.Bytes();
    }
}

TEST(RtfDocument, VisibleTextSkipsNonBodyGroups) {
    TRtfDocument doc = TRtfDocument::FromBytes(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
        "\r\n{\\header kop}Hallo\\tab w\\'e9reld\\par\r\nregel\\u8364?}");
    // The font, colour and stylesheet tables and the header group give no text, and neither does
    // the CRLF between groups. \tab becomes a tab, \par a newline, and escaped characters come out
    // as UTF-8.
    EXPECT_EQ(doc.VisibleText(), "Hallo\tw\xC3\xA9reld\nregel\xE2\x82\xAC");
}

TEST(RtfDocument, SaveWritesFileAndRejectsNonRtf) {
    TempFolder dir;
    std::string path = dir.File("brief.rtf");
    WriteBytes(path, "{\\rtf1 Beste {\\b heer}\\par}");
    {
        TRtfDocument doc(path);
        ASSERT_TRUE(doc.ReplaceAll("heer", "mevrouw"));
        doc.Save();
    }
    EXPECT_EQ(ReadBytes(path), "{\\rtf1 Beste {\\b mevrouw}\\par}");

    WriteBytes(dir.File("geen.rtf"), "gewone tekst");
    // Both input that is not RTF and a missing file are refused with XOException when the object
    // is constructed.
    EXPECT_THROW(TRtfDocument(dir.File("geen.rtf")), XOException);
    EXPECT_THROW(TRtfDocument(dir.File("ontbreekt.rtf")), XOException);
}

}  // namespace

// Hostile documents: each once crashed the editor or made it use gigabytes.
TEST(RtfHostile, UnicodeWithoutCharacterKeepsItsFallbackOutOfTheText) {
    TRtfDocument doc = TRtfDocument::FromBytes(R"({\rtf1\u0 x oude})");
    EXPECT_TRUE(doc.ReplaceAll("oude", "nieuwe"));
    EXPECT_EQ(doc.Bytes(), R"({\rtf1\u0 x nieuwe})");
}

TEST(RtfHostile, HugeFallbackCountIsRefusedWithAMessage) {
    // The refusal message must quote the offending control word with its parameter.
    TRtfDocument doc = TRtfDocument::FromBytes(R"({\rtf1\uc2000000000 oude})");
    try {
        doc.ReplaceAll("oude", "nieuwe");
        FAIL() << "no refusal";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("\\uc2000000000"), std::string::npos) << e.what();
    }
    // Small counts, as real documents use, are edited as before.
    TRtfDocument normal = TRtfDocument::FromBytes(R"({\rtf1\uc2 \u233??oude})");
    EXPECT_TRUE(normal.ReplaceAll("oude", "nieuwe"));
}

TEST(RtfHostile, DeepNestingHugeParametersAndOutOfRangeUnicode) {
    // Two hundred thousand nested groups around the match; the test expects the edit to succeed at
    // this depth.
    const std::string deep = "{\\rtf1 " + std::string(200000, '{') + "oude" + std::string(200000, '}') + "}";
    TRtfDocument nested = TRtfDocument::FromBytes(deep);
    EXPECT_TRUE(nested.ReplaceAll("oude", "nieuwe"));
    EXPECT_NE(nested.Bytes().find("nieuwe"), std::string::npos);

    // The \bin parameter overflows any integer type, yet the parse goes on: only the first oude is
    // replaced, and everything after \bin stays as it was.
    TRtfDocument bin = TRtfDocument::FromBytes(R"({\rtf1 oude\bin99999999999999999999 oude})");
    EXPECT_TRUE(bin.ReplaceAll("oude", "X"));
    EXPECT_EQ(bin.Bytes(), R"({\rtf1 X\bin99999999999999999999 oude})");

    TRtfDocument range = TRtfDocument::FromBytes(R"({\rtf1 a\u-70000?b\u99999?c})");
    EXPECT_EQ(range.VisibleText(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c");
}
