/*
 * Checks that TerminalText shows control bytes, C1 controls and bytes that are not UTF-8 as
 * visible escapes, while printable text, newlines and tabs pass through as they were.
 */
#include <gtest/gtest.h>

#include "TerminalText.h"

TEST(TerminalText, ShowsControlCharactersEscapedAndKeepsTheRest) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Onbekende module 'werk'", "Onbekende module 'werk'"},
        {"regel 1\n\tregel 2", "regel 1\n\tregel 2"},
        {"één € “x”", "één € “x”"},
        {"\x1B[2J\x1B]0;titel\x07", "\\x1B[2J\\x1B]0;titel\\x07"},
        {"a\rb\bc\x7F", "a\\x0Db\\x08c\\x7F"},
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"},  // C1 control sequence introducer
        {"\x9B"
         "31m\xE9",
         "\\x9B31m\\xE9"},  // bytes that are not UTF-8
        {std::string("a\0b", 3), "a\\x00b"},
    };
    // The NUL case is built with an explicit length so that its zero byte is kept.
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.text), c.shown);
    }
}
