#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "DocxDocument.h"
#include "DocxTestFiles.h"
#include "LegacyDocDocument.h"

namespace {

namespace fs = std::filesystem;

// A legacy .doc document in a folder of its own, a stand-in office program beside it, and the files the
// stand-in hands out: a .docx with the text "Geachte heer," and a complete Word document that differs from
// the one being edited.
class LegacyDoc : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::create_directories(dir.File("docs")));
        WriteDocx(dir.File("open.docx"), "<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>");
        WriteBytes(dir.File("saved.doc"), MinimalWordDocument('b'));
        WriteBytes(document, MinimalWordDocument('a'));
        ::chmod(document.c_str(), 0640);
        ASSERT_EQ(::chown(document.c_str(), 1234, 2345), 0);
    }
    std::string Open() const { return "cp '" + dir.File("open.docx") + "' \"$OUT\""; }
    std::string Saved() const { return "cp '" + dir.File("saved.doc") + "' \"$OUT\""; }
    DocumentEditorOptions Office(const std::string& toDocx, const std::string& toDoc) const {
        DocumentEditorOptions options;
        options.OfficeProgram = WriteFakeOffice(dir.Path(), toDocx, toDoc);
        options.OfficeTimeoutSeconds = 2;
        return options;
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.File("docs"))) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

    TempFolder dir;
    std::string document = dir.File("docs/brief.doc");
};

struct Failure {
    std::string name;
    std::string command;  // what the stand-in does
    std::string reason;   // part of the message
};

}  // namespace

// The converted file replaces the document only when the office program ended well and wrote a complete Word
// document; otherwise the document keeps every byte, its mode and its owner, and the message names the file
// and the reason. Before, a partial file or one left by a failed run replaced the document.
TEST_F(LegacyDoc, AFailedConversionBackLeavesTheDocumentAsItWas) {
    const std::string saved = dir.File("saved.doc");
    const std::vector<Failure> failures = {
        {"afsluitcode", Saved() + "; echo 'Error: disk full' >&2; exit 3",
         "afsluitcode 3; het meldde: Error: disk full"},
        {"afgebroken", "head -c 2048 '" + saved + "' > \"$OUT\"; kill -9 $$", "signaal 9"},
        {"tijd verstreken", "head -c 2048 '" + saved + "' > \"$OUT\"; sleep 30", "na 2 seconden niet klaar"},
        {"100 bytes", "head -c 100 '" + saved + "' > \"$OUT\"", "maar 100 bytes groot"},
        {"half bestand", "head -c 3000 '" + saved + "' > \"$OUT\"", "afgebroken"},
        {"geen resultaat", "echo 'Error: source file could not be loaded'",
         "geen resultaat geschreven; het programma meldde: Error: source file could not be loaded"},
        {"platte tekst", "yes 'Geachte mevrouw,' | head -c 5000 > \"$OUT\"",
         "kop van een OLE-bestand ontbreekt"},
    };
    const FileState before = StateOf(document);
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        TLegacyDocDocument doc(document, Office(Open(), f.command));
        ASSERT_TRUE(doc.ReplaceAll("heer", "mevrouw"));
        try {
            doc.Save();
            ADD_FAILURE() << "not refused";
        } catch (const TDocumentRefused& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Het document '" + document + "' is niet gewijzigd"), std::string::npos)
                << what;
            EXPECT_NE(what.find(f.reason), std::string::npos) << what;
        }
        EXPECT_EQ(StateOf(document), before);
        EXPECT_EQ(Listing(), std::vector<std::string>{"brief.doc"});
    }
}

// The way in is checked as well: a document that the office program cannot convert into a complete .docx is
// not opened.
TEST_F(LegacyDoc, AFailedConversionToDocxIsNotOpened) {
    WriteBytes(dir.File("half.docx"), ReadBytes(dir.File("open.docx")).substr(0, 200));
    WriteBytes(dir.File("twice.docx"),
               StoredZip({{"word/document.xml", "<w:document/>"}, {"word/document.xml", "<w:document/>"}}));
    const std::vector<Failure> failures = {
        {"afsluitcode", Open() + "; exit 81", "afsluitcode 81"},
        {"tijd verstreken", "sleep 30", "na 2 seconden niet klaar"},
        {"geen resultaat", "true", "geen resultaat geschreven"},
        {"half bestand", "cp '" + dir.File("half.docx") + "' \"$OUT\"", "geen geldig .docx-document"},
        {"deel dubbel", "cp '" + dir.File("twice.docx") + "' \"$OUT\"", "meer dan eens"},
    };
    const FileState before = StateOf(document);
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        try {
            TLegacyDocDocument doc(document, Office(f.command, Saved()));
            ADD_FAILURE() << "opened";
        } catch (const TDocumentRefused& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Het document '" + document + "' kan niet worden geopend"), std::string::npos)
                << what;
            EXPECT_NE(what.find(f.reason), std::string::npos) << what;
        }
        EXPECT_EQ(StateOf(document), before);
    }
}

// A file named .doc that holds plain text would be read as text by the office program and come back as a
// different document; it is refused before any conversion. Rich text, a package or markup under that name
// are what a word processor saves, and are opened.
TEST_F(LegacyDoc, PlainTextUnderADocNameIsRefused) {
    struct Case {
        std::string bytes;
        std::string reason;  // empty: opened
    };
    const std::vector<Case> cases = {
        {"Geachte heer,\r\n", "als platte tekst"},
        {"", "het is leeg"},
        {"{\\rtf1 Geachte heer,}", ""},
        {"<html><body>Geachte heer,</body></html>", ""},
    };
    const DocumentEditorOptions office = Office(Open(), Saved());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteBytes(document, c.bytes);
        const FileState before = StateOf(document);
        try {
            TLegacyDocDocument doc(document, office);
            EXPECT_EQ(c.reason, "") << "opened";
        } catch (const TDocumentRefused& e) {
            std::string what = e.what();
            EXPECT_NE(c.reason, "") << what;
            EXPECT_NE(what.find("Het bestand '" + document + "' wordt niet bewerkt: "), std::string::npos)
                << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
        EXPECT_EQ(StateOf(document), before);
    }
}

// A conversion that ends well replaces the document by the complete result, which keeps the document's mode,
// owner and group.
TEST_F(LegacyDoc, ACompleteConversionReplacesTheDocumentKeepingItsAttributes) {
    FileState expected = StateOf(document);
    expected.bytes = ReadBytes(dir.File("saved.doc"));
    {
        TLegacyDocDocument doc(document, Office(Open(), Saved()));
        ASSERT_TRUE(doc.ReplaceAll("heer", "mevrouw"));
        doc.Save();
    }
    EXPECT_EQ(StateOf(document), expected);
    EXPECT_EQ(Listing(), std::vector<std::string>{"brief.doc"});
}
