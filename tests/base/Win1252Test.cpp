#include <gtest/gtest.h>

#include "Win1252.h"

TEST(Win1252, ConvertsBothWays) {
    const struct {
        std::string ansi;
        std::string utf8;
    } cases[] = {
        {"abc", "abc"}, {"\xE9\xE9n", "één"}, {"\x80", "€"}, {"\x93quoted\x94", "“quoted”"},
        {"\xFF", "ÿ"},  {"\x81", "\xC2\x81"},  // a byte the code page leaves unassigned keeps its own code
                                               // point
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252ToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.ansi);
    }
    EXPECT_EQ(Utf8ToWin1252("日本"), "??");
    EXPECT_EQ(Utf8ToWin1252("a\xC3"), "a?");
    EXPECT_TRUE(IsValidUtf8("één €"));
    EXPECT_FALSE(IsValidUtf8("\xE9\xE9n"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));  // overlong
    EXPECT_EQ(DecodeAnsiOrUtf8("\xEF\xBB\xBF\xC3\xA9"), "é");
    EXPECT_EQ(DecodeAnsiOrUtf8("\xE9"), "é");
}

TEST(Win1252, UnmarkedTextIsUtf8OnlyWhenItsBytesSaySo) {
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"", false},
        {"filename=/data/nelo.gdb\r\n", false},  // plain ASCII reads the same either way
        {"plaats=R\xC3\xA9union", true},
        {"\xE2\x82\xAC 5", true},
        {"plaats=R\xE9union", false},
        {"\xC3\xA9 en \xE9", false},  // one stray Windows-1252 byte decides
        {"\xC0\x80", false},          // overlong
        {"\xE9\x80", false},          // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8WithoutMark(c.bytes), c.utf8) << c.bytes;
    }
}
