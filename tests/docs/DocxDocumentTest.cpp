/*
 * Exercises TDocxDocument on packages built at run time. It covers replacing text that spans runs
 * while keeping the formatting of the run where a match starts, and limiting matches to one
 * paragraph and to one stretch between tabs. It also covers refusing packages that are not zips,
 * inflate too far, repeat a part name or lack their main part. Each test writes a package into a
 * TempFolder and opens it; tests that edit also save and then reread the file or its raw part.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DocxDocument.h"
#include "DocxTestFiles.h"
#include "XOException.h"

namespace {

// Builds one w:r run, bold when asked; text goes in unescaped, so callers pass only text that is
// already valid XML.
std::string WordRun(const std::string& text, bool bold = false) {
    return std::string("<w:r>") + (bold ? "<w:rPr><w:b/></w:rPr>" : "") + "<w:t>" + text + "</w:t></w:r>";
}

// The paragraph reads "Geachte gemeente,", and the match starts in the bold run "ge" and ends in
// "te"; the whole replacement lands in that bold run, and the later runs no longer add text.
TEST(DocxDocument, FindsTextAcrossRunsAndKeepsTheFirstRunsFormatting) {
    TempFolder dir;
    std::string path = dir.File("brief.docx");
    WriteDocx(path, "<w:p>" + WordRun("Geachte ") + WordRun("ge", true) + WordRun("meen") + WordRun("te") +
                        WordRun(",") + "</w:p>");
    {
        TDocxDocument doc(path);
        // The replacement holds & and < so the test can show they are escaped in the XML but read
        // back as plain text.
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
    // The other parts of the package are written back as well; the content-types part still names
    // the word-processing types.
    EXPECT_NE(ReadDocxPart(path, "[Content_Types].xml").find("wordprocessingml"), std::string::npos);
}

TEST(DocxDocument, DoesNotMatchAcrossParagraphsOrTabs) {
    TempFolder dir;
    std::string path = dir.File("a.docx");
    // Three paragraphs: "ge" and "meente" split over two of them, and a run whose "a" and "b" are
    // separated by a tab.
    WriteDocx(path, "<w:p>" + WordRun("ge") + "</w:p><w:p>" + WordRun("meente") +
                        "</w:p><w:p><w:r><w:t>a</w:t><w:tab/>"
                        "<w:t>b</w:t></w:r></w:p>");
    TDocxDocument doc(path);
    // No match spans a paragraph end, even though the letters line up across it.
    EXPECT_FALSE(doc.ReplaceAll("gemeente", "x"));
    EXPECT_FALSE(doc.ReplaceAll("ab", "x"));
    // An empty replacement removes the text but leaves the paragraph, as the empty second line of
    // VisibleText shows.
    EXPECT_TRUE(doc.ReplaceAll("meente", ""));
    EXPECT_EQ(doc.VisibleText(), "ge\n\na\tb\n");
}

TEST(DocxDocument, ReplacesEveryOccurrenceInEveryParagraph) {
    TempFolder dir;
    std::string path = dir.File("a.docx");
    // The first paragraph holds "x-1" once inside a run and once split as "x-" plus "1"; the
    // second holds "X-1", matched ignoring case. All three get the same non-ASCII replacement.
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
        // The new name has the same 17 characters, so no offset or length field in the archive
        // goes stale.
        bytes.replace(at, 17, "word/documenx.xml");
    }
    WriteBytes(path, bytes);
    try {
        TDocxDocument doc(path);
        FAIL() << "opened";
    } catch (const XOException& e) {
        EXPECT_NE(std::string(e.what()).find("'word/document.xml' van het document ontbreekt"),
                  std::string::npos)
            << e.what();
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
        // 64 MB is the limit the message reports; the 80 MB part goes past it.
        EXPECT_NE(std::string(e.what()).find("pakt uit tot meer dan 64 MB"), std::string::npos) << e.what();
    }
}

TEST(DocxHostile, DeeplyNestedRunsAreSearchedWithoutRecursion) {
    TempFolder dir;
    std::string path = dir.File("diep.docx");
    std::string open, close;
    // 100000 nested unknown elements surround the run, deep enough that handling one level per
    // call could exhaust the stack.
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

namespace {

const std::string kRelsStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
const std::string kOfficeDocument =
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\"";

// Takes the parts by value and appends one entry even if the name is already present, so a
// duplicate can be built.
std::vector<std::pair<std::string, std::string>> PartsWith(
    std::vector<std::pair<std::string, std::string>> parts, const std::string& name,
    const std::string& data) {
    parts.emplace_back(name, data);
    return parts;
}

std::vector<std::pair<std::string, std::string>> PartsWithout(
    std::vector<std::pair<std::string, std::string>> parts, const std::string& name) {
    std::erase_if(parts, [&](const auto& p) { return p.first == name; });
    return parts;
}

// Overwrites the data of each entry with that name; if none matches, the list comes back
// unchanged.
std::vector<std::pair<std::string, std::string>> PartsReplacing(
    std::vector<std::pair<std::string, std::string>> parts, const std::string& name,
    const std::string& data) {
    for (auto& p : parts) {
        if (p.first == name) {
            p.second = data;
        }
    }
    return parts;
}

}  // namespace

// A package that holds a part name twice is read differently by different word processors (the first copy or
// the last), and one without its main part has nothing to edit: both are refused with the reason, and the
// file stays as it was. Before, the first copy was edited and a missing part gave no reason.
TEST(DocxHostile, RepeatedPartsAndAMissingMainPartAreRefused) {
    const auto parts = DocxParts("<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>");
    const std::string other =
        "<w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
        "<w:t>Geachte heer, tweede</w:t></w:r></w:p></w:body></w:document>";
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parts;
        std::string reason;
    };
    // Each case breaks one rule, and reason is a substring the message must hold. The cases expect
    // names to be compared ignoring letter case, and expect the main part to be found through the
    // override in [Content_Types].xml when _rels/.rels is absent.
    const std::vector<Case> cases = {
        {"main part twice", PartsWith(parts, "word/document.xml", other),
         "het archief bevat het deel 'word/document.xml' meer dan eens"},
        {"main part twice in other letter case", PartsWith(parts, "Word/Document.xml", other),
         "het archief bevat het deel 'Word/Document.xml' meer dan eens"},
        {"another part twice",
         PartsWith(PartsWith(parts, "word/styles.xml", "<w:styles/>"), "word/styles.xml", "<w:styles/>"),
         "het deel 'word/styles.xml' meer dan eens"},
        {"main part missing", PartsWithout(parts, "word/document.xml"),
         "het hoofddeel 'word/document.xml' van het document ontbreekt in het archief (genoemd in "
         "_rels/.rels)"},
        {"relationship names a missing part",
         PartsReplacing(parts, "_rels/.rels",
                        kRelsStart + "<Relationship Id=\"r1\" " + kOfficeDocument +
                            " Target=\"/word/elders.xml\"/></Relationships>"),
         "het hoofddeel 'word/elders.xml' van het document ontbreekt"},
        {"content types name a missing part",
         PartsWithout(PartsWithout(parts, "_rels/.rels"), "word/document.xml"),
         "het hoofddeel 'word/document.xml' van het document ontbreekt in het archief (genoemd in "
         "[Content_Types].xml)"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("brief.docx");
        // StoredZip is used because it writes a repeated name where a zip library would not.
        const std::string bytes = StoredZip(c.parts);
        WriteBytes(path, bytes);
        try {
            TDocxDocument doc(path);
            ADD_FAILURE() << "opened";
        } catch (const TDocumentRefused& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Het bestand '" + path + "' wordt niet bewerkt: "), std::string::npos)
                << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        // Checked after every case: opening must leave the file's bytes unchanged.
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

// The main part is the one the package's relationship names, wherever it lies; a part called
// word/document.xml beside it is not the document.
TEST(DocxDocument, EditsTheMainPartThePackageRelationshipNames) {
    const std::string main =
        "<w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
        "<w:t>Geachte heer,</w:t></w:r></w:p></w:body></w:document>";
    auto parts = PartsWith(DocxParts("<w:p><w:r><w:t>Geachte heer, oud</w:t></w:r></w:p>"),
                           "tekst/hoofd%20deel.xml", main);
    // The target holds a ./ segment and is resolved from the package root; without that segment it
    // equals the stored name.
    parts = PartsReplacing(parts, "_rels/.rels",
                           kRelsStart + "<Relationship Id=\"r1\" " + kOfficeDocument +
                               " Target=\"tekst/./hoofd%20deel.xml\"/></Relationships>");
    TempFolder dir;
    const std::string path = dir.File("brief.docx");
    WriteBytes(path, StoredZip(parts));
    {
        TDocxDocument doc(path);
        EXPECT_EQ(doc.VisibleText(), "Geachte heer,\n");
        ASSERT_TRUE(doc.ReplaceAll("heer", "mevrouw"));
        doc.Save();
    }
    EXPECT_NE(ReadDocxPart(path, "tekst/hoofd%20deel.xml").find("Geachte mevrouw,"), std::string::npos);
    // The unrelated word/document.xml is written back with its old text.
    EXPECT_NE(ReadDocxPart(path, "word/document.xml").find("Geachte heer, oud"), std::string::npos);
}
