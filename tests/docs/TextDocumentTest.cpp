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

TEST(TextDocument, KeepsUtf8WithoutByteOrderMark) {
    TempFolder dir;
    std::string path = dir.File("a.txt");
    WriteBytes(path, "Caf\xC3\xA9 oud\r\n\xE2\x82\xAC 5");
    TTextDocument doc(path);
    EXPECT_EQ(doc.Encoding(), TTextDocument::TEncoding::Utf8);
    EXPECT_TRUE(doc.ReplaceAll("caf\xC3\xA9 OUD", "Caf\xC3\xA9 nieuw \xC5\xB5"));
    doc.Save();
    EXPECT_EQ(ReadBytes(path), "Caf\xC3\xA9 nieuw \xC5\xB5\r\n\xE2\x82\xAC 5");
}

// Plain ASCII and bytes that are not valid UTF-8 stay Windows-1252.
TEST(TextDocument, AsciiAndInvalidUtf8StayWindows1252) {
    TempFolder dir;
    for (const std::string& bytes : {std::string("oud"), std::string("caf\xE9 \xC3\xA9 oud")}) {
        std::string path = dir.File("a.txt");
        WriteBytes(path, bytes);
        TTextDocument doc(path);
        EXPECT_EQ(doc.Encoding(), TTextDocument::TEncoding::Windows1252) << bytes;
        EXPECT_TRUE(doc.ReplaceAll("oud", "\xC3\xA9"));
        doc.Save();
        EXPECT_EQ(ReadBytes(path), bytes.substr(0, bytes.size() - 3) + "\xE9");
    }
}
