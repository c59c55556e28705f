#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "DocxDocument.h"
#include "DocxTestFiles.h"
#include "OdfDocument.h"
#include "uLog.h"

namespace {

namespace fs = std::filesystem;

// Every kind of document the editing layer rewrites, each holding "Geachte heer,".
struct Kind {
    std::string extension;
    std::string bytes;
};

class DocumentFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        AppLog().SetLogToFile(false);
        TLogTypes types = AppLog().LogTypes();
        types.Include(ltStandard);
        AppLog().SetLogTypes(types);
        WriteDocx(dir.File("open.docx"), "<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>");
        WriteBytes(dir.File("saved.doc"), MinimalWordDocument('b'));
        options.OfficeProgram = WriteFakeOffice(dir.Path(), "cp '" + dir.File("open.docx") + "' \"$OUT\"",
                                                "cp '" + dir.File("saved.doc") + "' \"$OUT\"");
        WriteDocx(dir.File("template.docx"), "<w:p><w:r><w:t>Geachte heer,</w:t></w:r></w:p>");
        WriteOdt(dir.File("template.odt"), "<text:p>Geachte heer,</text:p>");
        kinds = {{".txt", "Geachte heer,\r\n"},
                 {".odt", ReadBytes(dir.File("template.odt"))},
                 {".rtf", "{\\rtf1\\ansi Geachte heer,\\par}"},
                 {".docx", ReadBytes(dir.File("template.docx"))},
                 {".doc", MinimalWordDocument('a')}};
        fs::create_directories(dir.File("docs"));
        fs::create_directories(dir.File("gedeeld"));
    }

    // Opens the document by the given name, replaces "heer" and saves.
    void Edit(const std::string& path) {
        auto doc = OpenDocumentEditor(path, options);
        ASSERT_TRUE(doc->ReplaceAll("heer", "mevrouw")) << path;
        doc->Save();
    }

    // True when the bytes hold the edit (the stand-in office program hands out its own .doc).
    bool Edited(const std::string& extension, const std::string& bytes) const {
        if (extension == ".doc") {
            return bytes == MinimalWordDocument('b');
        }
        if (extension == ".odt") {
            WriteBytes(dir.File("check.odt"), bytes);
            return TOdfDocument(dir.File("check.odt")).StoryText(TStory::Body) == "Geachte mevrouw,\n";
        }
        if (extension == ".docx") {
            WriteBytes(dir.File("check.docx"), bytes);
            return TDocxDocument(dir.File("check.docx")).VisibleText() == "Geachte mevrouw,\n";
        }
        return bytes.find("Geachte mevrouw,") != std::string::npos;
    }

    std::vector<std::string> Listing(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.File(folder))) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder dir;
    DocumentEditorOptions options;
    std::vector<Kind> kinds;
};

}  // namespace

// An edited document keeps its permissions, owner and group. Before, it came out 0644 and owned by the
// account that edited it.
TEST_F(DocumentFiles, AnEditedDocumentKeepsItsModeOwnerAndGroup) {
    for (const Kind& kind : kinds) {
        for (unsigned mode : {0600u, 0444u, 0664u, 0640u}) {
            SCOPED_TRACE(kind.extension + " " + std::to_string(mode));
            const std::string path = dir.File("docs/brief" + kind.extension);
            WriteBytes(path, kind.bytes);
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
            ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
            FileState expected = StateOf(path);
            Edit(path);
            FileState after = StateOf(path);
            EXPECT_TRUE(Edited(kind.extension, after.bytes));
            expected.bytes = after.bytes;
            EXPECT_EQ(after, expected);
            EXPECT_EQ(Listing("docs"), std::vector<std::string>{"brief" + kind.extension});
            fs::remove(path);
        }
    }
}

// A document that is a symbolic link to a shared file is edited in that file: the link stays a link to it,
// and the shared file keeps its attributes. Before, the link was replaced by a plain file and the shared
// file kept the old text.
TEST_F(DocumentFiles, ASymbolicLinkIsFollowedToTheSharedFileAndStaysALink) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.extension);
        const std::string shared = dir.File("gedeeld/brief" + kind.extension);
        const std::string link = dir.File("docs/brief" + kind.extension);
        const std::string middle = dir.File("docs/tussen" + kind.extension);
        WriteBytes(shared, kind.bytes);
        ASSERT_EQ(::chmod(shared.c_str(), 0660), 0);
        ASSERT_EQ(::chown(shared.c_str(), 1234, 2345), 0);
        // A chain: the document links to a second link in its folder, which links on to the shared file.
        fs::create_symlink("../gedeeld/brief" + kind.extension, middle);
        fs::create_symlink(middle, link);
        const FileState linkBefore = StateOf(link);
        const FileState middleBefore = StateOf(middle);
        FileState sharedExpected = StateOf(shared);
        Edit(link);
        const FileState sharedAfter = StateOf(shared);
        EXPECT_TRUE(Edited(kind.extension, sharedAfter.bytes));
        sharedExpected.bytes = sharedAfter.bytes;
        EXPECT_EQ(sharedAfter, sharedExpected);
        EXPECT_EQ(StateOf(link).link, linkBefore.link);
        EXPECT_EQ(StateOf(middle).link, middleBefore.link);
        EXPECT_EQ(Listing("gedeeld"), std::vector<std::string>{"brief" + kind.extension});
        fs::remove(link);
        fs::remove(middle);
        fs::remove(shared);
    }
}

// A document with a second name (a hard link) gets a file of its own when it is edited, so that it is never
// half written; the other name keeps the old text, and the log says so.
TEST_F(DocumentFiles, AHardLinkedDocumentGetsAFileOfItsOwnAndTheLogSaysSo) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.extension);
        const std::string path = dir.File("docs/brief" + kind.extension);
        const std::string other = dir.File("gedeeld/brief" + kind.extension);
        WriteBytes(path, kind.bytes);
        fs::create_hard_link(path, other);
        const FileState otherBefore = StateOf(other);
        Edit(path);
        EXPECT_TRUE(Edited(kind.extension, StateOf(path).bytes));
        EXPECT_EQ(StateOf(path).links, 1u);
        EXPECT_EQ(StateOf(other).bytes, otherBefore.bytes);
        const std::string line = AppLog().LastLogLine();
        EXPECT_NE(line.find("'" + path + "' had 2 namen"), std::string::npos) << line;
        EXPECT_NE(line.find("eigen bestand"), std::string::npos) << line;
        fs::remove(path);
        fs::remove(other);
    }
}
