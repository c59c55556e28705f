/*
 * Qt tests of the events calendar frame, run inside the program's fixture against a test database.
 * The frame rebuilds its seven-day grid from a 100 ms timer started by Initialize or a date
 * change, so quick changes update the column titles at once but read the events only once.
 * OnDisableUI and OnUpdateUI record each rebuild in the journal. Other tests cover read-only and
 * unreadable accounts, resizing, equality with the module's batch computation, opening from the
 * module tree, and Excel export both from the frame and in batch mode.
 */
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../kernofees/SameResult.h"
#include "BatchExport.h"
#include "EvenementenWeek.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ReportModules.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "evenementenkalender.h"
#include "frmMain.h"
#include "sfmEvenementenKalender.h"

namespace {

template <typename T>
T* Child(QWidget& frame, const char* name) {
    // Records a non-fatal failure naming the missing child and returns the pointer as found, which
    // may be null.
    T* child = frame.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QStringList Titles(QTableWidget* grid) {
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) {
        titles << grid->horizontalHeaderItem(c)->text();
    }
    return titles;
}

QString Cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    // A missing item reads as an empty string, the same as an item with empty text.
    return item ? item->text() : QString();
}

// The week from Tuesday 15 December 2026.
class EvenementenFrameTest : public KernoFixture {
  protected:
    // Events start at 10:00 on startDay and end at 22:00 on endDay, both in December 2026; a null
    // naam leaves NAAM null.
    void Evenement(int id, int zaak, const TSqlValue& naam, int startDay, int endDay) {
        db->AddRow("EVENEMENT", {{"EVENEMENTID", id},
                                 {"ZAAKNR", zaak},
                                 {"NAAM", naam},
                                 {"STARTDD", TSqlValue::Timestamp(2026, 12, startDay, 10)},
                                 {"EINDDD", TSqlValue::Timestamp(2026, 12, endDay, 22)}});
    }

    // The program connects under an account that may read every table except one ("" for none), and change
    // none (the embedded engine takes the account's name as it is and gives it the rights granted to it).
    void ConnectAs(const std::string& account, const std::string& except) {
        // RDB$SYSTEM_FLAG skips the system tables, and each name is trimmed because
        // RDB$RELATION_NAME is space-padded.
        for (const auto& row : db->QueryRows("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                             "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")) {
            if (row[0] != except) {
                db->Execute("GRANT SELECT ON " + row[0] + " TO " + account);
            }
        }
        // The settings file names the database, the account and UTF8; each test that uses
        // ConnectAs calls it before StartProgram.
        WriteNeloIni("filename=" + db->Path() + "\nusername=" + account + "\ncharset=UTF8\n");
    }

    // A frame on the week of Tuesday 15 December 2026, its first rebuild done.
    std::unique_ptr<TsfmEvenementenKalender> OpenFrame() {
        auto frame = std::make_unique<TsfmEvenementenKalender>(nullptr);
        frame->resize(707, 400);
        frame->show();
        frame->Initialize();
        // The hooks are attached after Initialize but before the date change, so the journal
        // records the rebuild for 15 December.
        frame->OnDisableUI = [this](QObject*) { journal.push_back("disable"); };
        frame->OnUpdateUI = [this](QObject*) { journal.push_back("update"); };
        Child<QDateEdit>(*frame, "dtpStartDate")->setDate(QDate(2026, 12, 15));
        // Waits for at least one rebuild, then checks that no further rebuild is pending.
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->RebuildCount() >= 1; }));
        EXPECT_FALSE(Child<QTimer>(*frame, "tmrUpdateUI")->isActive());
        return frame;
    }
};

}  // namespace

TEST_F(EvenementenFrameTest, HeadingPanelGridAndTheFirstRebuild) {
    StartProgram();
    TsfmEvenementenKalender frame(nullptr);
    auto* timer = Child<QTimer>(frame, "tmrUpdateUI");
    EXPECT_FALSE(timer->isActive());
    // The timer is idle until Initialize starts it, and it fires 100 ms later.
    EXPECT_EQ(timer->interval(), 100);
    frame.Initialize();
    auto* picker = Child<QDateEdit>(frame, "dtpStartDate");
    // Before any date is set the picker shows today, and the first column title is today's day.
    EXPECT_EQ(picker->date(), QDate::currentDate());
    EXPECT_EQ(picker->displayFormat(), "dd-MM-yyyy");
    EXPECT_EQ(Child<QPushButton>(frame, "cmdEerder")->text(), "Eerder");
    EXPECT_EQ(Child<QPushButton>(frame, "cmdLater")->text(), "Later");
    auto* panel = Child<QFrame>(frame, "pnlCaption");
    QLabel* caption = nullptr;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text() == "Evenementen Kalender") {
            caption = label;
        }
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->font().bold());
    auto* grid = Child<QTableWidget>(frame, "sgrdOverzicht");
    EXPECT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->rowCount(), 13);
    EXPECT_EQ(Titles(grid).at(0).toStdString(), EvenementDayTitles(Date()).at(0));
    // Initialising does not rebuild at once: the timer does, a moment later.
    EXPECT_EQ(frame.RebuildCount(), 0);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.RebuildCount() == 1; }));
    EXPECT_FALSE(timer->isActive());
    // The frame offers Excel export but no printing.
    EXPECT_FALSE(frame.CanPrint());
    EXPECT_TRUE(frame.CanExportExcel());
    frame.Finalize();
}

TEST_F(EvenementenFrameTest, QuickDateChangesWriteTheTitlesAtOnceAndRebuildOnce) {
    db->AddRow("ZAAK", {{"ZAAKID", 1}});
    db->AddRow("EVENEMENTLOC", {{"ZAAKNR", 1}, {"STRAAT", "Markt"}});
    Evenement(1, 1, "Kermis", 14, 16);
    StartProgram();
    auto frame = OpenFrame();
    auto* grid = Child<QTableWidget>(*frame, "sgrdOverzicht");
    const int before = frame->RebuildCount();
    // Kermis runs from 14 to 16 December, so in the week from Tuesday 15 it fills columns 0 and 1,
    // shown as name and location.
    EXPECT_EQ(Cell(grid, 0, 0), "Kermis, Markt");
    EXPECT_EQ(Cell(grid, 0, 1), "Kermis, Markt");
    EXPECT_EQ(Cell(grid, 0, 2), "");

    // Two steps back within one timer period: the titles follow each step, the events are read once.
    Child<QPushButton>(*frame, "cmdEerder")->click();
    EXPECT_EQ(Titles(grid).at(0), "maandag 14 12");
    Child<QPushButton>(*frame, "cmdEerder")->click();
    EXPECT_EQ(Titles(grid).at(0), "zondag 13 12");
    // Both clicks fall within one timer period, so no rebuild has run yet.
    EXPECT_EQ(frame->RebuildCount(), before);
    EXPECT_EQ(Cell(grid, 0, 0), "Kermis, Markt");  // the last rebuild shows until the next
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->RebuildCount() > before; }));
    EXPECT_EQ(frame->RebuildCount(), before + 1);
    EXPECT_FALSE(Child<QTimer>(*frame, "tmrUpdateUI")->isActive());
    // After the single rebuild the week starts on Sunday 13: column 0 is empty, and Kermis fills
    // columns 1 to 3 (14 to 16 December).
    EXPECT_EQ(Cell(grid, 0, 0), "");
    EXPECT_EQ(Cell(grid, 0, 1), "Kermis, Markt");
    EXPECT_EQ(Cell(grid, 0, 3), "Kermis, Markt");
    EXPECT_EQ(Child<QDateEdit>(*frame, "dtpStartDate")->date(), QDate(2026, 12, 13));

    Child<QPushButton>(*frame, "cmdLater")->click();
    EXPECT_EQ(Titles(grid).at(0), "maandag 14 12");
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->RebuildCount() == before + 2; }));
    // One disable/update pair per rebuild: the one in OpenFrame, the one for the two coalesced
    // steps back, and the one for the step forward.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"disable", "update", "disable", "update", "disable", "update"}));
    EXPECT_TRUE(Errors().empty());
    frame->Finalize();
}

TEST_F(EvenementenFrameTest, MoreCasesThanRowsShownGrowTheGrid) {
    for (int z = 1; z <= 16; ++z) {
        db->AddRow("ZAAK", {{"ZAAKID", z}});
        // Event z falls on 15 + z % 7 December: z = 16 gives 17 December, column 2, in row 15.
        Evenement(z, z, "Evenement " + std::to_string(z), 15 + z % 7, 15 + z % 7);
    }
    StartProgram();
    auto frame = OpenFrame();
    auto* grid = Child<QTableWidget>(*frame, "sgrdOverzicht");
    // Sixteen cases exceed the 13 starting rows, so the grid grows to one row per case.
    EXPECT_EQ(grid->rowCount(), 16);
    EXPECT_EQ(Cell(grid, 15, 16 % 7), "Evenement 16, ");
    EXPECT_TRUE(Cell(grid, 15, 16 % 7).size() > 0);
    // Without a location the cell text ends in ", ", and the tooltip carries the full details.
    EXPECT_TRUE(grid->item(15, 16 % 7)->toolTip().startsWith("Evenement Evenement 16\nLocatie "));
    QApplication::processEvents();
    // processEvents lets the layout settle before the scroll bar's visibility is read.
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    frame->Finalize();
}

TEST_F(EvenementenFrameTest, ColumnWidthsFollowTheFrame) {
    StartProgram();
    auto frame = OpenFrame();
    auto* grid = Child<QTableWidget>(*frame, "sgrdOverzicht");
    for (int width : {707, 980, 420}) {
        SCOPED_TRACE(width);
        frame->resize(width, 400);
        QApplication::processEvents();
        // Each of the seven columns gets a seventh of the viewport width less one pixel: a
        // 700-pixel viewport would give 99.
        const int expected = grid->viewport()->width() / 7 - 1;
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(grid->columnWidth(c), expected) << c;
        }
    }
    frame->Finalize();
}

TEST_F(EvenementenFrameTest, AnUnnamedEventShowsAndStoresItsSubjectsName) {
    db->AddRow("SUBJECT", {{"SUBJECTID", 3}, {"NAAM", "Stichting 't Feest"}});
    db->AddRow("ZAAK", {{"ZAAKID", 1}, {"SUBJECTNR", 3}});
    Evenement(1, 1, nullptr, 16, 16);
    StartProgram();
    auto frame = OpenFrame();
    // The unnamed event shows under its case's subject, on 16 December in column 1.
    EXPECT_EQ(Cell(Child<QTableWidget>(*frame, "sgrdOverzicht"), 0, 1), "Stichting 't Feest, ");
    // With the default account the frame also writes that name into EVENEMENT.
    EXPECT_EQ(db->QueryText("SELECT NAAM FROM EVENEMENT WHERE EVENEMENTID = 1"), "Stichting 't Feest");
    frame->Finalize();
}

// The program connected under an account that may only read: an unnamed event shows its subject's name, as
// on any database, without a message; the name is not stored.
TEST_F(EvenementenFrameTest, AnAccountThatMayOnlyReadSeesTheSubjectsNameWithoutAMessage) {
    db->AddRow("SUBJECT", {{"SUBJECTID", 3}, {"NAAM", "Stichting 't Feest"}});
    db->AddRow("ZAAK", {{"ZAAKID", 1}, {"SUBJECTNR", 3}});
    db->AddRow("ZAAK", {{"ZAAKID", 2}});
    Evenement(1, 1, nullptr, 16, 16);
    Evenement(2, 2, "Kermis", 15, 17);
    // Read rights on every table, and no write rights.
    ConnectAs("LEZER", "");
    StartProgram();
    auto frame = OpenFrame();
    auto* grid = Child<QTableWidget>(*frame, "sgrdOverzicht");
    EXPECT_EQ(Cell(grid, 0, 1), "Stichting 't Feest, ");
    EXPECT_EQ(Cell(grid, 1, 0), "Kermis, ");
    EXPECT_EQ(Cell(grid, 1, 2), "Kermis, ");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    // The name was shown but not written: the event's NAAM is still null.
    EXPECT_EQ(db->QueryInt("SELECT COUNT(*) FROM EVENEMENT WHERE NAAM IS NULL"), 1);
    EXPECT_EQ(journal.back(), "update");
    frame->Finalize();
}

// A statement that cannot read (here: an account without the right to read the subjects) ends the rebuild
// with the rows filled so far and a message.
TEST_F(EvenementenFrameTest, ADatabaseErrorShowsTheRowsSoFarAndAMessage) {
    db->AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "Boem"}});
    db->AddRow("ZAAK", {{"ZAAKID", 1}});
    db->AddRow("ZAAK", {{"ZAAKID", 2}, {"SUBJECTNR", 2}});
    Evenement(1, 1, "Kermis", 15, 15);
    Evenement(2, 2, nullptr, 16, 16);
    // Reading SUBJECT is refused, so the second event, whose name must come from its subject,
    // cannot be read.
    ConnectAs("LEZER", "SUBJECT");
    StartProgram();
    auto frame = OpenFrame();
    auto* grid = Child<QTableWidget>(*frame, "sgrdOverzicht");
    // The event of 15 December was filled before the failure; the second row stays empty.
    EXPECT_EQ(Cell(grid, 0, 0), "Kermis, ");
    EXPECT_EQ(Cell(grid, 1, 1), "");
    ASSERT_FALSE(Errors().empty());
    // The message names the week's start in day-month-year form.
    EXPECT_EQ(Errors().back().rfind(
                  "De evenementen van de week vanaf 15-12-2026 konden niet alle worden gelezen.", 0),
              0u)
        << Errors().back();
    // Even after the failure the journal ends with update, and no rebuild is pending.
    EXPECT_EQ(journal.back(), "update");
    EXPECT_FALSE(Child<QTimer>(*frame, "tmrUpdateUI")->isActive());
    frame->Finalize();
}

// The frame computes through the module with its start date as setting, as batch mode does; the result
// names its week.
TEST_F(EvenementenFrameTest, TheFrameComputesWhatBatchComputesWithItsStartDate) {
    db->AddRow("ZAAK", {{"ZAAKID", 1}, {"REGISTRATIENUMMER", "EV-1"}});
    db->AddRow("ZAAK", {{"ZAAKID", 2}, {"REGISTRATIENUMMER", "EV-2"}});
    Evenement(1, 1, "Kermis", 14, 16);
    Evenement(2, 2, "Markt", 20, 23);
    StartProgram();
    auto frame = OpenFrame();
    // The start date is carried in ISO form under the picker's name, the same key and format that
    // batch mode takes.
    EXPECT_EQ(frame->CurrentSettings(), (TSettingValues{{"dtpStartDate", "2026-12-15"}}));
    TReportContext context{PelvanDatabase(), Now(), false};
    const auto batch = [&] { return EvenementenkalenderModule().Compute(context, frame->CurrentSettings()); };
    // Computing through the module with these settings must give the frame's own result.
    ExpectSameResult(frame->Result(), batch(), "15 december");
    EXPECT_EQ(frame->Result().Title, "Evenementenkalender");
    EXPECT_EQ(frame->Result().Criteria,
              (std::vector<std::string>{"Week: dinsdag 15-12-2026 t/m maandag 21-12-2026"}));
    // Markt (20 to 23 December) overlaps the week just as Kermis does, so both cases get a row.
    ASSERT_EQ(frame->Result().Tables[EvenementWeekTable].RowCount(), 2);

    const int before = frame->RebuildCount();
    Child<QPushButton>(*frame, "cmdLater")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->RebuildCount() > before; }));
    // After one step forward the settings, and so the batch result, follow 16 December.
    ExpectSameResult(frame->Result(), batch(), "16 december");
    frame->Finalize();
}

TEST_F(EvenementenFrameTest, TheModuleOpensFromTheTreeAndExports) {
    db->AddRow("ZAAK", {{"ZAAKID", 1}, {"REGISTRATIENUMMER", "EV-1"}});
    Evenement(1, 1, "Kermis", 14, 16);
    StartProgram();
    int index = -1;
    // Finds the module by its tag; the tree item at the same index opens its frame in the main
    // window.
    for (std::size_t i = 0; i < ReportModules().size(); ++i) {
        if (ReportModules()[i].Tag == "evenementenkalender") {
            index = static_cast<int>(i);
        }
    }
    ASSERT_GE(index, 0);
    ModuleItem(index)->trigger();
    auto* frame = Main().findChild<TsfmEvenementenKalender*>();
    ASSERT_NE(frame, nullptr);
    Child<QDateEdit>(*frame, "dtpStartDate")->setDate(QDate(2026, 12, 15));
    // Waits until the rebuild for 15 December is done, with its titles and its single case row,
    // and no rebuild is pending.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !Child<QTimer>(*frame, "tmrUpdateUI")->isActive() && frame->RebuildCount() >= 1 &&
               Titles(Child<QTableWidget>(*frame, "sgrdOverzicht")).at(0) == "dinsdag 15 12" &&
               !frame->Result().Tables.empty() && frame->Result().Tables[0].RowCount() == 1;
    }));
    frame->ExportExcel();
    ASSERT_EQ(opened.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(opened[0]);
    EXPECT_EQ(sheet.Value(1, 1), "dinsdag 15 12 2026");
    // Kermis's cell on 15 December starts with its name, empty location and registration number;
    // 17 December, past its end, stays empty.
    EXPECT_EQ(sheet.Value(2, 1).rfind("Evenement Kermis\nLocatie \nRegistratienummer EV-1\n", 0), 0u);
    EXPECT_EQ(sheet.Value(2, 3), "");
}

TEST_F(EvenementenFrameTest, BatchExportWithTheStartDate) {
    db->AddRow("ZAAK", {{"ZAAKID", 1}, {"REGISTRATIENUMMER", "EV-1"}});
    Evenement(1, 1, "Kermis", 14, 16);
    // Batch export runs on a fresh program object without StartProgram, and the workbook is read
    // only after CloseProgram.
    program = std::make_unique<TKernoProgram>();
    const std::string out = (dir_ / "evenementen.xlsx").string();
    EXPECT_EQ(RunBatchExport({"evenementenkalender", out, {{"dtpStartDate", "2026-12-16"}}}), 0);
    CloseProgram();
    const TXlsxSheet sheet = TXlsxSheet::Load(out);
    // From Wednesday 16, Kermis (14 to 16 December) covers only the first column, so column 2 is
    // empty and one case row follows the titles.
    EXPECT_EQ(sheet.Value(1, 1), "woensdag 16 12 2026");
    EXPECT_EQ(sheet.Value(2, 1).rfind("Evenement Kermis\n", 0), 0u);
    EXPECT_EQ(sheet.Value(2, 2), "");
    EXPECT_EQ(sheet.MaxRow(), 2);
}
