/*
 * Tests the Velmar update window end to end. SetUp builds a fresh temporary folder with a program
 * part and a documents part. It writes the connection ini that points at the test database and
 * stores the documents folder in setting 101. Each test then drops instruction XML into docupdate,
 * builds TVelmarProgram, shows its main window and presses buttons. The tests check the list,
 * progress bar, close timer, message text, database release and files. Every message box is routed
 * through the fixture's handler, which records it and answers questions from the answer flag.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "MessageBoxes.h"
#include "RunLock.h"
#include "TestDatabase.h"
#include "VelmarProgram.h"

namespace {

// Reads the whole file byte for byte. A file that cannot be opened yields an empty string, so a
// comparison against expected content then fails.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class VelmarWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the pattern's own writable buffer is passed.
        // The trailing slash lets the later paths be built by plain concatenation.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-gui-XXXXXX").string();
        root = std::string(mkdtemp(pattern.data())) + "/";
        program = root + "program/";
        docs = root + "docs/";
        // The program reads its instructions from docupdate;
        // MissingInstructionFolderClosesTheWindow removes it again to provoke the start-up error.
        std::filesystem::create_directories(program + "docupdate");
        std::filesystem::create_directories(docs);
        // The ini uses CRLF line endings and names the test database, so the program connects to
        // the same database that the tests query.
        std::ofstream(program + "nelo.ini", std::ios::binary)
            << "filename=" << db.Path() << "\r\nusername=SYSDBA\r\npassword=x\r\ncharset=UTF8\r\n";
        // Setting 101 holds the documents folder, which is where the tests expect documents to be
        // found and written.
        db.Execute("update instelling set waarde = '" + docs + "' where instellingid = 101");
    }
    void TearDown() override {
        // The log is flushed and file logging is switched off before root is removed, because
        // docupd.txt lives inside the program folder.
        AppLog().Flush();
        AppLog().SetLogToFile(false);
        std::filesystem::remove_all(root);
    }
    // Shows the window and lets its start-up run.
    void Show(TVelmarProgram& p) {
        p.frmMain().show();
        // Polls for at most 50 × 10 ms = 500 ms until start-up has set the caption; the tests
        // assert on the caption afterwards.
        for (int i = 0; i < 50 && p.frmMain().Caption().empty(); ++i) {
            QTest::qWait(10);
        }
    }

    TTestDatabase db;
    std::string root, program, docs;
    // Every recorded box in order, except the word-processor warning, so tests can index them by
    // position.
    std::vector<TMessageRequest> boxes;
    // Reply to Yes/No questions; tests flip it to decline or accept a run.
    bool answer = true;
    // The warning about an open word processor depends on what else runs on the machine; it is left out.
    TScopedMessageHandler handler{[this](const TMessageRequest& r) {
        if (r.Text.starts_with("MS Word wordt exclusief gebruikt")) {
            return TMessageAnswer::Ok;
        }
        boxes.push_back(r);
        // Boxes without a Yes/No choice are simply acknowledged.
        if (r.Buttons != TMessageButtons::YesNo) {
            return TMessageAnswer::Ok;
        }
        return answer ? TMessageAnswer::Yes : TMessageAnswer::No;
    }};
};

TEST_F(VelmarWindow, StartShowsTheListAndARunClosesTheProgram) {
    // One instruction that adds the document "brief"; its source brief.rtf sits next to the XML in
    // docupdate.
    std::ofstream(program + "docupdate/a.xml", std::ios::binary)
        << InstructionXml("4.6", {{"1", "brief", "nieuw", "", "", "ja", "Brief toevoegen?"}});
    std::ofstream(program + "docupdate/brief.rtf", std::ios::binary) << "{\\rtf1 brief}";
    TVelmarProgram p(program);
    Show(p);
    TfrmMain& w = p.frmMain();
    ASSERT_FALSE(w.Caption().empty());
    EXPECT_TRUE(w.memMelding->toPlainText().startsWith("Dit programma is gemaakt"));
    ASSERT_EQ(w.lbxDocStatus->count(), 1);
    EXPECT_EQ(w.lbxDocStatus->item(0)->text(), "1: nieuw document \"brief\" (open)");
    EXPECT_EQ(w.ProgressBar->maximum(), 1);
    EXPECT_FALSE(w.tmrClose->isActive());

    // The click runs the whole update before returning, so the checks below already see its
    // result.
    w.cmdStart->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.tmrClose->isActive());
    // The window hides at once and closes itself 50 ms later through tmrClose.
    EXPECT_EQ(w.tmrClose->interval(), 50);
    EXPECT_EQ(w.ProgressBar->value(), 1);
    EXPECT_EQ(w.memMelding->toPlainText(), "Acties uitgevoerd");
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "4.6");
    // Three boxes: the instruction's own question with the standard suffix, the completion notice,
    // and the summary.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].Text, "Brief toevoegen?\r Wilt u deze wijziging laten doorvoeren?");
    EXPECT_EQ(boxes[1].Text, "Alle updates zijn verwerkt");
    // The summary, before the window goes.
    EXPECT_EQ(boxes[2].Kind, TMessageKind::Information);
    EXPECT_EQ(boxes[2].Text,
              "Overzicht van de update:\n- a.xml, instructie 1 (nieuw 'brief'): uitgevoerd in 'brief.rtf'\n"
              "Uitgevoerd: 1, al gedaan: 0, document niet gevonden: 0, mislukt: 0.");
    EXPECT_TRUE(std::filesystem::exists(docs + "brief.rtf"));
    // Waiting 120 ms, more than the 50 ms interval, lets the close timer fire and stop.
    QTest::qWait(120);
    EXPECT_FALSE(w.tmrClose->isActive());

    // The log is buffered, so it is flushed before the file is read.
    AppLog().Flush();
    std::ifstream log(program + "docupd.txt");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" | Program start"), std::string::npos);
    EXPECT_NE(text.find(" | Melding: Acties uitgevoerd"), std::string::npos);
}

// An instruction that an earlier run left unfinished is named and offered again in a question; declined, the
// window stays open with the reason and nothing is recorded.
TEST_F(VelmarWindow, InstructionLeftBusyIsOfferedAgain) {
    const std::string xml =
        InstructionXml("4.6", {{"1", "brief", "vervang", "heer", "mevrouw", "", "", "bezig"}});
    std::ofstream(program + "docupdate/a.xml", std::ios::binary) << xml;
    std::ofstream(docs + "brief.txt", std::ios::binary) << "Geachte heer";
    TVelmarProgram p(program);
    Show(p);
    TfrmMain& w = p.frmMain();
    // The list shows the state "bezig" that the XML carries for the instruction.
    EXPECT_EQ(w.lbxDocStatus->item(0)->text(), "1: vervanging van stuk tekst in document \"brief\" (bezig)");
    // Declining the question about unfinished instructions must stop the whole run.
    answer = false;
    w.cmdStart->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.tmrClose->isActive());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Buttons, TMessageButtons::YesNo);
    EXPECT_NE(boxes[0].Text.find("- a.xml, instructie 1: vervang in document 'brief'"), std::string::npos);
    EXPECT_EQ(boxes[1].Kind, TMessageKind::Error);
    EXPECT_TRUE(boxes[1].Text.starts_with("Deze instructies zijn begonnen maar niet afgemaakt"))
        << boxes[1].Text;
    // An empty docversie means the release was not recorded.
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "");
    std::ifstream in(program + "docupdate/a.xml", std::ios::binary);
    // The instruction file is byte-identical, so its state was not rewritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), xml);

    answer = true;
    boxes.clear();
    // Accepting the question now runs the replacement and records the release.
    w.cmdStart->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "4.6");
    std::ifstream doc(docs + "brief.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(doc), {}), "Geachte mevrouw");
}

// While another run holds the lock of the program folder, "Start" says so and does nothing; the window stays
// open and a later press, after the other run, does the update.
TEST_F(VelmarWindow, StartWhileAnotherRunHoldsTheLockIsRefused) {
    const std::string xml = InstructionXml("4.6", {{"1", "brief", "nieuw"}});
    std::ofstream(program + "docupdate/a.xml", std::ios::binary) << xml;
    std::ofstream(program + "docupdate/brief.rtf", std::ios::binary) << "{\\rtf1 brief}";
    TVelmarProgram p(program);
    Show(p);
    TfrmMain& w = p.frmMain();
    {
        // Holding a TRunLock on the same program folder makes the window see a concurrent run. The
        // lock is released when this block ends.
        TRunLock other(program);
        w.cmdStart->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.tmrClose->isActive());
        // Start stays enabled so the user can retry once the other run is over.
        EXPECT_TRUE(w.cmdStart->isEnabled());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Kind, TMessageKind::Error);
        EXPECT_TRUE(
            boxes[0].Text.starts_with("Er loopt al een update van de documenten vanuit deze programmamap"))
            << boxes[0].Text;
        EXPECT_TRUE(w.memMelding->toPlainText().startsWith("Er loopt al een update"));
        EXPECT_FALSE(std::filesystem::exists(docs + "brief.rtf"));
        std::ifstream in(program + "docupdate/a.xml", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), xml);
        EXPECT_EQ(db.QueryText("select docversie from neloversie"), "");
    }
    boxes.clear();
    // With the lock gone, the same press now performs the update.
    w.cmdStart->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(std::filesystem::exists(docs + "brief.rtf"));
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "4.6");
}

TEST_F(VelmarWindow, MissingInstructionFolderClosesTheWindow) {
    std::filesystem::remove_all(program + "docupdate");
    TVelmarProgram p(program);
    Show(p);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TMessageKind::Error);
    EXPECT_EQ(boxes[0].Text,
              "Dit programma staat niet in dezelfde directory als Nelo, neem contact op met uw "
              "applicatiebeheerder.");
    // Without docupdate the program shows the error and starts its close timer instead of waiting
    // for input.
    EXPECT_TRUE(p.frmMain().tmrClose->isActive());
}

TEST_F(VelmarWindow, AreaDialogReturnsTheChosenRow) {
    db.AddRow("GEBIED", {{"GEBIEDID", 91}, {"BESCHRIJVING", "Noord"}});
    TFbConnection connection;
    db.ConfigureConnection(connection);
    connection.Connect();
    TFbTransaction transaction(&connection);
    TFbQuery areas(&connection);
    areas.SetTransaction(&transaction);
    // Descending order puts the highest id in row 0, which the callback selects.
    areas.SetSQL("select * from gebied order by gebiedid desc");
    areas.Open();
    TfrmSelectGebied dialog;
    EXPECT_EQ(dialog.windowTitle(), "Selecteer het juiste gebied voor de verschillende huisstijlen");
    // ChooseArea blocks in the dialog's own event loop, so the selection and the OK click are
    // queued to run inside it.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.grid->rowCount(), areas.RecordCount());
        dialog.grid->setCurrentCell(0, 1);
        dialog.cmdOK->click();
    });
    // Row 0 is chosen, and the dialog returns that row's GEBIEDID.
    EXPECT_EQ(dialog.ChooseArea(areas), 91);
    areas.Close();
}

// "Proef" shows per instruction what "Start" would do and changes nothing: the window stays open with the
// summary in its list, and the documents, the instruction file and the recorded release are as they were.
TEST_F(VelmarWindow, TrialButtonShowsTheSummaryAndChangesNothing) {
    // Instruction 1 replaces text in "brief". Instruction 2 names a document "weg" that does not
    // exist, which gives the "not found" count.
    const std::string xml =
        InstructionXml("4.6", {{"1", "brief", "vervang", "gemeente", "stad"}, {"2", "weg", "erase"}});
    std::ofstream(program + "docupdate/a.xml", std::ios::binary) << xml;
    // "gemeente" occurs once each in header, footer and body, hence the counts of 1 in the
    // expected list line.
    const std::string rtf =
        "{\\rtf1\\ansi{\\header Kop gemeente}{\\footer Voet gemeente}Geachte gemeente\\par}";
    std::ofstream(docs + "brief.rtf", std::ios::binary) << rtf;
    TVelmarProgram p(program);
    Show(p);
    TfrmMain& w = p.frmMain();
    ASSERT_EQ(w.cmdProef->text(), "Proef");
    w.cmdProef->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.tmrClose->isActive());
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_EQ(ReadFile(docs + "brief.rtf"), rtf);
    EXPECT_EQ(ReadFile(program + "docupdate/a.xml"), xml);
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "");
    EXPECT_EQ(w.gbxDocStatus->title(), "Overzicht");
    // The list is replaced by the trial summary. Item 1 is the line for the first instruction.
    ASSERT_EQ(w.lbxDocStatus->count(), 4);
    EXPECT_EQ(w.lbxDocStatus->item(1)->text().toStdString(),
              "- a.xml, instructie 1 (vervang 'brief'): kan worden uitgevoerd in 'brief.rtf', te wijzigen: "
              "hoofdtekst 1, koptekst 1, voettekst 1");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TMessageKind::Warning);
    EXPECT_TRUE(boxes[0].Text.starts_with("Proef: wat de update zou doen (er is niets gewijzigd):"))
        << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find("1 document is niet gevonden"), std::string::npos) << boxes[0].Text;
    EXPECT_EQ(w.memMelding->toPlainText().toStdString(),
              "Proef klaar: elke instructie kan worden uitgevoerd (1 document is niet gevonden). Er is niets "
              "gewijzigd.");
    // A trial run does not advance the progress bar.
    EXPECT_EQ(w.ProgressBar->value(), 0);
}

}  // namespace
