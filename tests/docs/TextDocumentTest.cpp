#include <gtest/gtest.h>

#include "DocxTestFiles.h"
#include "TextDocument.h"

TEST(TextDocument, KeepsWindows1252) {
    TempFolder dir;
    std::string path = dir.File("a.txt");
    WriteBytes(path, "caf\xE9 \x80 5\r\nx");
    TTextDocument doc(path);
    EXPECT_FALSE(doc.IsUtf8());
    EXPECT_TRUE(doc.ReplaceAll("\xE2\x82\xAC 5", "EUR 6"));
    EXPECT_TRUE(doc.ReplaceAll("X", "\xC5\xB5\xC3\xA9"));
    doc.Save();
    EXPECT_EQ(ReadBytes(path), "caf\xE9 EUR 6\r\n?\xE9");
}

TEST(TextDocument, KeepsUtf8WithByteOrderMark) {
    TempFolder dir;
    std::string path = dir.File("a.txt");
    WriteBytes(path, "\xEF\xBB\xBF\xC5\xB5 oud oud");
    TTextDocument doc(path);
    EXPECT_TRUE(doc.IsUtf8());
    EXPECT_TRUE(doc.ReplaceAll("oud", "nieuw"));
    EXPECT_FALSE(doc.ReplaceAll("afwezig", "x"));
    doc.Save();
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF\xC5\xB5 nieuw nieuw");
}
