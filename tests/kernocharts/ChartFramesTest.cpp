/*
 * Tests the program's chart frames against the report modules behind them. For step charts and
 * lead-time charts it checks that the values set in a frame's controls, the embedded subject
 * search included, become module settings, and that the frame's result matches a batch computation
 * with those settings. It also checks default criteria, the disable/update notifications around a
 * calculation, recovery from a database error, Excel export of the mode shown, and layout on a
 * small screen. Each test calls StartProgram, builds a frame and calls Initialize, sets controls,
 * clicks cmdCalc, inspects the models and ends with Finalize.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ReportModule.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "frmMain.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmDoorlooptijdInrichting.h"
#include "sfmDoorlooptijdVergunning.h"
#include "sfmGestarteProcessen.h"
#include "sfmRappel.h"
#include "sfmVoornemen.h"
#include "sfmZoekScherm.h"
#include "xolib.h"

namespace {

// Gives the combo's item texts in index order; an empty combo gives an empty list.
QStringList Items(const QComboBox* combo) {
    QStringList result;
    for (int i = 0; i < combo->count(); ++i) {
        result << combo->itemText(i);
    }
    return result;
}

template <typename T>
T* Child(QWidget& frame, const char* name) {
    // findChild searches all descendants by object name; a missing child fails the test with its
    // name, but the helper still returns null and the test goes on.
    T* child = frame.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Two users, two subjects with a process each, and flags for the step counts and the lead times.
class ChartFramesTest : public KernoFixture {
  protected:
    // Seeds the shared data: users 1 and 2, subjects 10 and 20, and process 1 (subject 10, user 1)
    // and process 2 (subject 20, user 2), then the flag history the charts count.
    void SetUp() override {
        KernoFixture::SetUp();
        db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
        db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Bert"}});
        db->AddRow("SUBJECT", {{"SUBJECTID", 10}, {"NAAM", "Cafe Alfa"}});
        db->AddRow("SUBJECT", {{"SUBJECTID", 20}, {"NAAM", "Bar Beta"}});
        db->AddRow("PROCES", {{"PROCESID", 1}, {"SUBJECTNR", 10}, {"GEBRUIKERNR", 1}});
        db->AddRow("PROCES", {{"PROCESID", 2}, {"SUBJECTNR", 20}, {"GEBRUIKERNR", 2}});
        // Process 1 has one "dh1_5a-5b" flag and process 2 has two, so without filters the step
        // count is 3 in the first half of 2024.
        Flag(1, "dh1_5a-5b", TSqlValue::Timestamp(2024, 1, 10));
        Flag(2, "dh1_5a-5b", TSqlValue::Timestamp(2024, 1, 11));
        Flag(2, "dh1_5a-5b", TSqlValue::Timestamp(2024, 2, 11));
        Flag(1, "9.2.d.4", TSqlValue::Timestamp(2024, 2, 5));
        // Start and end flags per process: process 1 runs from 7 to 9 January (2 days) and process
        // 2 from 13 to 16 January (3 days); the lead-time tests expect these figures.
        Flag(1, "dh1_8a-8b", TSqlValue::Timestamp(2024, 1, 7));
        Flag(1, "dh1_8b-8f", TSqlValue::Timestamp(2024, 1, 9));
        Flag(2, "dh1_8a-8b", TSqlValue::Timestamp(2024, 1, 13));
        Flag(2, "dh1_8b-8f", TSqlValue::Timestamp(2024, 1, 16));
    }

    // Each row takes the next nextId, so flags added inside a test after SetUp keep unique
    // VLAGHISTORIEID values.
    void Flag(int proces, const char* code, TSqlValue datum) {
        db->AddRow("VLAGHISTORIE",
                   {{"VLAGHISTORIEID", nextId++}, {"PROCESNR", proces}, {"CODE", code}, {"DATUM", datum}});
    }

    // Records the notifications of a frame.
    void Watch(TsfmMamaFrame& frame) {
        // The lambdas append to journal, so a test can compare the exact order of notifications
        // that follow one click.
        frame.OnDisableUI = [this](QObject*) { journal.push_back("disable"); };
        frame.OnUpdateUI = [this](QObject*) { journal.push_back("update"); };
    }

    // Opens the module in the program's window, sized as a maximised window on a 1366x768 screen, and
    // gives its frame.
    TsfmChartFrame& OpenOnSmallScreen(const std::string& caption) {
        // The window is resized before the module opens, so its page is laid out at this size from
        // the start.
        Main().resize(1366, 768);
        const auto& names = modFrames().DescriptionList();
        // The caption's position in the description list is used as the index of the module's menu
        // item.
        const auto found = std::find(names.begin(), names.end(), caption);
        EXPECT_NE(found, names.end()) << caption;
        ModuleItem(static_cast<int>(found - names.begin()))->trigger();
        // Lets the triggered action open its page and finish layout before the frame is looked up.
        QApplication::processEvents();
        auto* frame =
            qobject_cast<TsfmChartFrame*>(Main().pgcMain->currentWidget()->findChild<TsfmMamaFrame*>());
        EXPECT_NE(frame, nullptr) << caption;
        return *frame;
    }

    // Starts at 1 for each test and is shared by SetUp and any later Flag call.
    int nextId = 1;
};

// The same figures, titles and criteria, point by point.
void ExpectSameResult(const TReportResult& shown, const TReportResult& batch) {
    // ASSERT_EQ on the sizes ends only this helper, not the calling test, so the caller's later
    // checks still run.
    EXPECT_EQ(shown.Title, batch.Title);
    EXPECT_EQ(shown.Criteria, batch.Criteria);
    ASSERT_EQ(shown.Charts.size(), batch.Charts.size());
    for (std::size_t c = 0; c < shown.Charts.size(); ++c) {
        const TChart& a = shown.Charts[c];
        const TChart& b = batch.Charts[c];
        EXPECT_EQ(a.Title, b.Title);
        ASSERT_EQ(a.SeriesCount(), b.SeriesCount());
        for (int s = 0; s < a.SeriesCount(); ++s) {
            EXPECT_EQ(a.Series(s).Title, b.Series(s).Title);
            ASSERT_EQ(a.Series(s).Count(), b.Series(s).Count()) << s;
            for (int i = 0; i < a.Series(s).Count(); ++i) {
                // X, Y and Label are compared exactly, so the screen and batch must produce
                // identical values.
                EXPECT_EQ(a.Series(s).Point(i).X, b.Series(s).Point(i).X) << s << " " << i;
                EXPECT_EQ(a.Series(s).Point(i).Y, b.Series(s).Point(i).Y) << s << " " << i;
                EXPECT_EQ(a.Series(s).Point(i).Label, b.Series(s).Point(i).Label) << s << " " << i;
            }
        }
    }
}

// What batch export computes: the module's computation with the settings as --set gives them.
TReportResult Batch(const TReportModuleSpec& module, const TSettingValues& settings) {
    // Uses the same database and current time the frame uses.
    TReportContext context{PelvanDatabase(), Now(), false};
    return module.Compute(context, settings);
}

}  // namespace

// A step chart frame turns its controls (the embedded subject search included) into the module's settings
// and computes through the module: the screen shows what batch export computes with the same settings.
TEST_F(ChartFramesTest, StepFramesComputeWhatBatchComputesWithTheSameSettings) {
    StartProgram();
    TsfmGestarteProcessen frame(nullptr);
    frame.Initialize();
    Child<QDateEdit>(frame, "dtpVan")->setDate(QDate(2024, 1, 9));
    Child<QDateEdit>(frame, "dtpTot")->setDate(QDate(2024, 2, 20));
    Child<QRadioButton>(frame, "rbPerWeek")->click();
    Child<QComboBox>(frame, "cbxGebruiker")->setCurrentText("Bert");
    frame.sfmZoekScherm1->txtNaam->setText("Beta");
    Child<QPushButton>(frame, "cmdCalc")->click();
    ASSERT_TRUE(Errors().empty()) << Errors().front();

    // Settings are keyed by control object names, dates are written as yyyy-MM-dd and a checked
    // radio button as "1".
    const TSettingValues settings = frame.CurrentSettings();
    EXPECT_EQ(settings.at("txtNaam"), "Beta");
    EXPECT_EQ(settings.at("cbxGebruiker"), "Bert");
    EXPECT_EQ(settings.at("dtpVan"), "2024-01-09");
    EXPECT_EQ(settings.at("rbPerWeek"), "1");
    // Passes the same values as the controls, dtpTot included, though it is not checked in
    // CurrentSettings above.
    const TReportResult batch = Batch(frame.Module(), {{"dtpVan", "2024-01-09"},
                                                       {"dtpTot", "2024-02-20"},
                                                       {"rbPerWeek", "1"},
                                                       {"cbxGebruiker", "Bert"},
                                                       {"txtNaam", "Beta"}});
    ExpectSameResult(frame.Result(), batch);
    EXPECT_EQ(frame.Result().Criteria.at(2), "Gebruiker: Bert");
    // The subject criteria in words.
    EXPECT_EQ(frame.Result().Criteria.back(), "Naam van het subject (bevat): Beta");
    // Bert's process of "Bar Beta": 11 January in the week of 7 January (from 9 January), 11 February.
    ASSERT_EQ(frame.ChartModel().Series(0).Count(), 7);
    EXPECT_EQ(frame.ChartModel().Series(0).Point(0).Label, "Week 0 (9-13 jan)");
    EXPECT_EQ(frame.ChartModel().Series(0).Point(0).Y, 1);
    EXPECT_EQ(frame.ChartModel().Series(0).Point(5).Y, 1);
    EXPECT_EQ(frame.Result().Charts.at(0).Series(0).Point(0).Y, 1);
    frame.Finalize();

    TsfmVoornemen voornemen(nullptr);
    voornemen.Initialize();
    Child<QComboBox>(voornemen, "cbxProduktType")->setCurrentText("Drank en Horeca");
    Child<QDateEdit>(voornemen, "dtpVan")->setDate(QDate(2024, 2, 5));
    Child<QDateEdit>(voornemen, "dtpTot")->setDate(QDate(2024, 2, 6));
    Child<QRadioButton>(voornemen, "rbPerDag")->click();
    Child<QPushButton>(voornemen, "cmdCalc")->click();
    // The batch gives no cbxGebruiker value, and the frame's user combo is left at its default.
    ExpectSameResult(voornemen.Result(), Batch(voornemen.Module(), {{"dtpVan", "2024-02-05"},
                                                                    {"dtpTot", "2024-02-06"},
                                                                    {"rbPerDag", "1"},
                                                                    {"cbxProduktType", "Drank en Horeca"}}));
    EXPECT_EQ(voornemen.Result().Criteria.at(3), "Produkt: Drank en Horeca");
    voornemen.Finalize();
}

// The lead-time frame likewise, for both charts.
TEST_F(ChartFramesTest, LeadTimeFramesComputeWhatBatchComputesWithTheSameSettings) {
    StartProgram();
    TsfmDoorlooptijdInrichting frame(nullptr);
    frame.Initialize();
    Child<QDateEdit>(frame, "dtpVan")->setDate(QDate(2024, 1, 8));
    Child<QDateEdit>(frame, "dtpTot")->setDate(QDate(2024, 3, 31));
    Child<QRadioButton>(frame, "rbPerWeek")->click();
    Child<QPushButton>(frame, "cmdCalc")->click();
    // rbStartDatum is passed because it is the mode checked by default, as the mode test checks.
    ExpectSameResult(frame.Result(), Batch(frame.Module(), {{"dtpVan", "2024-01-08"},
                                                            {"dtpTot", "2024-03-31"},
                                                            {"rbStartDatum", "1"},
                                                            {"rbPerWeek", "1"}}));
    // Only the stage that started on 13 January; the one of 7 January lies before the period.
    ASSERT_EQ(frame.StartDatumModel().Series(0).Count(), 1);
    EXPECT_EQ(frame.StartDatumModel().Series(0).Point(0).X, EncodeDate(2024, 1, 8));
    EXPECT_EQ(frame.StartDatumModel().Series(0).Point(0).Y, 3);
    EXPECT_EQ(frame.StartDatumModel().Series(0).Point(0).Label, "Week 0 (8-13 jan)");

    // Switching to rbAantal and recalculating must match a batch that sets rbAantal in place of
    // rbStartDatum.
    Child<QRadioButton>(frame, "rbAantal")->click();
    Child<QPushButton>(frame, "cmdCalc")->click();
    ExpectSameResult(
        frame.Result(),
        Batch(frame.Module(),
              {{"dtpVan", "2024-01-08"}, {"dtpTot", "2024-03-31"}, {"rbAantal", "1"}, {"rbPerWeek", "1"}}));
    // SelectedResult follows the checked mode, so its criteria describe the chart shown.
    EXPECT_EQ(frame.SelectedResult().Criteria.at(1), "Grafiek: naar aantal dagen");
    // Each mode keeps its own result; print and export follow the mode shown.
    Child<QRadioButton>(frame, "rbStartDatum")->click();
    EXPECT_EQ(frame.SelectedResult().Criteria.at(1), "Grafiek: naar startdatum, per week");
    // SelectedChart returns the very model object, compared by address, not a copy of it.
    EXPECT_EQ(&frame.SelectedChart(), &frame.StartDatumModel());
    frame.Finalize();
}

TEST_F(ChartFramesTest, VoornemenCriteriaCalculationAndChoiceWithoutVocabulary) {
    StartProgram();
    TsfmVoornemen frame(nullptr);
    frame.Initialize();
    Watch(frame);
    auto* gebruiker = Child<QComboBox>(frame, "cbxGebruiker");
    auto* produkt = Child<QComboBox>(frame, "cbxProduktType");
    // The user combo starts with "allemaal", then the users of the GEBRUIKER rows.
    EXPECT_EQ(Items(gebruiker), (QStringList{"allemaal", "Anna", "Bert"}));
    EXPECT_EQ(gebruiker->currentIndex(), 0);
    EXPECT_EQ(Items(produkt), (QStringList{"Alle vergunningen", "Aanwezigheidsvergunning", "Drank en Horeca",
                                           "Drank en Horeca artikel 35", "Exploitatie"}));
    EXPECT_EQ(produkt->currentIndex(), 0);
    // Defaults: until today, from six months back, monthly bars, and cmdCalc as the default
    // button.
    EXPECT_EQ(Child<QDateEdit>(frame, "dtpTot")->date(), QDate::currentDate());
    EXPECT_EQ(Child<QDateEdit>(frame, "dtpVan")->date(), QDate::currentDate().addMonths(-6));
    EXPECT_TRUE(Child<QRadioButton>(frame, "rbPerMaand")->isChecked());
    EXPECT_TRUE(Child<QPushButton>(frame, "cmdCalc")->isDefault());
    // Before any calculation the chart has a placeholder title and nothing can be printed.
    EXPECT_EQ(frame.ChartModel().FirstTitleLine(), "Lege grafiek");
    EXPECT_FALSE(frame.CanPrint());

    produkt->setCurrentText("Drank en Horeca");
    Child<QDateEdit>(frame, "dtpVan")->setDate(QDate(2024, 1, 1));
    Child<QDateEdit>(frame, "dtpTot")->setDate(QDate(2024, 6, 30));
    Child<QPushButton>(frame, "cmdCalc")->click();
    // One click gives exactly one disable and then one update.
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "update"}));
    EXPECT_TRUE(Errors().empty());
    // One bar per month of the period; February counts the intention of 5 February.
    ASSERT_EQ(frame.ChartModel().Series(0).Count(), 6);
    EXPECT_EQ(frame.ChartModel().Series(0).Point(1).X, EncodeDate(2024, 2, 1));
    EXPECT_EQ(frame.ChartModel().Series(0).Point(1).Y, 1);
    EXPECT_EQ(frame.ChartModel().FirstTitleLine(),
              "Gestarte processen door allemaal, van 01 januari 24 tot 30 juni 24");
    EXPECT_TRUE(frame.CanPrint());
    EXPECT_TRUE(frame.CanExportExcel());

    // "Alle vergunningen" has no steps: the chart is emptied, nothing to print.
    produkt->setCurrentIndex(0);
    Child<QPushButton>(frame, "cmdCalc")->click();
    EXPECT_FALSE(frame.CanPrint());
    frame.Finalize();
}

TEST_F(ChartFramesTest, RappelHasNoAxisTitlesAndTwoTestedSeries) {
    StartProgram();
    TsfmRappel frame(nullptr);
    frame.Initialize();
    // Only the series count, the empty bottom axis title and the first series title are checked.
    EXPECT_EQ(frame.ChartModel().SeriesCount(), 2);
    EXPECT_EQ(frame.ChartModel().BottomAxis.Title, "");
    EXPECT_EQ(frame.ChartModel().Series(0).Title, "Rappel verzoek nadere informatie");
    frame.Finalize();
}

TEST_F(ChartFramesTest, GestarteZakenUsesTheSubjectSearchAndTheChosenUser) {
    StartProgram();
    TsfmGestarteProcessen frame(nullptr);
    frame.Initialize();
    // This frame has no product combo; the subject search takes its place.
    EXPECT_EQ(frame.findChild<QComboBox*>("cbxProduktType"), nullptr);
    ASSERT_NE(frame.sfmZoekScherm1, nullptr);
    EXPECT_TRUE(frame.sfmZoekScherm1->JustSubjectID());
    EXPECT_FALSE(frame.sfmZoekScherm1->SeperateVergunningSQL());
    EXPECT_EQ(frame.ChartModel().SeriesCount(), 5);
    EXPECT_EQ(frame.ChartModel().BottomAxis.Title, "Tijdstip");

    Child<QDateEdit>(frame, "dtpVan")->setDate(QDate(2024, 1, 1));
    Child<QDateEdit>(frame, "dtpTot")->setDate(QDate(2024, 6, 30));
    auto calc = [&] { Child<QPushButton>(frame, "cmdCalc")->click(); };
    // Sums the Y values of series 0, the step counts, over all its points.
    auto total = [&] {
        double sum = 0;
        for (const auto& p : frame.ChartModel().Series(0).Points()) {
            sum += p.Y;
        }
        return sum;
    };
    calc();
    EXPECT_TRUE(Errors().empty());
    // All three seeded "dh1_5a-5b" flags fall in January to June; filtering on "Beta" keeps
    // process 2's two.
    EXPECT_EQ(total(), 3);
    frame.sfmZoekScherm1->txtNaam->setText("Beta");
    calc();
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
    EXPECT_EQ(total(), 2);
    Child<QComboBox>(frame, "cbxGebruiker")->setCurrentText("Anna");
    calc();
    // Anna's only process is for "Cafe Alfa", so the name filter "Beta" together with Anna leaves
    // nothing.
    EXPECT_EQ(total(), 0);
    // An all-zero chart cannot be printed.
    EXPECT_FALSE(frame.CanPrint());
    // Without subject criteria the user still counts.
    frame.sfmZoekScherm1->txtNaam->clear();
    calc();
    // Without the name filter, Anna's process 1 gives its one flag.
    EXPECT_EQ(total(), 1);
    EXPECT_NE(frame.ChartModel().FirstTitleLine().find("door Anna"), std::string::npos);
    frame.Finalize();
}

TEST_F(ChartFramesTest, LeadTimeModesHaveTheirOwnChartPrintAndExport) {
    StartProgram();
    TsfmDoorlooptijdInrichting frame(nullptr);
    frame.Initialize();
    Watch(frame);
    // The tab bar is hidden; the mode radio buttons choose the page.
    auto* pages = Child<QTabWidget>(frame, "PageControl");
    auto* startPage = Child<QWidget>(frame, "tabStartDatum");
    auto* aantalPage = Child<QWidget>(frame, "tabAantal");
    EXPECT_FALSE(pages->tabBar()->isVisible());
    EXPECT_EQ(pages->currentWidget(), startPage);
    EXPECT_TRUE(Child<QRadioButton>(frame, "rbStartDatum")->isChecked());
    EXPECT_TRUE(startPage->isAncestorOf(Child<QRadioButton>(frame, "rbPerMaand")));
    Child<QDateEdit>(frame, "dtpVan")->setDate(QDate(2024, 1, 1));
    Child<QDateEdit>(frame, "dtpTot")->setDate(QDate(2024, 6, 30));

    Child<QRadioButton>(frame, "rbAantal")->click();
    EXPECT_EQ(pages->currentWidget(), aantalPage);
    // Switching the mode asks print and export anew, for the chart now shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
    Child<QPushButton>(frame, "cmdCalc")->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "disable", "update"}));
    // Only the shown mode's model is filled; the start-date model stays empty.
    EXPECT_EQ(frame.AantalModel().Series(0).Count(), 2);
    EXPECT_EQ(frame.StartDatumModel().Series(0).Count(), 0);
    EXPECT_TRUE(frame.CanPrint());

    // Switching the mode only shows the other page; its chart is still empty.
    Child<QRadioButton>(frame, "rbStartDatum")->click();
    EXPECT_EQ(pages->currentWidget(), startPage);
    // Print follows the shown mode, whose chart is still empty.
    EXPECT_FALSE(frame.CanPrint());
    Child<QRadioButton>(frame, "rbPerWeek")->click();
    Child<QPushButton>(frame, "cmdCalc")->click();
    ASSERT_EQ(frame.StartDatumModel().Series(0).Count(), 1);
    // Both stages start in the week of 7 January, on 7 and 13 January, so one bar averages their 2
    // and 3 days.
    EXPECT_EQ(frame.StartDatumModel().Series(0).Point(0).X, EncodeDate(2024, 1, 7));
    EXPECT_EQ(frame.StartDatumModel().Series(0).Point(0).Y, 2);  // round(5/2)

    const std::string out = (dir_ / "lead.xlsx").string();
    // The export is sent to this file, and the target is cleared right after so it is set only for
    // this export.
    modExcel().SetBatchTarget(out);
    frame.ExportExcel();
    modExcel().SetBatchTarget("");
    // Rows 1 to 3 hold the title and criteria, row 6 the captions and row 7 the single bar; Find
    // gives null for an empty cell, so row 8 shows there is no second bar.
    TXlsxSheet sheet = TXlsxSheet::Load(out);
    // The result's title and criteria above the chart's captions and its one bar.
    EXPECT_EQ(sheet.Value(1, 1),
              "Gemiddelde doorlooptijd inrichtingseisen, van 01 januari 24 tot 30 juni 24");
    EXPECT_EQ(sheet.Value(2, 1), "Periode: 01-01-2024 t/m 30-06-2024");
    EXPECT_EQ(sheet.Value(3, 1), "Grafiek: naar startdatum, per week");
    EXPECT_EQ(sheet.Value(6, 1), "tijdstip");
    EXPECT_EQ(sheet.Value(6, 2), "Gemiddelde doorlooptijd (dagen)");
    EXPECT_EQ(sheet.Value(7, 1), "Week 0 2024");
    EXPECT_DOUBLE_EQ(sheet.Find(7, 2)->Number, 2);
    EXPECT_EQ(sheet.Find(8, 1), nullptr);
    frame.Finalize();
}

TEST_F(ChartFramesTest, ADatabaseErrorIsShownAndTheFrameStaysUsable) {
    StartProgram();
    TsfmDoorlooptijdVergunning frame(nullptr);
    frame.Initialize();
    Child<QDateEdit>(frame, "dtpVan")->setDate(QDate(2024, 1, 1));
    Child<QDateEdit>(frame, "dtpTot")->setDate(QDate(2024, 6, 30));
    Watch(frame);
    // With the connection closed, the calculation fails inside the frame.
    PelvanDatabase().DisConnect();
    Child<QPushButton>(frame, "cmdCalc")->click();
    // A failed calculation still gives disable and then update, and records exactly one error.
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "update"}));
    EXPECT_EQ(Errors().size(), 1u);
    // The frame is enabled again and has nothing to print.
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_FALSE(frame.CanPrint());

    // Added while disconnected; the row takes the next nextId, after the seeded flags.
    Flag(1, "10.2.d.1", TSqlValue::Timestamp(2024, 1, 20));  // ends the application of 10 January
    PelvanDatabase().Connect();
    Child<QPushButton>(frame, "cmdCalc")->click();
    // The second calculation adds no error, so the count stays at one.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(frame.CanPrint());
    frame.Finalize();
}

// On a 1366x768 screen the subject search screen of "Gestarte zaken" fits beside the criteria without
// scrolling sideways, and the chart keeps the larger part of the height.
// Also with fonts a quarter larger, as a desktop scaled to 125% has them.
TEST_F(ChartFramesTest, GestarteZakenFitsASmallScreen) {
    // Scales the application font by 1.25 for the whole test.
    const QFont normal = QApplication::font();
    QFont larger = normal;
    larger.setPointSizeF(normal.pointSizeF() * 1.25);
    QApplication::setFont(larger);
    // The destructor puts the normal font back when the test ends, also when an ASSERT leaves it
    // early.
    struct Restore {
        QFont font;
        ~Restore() { QApplication::setFont(font); }
    } restore{normal};
    StartProgram();
    TsfmChartFrame& frame = OpenOnSmallScreen("Gestarte zaken");
    // The frame is expected to sit two levels below the scroll area holding the page.
    auto* scroller = qobject_cast<QScrollArea*>(frame.parentWidget()->parentWidget());
    ASSERT_NE(scroller, nullptr);
    // The frame's smallest width fits the viewport, and neither scroll bar has any range.
    EXPECT_LE(frame.minimumSizeHint().width(), scroller->viewport()->width());
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0);
    auto* chart = Child<QWidget>(frame, "Chart");
    // The chart takes more than half the frame's height.
    EXPECT_GT(chart->height(), frame.height() / 2) << chart->height() << " of " << frame.height();
}

// The date fields of a lead-time frame show their whole date: the text field inside each has room for the
// text and its own margins.
TEST_F(ChartFramesTest, LeadTimeDateFieldsShowTheWholeDate) {
    StartProgram();
    TsfmChartFrame& frame = OpenOnSmallScreen("Inrichtingseisen");
    for (const char* name : {"dtpVan", "dtpTot"}) {
        auto* picker = Child<QDateEdit>(frame, name);
        // The QDateEdit's own text field, found among its children.
        auto* text = picker->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        // The date is shown as dd-MM-yyyy.
        EXPECT_EQ(text->text(), picker->date().toString(QStringLiteral("dd-MM-yyyy")));
        // A text field keeps two pixels on either side and one for the cursor.
        const QMargins margins = text->textMargins();
        // Room is the content width minus the text margins, 2 pixels on either side and 1 for the
        // cursor; a content width of 90 with no margins leaves 85.
        const int room = text->contentsRect().width() - margins.left() - margins.right() - 2 * 2 - 1;
        EXPECT_GE(room, text->fontMetrics().horizontalAdvance(text->text()))
            << name << " " << picker->width() << " " << text->width();
    }
}
