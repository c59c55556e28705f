#include <gtest/gtest.h>

#include "DocxDocument.h"
#include "DocxTestFiles.h"
#include "XOException.h"

namespace {

std::string WordRun(const std::string& text, bool bold = false) {
    return std::string("<w:r>") + (bold ? "<w:rPr><w:b/></w:rPr>" : "") + "<w:t>" + text + "</w:t></w:r>";
}

TEST(DocxDocument, FindsTextAcrossRunsAndKeepsTheFirstRunsFormatting) {
    TempFolder dir;
    std::string path = dir.File("brief.docx");
    WriteDocx(path, "<w:p>" + WordRun("Geachte ") + WordRun("ge", true) + WordRun("meen") + WordRun("te") +
                        WordRun(",") + "</w:p>");
    {
        TDocxDocument doc(path);
        ASSERT_TRUE(doc.ReplaceAll("Gemeente", "stad & <co>"));
        doc.Save();
    }
    TDocxDocument reread(path);
    EXPECT_EQ(reread.VisibleText(), "Geachte stad & <co>,\n");
    std::string part = ReadDocxPart(path);
    EXPECT_NE(part.find("<w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">stad &amp; &lt;co&gt;</w:t>"),
              std::string::npos)
        << part;
    // The declaration and its line break stay as they were.
    EXPECT_TRUE(
        part.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document"))
        << part;
    EXPECT_NE(ReadDocxPart(path, "[Content_Types].xml").find("wordprocessingml"), std::string::npos);
}

TEST(DocxDocument, DoesNotMatchAcrossParagraphsOrTabs) {
    TempFolder dir;
    std::string path = dir.File("a.docx");
    WriteDocx(path, "<w:p>" + WordRun("ge") + "</w:p><w:p>" + WordRun("meente") +
                        "</w:p><w:p><w:r><w:t>a</w:t><w:tab/>"
                        "<w:t>b</w:t></w:r></w:p>");
    TDocxDocument doc(path);
    EXPECT_FALSE(doc.ReplaceAll("gemeente", "x"));
    EXPECT_FALSE(doc.ReplaceAll("ab", "x"));
    EXPECT_TRUE(doc.ReplaceAll("meente", ""));
    EXPECT_EQ(doc.VisibleText(), "ge\n\na\tb\n");
}

TEST(DocxDocument, ReplacesEveryOccurrenceInEveryParagraph) {
    TempFolder dir;
    std::string path = dir.File("a.docx");
    WriteDocx(path, "<w:p>" + WordRun("x-1 x-") + WordRun("1") + "</w:p><w:p>" + WordRun("X-1") + "</w:p>");
    TDocxDocument doc(path);
    EXPECT_TRUE(doc.ReplaceAll("x-1", "\xC3\xA9\xC3\xA9n"));
    EXPECT_EQ(doc.VisibleText(), "\xC3\xA9\xC3\xA9n \xC3\xA9\xC3\xA9n\n\xC3\xA9\xC3\xA9n\n");
}

TEST(DocxDocument, RejectsFilesThatAreNoPackage) {
    TempFolder dir;
    WriteBytes(dir.File("kapot.docx"), "geen zip");
    EXPECT_THROW(TDocxDocument(dir.File("kapot.docx")), XOException);
}

}  // namespace

TEST(DocxHostile, PackageWithoutMainPartNamesTheReason) {
    TempFolder dir;
    std::string path = dir.File("leeg.docx");
    WriteDocx(path, "<w:p/>");
    // Rename the main part away by writing a package with another part only.
    std::string bytes = ReadBytes(path);
    for (std::size_t at = bytes.find("word/document.xml"); at != std::string::npos;
         at = bytes.find("word/document.xml", at + 1)) {
        bytes.replace(at, 17, "word/documenx.xml");
    }
    WriteBytes(path, bytes);
    try {
        TDocxDocument doc(path);
        FAIL() << "opened";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("word/document.xml ontbreekt"), std::string::npos) << e.what();
    }
}

TEST(DocxHostile, MainPartThatInflatesBeyondTheLimitIsRefused) {
    TempFolder dir;
    std::string path = dir.File("bom.docx");
    // 80 MB of blanks pack into a few hundred kilobytes.
    WriteDocx(path, "<w:p><w:r><w:t>" + std::string(80u * 1024 * 1024, ' ') + "</w:t></w:r></w:p>");
    try {
        TDocxDocument doc(path);
        FAIL() << "opened";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("pakt uit tot meer dan 64 MB"), std::string::npos) << e.what();
    }
}

TEST(DocxHostile, DeeplyNestedRunsAreSearchedWithoutRecursion) {
    TempFolder dir;
    std::string path = dir.File("diep.docx");
    std::string open, close;
    for (int i = 0; i < 100000; ++i) {
        open += "<w:x>";
        close += "</w:x>";
    }
    WriteDocx(path, "<w:p>" + open + "<w:r><w:t>oude</w:t></w:r>" + close + "</w:p>");
    TDocxDocument doc(path);
    EXPECT_TRUE(doc.ReplaceAll("oude", "nieuwe"));
    doc.Save();
    EXPECT_NE(TDocxDocument(path).VisibleText().find("nieuwe"), std::string::npos);
}
