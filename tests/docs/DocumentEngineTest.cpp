// The document editing layer as the update tool's engine uses it: an instruction whose document the layer
// refuses fails with the layer's reason, the document keeps every byte and attribute, and the instruction
// stays open for the next run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DocxTestFiles.h"
#include "EngineFixture.h"
#include "WordProcessor.h"
#include "modDocUpdate.h"

namespace {

namespace fs = std::filesystem;

class DocumentEngine : public ::testing::Test {
  protected:
    struct Outcome {
        bool completed = false;
        std::string shown;  // the last message of the run: what the window shows when a run fails
        std::string status;
        std::vector<std::string> information;
    };

    void SetUp() override {
        AppLog().SetLogToFile(false);
        program = dir.File("program/");
        docs = dir.File("docs/");
        fs::create_directories(program + "docupdate");
        fs::create_directories(docs);
        WriteDocx(dir.File("open.docx"), "<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>");
        WriteBytes(dir.File("saved.doc"), MinimalWordDocument('b'));
    }

    // A stand-in office program: toDoc is what it does when asked for a .doc; the way to .docx works.
    DocumentEditorOptions Office(const std::string& toDoc) const {
        DocumentEditorOptions options;
        options.OfficeProgram =
            WriteFakeOffice(dir.Path(), "cp '" + dir.File("open.docx") + "' \"$OUT\"", toDoc);
        options.OfficeTimeoutSeconds = 2;
        return options;
    }

    // Runs one "vervang" instruction on the document "brief" through the engine; find and replacement are
    // written into the instruction file as they are given.
    Outcome Replace(const std::string& find, const std::string& replacement,
                    const DocumentEditorOptions& options) {
        WriteBytes(program + "docupdate/a.xml",
                   InstructionXml("4.6", {{"1", "brief", "vervang", find, replacement}}));
        RecordingPrompts prompts;
        TWordProcessor word(options);
        TmodDocUpdate engine(prompts, word);
        engine.SetProgramFolder(program);
        engine.SetDocDirProvider([this] { return docs; });
        Outcome outcome;
        engine.OnMelding = [&](const void*, const std::string& text) { outcome.shown = text; };
        std::vector<std::string> lines;
        try {
            outcome.completed = engine.StartUpdate(lines);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the run ended with an exception: " << e.what();
        }
        outcome.information = prompts.Texts("information");
        std::string x = ReadBytes(program + "docupdate/a.xml");
        std::size_t at = x.find("<status>");
        outcome.status = at == std::string::npos ? "" : x.substr(at + 8, x.find("</status>", at) - at - 8);
        return outcome;
    }

    // The run failed on the document, with a message that names it and the reason, and the instruction is
    // open.
    static void ExpectRefused(const Outcome& outcome, const std::string& path, const std::string& reason) {
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.status, "open");
        EXPECT_NE(outcome.shown.find("'" + path + "'"), std::string::npos) << outcome.shown;
        EXPECT_NE(outcome.shown.find(reason), std::string::npos) << outcome.shown;
        EXPECT_TRUE(outcome.information.empty()) << outcome.information.front();
    }

    TempFolder dir;
    std::string program;
    std::string docs;
};

}  // namespace

// A .doc is replaced only by a complete Word document from a conversion that ended well. Before, a partial
// file replaced the letter and the run reported every update as done.
TEST_F(DocumentEngine, AFailedConversionLeavesTheDocFileAsItWasAndFailsTheInstruction) {
    const std::string saved = dir.File("saved.doc");
    struct Case {
        std::string name;
        std::string toDoc;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"afsluitcode", "cp '" + saved + "' \"$OUT\"; exit 5", "afsluitcode 5"},
        {"afgebroken", "head -c 4000 '" + saved + "' > \"$OUT\"; kill -9 $$", "signaal 9"},
        {"tijd verstreken", "head -c 4000 '" + saved + "' > \"$OUT\"; sleep 30", "niet klaar"},
        {"100 bytes", "head -c 100 '" + saved + "' > \"$OUT\"", "maar 100 bytes groot"},
    };
    const std::string path = docs + "brief.doc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, MinimalWordDocument('a'));
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
        const FileState before = StateOf(path);
        Outcome outcome = Replace("heer", "mevrouw", Office(c.toDoc));
        ExpectRefused(outcome, path, c.reason);
        EXPECT_EQ(StateOf(path), before);
    }
    // With a conversion that ends well the same instruction is carried out.
    Outcome outcome = Replace("heer", "mevrouw", Office("cp '" + saved + "' \"$OUT\""));
    EXPECT_TRUE(outcome.completed) << outcome.shown;
    EXPECT_EQ(ReadBytes(path), MinimalWordDocument('b'));
}

// A Windows-1252 text keeps its encoding when the replacement fits in it, and is left alone, with the
// characters named, when it does not. Before, those characters became "?" and the run succeeded.
TEST_F(DocumentEngine, AWindows1252TextKeepsItsEncodingOrTheInstructionIsRefused) {
    const std::string path = docs + "brief.txt";
    WriteBytes(path, "Geachte heer,\r\nHet bedrag is \x80 10.");
    // The instruction file is in Windows-1252; the characters outside it are written as references.
    Outcome fits = Replace("heer", "mevrouw &#x201C;caf&#xE9;&#x201D;", Office(""));
    EXPECT_TRUE(fits.completed) << fits.shown;
    EXPECT_EQ(ReadBytes(path),
              "Geachte mevrouw \x93"
              "caf\xE9\x94,\r\nHet bedrag is \x80 10.");

    const FileState before = StateOf(path);
    Outcome refused = Replace("mevrouw", "mevrouw &#x175;", Office(""));
    ExpectRefused(refused, path, "'\xC5\xB5' (U+0175)");
    EXPECT_NE(refused.shown.find("Windows-1252"), std::string::npos) << refused.shown;
    EXPECT_EQ(StateOf(path), before);
}

// An edited .docx that is a symbolic link to a shared template changes the template, keeps it 0640 and its
// owner and group, and stays a link. Before, it became a plain 0644 file of the running account.
TEST_F(DocumentEngine, AnEditedDocxKeepsItsModeOwnerGroupAndLink) {
    fs::create_directories(dir.File("gedeeld"));
    const std::string shared = dir.File("gedeeld/brief.docx");
    WriteDocx(shared, "<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>");
    ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
    ASSERT_EQ(::chown(shared.c_str(), 1234, 2345), 0);
    fs::create_symlink(shared, docs + "brief.docx");
    FileState expected = StateOf(shared);
    Outcome outcome = Replace("heer", "mevrouw", Office(""));
    EXPECT_TRUE(outcome.completed) << outcome.shown;
    EXPECT_EQ(fs::read_symlink(docs + "brief.docx"), shared);
    const FileState after = StateOf(shared);
    expected.bytes = after.bytes;
    EXPECT_EQ(after, expected);
    EXPECT_NE(ReadDocxPart(shared).find("Geachte mevrouw,"), std::string::npos);
}

// A package that holds its main part twice or not at all, and plain text under a .doc name, are refused with
// the reason. Before, the first copy was edited, a missing part gave only "Kan geen connectie maken met word
// of het document", and plain text was read as a document ("tekst al aangepast").
TEST_F(DocumentEngine, BrokenPackagesAndPlainTextUnderADocNameAreRefusedWithTheReason) {
    auto parts = DocxParts("<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>");
    auto twice = parts;
    twice.emplace_back("word/document.xml", parts.back().second);
    auto without = parts;
    without.pop_back();
    struct Case {
        std::string name;
        std::string file;
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"hoofddeel dubbel", "brief.docx", StoredZip(twice), "het deel 'word/document.xml' meer dan eens"},
        {"hoofddeel ontbreekt", "brief.docx", StoredZip(without),
         "het hoofddeel 'word/document.xml' van het document ontbreekt"},
        {"platte tekst als .doc", "brief.doc", "Geachte mevrouw,\r\n", "als platte tekst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = docs + c.file;
        WriteBytes(path, c.bytes);
        const FileState before = StateOf(path);
        Outcome outcome = Replace("heer", "mevrouw", Office("cp '" + dir.File("saved.doc") + "' \"$OUT\""));
        ExpectRefused(outcome, path, c.reason);
        EXPECT_EQ(StateOf(path), before);
        fs::remove(path);
    }
}
