/*
 * Tests for showing a result table in a tree view and a list frame built around it. The view first
 * shows rows in the table's own order. Sorting a column uses that column's sort kind, and bold
 * rows and right alignment move with their rows. A new table keeps the user's sort column, and a
 * column's width share is applied. A list frame built on a small probe report module is tested
 * next: Enter in its criteria field, the calculate button or a direct run each feed the module's
 * result into the row count and the export and print checks. The last test checks the horizontal
 * alignment that the model gives each column kind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <unistd.h>
#include <filesystem>

#include "ReportSettings.h"
#include "ResultTableExcel.h"
#include "ResultTableModel.h"
#include "ResultTableView.h"
#include "XlsxSheet.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmListFrame.h"

namespace {

// Three rows whose order changes under each sort. Locale text order gives Aalders, bakker, Claes,
// while plain byte order would put Claes before bakker. Whole-number order puts 10 above 9, where
// text order would not. The 50 on the name column is the share that the first test checks as half
// the viewport width.
TResultTable SampleTable() {
    TResultTable table;
    table.AddColumn("Naam", TColumnKind::Text, TSortKind::LocaleText, 50);
    table.AddColumn("Datum", TColumnKind::Date, TSortKind::DateText);
    table.AddColumn("Aantal", TColumnKind::WholeNumber, TSortKind::WholeNumber);
    table.AddRow({TResultCell::OfText("bakker"), {"2-1-2026", 46024}, {"10", 10.0}});
    table.AddRow({TResultCell::OfText("Aalders"), {"15-12-2025", 46006}, {"9", 9.0}});
    // The trailing true makes this the bold row. Its empty date and its "-" count carry no value,
    // and the checks below show them sorting first ascending on the date and last descending on
    // the count.
    table.AddRow({TResultCell::OfText("Claes"), TResultCell::OfText(""), TResultCell::OfText("-")}, true);
    return table;
}

// Reads the display text of one column row by row in the model's own row order. For the view's
// model, that is the order on screen after sorting.
QStringList Column(const QAbstractItemModel& model, int column) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) {
        texts << model.data(model.index(r, column)).toString();
    }
    return texts;
}

}  // namespace

TEST(ResultTableViewTest, TheViewShowsTheTableAndSortsByEachColumnsOwnComparison) {
    TResultTableView view;
    view.resize(600, 300);
    view.SetTable(SampleTable());
    // The model the tree view shows, so its rows come back in displayed, sorted order.
    const QAbstractItemModel& model = *view.View().model();
    EXPECT_EQ(view.RowCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Datum");
    // The computation's order until a column is chosen.
    EXPECT_EQ(Column(model, 0), QStringList({"bakker", "Aalders", "Claes"}));

    view.View().sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(Column(model, 0), QStringList({"Aalders", "bakker", "Claes"}));
    view.View().sortByColumn(1, Qt::AscendingOrder);
    // The bold row's empty date sorts before both dates.
    EXPECT_EQ(Column(model, 1), QStringList({"", "15-12-2025", "2-1-2026"}));
    view.View().sortByColumn(2, Qt::DescendingOrder);
    // Descending by number gives 10 before 9, and the valueless "-" goes last.
    EXPECT_EQ(Column(model, 2), QStringList({"10", "9", "-"}));

    // Bold rows and numbers aligned right follow their rows.
    const int claes = Column(model, 0).indexOf("Claes");
    EXPECT_TRUE(model.data(model.index(claes, 0), Qt::FontRole).value<QFont>().bold());
    // After the descending count sort, row 0 is bakker, a plain row: it has no font value at all
    // rather than a non-bold font.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::FontRole).isValid());
    EXPECT_TRUE(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    // A new result keeps the user's sort column.
    view.SetTable(SampleTable());
    // The count column is still sorted descending after the table is replaced.
    EXPECT_EQ(Column(model, 2), QStringList({"10", "9", "-"}));
    EXPECT_EQ(view.View().header()->sortIndicatorSection(), 2);

    // A column with a share of the width takes it.
    view.show();
    // Lets the shown view lay itself out before the viewport width is read.
    QApplication::processEvents();
    const int viewport = view.View().viewport()->width();
    // Half the viewport, using integer division, for the column given a share of 50.
    EXPECT_EQ(view.View().columnWidth(0), viewport / 2);
}

// A table that sets SortColumn before it is shown comes up already sorted by that column, and
// TableRow maps a displayed row back to its table row. Aalders, shown first, was the second row
// added, so the result is index 1.
TEST(ResultTableViewTest, ATableNamesTheColumnItIsFirstSortedBy) {
    TResultTable table = SampleTable();
    table.SortColumn = 0;
    TResultTableView view;
    view.SetTable(table);
    EXPECT_EQ(Column(*view.View().model(), 0), QStringList({"Aalders", "bakker", "Claes"}));
    EXPECT_EQ(view.Model().TableRow(0), 1);
}

namespace {

// A single text setting whose name matches the probe frame's line edit and its CurrentSettings
// key.
std::vector<TSettingSpec> ProbeSettings() {
    return {Setting("txtNaam", TSettingKind::Text, "", "Naam")};
}

// A function-local static, so the returned reference stays valid for as long as the frame is used.
// The calculation returns all three sample rows for an empty name, one row for any name, and none
// for "niets".
const TReportModuleSpec& ProbeModule() {
    static const TReportModuleSpec module{
        "proef",
        "Proef",
        0,
        [](TReportContext&) { return ProbeSettings(); },
        [](TReportContext&, const TSettingValues& given) {
            const TSettingValues values = CheckSettings(ProbeSettings(), given);
            TReportResult result;
            TResultTable table = SampleTable();
            // Any name cuts the table to its first row, "bakker".
            if (!SettingText(values, "txtNaam").empty()) {
                table.Rows.resize(1);
            }
            // Checked after the resize, so "niets" ends with zero rows.
            if (SettingText(values, "txtNaam") == "niets") {
                table.Rows.clear();
            }
            result.Tables.push_back(table);
            return result;
        },
        [](const TReportResult& result, TmodExcel& excel) {
            // Writes only the first table of the result.
            ExportResultTable(excel, result.Tables.front());
        },
    };
    return module;
}

// A list frame for the probe module with one criteria field. The field is placed in the frame's
// criteria grid, and its text is reported as the txtNaam setting.
class TProbeListFrame : public TsfmListFrame {
  public:
    explicit TProbeListFrame(QWidget* owner) : TsfmListFrame(owner, ProbeModule()) {
        txtNaam = new QLineEdit(CriteriaBox());
        txtNaam->setObjectName("txtNaam");
        CriteriaLayout()->addWidget(txtNaam, 0, 0);
    }
    TSettingValues CurrentSettings() const override { return {{"txtNaam", txtNaam->text().toStdString()}}; }
    QLineEdit* txtNaam;
};

}  // namespace

// Print, export and the row count come from the result; Enter in a criteria field runs the calculate button.
TEST(ListFrameTest, ExportAndRowCountFollowTheResultAndEnterCalculates) {
    // A folder per process ID, so that parallel test runs do not write into the same folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("listframe-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    TmodExcel excel;
    // Registers these objects for the frame to use; both are reset to null at the end of the test.
    SetmodExcel(&excel);
    TmodFrames frames;
    SetmodFrames(&frames);
    // Exports go to this file instead of an interactive spreadsheet.
    excel.SetBatchTarget((dir / "lijst.xlsx").string());

    // The checks look at each result right after its start.
    TsfmMamaFrame::SetWaitForCalculations(true);
    // The frame is a Qt child of owner, so it is deleted along with owner at the end of the test.
    QWidget owner;
    auto* frame = new TProbeListFrame(&owner);
    int updates = 0;
    frame->OnUpdateUI = [&updates](QObject*) { ++updates; };
    frame->Initialize();
    // Nothing has been calculated yet, so there is nothing to export or print.
    EXPECT_FALSE(frame->CanExportExcel());
    EXPECT_FALSE(frame->CanPrint());
    EXPECT_EQ(frame->RowCount(), 0);

    owner.show();
    frame->txtNaam->setFocus();
    // Enter in the criteria field runs the calculation with an empty name, which gives all three
    // rows and one UI update.
    QTest::keyClick(frame->txtNaam, Qt::Key_Return);
    EXPECT_EQ(frame->RowCount(), 3);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(frame->CanExportExcel());
    // The calculate button is enabled again once the run has finished.
    EXPECT_TRUE(frame->cmdCalc->isEnabled());

    frame->txtNaam->setText("niets");
    frame->cmdCalc->click();
    // "niets" empties the table, and an empty result cannot be exported.
    EXPECT_EQ(frame->RowCount(), 0);
    EXPECT_FALSE(frame->CanExportExcel());

    frame->txtNaam->setText("een");
    frame->RunCalculation();
    frame->ExportExcel();
    ASSERT_EQ(excel.WrittenFiles().size(), 1u);
    // "een" leaves one row, so the sheet has its caption row and that one row, with 2 as the last
    // row.
    EXPECT_EQ(TXlsxSheet::Load(excel.WrittenFiles().front()).MaxRow(), 2);
    // Unregisters the objects and turns waiting off again, so later tests start from the default
    // state.
    SetmodExcel(nullptr);
    SetmodFrames(nullptr);
    TsfmMamaFrame::SetWaitForCalculations(false);
    std::filesystem::remove_all(dir);
}

// Numbers of every kind stand at the right, texts, codes and dates at the left, on screen as on paper.
TEST(ResultTableViewTest, EachColumnKindHasItsAlignment) {
    // One column per case, in this order, so that cases[c] belongs to column c.
    const std::pair<TColumnKind, Qt::Alignment> cases[] = {
        {TColumnKind::Text, Qt::AlignLeft},         {TColumnKind::Identifier, Qt::AlignLeft},
        {TColumnKind::Date, Qt::AlignLeft},         {TColumnKind::DateTime, Qt::AlignLeft},
        {TColumnKind::WholeNumber, Qt::AlignRight}, {TColumnKind::Decimal, Qt::AlignRight},
        {TColumnKind::Money, Qt::AlignRight},       {TColumnKind::DayCount, Qt::AlignRight},
        {TColumnKind::Percentage, Qt::AlignRight},
    };
    TResultTable table;
    for (const auto& [kind, alignment] : cases) {
        table.AddColumn("k", kind);
    }
    // One empty row, so that index(0, c) exists for every column.
    table.AddRow({});
    TResultTableModel model;
    model.SetTable(table);
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const auto alignment = model.data(model.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The mask removes any vertical alignment flag before the horizontal part is compared.
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, cases[c].second) << "column " << c;
    }
}
