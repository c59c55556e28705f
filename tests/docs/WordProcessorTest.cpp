#include <gtest/gtest.h>

#include <filesystem>

#include "DocxTestFiles.h"
#include "ProcessList.h"
#include "WordProcessor.h"
#include "XOException.h"

TEST(WordProcessor, EditsByExtensionAndRefusesUnknownTypes) {
    TempFolder dir;
    WriteBytes(dir.File("a.TXT"), "oud");
    WriteBytes(dir.File("b.rtf"), "{\\rtf1 oud}");
    WriteBytes(dir.File("c.odt"), "x");
    TWordProcessor word;
    word.Connect();
    word.Open(dir.File("a.TXT"));
    EXPECT_TRUE(word.FindAndReplace("oud", "nieuw"));
    word.Save();
    word.CloseDocument();
    word.Open(dir.File("b.rtf"));
    EXPECT_TRUE(word.FindAndReplace("oud", "nieuw"));
    word.Save();
    word.Quit();
    EXPECT_EQ(ReadBytes(dir.File("a.TXT")), "nieuw");
    EXPECT_EQ(ReadBytes(dir.File("b.rtf")), "{\\rtf1 nieuw}");
    EXPECT_THROW(word.Open(dir.File("c.odt")), XOException);
    EXPECT_THROW(word.FindAndReplace("a", "b"), XOException);
}

TEST(WordProcessor, LegacyDocFailsToOpenWithoutOfficeProgram) {
    TempFolder dir;
    WriteBytes(dir.File("a.doc"), "binary");
    DocumentEditorOptions options;
    options.OfficeProgram = dir.File("geen-soffice");
    TWordProcessor word(options);
    EXPECT_THROW(word.Open(dir.File("a.doc")), XOException);
    EXPECT_EQ(ReadBytes(dir.File("a.doc")), "binary");
}

TEST(WordProcessor, RunningWordProcessorIsFoundInProcessList) {
    TempFolder proc;
    auto addProcess = [&](const std::string& pid, const std::string& comm) {
        std::filesystem::create_directories(proc.File(pid));
        WriteBytes(proc.File(pid) + "/comm", comm + "\n");
    };
    addProcess("100", "bash");
    addProcess("self", "soffice.bin");
    EXPECT_FALSE(WordProcessorRunning(proc.Path()));
    addProcess("200", "soffice.bin");
    EXPECT_TRUE(WordProcessorRunning(proc.Path()));
}
