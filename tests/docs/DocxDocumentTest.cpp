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
