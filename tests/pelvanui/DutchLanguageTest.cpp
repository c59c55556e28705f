/*
 * Each test builds one Qt dialog or calendar and checks the texts a user would read in it. The
 * suite creates a single TGuiApplication before its first test and deletes it after its last, so
 * every test runs with the same application object and locale. Dialogs are shown on Qt's offscreen
 * platform, so no display is needed. The two helpers gather the texts of all buttons or labels
 * beneath a widget, and the assertions look for the expected Dutch strings in those lists.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>

#include "GuiApplication.h"

// The application object the three programs start with makes Qt's own dialogs and calendars Dutch. The
// expected texts are those a Dutch user reads in the dialogs.
namespace {

// findChildren searches the whole widget tree, so buttons inside nested layouts and button boxes
// are included, hidden ones as well.
QStringList ButtonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        texts << b->text();
    }
    return texts;
}

// Collects label texts the same recursive way, so a label anywhere under the dialog counts.
QStringList LabelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) {
        texts << l->text();
    }
    return texts;
}

class DutchLanguage : public testing::Test {
  protected:
    // Runs once before the first test of the suite, not before each test.
    static void SetUpTestSuite() {
        // The last argument 0 leaves a platform that is already set in the environment alone;
        // offscreen lets widgets show without a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static because Qt keeps referring to argc and argv for as long as the application object
        // lives.
        static int argc = 1;
        static char name[] = "pelvanui_language_tests";
        static char* argv[] = {name, nullptr};
        app_ = new TGuiApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    static TGuiApplication* app_;
};
TGuiApplication* DutchLanguage::app_ = nullptr;

TEST_F(DutchLanguage, CalendarsFollowTheDutchLocale) {
    // QLocale() is the default locale, so these checks show that the application object has set
    // nl_NL as the default.
    EXPECT_EQ(QLocale().name(), "nl_NL");
    EXPECT_EQ(QLocale().monthName(3), "maart");
    EXPECT_EQ(QLocale().dayName(1), "maandag");
    QCalendarWidget calendar;
    calendar.setCurrentPage(2026, 10);
    calendar.show();
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    // Finds the month button by the object name Qt gives it; the ASSERT ends the test before a
    // null pointer could be used.
    const auto* month = calendar.findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "oktober");
}

TEST_F(DutchLanguage, MessageBoxButtonsAreDutch) {
    QMessageBox box(
        QMessageBox::Question, "Vraag", "Opslaan?",
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Save | QMessageBox::Close);
    box.show();
    const QStringList texts = ButtonTexts(box);
    // The ampersand marks a keyboard shortcut, so the expected text must match with or without it
    // exactly as Qt produces it.
    for (const char* expected : {"&Ja", "&Nee", "Annuleren", "Opslaan", "Sluiten"}) {
        EXPECT_TRUE(texts.contains(expected)) << expected << " in " << texts.join('|').toStdString();
    }
    // Also rules out an English "Cancel" appearing beside the Dutch one.
    EXPECT_FALSE(texts.contains("Cancel")) << texts.join('|').toStdString();
}

TEST_F(DutchLanguage, FileDialogIsDutch) {
    QFileDialog dialog(nullptr, "Bestand kiezen");
    // Forces Qt's own widget dialog, whose labels and buttons can be searched; a native dialog
    // would have none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // In save mode the accept button carries the save text checked below instead of the open text.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    const QStringList labels = LabelTexts(dialog);
    const QStringList buttons = ButtonTexts(dialog);
    EXPECT_TRUE(labels.contains("Zoeken in:")) << labels.join('|').toStdString();
    EXPECT_TRUE(labels.contains("Bestands&naam:")) << labels.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("Op&slaan")) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("Annuleren")) << buttons.join('|').toStdString();
}

TEST_F(DutchLanguage, PrintDialogIsDutch) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.show();
    const QStringList buttons = ButtonTexts(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Afdrukken");
    EXPECT_TRUE(buttons.contains("A&fdrukken")) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("Annuleren")) << buttons.join('|').toStdString();
}

}  // namespace
