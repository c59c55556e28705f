/*
 * Checks the text helpers: UTF-8 decoding and encoding with a round trip, the Windows-1252 byte
 * mapping both ways, and a case-insensitive search that returns non-overlapping start positions.
 */
#include <gtest/gtest.h>

#include "DocumentText.h"

TEST(DocumentText, Utf8RoundTripAndWindows1252) {
    std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    DocChars c = Utf8ToChars(s);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[2], 0x20AC);
    EXPECT_EQ(CharsToUtf8(c), s);
    EXPECT_EQ(Windows1252ByteToChar(0x80), 0x20AC);
    EXPECT_EQ(CharToWindows1252Byte(0x20AC), 0x80);
    EXPECT_EQ(CharToWindows1252Byte(0x0175), -1);
    EXPECT_EQ(Utf8ToChars("\xFF")[0], 0xFFFD);
}

TEST(DocumentText, FindsEveryNonOverlappingOccurrenceIgnoringCase) {
    // Overlapping matches are skipped: after the match at 0 the search resumes at 2, so 1 is never
    // reported.
    EXPECT_EQ(FindOccurrences(Utf8ToChars("aAaa"), Utf8ToChars("aa")), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(FindOccurrences(Utf8ToChars("\xC3\x89t\xC3\xA9"), Utf8ToChars("\xC3\xA9T\xC3\x89")),
              (std::vector<std::size_t>{0}));
    EXPECT_TRUE(FindOccurrences(Utf8ToChars("abc"), Utf8ToChars("")).empty());
}
