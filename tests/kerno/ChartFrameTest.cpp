/*
 * Tests a chart frame and a list frame, both driven by a small report module that counts how often
 * it computes. The module builds a chart whose Y values are offset by the number of GEBRUIKER
 * rows, or reads a missing table when chkFout is set, so that a failure can be caused on demand.
 * TProefFrame and TProefList make protected members public and supply settings, either from their
 * line edits or from a Fout flag. The tests press cmdCalc, then check the shown result, its
 * heading, printing, error reporting and workbook export, using helpers that reduce sheets and
 * charts to comparable lists.
 */
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "ChartView.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ReportSettings.h"
#include "ResultHeading.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "sfmChartFrame.h"
#include "sfmListFrame.h"

using ChartFrameTest = KernoFixture;

namespace {

// A small module: one text setting that names the series and the number of points; it counts the users in
// the database so that the computation runs through the session the frame hands it.
struct TFakeModule {
    // Compute captures this, so a copy of the module would still count on the original's
    // Computations; each test keeps its module in place.
    TReportModuleSpec Spec;
    // Incremented before the settings are checked, so a call whose settings are refused also
    // counts.
    int Computations = 0;

    TFakeModule() {
        Spec.Key = "proef";
        Spec.Caption = "Proef";
        // The {"0", "12"} of edtAantal is the bound that the test's 99 goes past; CheckSettings
        // then fails naming edtAantal.
        Spec.Settings = [](TReportContext&) {
            return std::vector<TSettingSpec>{
                {"txtNaam", TSettingKind::Text, "Aanvragen", {}, "naam van de reeks"},
                {"edtAantal", TSettingKind::WholeNumber, "3", {"0", "12"}, "aantal punten"},
                {"chkFout", TSettingKind::Flag, "0", {}, "leest een tabel die niet bestaat"}};
        };
        Spec.Compute = [this](TReportContext& context, const TSettingValues& given) {
            ++Computations;
            TSettingValues values = CheckSettings(Spec.Settings(context), given);
            TReportResult result;
            result.Title = "Proef per maand";
            result.Criteria = {"Reeks: " + SettingText(values, "txtNaam"), "Gebruiker: Alle gebruikers"};
            TChart chart;
            chart.SetTitle(result.Title);
            TChartSeries& series = chart.AddSeries(SettingText(values, "txtNaam"));
            // With one GEBRUIKER row, users is 1, so edtAantal 4 gives points (1,1), (2,2), (3,3)
            // and (4,4), as the first test expects.
            const int users =
                context.Database.GetInteger(SettingFlag(values, "chkFout") ? "SELECT COUNT(*) FROM GEEN_TABEL"
                                                                           : "SELECT COUNT(*) FROM GEBRUIKER",
                                            -1);
            for (int i = 0; i < SettingWholeNumber(values, "edtAantal"); ++i) {
                series.AddXY(i + 1, i + users, "p" + std::to_string(i + 1));
            }
            // Called after the points are added, as the chart view tests also do before showing a
            // model.
            chart.Changed();
            result.Charts.push_back(std::move(chart));
            TResultTable table;
            // One row is enough for the list frame to hold a row and allow printing.
            table.AddColumn("Punt");
            table.AddRow({TResultCell::OfText("p1")});
            result.Tables.push_back(std::move(table));
            return result;
        };
    }
};

// A chart frame with the module's two controls.
class TProefFrame : public TsfmChartFrame {
  public:
    // The controls start at the settings' defaults, so a first click with no edits yields three
    // points.
    TProefFrame(QWidget* owner, const TReportModuleSpec& module) : TsfmChartFrame(owner, module) {
        txtNaam = new QLineEdit(QStringLiteral("Aanvragen"), CriteriaBox());
        edtAantal = new QLineEdit(QStringLiteral("3"), CriteriaBox());
        CriteriaLayout()->addWidget(txtNaam, 0, 0);
        CriteriaLayout()->addWidget(edtAantal, 1, 0);
    }
    // The keys must match the spec's setting names; chkFout comes from the Fout flag, not from a
    // control.
    TSettingValues CurrentSettings() const override {
        return {{"txtNaam", txtNaam->text().toStdString()},
                {"edtAantal", edtAantal->text().toStdString()},
                {"chkFout", Fout ? "1" : "0"}};
    }
    using TsfmChartFrame::ChartView;
    using TsfmChartFrame::ClearResult;
    using TsfmChartFrame::Heading;
    QLineEdit* txtNaam;
    QLineEdit* edtAantal;
    bool Fout = false;
};

class TProefList : public TsfmListFrame {
  public:
    using TsfmListFrame::Heading;
    using TsfmListFrame::TsfmListFrame;
    // Only chkFout is given; the list test still shows "Reeks: Aanvragen", so the other settings
    // fall back to their defaults.
    TSettingValues CurrentSettings() const override { return {{"chkFout", Fout ? "1" : "0"}}; }
    bool Fout = false;
};

// Every text of a sheet of the workbook, row by row.
std::vector<std::string> SheetTexts(const std::string& fileName, int index = 0) {
    // index picks the sheet; only columns 1 to 6 are read and empty cells are skipped.
    const TXlsxSheet sheet = TXlsxSheet::Load(fileName, index);
    std::vector<std::string> texts;
    for (int row = 1; row <= sheet.MaxRow(); ++row) {
        for (int col = 1; col <= 6; ++col) {
            if (!sheet.Value(row, col).empty()) {
                texts.push_back(sheet.Value(row, col));
            }
        }
    }
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Flattens every series in order into (X, Y) pairs, dropping the labels, so two charts compare by
// their values alone.
std::vector<std::pair<double, double>> Points(const TChart& chart) {
    std::vector<std::pair<double, double>> points;
    for (int s = 0; s < chart.SeriesCount(); ++s) {
        for (const TChartPoint& p : chart.Series(s).Points()) {
            points.emplace_back(p.X, p.Y);
        }
    }
    return points;
}

}  // namespace

TEST_F(ChartFrameTest, ComputesThroughTheModuleAndShowsTheResultWithItsHeading) {
    // One user row makes the module's offset 1.
    db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 4}, {"NAAM", "Dirk"}});
    StartProgram();
    TFakeModule module;
    TProefFrame frame(nullptr, module.Spec);
    frame.resize(800, 600);
    frame.show();
    EXPECT_FALSE(frame.CanPrint());
    EXPECT_FALSE(frame.CanExportExcel());
    EXPECT_FALSE(frame.Heading()->isVisible());

    frame.txtNaam->setText(QStringLiteral("Wijzigingen"));
    frame.edtAantal->setText(QStringLiteral("4"));
    frame.cmdCalc->click();
    EXPECT_EQ(module.Computations, 1);
    EXPECT_TRUE(Errors().empty());

    // The same settings through the module's computation, as batch export computes.
    TReportContext context{PelvanDatabase(), Now(), false};
    // Computed directly with the frame's current settings; the shown result must match it field
    // for field.
    TReportResult batch = module.Spec.Compute(context, frame.CurrentSettings());
    const TReportResult& shown = frame.Result();
    EXPECT_EQ(shown.Title, batch.Title);
    EXPECT_EQ(shown.Criteria, batch.Criteria);
    ASSERT_EQ(shown.Charts.size(), 1u);
    EXPECT_EQ(Points(shown.Charts[0]), Points(batch.Charts[0]));
    EXPECT_EQ(Points(shown.Charts[0]),
              (std::vector<std::pair<double, double>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(shown.Charts[0].Series(0).Title, "Wijzigingen");

    // The screen shows the result's first chart under its heading.
    EXPECT_EQ(frame.ChartView()->Model(), &shown.Charts[0]);
    // One slot per point of the single series.
    EXPECT_EQ(frame.ChartView()->Slots().size(), 4u);
    EXPECT_TRUE(frame.Heading()->isVisible());
    EXPECT_EQ(frame.Heading()->TitleText(), "Proef per maand");
    // The heading joins the criteria with two spaces, a middle dot and two spaces.
    EXPECT_EQ(frame.Heading()->CriteriaText(), "Reeks: Wijzigingen  \u00B7  Gebruiker: Alle gebruikers");
    EXPECT_TRUE(frame.CanPrint());
    EXPECT_TRUE(frame.CanExportExcel());

    // Changing a control does not change the result that is shown, printed and exported.
    frame.txtNaam->setText(QStringLiteral("Anders"));
    EXPECT_EQ(frame.Result().Charts[0].Series(0).Title, "Wijzigingen");

    // Clearing drops the model from the view, hides the heading and ends printing.
    frame.ClearResult();
    EXPECT_FALSE(frame.CanPrint());
    EXPECT_EQ(frame.ChartView()->Model(), nullptr);
    EXPECT_FALSE(frame.Heading()->isVisible());
}

TEST_F(ChartFrameTest, ASettingThatDoesNotFitReachesTheUserAndKeepsTheShownResult) {
    StartProgram();
    TFakeModule module;
    TProefFrame frame(nullptr, module.Spec);
    frame.cmdCalc->click();
    ASSERT_TRUE(frame.CanPrint());
    // Kept as an address, so a later check proves the shown result was not replaced, not just that
    // it is equal.
    const TChart* shown = &frame.Result().Charts[0];

    // 99 is outside 0 to 12, so the computation is refused before any chart is built.
    frame.edtAantal->setText(QStringLiteral("99"));
    frame.cmdCalc->click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("edtAantal"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(frame.cmdCalc->isEnabled());
    EXPECT_EQ(&frame.Result().Charts[0], shown);
    EXPECT_EQ(Points(frame.Result().Charts[0]).size(), 3u);
}

TEST_F(ChartFrameTest, TheListFrameShowsTheHeadingAndPrintsWhenTheResultHasRows) {
    StartProgram();
    TFakeModule module;
    TProefList frame(nullptr, module.Spec);
    frame.show();
    EXPECT_FALSE(frame.CanPrint());
    EXPECT_FALSE(frame.Heading()->isVisible());
    frame.cmdCalc->click();
    EXPECT_TRUE(frame.CanPrint());
    EXPECT_EQ(frame.RowCount(), 1);
    EXPECT_TRUE(frame.Heading()->isVisible());
    EXPECT_EQ(frame.Heading()->TitleText(), "Proef per maand");
    EXPECT_EQ(frame.Heading()->CriteriaText(), "Reeks: Aanvragen  \u00B7  Gebruiker: Alle gebruikers");
}

// A computation that fails reaches the user once, through the application's error handler, with the report
// named in Dutch before the database's reason; the frame keeps what it showed and the menus come back.
TEST_F(ChartFrameTest, AFailedComputationReachesTheUserOnceWithTheReportNamed) {
    StartProgram();
    TFakeModule module;
    std::vector<std::string> journal;
    TProefFrame chart(nullptr, module.Spec);
    TProefList list(nullptr, module.Spec);
    for (TsfmMamaFrame* frame : std::initializer_list<TsfmMamaFrame*>{&chart, &list}) {
        frame->OnDisableUI = [&journal](QObject*) { journal.push_back("uit"); };
        frame->OnUpdateUI = [&journal](QObject*) { journal.push_back("aan"); };
    }
    chart.cmdCalc->click();
    list.cmdCalc->click();
    ASSERT_TRUE(chart.CanPrint());
    ASSERT_TRUE(list.CanPrint());
    // Clearing messages and journal leaves only what the failing runs add.
    messages.clear();
    journal.clear();

    chart.Fout = true;
    chart.cmdCalc->click();
    list.Fout = true;
    list.cmdCalc->click();
    ASSERT_EQ(Errors().size(), 2u);
    for (const std::string& error : Errors()) {
        // rfind from position 0 returning 0 checks that the message starts with the report name.
        EXPECT_EQ(error.rfind("De berekening van 'Proef' is mislukt: ", 0), 0u) << error;
        EXPECT_NE(error.find("GEEN_TABEL"), std::string::npos) << error;
    }
    // Each failing click disables the UI once and enables it once again, even though the
    // computation threw.
    EXPECT_EQ(journal, (std::vector<std::string>{"uit", "aan", "uit", "aan"}));
    EXPECT_TRUE(chart.CanPrint());
    EXPECT_TRUE(list.CanPrint());
    EXPECT_EQ(Points(chart.Result().Charts[0]).size(), 3u);
    EXPECT_TRUE(chart.cmdCalc->isEnabled());
    EXPECT_TRUE(list.cmdCalc->isEnabled());
}

// The workbook of either frame is the result that is shown, with its heading, also after the controls were
// changed, and also for a module without a workbook export of its own.
TEST_F(ChartFrameTest, BothFramesExportTheShownResult) {
    StartProgram();
    TFakeModule module;
    TProefFrame chart(nullptr, module.Spec);
    TProefList list(nullptr, module.Spec);
    chart.txtNaam->setText(QStringLiteral("Wijzigingen"));
    chart.cmdCalc->click();
    list.cmdCalc->click();
    chart.txtNaam->setText(QStringLiteral("Anders"));
    ASSERT_TRUE(chart.CanExportExcel());
    ASSERT_TRUE(list.CanExportExcel());
    chart.ExportExcel();
    list.ExportExcel();
    // opened holds the files the exports opened, in call order: the chart frame's first, then the
    // list frame's.
    ASSERT_EQ(opened.size(), 2u);
    for (const std::string& file : opened) {
        const std::vector<std::string> texts = SheetTexts(file);
        EXPECT_TRUE(Holds(texts, "Proef per maand")) << file;
        EXPECT_TRUE(Holds(texts, "Gebruiker: Alle gebruikers")) << file;
    }
    const std::vector<std::string> chartTexts = SheetTexts(opened[0]);
    EXPECT_TRUE(Holds(chartTexts, "Reeks: Wijzigingen"));
    EXPECT_TRUE(Holds(chartTexts, "Wijzigingen"));  // the series' column
    // The control was changed to "Anders" after computing; the export must use the result that was
    // computed, not the current controls.
    EXPECT_FALSE(Holds(chartTexts, "Anders"));
    // The result's table is its second sheet, after its chart.
    const std::vector<std::string> listTexts = SheetTexts(opened[1], 1);
    EXPECT_TRUE(Holds(listTexts, "Punt"));
    EXPECT_TRUE(Holds(listTexts, "p1"));
    // One computation per frame; exporting reuses the shown result.
    EXPECT_EQ(module.Computations, 2);  // the export computed nothing again
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
}
