/*
 * Drives the TfrmMain setup window with QTest, with every message box replaced by a recording
 * handler. The fixture creates the window lazily on first use, so a test can write nelo.ini into
 * its temporary folder before the window reads it; the session factory makes real TFbSetupSession
 * objects. Boxes collects each request and Answer chooses the reply to Yes/No questions. The tests
 * cover page navigation, loading and saving settings with owner, mode and UTF-8 kept, Cancel and
 * Escape, the connection and XML checks, and script runs, whose log arrives later and is awaited
 * with WaitForLog.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "FbSetupSession.h"
#include "GuiApplication.h"
#include "LogMemo.h"
#include "MessageBoxes.h"
#include "NelosetupTestSupport.h"
#include "PasswordCipher.h"
#include "TestDatabase.h"
#include "WizardVersion.h"
#include "frmMain.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

class frmMainTest : public ::testing::Test {
  protected:
    // Called once for the suite, before any test creates a window.
    static void SetUpTestSuite() { InstallLogGuiHooks(); }

    frmMainTest()
        : boxes_([this](const TMessageRequest& r) {
              Boxes.push_back(r);
              return r.Buttons == TMessageButtons::YesNo ? Answer : TMessageAnswer::Ok;
          }) {}

    TfrmMain& Window() {
        // Built on the first call and reused afterwards, so a test must write nelo.ini before its
        // first Window() call for the settings to be read when the window is shown.
        if (!window_) {
            window_ = std::make_unique<TfrmMain>([] { return std::make_unique<TFbSetupSession>(); }, Ini);
            window_->show();
        }
        return *window_;
    }

    void ShowSettingsOf(const std::string& databasePath) {
        // Points the settings page at the given database file with SYSDBA, masterkey and UTF8, and
        // an empty address field.
        TfrmMain& w = Window();
        w.txtIPAddress->clear();
        w.txtFileName->setText(QString::fromStdString(databasePath));
        w.txtUsername->setText("SYSDBA");
        w.txtPassword->setText("masterkey");
        w.cbxCharset->setCurrentText("UTF8");
    }

    // The log reaches the box through the log's own threads; wait until the run's last line is there.
    QString WaitForLog(const QString& last) {
        // A 30-second limit turns a run that never writes the expected last line into a failed
        // assertion instead of a hang; processEvents lets queued log lines reach memLog, and the
        // text is returned even after a timeout so the failure shows it.
        QDeadlineTimer deadline(30000);
        while (!Window().memLog->toPlainText().endsWith(last) && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return Window().memLog->toPlainText();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const TMessageRequest& r : Boxes) {
            texts.push_back(r.Text);
        }
        return texts;
    }

    TTempFolder Folder;
    std::string Ini = Folder.File("nelo.ini");
    std::vector<TMessageRequest> Boxes;
    TMessageAnswer Answer = TMessageAnswer::No;

  private:
    // Declared before window_, so the window is destroyed first and the handler is still installed
    // while it is torn down.
    TScopedMessageHandler boxes_;
    std::unique_ptr<TfrmMain> window_;
};

TEST_F(frmMainTest, WithoutSettingsFileTheWindowShowsItsPagesAndDefaults) {
    TfrmMain& w = Window();
    EXPECT_EQ(w.windowTitle(), "Pelvan Setup");
    // Exactly four pages, in this order, with the introduction shown first.
    ASSERT_EQ(w.pgcMain->count(), 4);
    EXPECT_EQ(w.pgcMain->tabText(0), "Introductie");
    EXPECT_EQ(w.pgcMain->tabText(1), "Instellingen");
    EXPECT_EQ(w.pgcMain->tabText(2), "Controle");
    EXPECT_EQ(w.pgcMain->tabText(3), "Systeem tabellen");
    EXPECT_EQ(w.pgcMain->currentWidget(), w.tsIntroductie);

    EXPECT_EQ(w.txtIPAddress->text(), "127.0.0.1");
    // The default file and script names come from TSetupSettings constants, not literals, so they
    // change in one place.
    EXPECT_EQ(w.txtFileName->text(), TSetupSettings::DefaultFileName);
    EXPECT_EQ(w.txtUsername->text(), "brumel");
    EXPECT_EQ(w.txtPassword->text(), "");
    EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.cbxCharset->currentText(), "ISO8859_1");
    EXPECT_TRUE(w.cbxCharset->isEditable());
    // The charset box is editable with four preset entries, so a value such as UTF8 can still be
    // typed in.
    ASSERT_EQ(w.cbxCharset->count(), 4);
    EXPECT_EQ(w.cbxCharset->itemText(3), "WIN1251");
    EXPECT_FALSE(w.chkEncoding->isChecked());
    EXPECT_FALSE(w.chkUnicode->isChecked());
    EXPECT_EQ(w.chkEncoding->text(), "Versleutel wachtwoorden in ini bestand");
    EXPECT_EQ(w.txtInvoerSQL->text(), TSetupSettings::DefaultScriptName);
    EXPECT_EQ(w.cmdOK->text(), "&OK");
    EXPECT_EQ(w.cmdCancel->text(), "&Annuleren");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(frmMainTest, TheButtonsWalkThePagesAndEnterPressesThePagesDefaultButton) {
    TfrmMain& w = Window();
    // Each button moves one page; on arrival cmdForwardToCheck and cmdCheck become their page's
    // default buttons.
    QTest::mouseClick(w.cmdIntroductionNext, Qt::LeftButton);
    EXPECT_EQ(w.pgcMain->currentWidget(), w.tsInstellingen);
    EXPECT_TRUE(w.cmdForwardToCheck->isDefault());
    QTest::mouseClick(w.cmdBackToIntroductie, Qt::LeftButton);
    EXPECT_EQ(w.pgcMain->currentWidget(), w.tsIntroductie);
    QTest::mouseClick(w.cmdIntroductionNext, Qt::LeftButton);
    QTest::mouseClick(w.cmdForwardToCheck, Qt::LeftButton);
    EXPECT_EQ(w.pgcMain->currentWidget(), w.tsControle);
    EXPECT_TRUE(w.cmdCheck->isDefault());
    QTest::mouseClick(w.cmdBackInstellingen, Qt::LeftButton);
    EXPECT_EQ(w.pgcMain->currentWidget(), w.tsInstellingen);

    // Enter on the settings page goes on to the check page; the tabs switch pages too.
    w.txtUsername->setFocus();
    // Return in a line edit presses the dialog's default button, here cmdForwardToCheck.
    QTest::keyClick(w.txtUsername, Qt::Key_Return);
    EXPECT_EQ(w.pgcMain->currentWidget(), w.tsControle);
    w.pgcMain->setCurrentIndex(3);
    EXPECT_EQ(w.pgcMain->currentWidget(), w.tsSysteemTabellen);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(frmMainTest, ReadsTheSettingsOnShowAndOkWritesThemBack) {
    // Every key the window owns is set, plus language=nl, which it does not own.
    Folder.Write("nelo.ini",
                 "ipaddress=server1\r\nfilename=/data/nelo.gdb\r\nusername=piet\r\nencryptedpw=ja\r\n"
                 "password=" +
                     ScramblePassword("geheim") + "\r\ncharset=WIN1251\r\nuseunicode=ja\r\nlanguage=nl\r\n");
    TfrmMain& w = Window();
    EXPECT_EQ(w.txtIPAddress->text(), "server1");
    EXPECT_EQ(w.txtFileName->text(), "/data/nelo.gdb");
    EXPECT_EQ(w.txtUsername->text(), "piet");
    EXPECT_EQ(w.txtPassword->text(), "geheim");
    EXPECT_TRUE(w.chkEncoding->isChecked());
    EXPECT_TRUE(w.chkUnicode->isChecked());
    EXPECT_EQ(w.cbxCharset->currentText(), "WIN1251");

    // Clearing the address should drop its line, and unticking encryption should store the
    // password in the clear.
    w.txtIPAddress->clear();
    w.chkEncoding->setChecked(false);
    w.cbxCharset->setCurrentText("UTF8");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Against the input: the ipaddress line is gone, encryptedpw is nee, the password is plain,
    // charset is UTF8, language=nl stays last and the CRLF line ends are kept.
    EXPECT_EQ(ReadFileBytes(Ini),
              "filename=/data/nelo.gdb\r\nusername=piet\r\nencryptedpw=nee\r\npassword=geheim\r\n"
              "charset=UTF8\r\nuseunicode=ja\r\nlanguage=nl\r\n");
    EXPECT_TRUE(Boxes.empty());
}

// An administrator shares nelo.ini with the staff and may have written it in UTF-8 without a mark; saving
// from the window keeps it theirs and keeps its encoding.
TEST_F(frmMainTest, OkKeepsTheFilesOwnerModeAndUtf8) {
    // LF-only line ends and UTF-8 bytes without a byte order mark; the expected output below keeps
    // both.
    Folder.Write("nelo.ini", "filename=/data/R\xC3\xA9union.gdb\nusername=J\xC3\xB6ran\n");
    // Changing the owner needs root, so the owner check runs only then; the mode is set and
    // checked in both cases.
    const bool administrator = ::geteuid() == 0;
    if (administrator) {
        ASSERT_EQ(::chown(Ini.c_str(), 65534, 65534), 0);
    }
    ::chmod(Ini.c_str(), 0664);
    TfrmMain& w = Window();
    EXPECT_EQ(w.txtUsername->text(), QString::fromUtf8("J\xC3\xB6ran"));
    EXPECT_EQ(w.txtFileName->text(), QString::fromUtf8("/data/R\xC3\xA9union.gdb"));
    w.txtUsername->setText(QString::fromUtf8("Ren\xC3\xA9"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(Boxes.empty());

    // René is written back as UTF-8, the LF ends stay, and encryptedpw and useunicode are added as
    // nee.
    EXPECT_EQ(ReadFileBytes(Ini),
              "filename=/data/R\xC3\xA9union.gdb\nusername=Ren\xC3\xA9\nencryptedpw=nee\n"
              "useunicode=nee\n");
    struct stat st {};
    ASSERT_EQ(::stat(Ini.c_str(), &st), 0);
    // 07777 keeps the permission bits plus setuid, setgid and sticky, ignoring the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    if (administrator) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
}

TEST_F(frmMainTest, CancelAndEscapeCloseWithoutSaving) {
    const std::string original = "filename=/data/nelo.gdb\r\n";
    Folder.Write("nelo.ini", original);
    TfrmMain& w = Window();
    w.txtFileName->setText("/other.gdb");
    // Cancel closes with Rejected and the edited file name never reaches the file.
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(ReadFileBytes(Ini), original);

    // Shown again, Escape also closes without writing.
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ReadFileBytes(Ini), original);
}

TEST_F(frmMainTest, OkWithoutSettingsFileShowsTheErrorAndStaysOpen) {
    TfrmMain& w = Window();
    // Without nelo.ini saving fails; the window shows one error box naming the file and stays
    // open.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Error);
    EXPECT_THAT(Boxes[0].Text, HasSubstr("nelo.ini"));
}

TEST_F(frmMainTest, TheConnectionCheckTellsWhetherTheConnectionWorks) {
    TTestDatabase db;
    ShowSettingsOf(db.Path());
    TfrmMain& w = Window();
    // A working database gives an information box; the missing file then gives an error box with
    // the database's own text.
    QTest::mouseClick(w.cmdCheck, Qt::LeftButton);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Information);
    EXPECT_EQ(Boxes[0].Text, "De verbinding werkt!");

    w.txtFileName->setText(QString::fromStdString(Folder.File("gone.fdb")));
    QTest::mouseClick(w.cmdCheck, Qt::LeftButton);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Kind, TMessageKind::Error);
    EXPECT_THAT(Boxes[1].Text, StartsWith("De verbinding werkt niet! De melding is \n"));
    EXPECT_THAT(Boxes[1].Text, HasSubstr("gone.fdb"));
    // Afterwards all four buttons are enabled again, whatever the check's outcome.
    for (QPushButton* b : {w.cmdCheck, w.cmdBackInstellingen, w.cmdOK, w.cmdCancel}) {
        EXPECT_TRUE(b->isEnabled());
    }
}

TEST_F(frmMainTest, TheXmlCheckShowsTheSelectedText) {
    QTest::mouseClick(Window().cdmXMLControle, Qt::LeftButton);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Information);
    EXPECT_EQ(Boxes[0].Text, "xml test gelukt");
}

TEST_F(frmMainTest, AMissingScriptIsSaidAndNotReportedAsDone) {
    TfrmMain& w = Window();
    const std::string script = Folder.File("none.sql");
    w.txtInvoerSQL->setText(QString::fromStdString(script));
    // The log holds exactly the open attempt and the message, the same message appears in one
    // error box, and the run button is enabled again.
    QTest::mouseClick(w.cmdInvoerSQL, Qt::LeftButton);
    const std::string missing = "Het script " + script + " bestaat niet.";
    EXPECT_EQ(WaitForLog(QString::fromStdString(missing)).toStdString(), "openen " + script + "\n" + missing);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Error);
    EXPECT_EQ(Boxes[0].Text, missing);
    EXPECT_TRUE(w.cmdInvoerSQL->isEnabled());
}

TEST_F(frmMainTest, ADatabaseOfTheOwnVersionAsksBeforeTheScriptRuns) {
    TTestDatabase db;
    ShowSettingsOf(db.Path());
    TfrmMain& w = Window();
    const std::string script =
        Folder.Write("s.sql", "CREATE TABLE NS_GUI (ID INTEGER);\nINSERT INTO NS_GUI VALUES (3);\n");
    w.txtInvoerSQL->setText(QString::fromStdString(script));

    // No first: one Yes/No warning, the script is skipped and the log still ends with klaar.
    Answer = TMessageAnswer::No;
    QTest::mouseClick(w.cmdInvoerSQL, Qt::LeftButton);
    QString log = WaitForLog("klaar");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(Boxes[0].Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(Boxes[0].Text, "De database is al gereed, wilt u toch het script uitvoeren?");
    EXPECT_TRUE(log.contains("script wordt niet uitgevoerd\ndisconnected\nklaar"));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NS_GUI'"), 0);

    // The old log already ends with klaar, so without clearing it WaitForLog would return at once.
    w.memLog->clear();
    Answer = TMessageAnswer::Yes;
    QTest::mouseClick(w.cmdInvoerSQL, Qt::LeftButton);
    log = WaitForLog("klaar");
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_TRUE(
        log.contains("executing INSERT INTO NS_GUI VALUES (3)\nexecuted \ncommited\ndisconnected\nklaar"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("FAIL"));
    EXPECT_EQ(db.QueryInt("SELECT ID FROM NS_GUI"), 3);
    EXPECT_TRUE(w.cmdInvoerSQL->isEnabled());
}

TEST_F(frmMainTest, ADatabaseOfAnotherVersionRefusesTheScript) {
    TTestDatabase db;
    // Version 2.0 differs from WizardVersion(), so the user gets an information box instead of a
    // question and the table is not created.
    db.Execute("UPDATE NELOVERSIE SET VERSIENUMMER = '2.0'");
    ShowSettingsOf(db.Path());
    TfrmMain& w = Window();
    w.txtInvoerSQL->setText(
        QString::fromStdString(Folder.Write("s.sql", "CREATE TABLE NS_GUI2 (ID INTEGER)\n")));
    QTest::mouseClick(w.cmdInvoerSQL, Qt::LeftButton);
    const QString log = WaitForLog("klaar");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Information);
    EXPECT_EQ(Boxes[0].Text, "De database is al vol, maar wel verkeerde versie, 2.0 ipv " + WizardVersion());
    EXPECT_TRUE(log.contains("script wordt niet uitgevoerd"));
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NS_GUI2'"), 0);
}

TEST_F(frmMainTest, AnUnreachableDatabaseDuringTheScriptShowsTheError) {
    ShowSettingsOf(Folder.File("weg/gone.fdb"));  // a folder that does not exist: nothing is created
    TfrmMain& w = Window();
    w.txtPassword->setText("Geheim852");
    w.txtInvoerSQL->setText(QString::fromStdString(Folder.Write("s.sql", "SELECT 1 FROM RDB$DATABASE\n")));
    QTest::mouseClick(w.cmdInvoerSQL, Qt::LeftButton);
    // A failed connection logs no klaar, so the wait ends on the connect line; the error box names
    // the file, the password stays out of the log and the window stays open with its button
    // enabled.
    const QString log = WaitForLog("connect naar oracle db");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TMessageKind::Error);
    EXPECT_THAT(Boxes[0].Text, HasSubstr("gone.fdb"));
    EXPECT_FALSE(log.contains("Geheim852"));
    EXPECT_FALSE(log.contains("klaar"));
    EXPECT_TRUE(w.cmdInvoerSQL->isEnabled());
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
