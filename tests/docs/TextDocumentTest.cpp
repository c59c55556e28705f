/*
 * Checks that TTextDocument tells a UTF-8 text file from a Windows-1252 one, takes search and
 * replacement texts in UTF-8 whichever the file holds, and saves in the file's own encoding. Each
 * test writes raw bytes to a temporary file, opens it, edits it, calls Save and compares the exact
 * bytes read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocxTestFiles.h"
#include "TextDocument.h"

TEST(TextDocument, KeepsWindows1252) {
    TempFolder dir;
    std::string path = dir.File("a.txt");
    // The lone bytes \xE9 and \x80 are not valid UTF-8, so the file is read as Windows-1252.
    WriteBytes(path, "caf\xE9 \x80 5\r\nx");
    TTextDocument doc(path);
    EXPECT_FALSE(doc.IsUtf8());
    // The UTF-8 search text matches the file's single byte \x80, so the file's text is searched as
    // converted to UTF-8.
    EXPECT_TRUE(doc.ReplaceAll("\xE2\x82\xAC 5", "EUR 6"));
    // The upper-case "X" finds the lower-case "x": letter case is ignored when searching.
    EXPECT_TRUE(doc.ReplaceAll("X", "\xE2\x80\x9C\xC5\x93\xE2\x80\x9D \xC3\xA9 \xE2\x82\xAC"));
    doc.Save();
    // Each multi-byte UTF-8 character of the replacement is saved as one byte, and the "\r\n"
    // between the edits is kept.
    EXPECT_EQ(ReadBytes(path), "caf\xE9 EUR 6\r\n\x93\x9C\x94 \xE9 \x80");
}

// A replacement with characters that Windows-1252 has no byte for is refused with their names, before the
// text changes; the file keeps every byte. Before, they became '?'.
TEST(TextDocument, CharactersOutsideWindows1252AreRefusedAndTheFileStaysAsItWas) {
    struct Case {
        std::string name;
        std::string addition;  // put after "Geachte"
        bool replace;          // ReplaceAll instead of AddAfterAll
        std::string named;
    };
    const std::vector<Case> cases = {
        {"w met dakje", " \xC5\xB5\xC3\xA9", true, "'\xC5\xB5' (U+0175)"},
        {"Griekse letters bij een toevoeging", " \xCE\xB1\xCE\xB2\xCE\xB1", false,
         "'\xCE\xB1' (U+03B1), '\xCE\xB2' (U+03B2)"},
        {"smiley", " \xF0\x9F\x98\x80", true, "(U+1F600)"},
    };
    TempFolder dir;
    const std::string original = "Geachte caf\xE9,\r\n\x80 5";
    for (const Case& c : cases) {
        // Every case rewrites the same file from the original bytes, so one refused case cannot
        // affect the next.
        std::string path = dir.File("a.txt");
        WriteBytes(path, original);
        TTextDocument doc(path);
        try {
            if (c.replace) {
                doc.ReplaceAll("geachte", "Geachte" + c.addition);
            } else {
                doc.AddAfterAll("geachte", c.addition);
            }
            // Reached only when neither call throws.
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const TDocumentRefused& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find("Windows-1252"), std::string::npos) << what;
            EXPECT_NE(what.find(c.named), std::string::npos) << c.name << ": " << what;
            // The replacement in the first case also holds "\xC3\xA9", which has a Windows-1252
            // byte, so the message must not quote it.
            EXPECT_EQ(what.find("\xC3\xA9'"), std::string::npos)
                << "a character that fits is not named: " << what;
        }
        // The text did not change: saving now writes the file as it was.
        doc.Save();
        EXPECT_EQ(ReadBytes(path), original) << c.name;
    }
}

TEST(TextDocument, KeepsUtf8WithByteOrderMark) {
    TempFolder dir;
    std::string path = dir.File("a.txt");
    WriteBytes(path, "\xEF\xBB\xBF\xC5\xB5 oud oud");
    TTextDocument doc(path);
    EXPECT_TRUE(doc.IsUtf8());
    EXPECT_TRUE(doc.ReplaceAll("oud", "nieuw"));
    // A search text that is absent returns false and leaves the text unchanged.
    EXPECT_FALSE(doc.ReplaceAll("afwezig", "x"));
    doc.Save();
    // The byte order mark is written back in front of the text.
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF\xC5\xB5 nieuw nieuw");
}

TEST(TextDocument, KeepsUtf8WithoutByteOrderMark) {
    TempFolder dir;
    std::string path = dir.File("a.txt");
    WriteBytes(path, "Caf\xC3\xA9 oud\r\n\xE2\x82\xAC 5");
    TTextDocument doc(path);
    EXPECT_EQ(doc.Encoding(), TTextDocument::TEncoding::Utf8);
    // The upper-case "OUD" in the search text matches "oud" in the file.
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
        // The last three bytes of each input are "oud"; the two-byte UTF-8 replacement is saved as
        // the single byte \xE9. For "oud" this gives just "\xE9".
        EXPECT_EQ(ReadBytes(path), bytes.substr(0, bytes.size() - 3) + "\xE9");
    }
}
