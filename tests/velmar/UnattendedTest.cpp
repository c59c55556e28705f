#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "ChildProcess.h"
#include "DocxTestFiles.h"
#include "EngineFixture.h"
#include "OfficeConverter.h"
#include "OfficeStoryFiles.h"
#include "TestDatabase.h"
#include "XmlFile.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The real program, copied into a program folder of its own (it finds its files beside itself).
class Unattended : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmar-unattended-XXXXXX").string();
        root = std::string(mkdtemp(pattern.data())) + "/";
        program = root + "program/";
        docs = root + "docs/";
        fs::create_directories(program + "docupdate");
        fs::create_directories(docs);
        fs::copy_file(VELMAR_PROGRAM, program + "velmar");
        std::ofstream(program + "nelo.ini", std::ios::binary)
            << "[Database]\r\nfilename=" << db.Path()
            << "\r\nusername=SYSDBA\r\npassword=x\r\ncharset=UTF8\r\n";
        db.Execute("update instelling set waarde = '" + docs + "' where instellingid = 101");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs "velmar --unattended"; the fixture lets go of the database first, as the embedded engine allows
    // one process at a time.
    int Run(std::vector<std::string> extra = {}) {
        db.Disconnect();
        std::vector<std::string> args{program + "velmar", "--unattended"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const std::string exe = args[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (root + "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (root + "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Text(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Every file and folder under a folder, with the bytes of each file.
    static std::map<std::string, std::string> Tree(const std::string& folder) {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
            std::string rel = fs::relative(e.path(), folder).string();
            files[rel] = e.is_directory() ? "<map>" : Text(e.path().string());
        }
        return files;
    }
    std::vector<std::vector<std::string>> Neloversie() {
        return db.QueryRows("select versienummer, docversie from neloversie");
    }
    static void Put(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TTestDatabase db;
    std::string root, program, docs;
};

TEST_F(Unattended, RunsTheUpdateAnswersYesAndWritesTheRelease) {
    std::ofstream(program + "docupdate/a.xml", std::ios::binary)
        << InstructionXml("4.6", {{"1", "brief", "nieuw", "", "", "ja", "Toevoegen?"},
                                  {"2", "brief", "vervang", "heer", "mevrouw"}});
    std::ofstream(program + "docupdate/brief.rtf", std::ios::binary) << "{\\rtf1 Geachte {\\b heer}}";
    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "brief.rtf"), "{\\rtf1 Geachte {\\b mevrouw}}");
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "4.6");
    EXPECT_NE(Text(root + "err.txt").find("Toevoegen?"), std::string::npos);
    EXPECT_NE(Text(root + "err.txt").find("Alle updates zijn verwerkt"), std::string::npos);
    std::string log = Text(program + "docupd.txt");
    EXPECT_NE(log.find(" | Program start"), std::string::npos);
    EXPECT_NE(log.find(" | Melding: Acties uitgevoerd"), std::string::npos);
}

TEST_F(Unattended, FailedRunExitsWithOne) {
    std::ofstream(program + "docupdate/a.xml", std::ios::binary)
        << InstructionXml("4.6", {{"1", "../buiten", "erase"}});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "");
    fs::remove_all(program + "docupdate");
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(Text(root + "err.txt").find("Dit programma staat niet in dezelfde directory als Nelo"),
              std::string::npos);
}

// A release-4 replacement that finds the backup folder of an earlier one touches nothing and says so.
TEST_F(Unattended, RetriedRelease4ReplacementLeavesTheDocumentFolderAsItWas) {
    fs::remove_all(program + "docupdate");
    Put(docs + "brief.rtf", "{\\rtf1 eigen brief}");
    Put(docs + "akte.doc", "eigen akte");
    Put(docs + "pre4_documents/brief.rtf", "{\\rtf1 nog ouder}");
    Put(program + "docreplace4/brief.rtf", "{\\rtf1 release 4}");
    db.Execute("update neloversie set docversie = '3.9'");
    const auto docsBefore = Tree(docs);
    const auto sourceBefore = Tree(program + "docreplace4");
    const auto rowBefore = Neloversie();
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(Tree(docs), docsBefore);
        EXPECT_EQ(Tree(program + "docreplace4"), sourceBefore);
        EXPECT_EQ(Neloversie(), rowBefore);
        EXPECT_NE(
            Text(root + "err.txt")
                .find("Fout: De map '" + docs + "pre4_documents/' bestaat al, van een eerdere vervanging"),
            std::string::npos)
            << Text(root + "err.txt");
    }
}

// One unreadable instruction file: the good one is carried out, the broken one is kept as it is, and neither
// the success message nor the release appears.
TEST_F(Unattended, SkippedInstructionFileRecordsNoReleaseAndExitsNonZero) {
    Put(program + "docupdate/a.xml", InstructionXml("4.12", {{"1", "brief", "vervang", "heer", "mevrouw"}}));
    const std::string broken = "<documenten versie=\"4.13\"><document nummer=\"1\"><naam>brief";
    Put(program + "docupdate/b.xml", broken);
    Put(docs + "brief.txt", "Geachte heer");
    db.Execute("update neloversie set docversie = '4.11'");
    const auto rowBefore = Neloversie();
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Neloversie(), rowBefore);
    EXPECT_EQ(Text(docs + "brief.txt"), "Geachte mevrouw");
    EXPECT_EQ(Text(program + "docupdate/b.xml"), broken);
    std::string err = Text(root + "err.txt");
    EXPECT_EQ(err.find("Alle updates zijn verwerkt"), std::string::npos) << err;
    EXPECT_NE(err.find("Fout: Deze instructiebestanden zijn overgeslagen, omdat ze niet gelezen konden "
                       "worden:\r\n- b.xml"),
              std::string::npos)
        << err;

    // Mended, the next run completes and records the higher release of the two.
    Put(program + "docupdate/b.xml", InstructionXml("4.13", {{"1", "brief", "extra", "mevrouw", ","}}));
    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "brief.txt"), "Geachte mevrouw,");
    EXPECT_EQ(Neloversie()[0][1], "4.13");
}

// After a crash an "extra" instruction is left "bezig" although its text was already added. Without the
// option nothing changes; with it the instruction is carried out again without adding the text twice.
TEST_F(Unattended, InstructionLeftBusyIsNamedAndRepeatedOnlyOnRequest) {
    const std::string xml =
        InstructionXml("4.14", {{"1", "brief", "extra", "Geachte", " heer", "", "", "bezig"},
                                {"2", "brief", "vervang", "Hoogachtend", "Met groet"}});
    Put(program + "docupdate/a.xml", xml);
    Put(docs + "brief.txt", "Geachte heer,\r\nHoogachtend");
    Put(docs + ".brief.txt.tmp-Q1w2E3", "Geachte he");
    db.Execute("update neloversie set docversie = '4.13'");
    const auto rowBefore = Neloversie();
    EXPECT_EQ(Run(), 1);
    // The open instruction is carried out; the one left busy is not, and the leftover of the interrupted
    // write is removed.
    EXPECT_EQ(Tree(docs), (std::map<std::string, std::string>{{"brief.txt", "Geachte heer,\r\nMet groet"}}));
    EXPECT_EQ(Text(program + "docupdate/a.xml"), xml.substr(0, xml.find("<status>open")) +
                                                     "<status>gesloten" +
                                                     xml.substr(xml.find("<status>open") + 12))
        << "the open instruction is closed, the busy one stays";
    EXPECT_EQ(Neloversie(), rowBefore);
    std::string err = Text(root + "err.txt");
    std::string out = Text(root + "out.txt");
    const std::string named = "- a.xml, instructie 1: extra in document 'brief'";
    EXPECT_NE(out.find("Een eerdere uitvoering is afgebroken tijdens deze instructies"), std::string::npos)
        << out;
    EXPECT_NE(
        err.find("Fout: Deze instructies zijn begonnen maar niet afgemaakt (status 'bezig'):\r\n" + named),
        std::string::npos)
        << err;
    EXPECT_EQ(err.find("Alle updates zijn verwerkt"), std::string::npos) << err;

    EXPECT_EQ(Run({"--herhaal-onderbroken"}), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "brief.txt"), "Geachte heer,\r\nMet groet");
    EXPECT_FALSE(fs::exists(program + "docupdate/a.xml"));
    EXPECT_EQ(Neloversie()[0][1], "4.14");
}

// Instruction files are taken in name order without regard to case: a.xml before B.xml.
TEST_F(Unattended, InstructionFilesRunInNameOrderWithoutRegardToCase) {
    Put(program + "docupdate/B.xml", InstructionXml("4.2", {{"1", "brief", "vervang", "twee", "drie"}}));
    Put(program + "docupdate/a.xml", InstructionXml("4.1", {{"1", "brief", "vervang", "een", "twee"}}));
    Put(docs + "brief.txt", "een");
    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "brief.txt"), "drie");
}

// A document in which nothing is replaced is not written again.
TEST_F(Unattended, DocumentWithoutTheSearchTextStaysByteForByte) {
    Put(program + "docupdate/a.xml", InstructionXml("4.6", {{"1", "brief", "vervang", "afwezig", "x"},
                                                            {"2", "akte", "verwijder", "afwezig"}}));
    Put(docs + "brief.rtf", "{\\rtf1\\ansi {\\b Geachte}\\par}");
    // A save would write the main part of a .docx package anew (attribute quotes, empty elements).
    WriteDocx(docs + "akte.docx", "<w:p w:rsidR='00A1'><w:pPr></w:pPr><w:r><w:t>Akte</w:t></w:r></w:p>");
    const auto before = Tree(docs);
    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    EXPECT_EQ(Tree(docs), before);
}

// Two instructions numbered 1: the file is refused before anything runs, also when interrupted instructions
// are to be repeated, so the text is never added twice; with the numbers mended the run completes.
TEST_F(Unattended, RepeatedInstructionNumberRefusesTheFileAndNothingIsApplied) {
    const std::string xml = InstructionXml("4.6", {{"1", "prijs", "extra", "10 euro", " incl. btw"},
                                                   {"1", "brief", "vervang", "heer", "mevrouw"}});
    Put(program + "docupdate/a.xml", xml);
    Put(docs + "prijs.txt", "Het kost 10 euro.");
    Put(docs + "brief.txt", "Geachte heer");
    db.Execute("update neloversie set docversie = '4.5'");
    const auto rowBefore = Neloversie();
    const auto docsBefore = Tree(docs);
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--herhaal-onderbroken"}}) {
        EXPECT_EQ(Run(args), 1);
        EXPECT_EQ(Text(program + "docupdate/a.xml"), xml);
        EXPECT_EQ(Tree(docs), docsBefore);
        EXPECT_EQ(Neloversie(), rowBefore);
        const std::string err = Text(root + "err.txt");
        EXPECT_NE(err.find("Fout: Er is niets uitgevoerd"), std::string::npos) << err;
        EXPECT_NE(err.find("- a.xml: nummer 1 staat er meer dan eens in"), std::string::npos) << err;
        EXPECT_EQ(err.find("Alle updates zijn verwerkt"), std::string::npos) << err;
    }
    Put(program + "docupdate/a.xml", InstructionXml("4.6", {{"1", "prijs", "extra", "10 euro", " incl. btw"},
                                                            {"2", "brief", "vervang", "heer", "mevrouw"}}));
    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "prijs.txt"), "Het kost 10 euro incl. btw.");
    EXPECT_EQ(Text(docs + "brief.txt"), "Geachte mevrouw");
    EXPECT_EQ(Neloversie()[0][1], "4.6");
}

// An instruction numbered 0 no longer blocks every later instruction unseen: its file is refused, named, and
// nothing of any file is carried out.
TEST_F(Unattended, InstructionNumberZeroRefusesTheRunWithItsReason) {
    Put(program + "docupdate/a.xml", InstructionXml("4.6", {{"0", "brief", "vervang", "heer", "mevrouw"}}));
    Put(program + "docupdate/b.xml", InstructionXml("4.7", {{"1", "memo", "nieuw"}}));
    Put(program + "docupdate/memo.txt", "memo");
    Put(docs + "brief.txt", "Geachte heer");
    // The program folder without the program itself (a difference would print all of it).
    auto programBefore = Tree(program);
    programBefore.erase("velmar");
    const auto docsBefore = Tree(docs);
    EXPECT_EQ(Run(), 1);
    auto programAfter = Tree(program);
    for (const char* f : {"velmar", "docupd.txt", "docupdate/.velmar.lock"}) {
        programAfter.erase(f);
    }
    EXPECT_EQ(programAfter, programBefore);
    EXPECT_EQ(Tree(docs), docsBefore);
    EXPECT_EQ(Neloversie()[0][1], "");
    const std::string err = Text(root + "err.txt");
    EXPECT_NE(err.find("- a.xml: nummer '0' is geen positief geheel getal"), std::string::npos) << err;
}

// An action outside the table fails its instruction: exit 1, the instruction is open again, no release.
TEST_F(Unattended, UnknownActionExitsWithOneWithoutRecordingTheRelease) {
    Put(program + "docupdate/a.xml", InstructionXml("4.6", {{"1", "brief", "vervang", "heer", "mevrouw"},
                                                            {"2", "brief", "hernoem", "akte"}}));
    Put(docs + "brief.txt", "Geachte heer");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Text(docs + "brief.txt"), "Geachte mevrouw");
    EXPECT_EQ(Neloversie()[0][1], "");
    const std::string xml = Text(program + "docupdate/a.xml");
    EXPECT_NE(
        xml.find("<actie>hernoem</actie>\r\n    <zoektekst>akte</zoektekst>\r\n    <vervanging></vervanging>"
                 "\r\n    <confirmatie></confirmatie>\r\n    <beschrijving></beschrijving>\r\n    "
                 "<status>open</status>"),
        std::string::npos)
        << xml;
    const std::string err = Text(root + "err.txt");
    EXPECT_NE(err.find("Fout: Interne fout, actie is niet herkend (hernoem)"), std::string::npos) << err;
    EXPECT_EQ(err.find("Alle updates zijn verwerkt"), std::string::npos) << err;
}

// Two runs on the same program folder: while the first holds the lock (stopped in the middle of its work, so
// that nothing moves), the second is refused at once and changes nothing; the first then finishes. A run that
// is killed leaves no lock behind.
TEST_F(Unattended, SecondRunAtTheSameTimeIsRefusedAndTouchesNothing) {
    std::vector<Instr> list;
    for (int i = 1; i <= 200; ++i) {
        list.push_back(i % 2 ? Instr{std::to_string(i), "brief", "vervang", "rood", "groen"}
                             : Instr{std::to_string(i), "brief", "vervang", "groen", "rood"});
    }
    const std::string xml = InstructionXml("4.20", list);
    Put(program + "docupdate/a.xml", xml);
    Put(docs + "brief.txt", "De kleur is rood.");
    db.Execute("update neloversie set docversie = '4.19'");
    db.Disconnect();
    const auto started = [&] {
        return Text(program + "docupdate/a.xml").find("gesloten") != std::string::npos;
    };
    // The program folder without the log, which every run writes, and without the program itself.
    const auto folder = [&] {
        auto tree = Tree(program);
        tree.erase("docupd.txt");
        tree.erase("velmar");
        return tree;
    };
    {
        TChildProcess first({program + "velmar", "--unattended"});
        ASSERT_TRUE(first.WaitUntil(started)) << first.Err();
        first.Signal(SIGSTOP);
        ASSERT_TRUE(first.WaitUntil([&] {
            std::string stat = Text("/proc/" + std::to_string(first.Pid()) + "/stat");
            return stat.find(") T ") != std::string::npos || stat.find(") t ") != std::string::npos;
        }));
        const auto programBefore = folder();
        const auto docsBefore = Tree(docs);
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(folder(), programBefore);
        EXPECT_EQ(Tree(docs), docsBefore);
        const std::string err = Text(root + "err.txt");
        EXPECT_NE(
            err.find("Fout: Er loopt al een update van de documenten vanuit deze programmamap (proces " +
                     std::to_string(first.Pid()) + " op "),
            std::string::npos)
            << err;
        EXPECT_NE(err.find("Deze update is niet gestart en heeft niets gewijzigd."), std::string::npos)
            << err;
        first.Signal(SIGCONT);
        EXPECT_EQ(first.Wait(), 0) << first.Err();
    }
    EXPECT_EQ(Text(docs + "brief.txt"), "De kleur is rood.");
    EXPECT_EQ(Neloversie()[0][1], "4.20");
    // The lock file is no instruction file and stays, for the next run to lock.
    EXPECT_EQ(
        Tree(program + "docupdate"),
        (std::map<std::string, std::string>{{".velmar.lock", Text(program + "docupdate/.velmar.lock")}}));

    Put(program + "docupdate/a.xml", xml);
    db.Disconnect();
    {
        TChildProcess killed({program + "velmar", "--unattended"});
        ASSERT_TRUE(killed.WaitUntil(started)) << killed.Err();
        killed.Signal(SIGKILL);
        killed.Wait();
    }
    EXPECT_EQ(Run({"--herhaal-onderbroken"}), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "brief.txt"), "De kleur is rood.");
}

// Templates written by the office program, with the placeholder in every part, in the four formats the
// look-up takes. The trial run says per instruction and part what would change, warns about the document
// that is not there, and leaves documents, instruction files and the database as they were; the run then
// changes exactly that, prints the same summary, and the office program reads the new text back everywhere.
TEST_F(Unattended, TrialRunAndSummaryOverOfficeWrittenTemplatesInEveryFormat) {
    if (TOfficeConverter::FindOfficeProgram().empty()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    {
        TOfficeConverter office;
        const std::string made = root + "gemaakt";
        fs::create_directories(made);
        for (const auto& [ext, path] : WriteOfficeStoryDocuments(office, made)) {
            fs::copy_file(path, docs + "brief_" + ext + "." + ext);
        }
    }
    std::vector<Instr> list;
    int nummer = 0;
    for (const char* ext : {"doc", "docx", "odt", "rtf"}) {
        list.push_back({std::to_string(++nummer), std::string("brief_") + ext, "vervang", kStoryPlaceholder,
                        "Gemeente Zeist"});
    }
    list.push_back({std::to_string(++nummer), "vervallen", "vervang", kStoryPlaceholder, "Gemeente Zeist"});
    const std::string xml = InstructionXml("4.6", list);
    Put(program + "docupdate/a.xml", xml);
    db.Execute("update neloversie set docversie = '4.5'");
    const auto docsBefore = Tree(docs);
    const auto updateBefore = Tree(program + "docupdate");
    const auto rowBefore = Neloversie();
    const auto settingsBefore =
        db.QueryRows("select instellingid, waarde from instelling order by instellingid");

    EXPECT_EQ(Run({"--proef"}), 0) << Text(root + "err.txt");
    EXPECT_EQ(Tree(docs), docsBefore);
    EXPECT_EQ(Tree(program + "docupdate"), updateBefore);
    // The database file itself is not compared: the database engine writes its own bookkeeping into it on
    // every connection, also one that only reads.
    EXPECT_EQ(db.QueryRows("select instellingid, waarde from instelling order by instellingid"),
              settingsBefore);
    EXPECT_EQ(Neloversie(), rowBefore);
    const std::string trial = Text(root + "out.txt");
    EXPECT_NE(trial.find("Proef: wat de update zou doen (er is niets gewijzigd):"), std::string::npos)
        << trial;
    for (const char* ext : {"doc", "docx", "odt", "rtf"}) {
        const std::string line = std::string("(vervang 'brief_") + ext +
                                 "'): kan worden uitgevoerd in 'brief_" + ext + "." + ext +
                                 "', te wijzigen: hoofdtekst 1, koptekst ";
        EXPECT_NE(trial.find(line), std::string::npos) << line << "\n" << trial;
    }
    EXPECT_NE(trial.find("voetnoten 1, eindnoten 1, tekstvakken 1, opmerkingen 1"), std::string::npos)
        << trial;
    EXPECT_NE(trial.find("(vervang 'vervallen'): document niet gevonden (waarschuwing)"), std::string::npos);
    EXPECT_NE(
        Text(root + "err.txt").find("Waarschuwing: 1 document is niet gevonden:\n- a.xml, instructie 5"),
        std::string::npos)
        << Text(root + "err.txt");

    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    const std::string run = Text(root + "out.txt");
    EXPECT_NE(run.find("Overzicht van de update:"), std::string::npos) << run;
    EXPECT_NE(run.find("Uitgevoerd: 4, al gedaan: 0, document niet gevonden: 1, mislukt: 0."),
              std::string::npos)
        << run;
    EXPECT_NE(Text(root + "err.txt").find("Waarschuwing: 1 document is niet gevonden"), std::string::npos);
    EXPECT_EQ(Neloversie()[0][1], "4.6");
    // The counts of the trial are those of the run.
    for (const char* ext : {"doc", "docx", "odt", "rtf"}) {
        const std::string name = std::string("brief_") + ext + "." + ext + "', ";
        const std::size_t t = trial.find(name);
        const std::size_t r = run.find(name);
        ASSERT_NE(t, std::string::npos);
        ASSERT_NE(r, std::string::npos);
        EXPECT_EQ(trial.substr(t + name.size() + 12, trial.find('\n', t) - t - name.size() - 12),
                  run.substr(r + name.size() + 10, run.find('\n', r) - r - name.size() - 10))
            << ext;
    }
    TOfficeConverter office;
    std::vector<std::string> edited;
    for (const char* ext : {"doc", "docx", "odt", "rtf"}) {
        edited.push_back(docs + "brief_" + ext + "." + ext);
    }
    for (const std::string& back : office.Convert(edited, "fodt", root + "terug", "fodt")) {
        const std::string text = Text(back);
        EXPECT_EQ(Occurrences(text, kStoryPlaceholder), 0) << back;
        EXPECT_GE(Occurrences(text, "Gemeente Zeist"), 7) << back;
    }
}

// A trial run exits 1 when an instruction could not be carried out, and still changes nothing.
TEST_F(Unattended, TrialRunThatFindsAnInstructionItCannotCarryOutExitsWithOne) {
    const std::string xml =
        InstructionXml("4.6", {{"1", "brief", "vervang", "heer", "mevrouw"}, {"2", "brief", "verplaats"}});
    Put(program + "docupdate/a.xml", xml);
    Put(docs + "brief.rtf", "{\\rtf1 Geachte heer}");
    EXPECT_EQ(Run({"--proef"}), 1) << Text(root + "err.txt");
    EXPECT_EQ(Text(program + "docupdate/a.xml"), xml);
    EXPECT_EQ(Text(docs + "brief.rtf"), "{\\rtf1 Geachte heer}");
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "");
    const std::string out = Text(root + "out.txt");
    EXPECT_NE(
        out.find("instructie 2 (verplaats 'brief'): kan niet worden uitgevoerd: Interne fout, actie is niet "
                 "herkend (verplaats)"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("Uit te voeren: 1, al gedaan: 0, document niet gevonden: 0, niet uit te voeren: 1."),
              std::string::npos)
        << out;
}

class UnattendedAreas : public Unattended {
  protected:
    void SetUp() override {
        Unattended::SetUp();
        fs::create_directories(root + "noord");
        fs::create_directories(root + "zuid");
        db.AddRow("GEBIED", {{"GEBIEDID", 91}, {"BESCHRIJVING", "Noord"}});
        db.AddRow("GEBIED", {{"GEBIEDID", 92}, {"BESCHRIJVING", "Zuid"}});
        db.AddRow("GEBIEDINST", {{"GEBIEDNR", 91}, {"INSTELLINGNR", 101}, {"WAARDE", root + "noord"}});
        db.AddRow("GEBIEDINST", {{"GEBIEDNR", 92}, {"INSTELLINGNR", 101}, {"WAARDE", root + "zuid"}});
        Put(program + "docupdate/a.xml", InstructionXml("4.6", {{"1", "brief", "nieuw"}}));
        Put(program + "docupdate/brief.txt", "nieuw");
    }
};

TEST_F(UnattendedAreas, WithoutTheAreaTheRunStopsAndListsTheAreas) {
    const auto before = Tree(root);
    const auto rowBefore = Neloversie();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--gebied", "West"}, {"--gebied=93"}}) {
        EXPECT_EQ(Run(args), 2);
        std::string err = Text(root + "err.txt");
        EXPECT_NE(err.find("\n  91  Noord\n  92  Zuid"), std::string::npos) << err;
        EXPECT_NE(err.find("--gebied NUMMER of --gebied NAAM"), std::string::npos) << err;
        // Besides its output and its log, a run leaves only the lock file, which every run takes.
        const char* const written[] = {"out.txt", "err.txt", "program/docupd.txt",
                                       "program/docupdate/.velmar.lock"};
        auto after = Tree(root);
        for (const char* f : written) {
            after.erase(f);
        }
        auto expected = before;
        for (const char* f : written) {
            expected.erase(f);
        }
        EXPECT_EQ(after, expected);
        EXPECT_EQ(Neloversie(), rowBefore);
    }
}

// An area without a folder of its own would get another area's folder: refused as well.
TEST_F(UnattendedAreas, AnAreaWithoutItsOwnFolderIsRefused) {
    db.AddRow("GEBIED", {{"GEBIEDID", 93}, {"BESCHRIJVING", "West"}});
    EXPECT_EQ(Run({"--gebied", "West"}), 2);
    EXPECT_NE(Text(root + "err.txt").find("Het gebied 93 heeft geen eigen map voor de brondocumenten"),
              std::string::npos)
        << Text(root + "err.txt");
    EXPECT_FALSE(fs::exists(root + "noord/brief.txt"));
    EXPECT_FALSE(fs::exists(root + "zuid/brief.txt"));
    EXPECT_EQ(Neloversie()[0][1], "");
}

TEST_F(UnattendedAreas, TheNamedAreaGivesTheDocumentFolder) {
    EXPECT_EQ(Run({"--gebied", "zuid"}), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(root + "zuid/brief.txt"), "nieuw");
    EXPECT_FALSE(fs::exists(root + "noord/brief.txt"));
    EXPECT_NE(
        Text(program + "docupd.txt").find("Gebied 92 gekozen; de brondocumenten staan in " + root + "zuid/"),
        std::string::npos);
    Put(program + "docupdate/b.xml", InstructionXml("4.7", {{"1", "brief", "vervang", "nieuw", "noord"}}));
    Put(root + "noord/brief.txt", "nieuw");
    EXPECT_EQ(Run({"--gebied=91"}), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(root + "noord/brief.txt"), "noord");
    EXPECT_EQ(Text(root + "zuid/brief.txt"), "nieuw");
}

TEST_F(Unattended, AreaAndRetryOptionsBelongToUnattendedUse) {
    db.Disconnect();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--gebied", "1"}, {"--herhaal-onderbroken"}, {"--gebied"}}) {
        std::vector<std::string> full{program + "velmar"};
        full.insert(full.end(), args.begin(), args.end());
        if (args.size() == 1 && args[0] == "--gebied") {
            full.insert(full.begin() + 1, "--unattended");
        }
        std::vector<char*> argv;
        for (std::string& a : full) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (root + "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, full[0].c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << args[0];
        EXPECT_NE(Text(root + "err.txt").find("Gebruik: velmar [--unattended [--gebied NUMMER|NAAM]"),
                  std::string::npos);
    }
}

// SIGTERM in the middle of a long run: the run stops between two instructions, exits with 128 + 15, writes
// no release, leaves every file whole and no instruction "bezig"; the next run finishes the rest.
TEST_F(Unattended, TerminationStopsBetweenInstructionsAndTheNextRunGoesOn) {
    std::vector<Instr> list;
    for (int i = 1; i <= 200; ++i) {
        list.push_back(i % 2 ? Instr{std::to_string(i), "brief", "vervang", "rood", "groen"}
                             : Instr{std::to_string(i), "brief", "vervang", "groen", "rood"});
    }
    Put(program + "docupdate/a.xml", InstructionXml("4.20", list));
    Put(docs + "brief.txt", "De kleur is rood.");
    db.Execute("update neloversie set docversie = '4.19'");
    const auto rowBefore = Neloversie();
    db.Disconnect();
    {
        TChildProcess child({program + "velmar", "--unattended"});
        ASSERT_TRUE(child.WaitUntil([&] {
            return Text(program + "docupdate/a.xml").find("gesloten") != std::string::npos;
        })) << child.Err();
        child.Signal(SIGTERM);
        EXPECT_EQ(child.Wait(), 128 + SIGTERM) << child.Err();
        EXPECT_NE(child.Err().find("De update is afgebroken op verzoek van het systeem"), std::string::npos)
            << child.Err();
    }
    EXPECT_EQ(Neloversie(), rowBefore);
    const std::string xml = Text(program + "docupdate/a.xml");
    EXPECT_NO_THROW(TXmlFile::FromBytes(xml, "a.xml"));
    EXPECT_EQ(xml.find("<status>bezig"), std::string::npos);
    int closed = 0;
    for (std::size_t at = xml.find("<status>gesloten"); at != std::string::npos;
         at = xml.find("<status>gesloten", at + 1)) {
        ++closed;
    }
    EXPECT_GT(closed, 0);
    EXPECT_LT(closed, 200) << "the run was not stopped";
    EXPECT_EQ(Tree(docs), (std::map<std::string, std::string>{
                              {"brief.txt", closed % 2 ? "De kleur is groen." : "De kleur is rood."}}));

    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "brief.txt"), "De kleur is rood.");
    EXPECT_EQ(Neloversie()[0][1], "4.20");
}

}  // namespace
