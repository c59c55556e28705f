#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>

#include "EngineFixture.h"
#include "RunLock.h"
#include "XODateTime.h"

namespace {

// --- writability check and status listing ---------------------------------------------------------------

TEST_F(EngineTest, WritabilityCheckExplainsMissingFolderAndFiles) {
    std::filesystem::remove_all(docupdate);
    std::string name;
    EXPECT_FALSE(engine->XMLBeschrijfbaar(name));
    ASSERT_EQ(prompts.Texts("error").size(), 1u);
    EXPECT_EQ(prompts.Texts("error")[0],
              "Dit programma staat niet in dezelfde directory als Nelo, neem contact op met uw "
              "applicatiebeheerder.");

    Write(program + "Nelo.exe", "");
    EXPECT_FALSE(engine->XMLBeschrijfbaar(name));
    EXPECT_EQ(prompts.Texts("error")[1],
              "Kan de directory '" + docupdate + "' niet vinden, er zijn kennelijk geen updates?");

    std::filesystem::create_directories(docupdate);
    EXPECT_FALSE(engine->XMLBeschrijfbaar(name));
    EXPECT_EQ(prompts.Texts("error")[2],
              "Kan de geen xml-bestanden in '" + docupdate + "' vinden, er zijn kennelijk geen updates?");

    Write(docupdate + "a.xml", InstructionXml("4.6", {}));
    std::string bytes = Read(docupdate + "a.xml");
    EXPECT_TRUE(engine->XMLBeschrijfbaar(name));
    EXPECT_EQ(Read(docupdate + "a.xml"), bytes);  // checked, not rewritten
    EXPECT_EQ(name, "");
}

TEST_F(EngineTest, WritabilityCheckNamesTheFileThatCannotBeWritten) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    Write(docupdate + "a.xml", InstructionXml("4.6", {}));
    Write(docupdate + "b.xml", InstructionXml("4.7", {}));
    chmod((docupdate + "b.xml").c_str(), 0444);
    std::string name;
    EXPECT_FALSE(engine->XMLBeschrijfbaar(name));
    EXPECT_EQ(name, "b.xml");
}

TEST_F(EngineTest, PendingReplacementSkipsTheWritabilityCheck) {
    std::filesystem::remove_all(docupdate);
    Write(program + "docreplace4/brief.rtf", "x");
    std::string name;
    EXPECT_TRUE(engine->XMLBeschrijfbaar(name));
    EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(EngineTest, StatusListingDescribesEveryInstruction) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw"},
                                                      {"2", "brief", "Vervang", "", "", "", "", "gesloten"},
                                                      {"3", "akte", "erase", "", "", "", "", "bezig"},
                                                      {"4", "akte", "verwijder"}}));
    Write(docupdate + "b.XML", InstructionXml("4.7", {{"7", "memo", "kopie"}}));
    Write(program + "docreplace4/x.rtf", "x");
    std::vector<std::string> lines{"oud"};
    engine->SchrijfStatus(lines);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "Alle documenten worden verplaatst naar de submap pre4_documenten, en vervangen door nieuwe "
            "documenten",
            "1: nieuw document \"brief\" (open)", "2: nieuw document \"brief\" (gesloten)",
            "3: verwijder het document \"akte\" (bezig)",
            "4: verwijdering van een stuk tekst in document \"akte\" (open)",
            "7: nieuw document kopieren van bestaand document \"memo\" (open)"}));
    EXPECT_EQ(engine->AantalMeldingen(), 3);
}

TEST_F(EngineTest, StatusListingTakesFilesInNameOrderWithoutRegardToCaseAndCarriesTheDescriptionOver) {
    Write(docupdate + "B.xml", InstructionXml("4.7", {{"1", "memo", "verplaats"}}));
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "erase"}}));
    std::vector<std::string> lines;
    engine->SchrijfStatus(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"1: verwijder het document \"brief\" (open)",
                                               "1: verwijder het document \"memo\" (open)"}));
}

// --- the run ---------------------------------------------------------------------------------------------

TEST_F(EngineTest, NoInstructionFilesEndsAtOnceWithoutBoxes) {
    EXPECT_FALSE(Run());
    EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(EngineTest, RunExecutesAllInstructionsAndCleansFinishedFiles) {
    Write(docupdate + "a.xml",
          InstructionXml("4.5", {{"1", "brief", "nieuw"}, {"2", "brief", "vervang", "heer", "mevrouw"}}));
    Write(docupdate + "b.xml", InstructionXml("4.10", {{"1", "memo", "nieuw"}}));
    Write(docupdate + "brief.rtf", "{\\rtf1 Geachte {\\b heer}\\par}");
    Write(docupdate + "memo.txt", "memo");
    Write(docupdate + "memo.docx", "blijft");
    word.running = true;
    EXPECT_TRUE(Run());
    EXPECT_EQ(Read(docs + "brief.rtf"), "{\\rtf1 Geachte {\\b mevrouw}\\par}");
    EXPECT_EQ(Read(docs + "memo.txt"), "memo");
    // Finished files and their .rtf/.txt/.doc payloads are gone; a .docx payload stays.
    EXPECT_FALSE(Exists(docupdate + "a.xml"));
    EXPECT_FALSE(Exists(docupdate + "b.xml"));
    EXPECT_FALSE(Exists(docupdate + "brief.rtf"));
    EXPECT_FALSE(Exists(docupdate + "memo.txt"));
    EXPECT_TRUE(Exists(docupdate + "memo.docx"));
    // 4.10 reads as 4.1, so 4.5 is the higher release.
    EXPECT_EQ(engine->LatestVersionNumber(), "4.5");
    EXPECT_EQ(processed, 3);
    EXPECT_EQ(
        prompts.Texts("notice"),
        std::vector<std::string>{
            "MS Word wordt exclusief gebruikt voor deze update, het is verstandig om MS Word te sluiten."});
    EXPECT_EQ(prompts.Texts("information"), std::vector<std::string>{"Alle updates zijn verwerkt"});
}

TEST_F(EngineTest, StatusIsWrittenBackKeepingTheFileLayout) {
    std::string xml = InstructionXml("4.6", {{"1", "brief", "nieuw"}, {"2", "caf\xE9", "erase"}});
    Write(docupdate + "a.xml", xml);
    Write(docupdate + "brief.rtf", "{\\rtf1 x}");
    TXMLDocumentActie actie;
    std::string file;
    engine->HaalVolgendeActie(actie, file);
    EXPECT_EQ(actie.nummer, 1);
    EXPECT_EQ(file, "a.xml");
    std::string expected = xml;
    expected.replace(expected.find("<status>open"), 12, "<status>bezig");
    EXPECT_EQ(Read(docupdate + "a.xml"), expected);
    engine->SchrijfActieStatus(file, actie, true);
    expected.replace(expected.find("<status>bezig"), 13, "<status>gesloten");
    EXPECT_EQ(Read(docupdate + "a.xml"), expected);
}

TEST_F(EngineTest, DeclinedConfirmationClosesWithoutExecuting) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw", "", "", "ja", "Nieuwe brief?"},
                                                      {"2", "memo", "nieuw", "", "", "", "Niet gevraagd"}}));
    Write(docupdate + "brief.rtf", "x");
    Write(docupdate + "memo.rtf", "y");
    prompts.answer = false;
    EXPECT_TRUE(Run());
    EXPECT_EQ(prompts.Texts("question"),
              std::vector<std::string>{"Nieuwe brief?\r Wilt u deze wijziging laten doorvoeren?"});
    EXPECT_FALSE(Exists(docs + "brief.rtf"));
    EXPECT_EQ(Read(docs + "memo.rtf"), "y");
    EXPECT_EQ(processed, 2);
    EXPECT_FALSE(Exists(docupdate + "a.xml"));  // nothing left open: the declined one counts as done
}

TEST_F(EngineTest, ConfirmationValues) {
    for (const char* yes : {"J", "ja", "Y", "yes", "t", "TRUE", "1", "On"}) {
        EXPECT_TRUE(TmodDocUpdate::IsYesValue(yes)) << yes;
    }
    for (const char* no : {"", "nee", " ja", "2", "jaa"}) {
        EXPECT_FALSE(TmodDocUpdate::IsYesValue(no)) << no;
    }
}

TEST_F(EngineTest, TextNotFoundShowsInformationAndCloses) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "vervang", "afwezig", "nieuw"},
                                                      {"2", "brief", "extra", "afwezig", "x"},
                                                      {"3", "brief", "verwijder", "afwezig"}}));
    Write(docs + "brief.rtf", "{\\rtf1 tekst}");
    EXPECT_TRUE(Run());
    auto info = prompts.Texts("information");
    ASSERT_EQ(info.size(), 4u);
    const std::string tail =
        "niet uitvoeren. Het programma gaat gewoon door, omdat waarschijnlijk de tekst al aangepast was. In "
        "Word is "
        "het document nu geopend, indien u dit wilt controleren.";
    EXPECT_EQ(info[0], "Kan de vervanging in '" + docs + "brief.rtf' van\r'afwezig'\rnaar\r'nieuw'\r" + tail);
    EXPECT_EQ(info[1], "Kan de extra tekst in '" + docs + "brief.rtf' van \r'afwezig'\rnaar\r'x'\r" + tail);
    EXPECT_EQ(info[2], "Kan de verwijdering in '" + docs + "brief.rtf' van \r'afwezig'\r" + tail);
    EXPECT_EQ(Read(docs + "brief.rtf"), "{\\rtf1 tekst}");
}

TEST_F(EngineTest, ExtraAndVerwijderEditTheText) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "extra", "Geachte", " heer"},
                                                      {"2", "memo", "verwijder", " oud"}}));
    Write(docs + "brief.txt", "Geachte,");
    Write(docs + "memo.rtf", "{\\rtf1 nieuw{\\i  oud}}");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Read(docs + "brief.txt"), "Geachte heer,");
    EXPECT_EQ(Read(docs + "memo.rtf"), "{\\rtf1 nieuw{\\i }}");
}

TEST_F(EngineTest, FailingInstructionGoesBackToOpenAndEndsTheRun) {
    Write(docupdate + "a.xml",
          InstructionXml("4.6", {{"1", "brief", "vervang", "a", "b"}, {"2", "memo", "nieuw"}}));
    Write(docs + "brief.rtf", "{\\rtf1 a}");
    Write(docupdate + "memo.rtf", "x");
    word.failOpen = true;
    EXPECT_FALSE(Run());
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
    EXPECT_EQ(StatusOf("a.xml", "2"), "open");
    EXPECT_FALSE(Exists(docs + "memo.rtf"));
    EXPECT_EQ(meldingen.back(), "Kan geen connectie maken met word of het document");
    EXPECT_TRUE(prompts.Texts("information").empty());
    // The next run picks it again.
    word.failOpen = false;
    EXPECT_TRUE(Run());
    EXPECT_EQ(Read(docs + "brief.rtf"), "{\\rtf1 b}");
}

TEST_F(EngineTest, ErrorInsideAnInstructionLeavesItOpenAndTravelsOn) {
    Write(docupdate + "a.xml",
          InstructionXml("4.6", {{"1", "memo", "nieuw"}, {"2", "brief", "vervang", "a", "b"}}));
    Write(docupdate + "memo.rtf", "x");
    Write(docs + "brief.rtf", "{\\rtf1 a}");
    word.throwOnFind = true;
    EXPECT_THROW(Run(), XOException);
    EXPECT_EQ(StatusOf("a.xml", "1"), "gesloten");
    EXPECT_EQ(StatusOf("a.xml", "2"), "open");
    EXPECT_EQ(processed, 2);
}

TEST_F(EngineTest, WordProcessorIsRestartedAfterEveryFifthReplacement) {
    std::vector<Instr> list;
    for (int i = 1; i <= 10; ++i) {
        list.push_back({std::to_string(i), "brief", i <= 5 ? "vervang" : "extra", "x", "x"});
    }
    Write(docupdate + "a.xml", InstructionXml("4.6", list));
    Write(docs + "brief.txt", "x");
    EXPECT_TRUE(Run());
    EXPECT_EQ(word.quits, 2);  // after 5 (vervang) and 10 (extra)
}

TEST_F(EngineTest, InstructionsLeftBusyAreNamedKeptAndBlockTheRelease) {
    const std::string busy = InstructionXml("4.6", {{"1", "brief", "nieuw", "", "", "", "", "bezig"},
                                                    {"2", "akte", "extra", "a", "b", "", "", "gesloten"}});
    const std::string finished = InstructionXml("4.9", {{"1", "memo", "nieuw", "", "", "", "", "gesloten"}});
    Write(docupdate + "a.xml", busy);
    Write(docupdate + "b.xml", finished);
    Write(docupdate + "brief.rtf", "x");
    std::vector<std::string> lines;
    engine->SchrijfStatus(lines);
    EXPECT_EQ(engine->AantalMeldingen(), 0);
    // Declined: nothing is carried out, both files stay as they were, and the run is not complete.
    prompts.answer = false;
    EXPECT_FALSE(Run());
    EXPECT_EQ(Read(docupdate + "a.xml"), busy);
    EXPECT_EQ(Read(docupdate + "b.xml"), finished);
    EXPECT_FALSE(Exists(docs + "brief.rtf"));
    EXPECT_EQ(engine->LatestVersionNumber(), "");
    EXPECT_TRUE(prompts.Texts("information").empty());
    const std::string named = "\r\n- a.xml, instructie 1: nieuw in document 'brief'";
    ASSERT_EQ(prompts.Texts("question").size(), 1u);
    EXPECT_NE(prompts.Texts("question")[0].find(named), std::string::npos);
    EXPECT_NE(prompts.Texts("question")[0].find("Wilt u deze instructies opnieuw laten uitvoeren?"),
              std::string::npos);
    EXPECT_TRUE(meldingen.back().starts_with("Deze instructies zijn begonnen maar niet afgemaakt"));
    EXPECT_NE(meldingen.back().find(named), std::string::npos);

    // Accepted: the instruction is carried out again, and then everything is finished.
    prompts.answer = true;
    EXPECT_TRUE(Run());
    EXPECT_EQ(Read(docs + "brief.rtf"), "x");
    EXPECT_FALSE(Exists(docupdate + "a.xml"));
    EXPECT_FALSE(Exists(docupdate + "b.xml"));
    EXPECT_EQ(engine->LatestVersionNumber(), "4.9");
    EXPECT_EQ(prompts.Texts("information"), std::vector<std::string>{"Alle updates zijn verwerkt"});
}

TEST_F(EngineTest, RetryOfInterruptedInstructionsCanBeDecidedBeforehand) {
    const std::string busy = InstructionXml("4.6", {{"7", "brief", "nieuw", "", "", "", "", "bezig"}});
    Write(docupdate + "brief.rtf", "x");
    for (auto choice : {TmodDocUpdate::TRetryInterrupted::No, TmodDocUpdate::TRetryInterrupted::Yes}) {
        Write(docupdate + "a.xml", busy);
        engine->SetRetryInterrupted(choice);
        bool yes = choice == TmodDocUpdate::TRetryInterrupted::Yes;
        EXPECT_EQ(Run(), yes);
        EXPECT_EQ(Exists(docs + "brief.rtf"), yes);
        EXPECT_EQ(Exists(docupdate + "a.xml"), !yes);
        EXPECT_TRUE(Mentioned("- a.xml, instructie 7: nieuw in document 'brief'"));
    }
    EXPECT_TRUE(prompts.Texts("question").empty());
}

TEST_F(EngineTest, ExtraAddsItsTextOnlyWhereItDoesNotFollowTheSearchTextYet) {
    // As after an interruption: the addition was made before, the status still says "open".
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "extra", "Geachte", " heer"},
                                                      {"2", "memo", "extra", "Geachte", " heer"},
                                                      {"3", "akte", "extra", "datum:", " {DATUM}"}}));
    Write(docs + "brief.txt", "Geachte heer,");
    Write(docs + "memo.rtf", "{\\rtf1 Geachte{\\b  HEER},\\par Geachte,}");
    Write(docs + "akte.txt", "datum:\r\n");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Read(docs + "brief.txt"), "Geachte heer,");
    EXPECT_EQ(Read(docs + "memo.rtf"), "{\\rtf1 Geachte{\\b  HEER},\\par Geachte heer,}");
    EXPECT_EQ(Read(docs + "akte.txt"), "datum: {DATUM}\r\n");
    EXPECT_EQ(word.saves, 2);  // the unchanged brief.txt is not written
    EXPECT_TRUE(Mentioned("De extra tekst ' heer' staat in '" + docs + "brief.txt' al na 'Geachte'"));
    EXPECT_TRUE(prompts.Texts("information") == std::vector<std::string>{"Alle updates zijn verwerkt"});
}

TEST_F(EngineTest, ADocumentIsWrittenOnlyWhenAnEditChangedIt) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "vervang", "afwezig", "x"},
                                                      {"2", "brief", "verwijder", "afwezig"},
                                                      {"3", "brief", "extra", "afwezig", "x"},
                                                      {"4", "memo", "vervang", "oud", "nieuw"}}));
    Write(docs + "brief.txt", "tekst");
    Write(docs + "memo.txt", "oud");
    auto before = std::filesystem::last_write_time(docs + "brief.txt");
    std::filesystem::last_write_time(docs + "brief.txt", before - std::chrono::hours(1));
    before = std::filesystem::last_write_time(docs + "brief.txt");
    EXPECT_TRUE(Run());
    EXPECT_EQ(word.saves, 1);
    EXPECT_EQ(std::filesystem::last_write_time(docs + "brief.txt"), before);
    EXPECT_EQ(Read(docs + "memo.txt"), "nieuw");
}

TEST_F(EngineTest, TemporaryFilesOfAnInterruptedWriteAreRemovedFromTheDocumentFolder) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "vervang", "a", "b"}}));
    Write(docs + "brief.txt", "a");
    Write(docs + ".brief.txt.tmp-Ab12Cd", "hal");
    Write(docs + ".brief.docx.saving", "half");
    Write(docs + ".eigen.txt", "van de gebruiker");
    Write(docs + ".brief.txt.tmp-kort", "van de gebruiker");
    Write(docs + "sub/.brief.txt.tmp-Ab12Cd", "in een andere map");
    EXPECT_TRUE(Run());
    EXPECT_FALSE(Exists(docs + ".brief.txt.tmp-Ab12Cd"));
    EXPECT_FALSE(Exists(docs + ".brief.docx.saving"));
    EXPECT_TRUE(Exists(docs + ".eigen.txt"));
    EXPECT_TRUE(Exists(docs + ".brief.txt.tmp-kort"));
    EXPECT_TRUE(Exists(docs + "sub/.brief.txt.tmp-Ab12Cd"));
    EXPECT_EQ(Read(docs + "brief.txt"), "b");
}

// The numbers identify the instructions within their file. A file with a repeated, missing or unusable number
// is refused as a whole before anything of the run is carried out: no instruction file and no document
// changes, also not those of the other files, and the closing message names the file and the numbers.
TEST_F(EngineTest, RepeatedOrUnusableInstructionNumbersRefuseTheRunBeforeAnythingChanges) {
    struct Case {
        std::vector<Instr> list;
        std::vector<std::string> named;
    };
    const Instr edit{"1", "brief", "extra", "10 euro", " incl. btw"};
    const Case cases[] = {
        {{edit, {"1", "brief", "vervang", "Geachte", "Beste"}},
         {"b.xml: nummer 1 staat er meer dan eens in"}},
        {{{"2", "memo", "nieuw"}, {"1", "brief", "erase"}, {"2", "memo", "erase"}, {"1", "akte", "nieuw"}},
         {"b.xml: de nummers 1 en 2 staan er meer dan eens in"}},
        {{{"0", "brief", "nieuw"}, {"2", "memo", "nieuw"}},
         {"b.xml: nummer '0' is geen positief geheel getal"}},
        {{{"-3", "brief", "nieuw"}}, {"nummer '-3' is geen positief geheel getal"}},
        {{{"x1", "brief", "nieuw"}}, {"nummer 'x1' is geen positief geheel getal"}},
        {{{"1.5", "brief", "nieuw"}}, {"nummer '1.5' is geen positief geheel getal"}},
        {{{"99999999999", "brief", "nieuw"}}, {"nummer '99999999999' is geen positief geheel getal"}},
        {{{"", "brief", "nieuw"}}, {"nummer '' is geen positief geheel getal"}},
        {{{"1", "brief", "nieuw"}, {"zonder", "memo", "nieuw"}},
         {"b.xml: de 2e instructie heeft geen nummer"}},
        {{{"0", "brief", "nieuw"}, {"0", "memo", "nieuw"}, {"4", "memo", "erase"}, {"4", "x", "erase"}},
         {"b.xml: nummer 4 staat er meer dan eens in; nummer '0' is geen positief geheel getal (2 keer)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.front());
        std::filesystem::remove_all(program);
        std::filesystem::remove_all(docs);
        meldingen.clear();
        prompts.boxes.clear();
        // A good file before the refused one: it is not carried out either, so releases never run out of
        // order.
        Write(docupdate + "a.xml", InstructionXml("4.5", {{"1", "brief", "vervang", "10 euro", "11 euro"}}));
        std::string xml = InstructionXml("4.6", c.list);
        // "zonder" stands for an instruction without the attribute.
        if (std::size_t at = xml.find(" nummer=\"zonder\""); at != std::string::npos) {
            xml.erase(at, std::string(" nummer=\"zonder\"").size());
        }
        Write(docupdate + "b.xml", xml);
        Write(docupdate + "memo.rtf", "{\\rtf1 memo}");
        Write(docs + "brief.txt", "Geachte heer, het kost 10 euro.");
        Write(docs + ".brief.txt.tmp-Ab12Cd", "Geachte");
        const auto programBefore = Tree(program);
        const auto docsBefore = Tree(docs);

        EXPECT_FALSE(Run());
        EXPECT_EQ(Tree(program), programBefore);
        EXPECT_EQ(Tree(docs), docsBefore);
        EXPECT_EQ(processed, 0);
        EXPECT_EQ(engine->LatestVersionNumber(), "");
        EXPECT_TRUE(prompts.Texts("information").empty());
        ASSERT_FALSE(meldingen.empty());
        for (const std::string& part : c.named) {
            EXPECT_NE(meldingen.back().find(part), std::string::npos) << meldingen.back();
        }
        EXPECT_EQ(meldingen.back().find("a.xml"), std::string::npos) << meldingen.back();
    }
}

TEST_F(EngineTest, NumbersWithBlanksAreReadAndWrittenBack) {
    EXPECT_EQ(TmodDocUpdate::ReadNummer(" 12 "), 12);
    EXPECT_EQ(TmodDocUpdate::ReadNummer(""), -1);
    EXPECT_EQ(TmodDocUpdate::ReadNummer("3a"), -1);
    Write(docupdate + "a.xml", InstructionXml("4.6", {{" 3 ", "brief", "controleerbestaan"}}));
    Write(docs + "brief.rtf", "x");
    Write(docupdate + "brief.rtf", "y");
    TXMLDocumentActie actie;
    std::string file;
    engine->HaalVolgendeActie(actie, file);
    engine->SchrijfActieStatus(file, actie, true);
    EXPECT_EQ(StatusOf("a.xml", " 3 "), "gesloten");
}

TEST_F(EngineTest, ReleaseNumbersCompareNumerically) {
    engine->OnthoudVersie("abc");
    EXPECT_EQ(engine->LatestVersionNumber(), "");
    engine->OnthoudVersie("4,6");
    engine->OnthoudVersie("4.10");
    EXPECT_EQ(engine->LatestVersionNumber(), "4,6");
    engine->OnthoudVersie("4.7");
    EXPECT_EQ(engine->LatestVersionNumber(), "4.7");
    EXPECT_DOUBLE_EQ(TmodDocUpdate::VersionNumber(" 4,5 "), 4.5);
}

// --- one run at a time -----------------------------------------------------------------------------------

TEST_F(EngineTest, RunLockIsExclusiveAndGoesWithItsHolder) {
    const std::string lockFile = TRunLock::LockFile(program);
    EXPECT_EQ(lockFile, docupdate + ".velmar.lock");
    {
        TRunLock first(program);
        try {
            TRunLock second(program);
            ADD_FAILURE() << "a second lock was taken";
        } catch (const TRunLocked& e) {
            EXPECT_NE(std::string(e.what()).find("Er loopt al een update van de documenten vanuit deze "
                                                 "programmamap (proces " +
                                                 std::to_string(getpid()) + " op "),
                      std::string::npos)
                << e.what();
        }
    }
    // Released with its holder; the file stays and is no instruction file.
    { TRunLock again(program); }
    std::string name;
    EXPECT_FALSE(engine->XMLBeschrijfbaar(name));
    EXPECT_EQ(prompts.Texts("error"), std::vector<std::string>{"Kan de geen xml-bestanden in '" + docupdate +
                                                               "' vinden, er zijn kennelijk geen updates?"});

    // Another process holds it until it dies.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        int fd = open(lockFile.c_str(), O_RDWR);
        char ok = (fd >= 0 && flock(fd, LOCK_EX) == 0) ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    EXPECT_THROW(TRunLock{program}, TRunLocked);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_NO_THROW(TRunLock{program});

    // Without an instruction folder (a pending replacement of all documents) the lock is in the program
    // folder.
    std::filesystem::remove_all(docupdate);
    EXPECT_EQ(TRunLock::LockFile(program), program + ".velmar.lock");
}

// --- the actions -----------------------------------------------------------------------------------------

TEST_F(EngineTest, NieuwCopiesEveryKindAndKeepsTheOldVersionBeside) {
    Write(docupdate + "brief.doc", "nieuw doc");
    Write(docupdate + "brief.rtf", "nieuw rtf");
    Write(docs + "brief.doc", "oud doc");
    Write(docs + "brief.rtf", "oud rtf");
    Write(docs + "orgineel van " + FormatDateTime("yyyy mm dd", Now()) + " brief.rtf", "eerdere backup");
    TXMLDocumentActie a{1, "brief", "NIEUW", "", "", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(a));
    std::string stamp = FormatDateTime("yyyy mm dd", Now());
    EXPECT_EQ(Read(docs + "brief.doc"), "nieuw doc");
    EXPECT_EQ(Read(docs + "brief.rtf"), "nieuw rtf");
    EXPECT_EQ(Read(docs + "orgineel van " + stamp + " brief.doc"), "oud doc");
    // An earlier backup of the same day is kept; the new one gets a number.
    EXPECT_EQ(Read(docs + "orgineel van " + stamp + " brief.rtf"), "eerdere backup");
    EXPECT_EQ(Read(docs + "orgineel van " + stamp + " (2) brief.rtf"), "oud rtf");
    EXPECT_TRUE(
        Mentioned("Kopieren van bestand '" + docupdate + "brief.doc' naar '" + docs + "brief.doc' gelukt."));
}

// The new version is written in full before the old one moves aside; when the backup name or the temporary
// name is longer than the system allows, the instruction fails and the document stays as it was.
TEST_F(EngineTest, NieuwWhoseBackupNameIsTooLongLeavesTheDocumentAsItWas) {
    // 235 bytes: the temporary name fits, the backup name does not; 250 bytes: neither fits.
    for (std::size_t length : {235u, 250u}) {
        SCOPED_TRACE(length);
        std::filesystem::remove_all(program);
        std::filesystem::remove_all(docs);
        std::filesystem::create_directories(docs);
        meldingen.clear();
        const std::string naam(length, 'a');
        Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", naam, "nieuw"}}));
        Write(docupdate + naam + ".rtf", "{\\rtf1 nieuw}");
        Write(docs + naam + ".rtf", "{\\rtf1 eigen}");
        const auto before = Tree(docs);
        EXPECT_FALSE(Run());
        EXPECT_EQ(Tree(docs), before);
        EXPECT_EQ(StatusOf("a.xml", "1"), "open");
        EXPECT_TRUE(Mentioned("naam te lang (File name too long). Het document is niet gewijzigd."))
            << meldingen.back();
        EXPECT_TRUE(prompts.Texts("information").empty());
    }
}

// The new version keeps the access of the document it replaces, and a document that is a symbolic link gets
// the new version at the file it points to, with the backup beside that file.
TEST_F(EngineTest, NieuwKeepsTheAccessOfTheDocumentAndUpdatesTheFileALinkPointsTo) {
    const std::string stamp = FormatDateTime("yyyy mm dd", Now());
    Write(docupdate + "prive.txt", "nieuw prive");
    Write(docs + "prive.txt", "oud prive");
    chmod((docs + "prive.txt").c_str(), 0600);
    Write(docupdate + "gedeeld.txt", "nieuw gedeeld");
    Write(root + "gedeeld/gedeeld.txt", "oud gedeeld");
    std::filesystem::create_symlink(root + "gedeeld/gedeeld.txt", docs + "gedeeld.txt");
    EXPECT_TRUE(engine->VoerActieUit({1, "prive", "nieuw", "", "", false, ""}));
    EXPECT_TRUE(engine->VoerActieUit({2, "gedeeld", "nieuw", "", "", false, ""}));
    struct stat st {};
    ASSERT_EQ(stat((docs + "prive.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Read(docs + "prive.txt"), "nieuw prive");
    EXPECT_EQ(Read(docs + "orgineel van " + stamp + " prive.txt"), "oud prive");
    EXPECT_TRUE(std::filesystem::is_symlink(docs + "gedeeld.txt"));
    EXPECT_EQ(Read(root + "gedeeld/gedeeld.txt"), "nieuw gedeeld");
    EXPECT_EQ(Read(root + "gedeeld/orgineel van " + stamp + " gedeeld.txt"), "oud gedeeld");
}

TEST_F(EngineTest, NieuwWithoutPayloadWarns) {
    TXMLDocumentActie a{1, "afwezig", "nieuw", "", "", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(a));
    EXPECT_EQ(prompts.Texts("warning"),
              std::vector<std::string>{"Waarschuwing; document afwezig niet gevonden"});
}

TEST_F(EngineTest, ControleerBestaanCopiesOnlyWhatIsAbsent) {
    Write(docupdate + "brief.rtf", "nieuw");
    Write(docupdate + "brief.txt", "nieuw");
    Write(docs + "brief.rtf", "eigen");
    TXMLDocumentActie a{1, "brief", "controleerbestaan", "", "", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(a));
    EXPECT_EQ(Read(docs + "brief.rtf"), "eigen");
    EXPECT_EQ(Read(docs + "brief.txt"), "nieuw");
    EXPECT_TRUE(prompts.boxes.empty());
}

TEST_F(EngineTest, KopieCopiesAnExistingDocumentUnderANewName) {
    Write(docs + "bron.txt", "tekst");
    TXMLDocumentActie a{1, "x", "kopie", "bron", "doel", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(a));
    EXPECT_EQ(Read(docs + "doel.txt"), "tekst");
    Write(docs + "doel.txt", "eigen");
    EXPECT_TRUE(engine->VoerActieUit(a));
    EXPECT_EQ(Read(docs + "doel.txt"), "eigen");
    TXMLDocumentActie missing{2, "x", "kopie", "geen", "doel", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(missing));
    EXPECT_EQ(
        prompts.Texts("warning"),
        std::vector<std::string>{
            "Waarschuwing; document geen.doc niet gevonden, had wel gemoeten, neem contact op met Orvanto"});
}

TEST_F(EngineTest, EraseTakesTheBareNameFirst) {
    for (const char* name : {"akte", "akte.nlo", "akte.rtf", "akte.txt", "akte.doc"}) {
        Write(docs + name, name);
    }
    TXMLDocumentActie a{1, "akte", "erase", "", "", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(a));
    EXPECT_FALSE(Exists(docs + "akte"));
    EXPECT_TRUE(Exists(docs + "akte.nlo"));
    EXPECT_TRUE(engine->VoerActieUit(a));
    EXPECT_FALSE(Exists(docs + "akte.nlo"));
    EXPECT_TRUE(Exists(docs + "akte.rtf"));
    TXMLDocumentActie none{2, "geen", "erase", "", "", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(none));
}

// An action outside the table is not carried out and is not done: the instruction goes back to "open", the
// run ends there and its release is not recorded.
TEST_F(EngineTest, UnknownActionFailsTheInstructionAndEndsTheRun) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw"},
                                                      {"2", "brief", "verplaats", "archief"},
                                                      {"3", "memo", "nieuw"}}));
    Write(docupdate + "brief.rtf", "{\\rtf1 brief}");
    Write(docupdate + "memo.rtf", "{\\rtf1 memo}");
    EXPECT_FALSE(Run());
    EXPECT_EQ(StatusOf("a.xml", "1"), "gesloten");
    EXPECT_EQ(StatusOf("a.xml", "2"), "open");
    EXPECT_EQ(StatusOf("a.xml", "3"), "open");
    EXPECT_TRUE(Exists(docs + "brief.rtf"));
    EXPECT_FALSE(Exists(docs + "memo.rtf"));
    EXPECT_EQ(engine->LatestVersionNumber(), "");
    EXPECT_TRUE(prompts.Texts("information").empty());
    EXPECT_TRUE(
        Mentioned("Interne fout, actie is niet herkend (verplaats) in instructie 2 voor document 'brief'"));

    TXMLDocumentActie a{1, "brief", "Verplaats", "", "", false, ""};
    EXPECT_FALSE(engine->VoerActieUit(a));
}

TEST_F(EngineTest, MissingDocumentForAnEditIsReportedAndSucceeds) {
    TXMLDocumentActie a{1, "geen", "vervang", "a", "b", false, ""};
    EXPECT_TRUE(engine->VoerActieUit(a));
    EXPECT_EQ(meldingen.back(),
              "Het bestand '" + docs + "geen' is niet gevonden, kan de aanpassing daarom niet doen!");
    EXPECT_EQ(word.opens, 0);
}

TEST_F(EngineTest, CopyOfAMissingSourceFails) {
    EXPECT_FALSE(engine->KopieerBestand(docupdate + "x.rtf", docs + "x.rtf"));
    EXPECT_EQ(meldingen.back(), "Kan bestand '" + docupdate + "x.rtf' niet vinden, controleer de paden");
}

// --- safe names and malformed files ---------------------------------------------------------------------

TEST_F(EngineTest, NamesWithAPathAreRefusedAndTheInstructionStaysOpen) {
    Write(root + "buiten.rtf", "buiten");
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "../buiten", "erase"}}));
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Exists(root + "buiten.rtf"));
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
    EXPECT_TRUE(Mentioned("De documentnaam '../buiten' in instructie 1 is niet toegestaan"));

    for (const char* bad : {"a/b", "a\\b", "..", "x..y"}) {
        EXPECT_FALSE(TmodDocUpdate::IsSafeDocumentName(bad)) << bad;
    }
    TXMLDocumentActie kopie{2, "x", "kopie", "bron", "../../etc/doel", false, ""};
    EXPECT_FALSE(engine->VoerActieUit(kopie));
}

TEST_F(EngineTest, MalformedInstructionFilesAreSkippedAndKept) {
    Write(docupdate + "1_kapot.xml", "<documenten versie=\"4.1\"><document");
    Write(docupdate + "2_geenversie.xml", "<documenten><document nummer=\"1\"/></documenten>");
    Write(docupdate + "3_onvolledig.xml",
          "<documenten versie=\"4.2\"><document nummer=\"1\"><naam>x</naam>"
          "</document></documenten>");
    Write(docupdate + "4_ander.xml", "<lijst versie=\"4.2\"/>");
    Write(docupdate + "5_goed.xml", InstructionXml("4.3", {{"1", "brief", "nieuw"}}));
    Write(docupdate + "brief.rtf", "x");
    // The good file is carried out, but the run is not complete: no release, no success message, and the
    // closing message names every file that was skipped.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Read(docs + "brief.rtf"), "x");
    for (const char* name : {"1_kapot.xml", "2_geenversie.xml", "3_onvolledig.xml", "4_ander.xml"}) {
        EXPECT_TRUE(Exists(docupdate + name)) << name;
        EXPECT_TRUE(Mentioned(std::string("Het instructiebestand '") + name + "' wordt overgeslagen"))
            << name;
        EXPECT_NE(meldingen.back().find(std::string("\r\n- ") + name), std::string::npos) << name;
    }
    EXPECT_TRUE(meldingen.back().starts_with("Deze instructiebestanden zijn overgeslagen"));
    EXPECT_TRUE(Mentioned("mist het element 'actie'"));
    EXPECT_TRUE(prompts.Texts("information").empty());
    // The finished file stays until the others can be read, so that its release is counted then.
    EXPECT_EQ(StatusOf("5_goed.xml", "1"), "gesloten");
    EXPECT_EQ(engine->LatestVersionNumber(), "");

    for (const char* name : {"1_kapot.xml", "2_geenversie.xml", "3_onvolledig.xml", "4_ander.xml"}) {
        std::filesystem::remove(docupdate + name);
    }
    EXPECT_TRUE(Run());
    EXPECT_FALSE(Exists(docupdate + "5_goed.xml"));
    EXPECT_EQ(engine->LatestVersionNumber(), "4.3");
}

TEST_F(EngineTest, Utf16InstructionFilesWithAByteOrderMarkAreReadAndKeepTheirEncoding) {
    auto utf16 = [](const std::string& ascii, bool bigEndian) {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : ascii) {
            out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        }
        return out;
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<documenten versie=\"4.7\">"
        "<document nummer=\"1\"><naam>brief</naam><actie>nieuw</actie><zoektekst/><vervanging/>"
        "<confirmatie/><beschrijving/><status>open</status></document>"
        "<document nummer=\"2\"><naam>memo</naam><actie>nieuw</actie><zoektekst/><vervanging/>"
        "<confirmatie/><beschrijving/><status>open</status></document></documenten>\r\n";
    for (bool bigEndian : {false, true}) {
        Write(docupdate + "a.xml", utf16(xml, bigEndian));
        Write(docupdate + "brief.rtf", "x");
        TXMLDocumentActie actie;
        std::string file;
        engine->HaalVolgendeActie(actie, file);
        ASSERT_EQ(actie.nummer, 1) << bigEndian;
        engine->SchrijfActieStatus(file, actie, true);
        std::string expected = xml;
        expected.replace(expected.find("<status>open"), 12, "<status>gesloten");
        EXPECT_EQ(Read(docupdate + "a.xml"), utf16(expected, bigEndian)) << bigEndian;
    }
    // A cut-off UTF-16 file is skipped and kept as it is.
    std::string cut = utf16(xml, false) + "x";
    Write(docupdate + "a.xml", cut);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Read(docupdate + "a.xml"), cut);
    EXPECT_TRUE(Mentioned("geen geldige UTF-16-tekst"));
}

// An instruction file larger than any instruction file is skipped unread, named, and kept as it is.
TEST_F(EngineTest, AnOversizedInstructionFileIsSkippedByName) {
    std::string xml = InstructionXml("4.6", {{"1", "brief", "nieuw"}});
    xml.insert(xml.find("<document"), std::string(16 << 20, ' '));
    Write(docupdate + "a.xml", xml);
    Write(docupdate + "brief.rtf", "x");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(
        Mentioned("Het instructiebestand " + docupdate + "a.xml is groter dan 16 MB en wordt niet gelezen."));
    EXPECT_EQ(Read(docupdate + "a.xml").size(), xml.size());
    EXPECT_FALSE(Exists(docs + "brief.rtf"));
}

TEST_F(EngineTest, MissingDocumentFolderFailsTheInstruction) {
    std::filesystem::remove_all(docs);
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw"}}));
    Write(docupdate + "brief.rtf", "x");
    EXPECT_FALSE(Run());
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
    EXPECT_FALSE(Exists(docs));
}

// --- release-4 replacement -------------------------------------------------------------------------------

TEST_F(EngineTest, Release4ReplacementMovesOldDocumentsAndBringsTheNewSet) {
    Write(docs + "oud.rtf", "oud");
    Write(docs + "sub/blijft.rtf", "sub");
    Write(program + "docreplace4/nieuw.rtf", "nieuw");
    EXPECT_TRUE(engine->CheckFor4());
    EXPECT_EQ(Read(docs + "pre4_documents/oud.rtf"), "oud");
    EXPECT_FALSE(Exists(docs + "oud.rtf"));
    EXPECT_TRUE(Exists(docs + "sub/blijft.rtf"));  // folders are not moved
    EXPECT_EQ(Read(docs + "nieuw.rtf"), "nieuw");
    EXPECT_FALSE(Exists(program + "docreplace4"));
    EXPECT_EQ(engine->LatestVersionNumber(), "4.0");
    EXPECT_FALSE(engine->CheckFor4());  // done once
}

TEST_F(EngineTest, Release4WithEmptySourceStillMovesTheDocuments) {
    Write(docs + "oud.rtf", "oud");
    std::filesystem::create_directories(program + "docreplace4");
    EXPECT_TRUE(engine->CheckFor4());
    EXPECT_EQ(Read(docs + "pre4_documents/oud.rtf"), "oud");
    EXPECT_FALSE(Exists(program + "docreplace4"));
    EXPECT_EQ(engine->LatestVersionNumber(), "4.0");
}

TEST_F(EngineTest, Release4WithAnExistingBackupFolderStopsBeforeAnythingMoves) {
    Write(docs + "oud.rtf", "oud");
    Write(docs + "brief.doc", "brief");
    Write(docs + "pre4_documents/eerder.rtf", "eerder");
    Write(program + "docreplace4/nieuw.rtf", "nieuw");
    const auto docsBefore = Tree(docs);
    const auto sourceBefore = Tree(program + "docreplace4");
    for (int run = 0; run < 2; ++run) {
        EXPECT_FALSE(engine->CheckFor4());
        EXPECT_EQ(Tree(docs), docsBefore);
        EXPECT_EQ(Tree(program + "docreplace4"), sourceBefore);
    }
    EXPECT_EQ(engine->LatestVersionNumber(), "");
    EXPECT_EQ(
        meldingen.back(),
        "De map '" + docs +
            "pre4_documents/' bestaat al, van een eerdere vervanging van de documenten. "
            "Er is niets verplaatst of vervangen: de documenten in '" +
            docs + "' zijn ongewijzigd en de nieuwe documenten staan nog in '" + program +
            "docreplace4/'. Kijk na wat er in '" + docs +
            "pre4_documents/' staat; hernoem of verplaats die map daarna en start het programma opnieuw. "
            "Neem bij twijfel contact op met uw applicatiebeheerder.");

    // Once the administrator moved the old backup away, the replacement goes through.
    std::filesystem::rename(docs + "pre4_documents", root + "oude-backup");
    EXPECT_TRUE(engine->CheckFor4());
    EXPECT_EQ(Read(docs + "pre4_documents/oud.rtf"), "oud");
    EXPECT_EQ(Read(docs + "nieuw.rtf"), "nieuw");
}

}  // namespace
