/*
 * Drives TWordProcessor through whole edits of text, RTF and docx files, picking the editor by
 * file extension, and checks what each saved file holds. Further tests cover refusing a .doc file
 * when the office program is missing, finding a running word processor in a fake process folder,
 * and recognising leftover temporary file names through IsInterruptedWriteLeftover. Every test
 * works in a TempFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "DocxDocument.h"
#include "DocxTestFiles.h"
#include "FileBytes.h"
#include "ProcessList.h"
#include "WordProcessor.h"
#include "XOException.h"

TEST(WordProcessor, EditsByExtensionAndRefusesUnknownTypes) {
    TempFolder dir;
    // The upper-case extension ".TXT" must still be taken as a text file.
    WriteBytes(dir.File("a.TXT"), "oud");
    WriteBytes(dir.File("b.rtf"), "{\\rtf1 oud}");
    WriteBytes(dir.File("c.odt"), "x");
    TWordProcessor word;
    word.Connect();
    word.Open(dir.File("a.TXT"));
    EXPECT_TRUE(word.FindAndReplace("oud", "nieuw"));
    word.Save();
    // The open document is closed before the next one is opened on the same processor.
    word.CloseDocument();
    word.Open(dir.File("b.rtf"));
    EXPECT_TRUE(word.FindAndReplace("oud", "nieuw"));
    word.Save();
    word.Quit();
    EXPECT_EQ(ReadBytes(dir.File("a.TXT")), "nieuw");
    EXPECT_EQ(ReadBytes(dir.File("b.rtf")), "{\\rtf1 nieuw}");
    // The .odt file is refused, and Quit has already been called.
    EXPECT_THROW(word.Open(dir.File("c.odt")), XOException);
    // With no document open, a search throws instead of returning false.
    EXPECT_THROW(word.FindAndReplace("a", "b"), XOException);
}

TEST(WordProcessor, LegacyDocFailsToOpenWithoutOfficeProgram) {
    TempFolder dir;
    WriteBytes(dir.File("a.doc"), "binary");
    DocumentEditorOptions options;
    // A path in the empty temporary folder, so no office program exists there.
    options.OfficeProgram = dir.File("geen-soffice");
    TWordProcessor word(options);
    EXPECT_THROW(word.Open(dir.File("a.doc")), XOException);
    // The failed open must leave the file's bytes untouched.
    EXPECT_EQ(ReadBytes(dir.File("a.doc")), "binary");
}

TEST(WordProcessor, RunningWordProcessorIsFoundInProcessList) {
    TempFolder proc;
    auto addProcess = [&](const std::string& pid, const std::string& comm) {
        std::filesystem::create_directories(proc.File(pid));
        WriteBytes(proc.File(pid) + "/comm", comm + "\n");
    };
    addProcess("100", "bash");
    // The soffice.bin under "self" must not count; only the one under "200" makes the result true.
    addProcess("self", "soffice.bin");
    EXPECT_FALSE(WordProcessorRunning(proc.Path()));
    addProcess("200", "soffice.bin");
    EXPECT_TRUE(WordProcessorRunning(proc.Path()));
}

// Adding a text after a search text: only where it does not follow already, in every kind of document.
TEST(WordProcessor, AddsAfterTheSearchTextOnlyWhereTheAdditionIsNotThereYet) {
    struct Case {
        const char* file;
        std::string before;
        TAddOutcome outcome;
        std::string after;  // the visible text, or the bytes of a text or RTF file
    };
    const std::string para = "<w:p><w:r><w:t xml:space=\"preserve\">";
    const std::string end = "</w:t></w:r></w:p>";
    // a.txt gets the addition only after its first "Geachte". b.txt shows that a different letter
    // case still counts as already there. In d.txt the search text ends the file. In e.rtf and
    // h.docx the addition counts as present even across an RTF group or split runs.
    const std::vector<Case> cases = {
        {"a.txt", "Geachte,\r\nGeachte heer,", TAddOutcome::Added, "Geachte heer,\r\nGeachte heer,"},
        {"b.txt", "Geachte HEER,", TAddOutcome::AlreadyThere, "Geachte HEER,"},
        {"c.txt", "Beste,", TAddOutcome::NotFound, "Beste,"},
        {"d.txt", "Geachte", TAddOutcome::Added, "Geachte heer"},
        {"e.rtf", "{\\rtf1 Geachte{\\b  heer}\\par Geachte,}", TAddOutcome::Added,
         "{\\rtf1 Geachte{\\b  heer}\\par Geachte heer,}"},
        {"f.rtf", "{\\rtf1 Geachte{\\b  heer}}", TAddOutcome::AlreadyThere, "{\\rtf1 Geachte{\\b  heer}}"},
        {"g.docx", para + "Geachte" + end + para + "Geachte heer" + end, TAddOutcome::Added,
         "Geachte heer\nGeachte heer\n"},
        {"h.docx", para + "Geachte</w:t></w:r><w:r><w:t xml:space=\"preserve\"> heer" + end,
         TAddOutcome::AlreadyThere, "Geachte heer\n"},
    };
    TempFolder dir;
    TWordProcessor word;
    for (const Case& c : cases) {
        std::string path = dir.File(c.file);
        // The docx cases need a whole package written and its visible text read back. The others
        // are compared byte for byte.
        bool docx = path.ends_with(".docx");
        if (docx) {
            WriteDocx(path, c.before);
        } else {
            WriteBytes(path, c.before);
        }
        word.Open(path);
        EXPECT_EQ(word.FindAndAddAfter("Geachte", " heer"), c.outcome) << c.file;
        word.Save();
        // Closed before the file is read back, so the saved bytes are what gets checked.
        word.CloseDocument();
        if (docx) {
            TDocxDocument doc(path);
            // VisibleText ends each paragraph with "\n".
            EXPECT_EQ(doc.VisibleText(), c.after) << c.file;
        } else {
            EXPECT_EQ(ReadBytes(path), c.after) << c.file;
        }
    }
}

TEST(FileBytes, RecognisesOnlyTheTemporaryFilesOfAnInterruptedWrite) {
    for (const char* name :
         {".brief.rtf.tmp-Ab12Cd", ".a.tmp-000000", ".brief.docx.saving", "..brief.docx.saving.tmp-xY9zzz"}) {
        EXPECT_TRUE(IsInterruptedWriteLeftover(name)) << name;
    }
    for (const char* name :
         {"brief.rtf.tmp-Ab12Cd", ".tmp-Ab12Cd", ".brief.rtf.tmp-Ab12C", ".brief.rtf.tmp-Ab12Cde",
          ".brief.rtf.tmp-Ab 2Cd", ".saving", "brief.saving", ".brief.rtf", ".x.Ab12Cd", ""}) {
        EXPECT_FALSE(IsInterruptedWriteLeftover(name)) << name;
    }
}
