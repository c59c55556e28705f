/*
 * Checks the permit report frames against the batch path. Each frame's result for its current
 * settings must match what the module's Compute returns for the same settings. The tests also
 * cover each frame's preset controls, column titles, statistics list, recomputation on a year
 * change, the workbooks the batch export writes, and recovery after a database error. SetUp seeds
 * one subject with a granted case, a refused case, a permit and a decision flag, all dated
 * relative to today. Each frame test starts the program first, then calls Initialize before
 * clicking cmdCalc, and most call Finalize at the end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>
#include <functional>

#include "BatchExport.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ResultTableView.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "aanvraagEnVerlening.h"
#include "modExcel.h"
#include "publicatieVergunningen.h"
#include "sfmPublicatieVergunningen.h"
#include "sfmVergunningAanvraagVerlening.h"
#include "sfmVergunningen.h"
#include "sfmVerleendeVergunningen.h"
#include "sfmZoekScherm.h"
#include "verleendeVergunningen.h"

namespace {

using TS = TSqlValue;

// A granted and a refused case, a permit in force this year and its flag of decision.
class PermitFramesTest : public KernoFixture {
  protected:
    void SetUp() override {
        KernoFixture::SetUp();
        // Every date is today minus a few days, so the cases fall inside date windows measured
        // back from the current date whenever the tests run.
        const double today = Date();
        db->AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Café Zon"}, {"STRAAT", "Markt 1"}});
        db->AddRow("PROCES", {{"PROCESID", 1}, {"SUBJECTNR", 1}, {"PRODUKTTYPENR", 1}});
        db->AddRow("ZAAK", {{"ZAAKID", 1},
                            {"SUBJECTNR", 1},
                            {"PRODUKTTYPENR", 1},
                            {"REGISTRATIENUMMER", "DHW/001"},
                            {"BESLUIT", "verleend"},
                            {"AANVRAAGDD", TS::DateTime(today - 20)},
                            {"BESLUITDD", TS::DateTime(today - 5)}});
        // The refused case shares the subject and dates of the granted one, so a filter on the
        // decision is what separates them.
        db->AddRow("ZAAK", {{"ZAAKID", 2},
                            {"SUBJECTNR", 1},
                            {"PRODUKTTYPENR", 3},
                            {"REGISTRATIENUMMER", "EXP/001"},
                            {"BESLUIT", "geweigerd"},
                            {"AANVRAAGDD", TS::DateTime(today - 20)},
                            {"BESLUITDD", TS::DateTime(today - 4)}});
        db->AddRow("VERGUNNING", {{"VERGUNNINGID", 1},
                                  {"SUBJECTNR", 1},
                                  {"ZAAKNR", 1},
                                  {"PRODUKTTYPENR", 1},
                                  {"AANVRAAGDATUM", TS::DateTime(today - 20)},
                                  {"VERLENINGDATUM", TS::DateTime(today - 5)}});
        db->AddRow("VLAGHISTORIE", {{"VLAGHISTORIEID", 1},
                                    {"PROCESNR", 1},
                                    {"CODE", "dh1_10c4-10c5"},
                                    {"DATUM", TS::DateTime(today - 5)}});
    }

    template <typename T>
    static T* Child(QWidget& frame, const char* name) {
        // EXPECT_NE is non-fatal: a missing child is reported with its name and the null pointer
        // is still returned, so callers must check it before use.
        T* child = frame.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // The batch export of a module; the files written.
    std::vector<std::string> Batch(const std::string& tag,
                                   const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        // Each call builds a fresh program and closes it after the export, so batches run
        // independently of any frame a test has open.
        program = std::make_unique<TKernoProgram>();
        const std::string out = (dir_ / (tag + ".xlsx")).string();
        EXPECT_EQ(RunBatchExport({tag, out, settings}), 0) << tag;
        CloseProgram();
        std::vector<std::string> files;
        // Collects numbered files from n = 1 and stops at the first missing one. A module writing
        // two workbooks therefore yields numbers 1 and 2, but a gap would hide any later file.
        for (int n = 1; std::filesystem::exists(TmodExcel::BatchFileName(out, n)); ++n) {
            files.push_back(TmodExcel::BatchFileName(out, n));
        }
        return files;
    }
};

// The frames with their settings reachable, as the main window's batch twin reads them.
struct VerleendeProbe : TsfmVerleendeVergunningen {
    using TsfmVerleendeVergunningen::CurrentSettings;
    using TsfmVerleendeVergunningen::TsfmVerleendeVergunningen;
};
// As with the other probes, the using-declaration makes CurrentSettings public and inherits the
// frame's constructors, so a probe is created exactly like its frame.
struct AanvraagProbe : TsfmVergunningAanvraagVerlening {
    using TsfmVergunningAanvraagVerlening::CurrentSettings;
    using TsfmVergunningAanvraagVerlening::TsfmVergunningAanvraagVerlening;
};
struct PublicatieProbe : TsfmPublicatieVergunningen {
    using TsfmPublicatieVergunningen::CurrentSettings;
    using TsfmPublicatieVergunningen::TsfmPublicatieVergunningen;
};

// Two results agree: title, criteria, and every table's columns and cells (text and typed value).
void ExpectSameResult(const TReportResult& frame, const TReportResult& batch, const std::string& what) {
    // A non-empty title keeps two empty results from agreeing trivially.
    EXPECT_FALSE(frame.Title.empty()) << what;
    EXPECT_EQ(frame.Title, batch.Title) << what;
    EXPECT_EQ(frame.Criteria, batch.Criteria) << what;
    // ASSERT_ here ends only this helper, so the remaining checks in the calling test still run.
    ASSERT_EQ(frame.Tables.size(), batch.Tables.size()) << what;
    for (std::size_t t = 0; t < frame.Tables.size(); ++t) {
        const TResultTable& a = frame.Tables[t];
        const TResultTable& b = batch.Tables[t];
        ASSERT_EQ(a.ColumnCount(), b.ColumnCount()) << what;
        for (int c = 0; c < a.ColumnCount(); ++c) {
            EXPECT_EQ(a.Columns[static_cast<std::size_t>(c)].Caption,
                      b.Columns[static_cast<std::size_t>(c)].Caption);
            EXPECT_EQ(a.Columns[static_cast<std::size_t>(c)].Kind,
                      b.Columns[static_cast<std::size_t>(c)].Kind);
        }
        ASSERT_EQ(a.RowCount(), b.RowCount()) << what << " table " << t;
        for (int r = 0; r < a.RowCount(); ++r) {
            for (int c = 0; c < a.ColumnCount(); ++c) {
                EXPECT_EQ(a.At(r, c).Text, b.At(r, c).Text) << what << " " << t << ":" << r << "," << c;
                // Text and Value are compared separately, so a cell that shows the same text but
                // carries a different typed value still fails.
                EXPECT_EQ(a.At(r, c).Value, b.At(r, c).Value) << what << " " << t << ":" << r << "," << c;
            }
        }
    }
}

}  // namespace

TEST_F(PermitFramesTest, EachFrameComputesWhatBatchComputesWithItsSettings) {
    StartProgram();
    // A second subject with a granted case, so that a subject criterion narrows the list.
    db->AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "Bar Maan"}, {"STRAAT", "Kade 7"}});
    // With this second granted case, the default list holds two cases: Café Zon's DHW/001 and Bar
    // Maan's EVV/001.
    db->AddRow("ZAAK", {{"ZAAKID", 3},
                        {"SUBJECTNR", 2},
                        {"PRODUKTTYPENR", 22},
                        {"REGISTRATIENUMMER", "EVV/001"},
                        {"BESLUIT", "verleend"},
                        {"AANVRAAGDD", TS::DateTime(Date() - 10)},
                        {"BESLUITDD", TS::DateTime(Date() - 2)}});
    const auto batch = [](const TReportModuleSpec& module, const TSettingValues& settings) {
        // Batch computation reads through PelvanDatabase at the current time, independent of the
        // frame, and receives only the settings the frame reports.
        TReportContext context{PelvanDatabase(), Now(), false};
        return module.Compute(context, settings);
    };

    VerleendeProbe verleend(nullptr);
    verleend.Initialize();
    // The steps are never reset, so the settings accumulate. Step 3 keeps step 2's cleared name,
    // the unchecked decision and the checked channel, then adds the permit-table search.
    const std::vector<std::function<void()>> verleendSteps{
        [] {},
        // A name on the subject search screen.
        [&] { verleend.sfmZoekScherm1->txtNaam->setText("Zon"); },
        [&] {
            verleend.sfmZoekScherm1->txtNaam->clear();
            verleend.chkBesluit->setChecked(false);
            verleend.chkIndienKanaal->setChecked(true);
        },
        [&] { verleend.chkVergunning->setChecked(true); },
    };
    // Each step is compared after cmdCalc, so the frame's result and its reported settings
    // describe the same calculation.
    for (std::size_t step = 0; step < verleendSteps.size(); ++step) {
        verleendSteps[step]();
        verleend.cmdCalc->click();
        ExpectSameResult(verleend.Result(), batch(VerleendeVergunningenModule(), verleend.CurrentSettings()),
                         "verleend " + std::to_string(step));
    }
    EXPECT_TRUE(Errors().empty());
    // The name narrowed the list to Café Zon's case.
    verleend.sfmZoekScherm1->txtNaam->setText("Zon");
    verleend.chkVergunning->setChecked(false);
    verleend.chkBesluit->setChecked(true);
    verleend.chkIndienKanaal->setChecked(false);
    verleend.cmdCalc->click();
    // With the name Zon, only Café Zon's granted case remains, and the table's column 5 holds its
    // registration number.
    ASSERT_EQ(verleend.RowCount(), 1);
    EXPECT_EQ(verleend.Result().Tables[0].At(0, 5).Text, "DHW/001");
    verleend.Finalize();

    AanvraagProbe aanvraag(nullptr);
    aanvraag.Initialize();
    // Both radio buttons are set each time, so each pass has exactly one mode checked whatever the
    // frame's preset was.
    for (bool aanvraagDatum : {false, true}) {
        aanvraag.rbAanvraagDatum->setChecked(aanvraagDatum);
        aanvraag.rbBekendmaking->setChecked(!aanvraagDatum);
        aanvraag.cmdCalc->click();
        ExpectSameResult(aanvraag.Result(), batch(AanvraagEnVerleningModule(), aanvraag.CurrentSettings()),
                         "aanvraag " + std::to_string(aanvraagDatum));
    }

    PublicatieProbe publicatie(nullptr);
    publicatie.Initialize();
    const std::vector<std::function<void()>> publicatieSteps{
        [] {},
        [&] { publicatie.chkEvenementen->setChecked(true); },
        [&] {
            publicatie.chkEvenementen->setChecked(false);
            // The reason text contains an apostrophe, so both computations must handle the quote
            // identically for the results to match.
            publicatie.chkReden->setChecked(true);
            publicatie.cbxRedenAanvraag->setEditText("Club 't Hoekje");
        },
    };
    for (std::size_t step = 0; step < publicatieSteps.size(); ++step) {
        publicatieSteps[step]();
        publicatie.cmdCalc->click();
        ExpectSameResult(publicatie.Result(),
                         batch(PublicatieVergunningenModule(), publicatie.CurrentSettings()),
                         "publicatie " + std::to_string(step));
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PermitFramesTest, VerleendeVergunningenShowsItsStatisticsBelowTheList) {
    StartProgram();
    TsfmVerleendeVergunningen frame(nullptr);
    frame.Initialize();
    // The statistics list stays hidden until a calculation produces its second table.
    EXPECT_TRUE(frame.lstvStatistiek->isHidden());
    frame.cmdCalc->click();
    ASSERT_EQ(frame.Result().Tables.size(), 2u);
    EXPECT_FALSE(frame.lstvStatistiek->isHidden());
    ASSERT_EQ(frame.lstvStatistiek->Table().RowCount(), 1);
    // Only case 1 is granted in SetUp (case 2 is refused), so the statistics hold one kind with a
    // count of 1 in column 2.
    EXPECT_EQ(frame.lstvStatistiek->Table().At(0, 0).Text, "Drank en Horeca");
    EXPECT_EQ(frame.lstvStatistiek->Table().At(0, 2).Text, "1");
    frame.Finalize();
}

TEST_F(PermitFramesTest, VerleendeVergunningenStartsPresetAndListsTheGrantedCases) {
    StartProgram();
    TsfmVerleendeVergunningen frame(nullptr);
    frame.Initialize();
    EXPECT_TRUE(frame.chkBesluit->isChecked());
    EXPECT_EQ(frame.cbxBesluit->currentText(), "verleend");
    EXPECT_TRUE(frame.cbxBesluit->isEnabled());
    EXPECT_FALSE(frame.cbxRedenAanvraag->isEnabled());
    EXPECT_FALSE(frame.cbxIndienKanaal->isEnabled());
    EXPECT_EQ(frame.cbxIndienKanaal->currentText(), "Balie");
    EXPECT_EQ(frame.chkVergunning->toolTip(), "Zoekt in tabel vergunning IPV zaak.");
    // Before any calculation there is nothing to export or print; exporting becomes available
    // after the first cmdCalc.
    EXPECT_FALSE(frame.CanExportExcel());
    EXPECT_FALSE(frame.CanPrint());

    // Clicking twice enables the channel box and then restores the preset, so the calculation
    // below runs with the channel criterion off.
    frame.chkIndienKanaal->click();
    EXPECT_TRUE(frame.cbxIndienKanaal->isEnabled());
    frame.chkIndienKanaal->click();

    frame.cmdCalc->click();
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.Result().Tables[0].At(0, 5).Text, "DHW/001");
    EXPECT_TRUE(frame.CanExportExcel());

    // A typed decision is used as it stands.
    frame.cbxBesluit->setEditText("Geweigerd");
    frame.cmdCalc->click();
    ASSERT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.Result().Tables[0].At(0, 5).Text, "EXP/001");
    // Text with a quote and SQL keywords must match no case, raise no error, and leave ZAAK with
    // its two rows, because the decision is expected to reach the query only as a value.
    frame.cbxBesluit->setEditText("'; drop table zaak; --");
    frame.cmdCalc->click();
    EXPECT_EQ(frame.RowCount(), 0);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(db->QueryInt("SELECT COUNT(*) FROM ZAAK"), 2);
    frame.Finalize();
}

TEST_F(PermitFramesTest, AanvraagEnVerleningTitlesTheDateColumnByTheMode) {
    StartProgram();
    TsfmVergunningAanvraagVerlening frame(nullptr);
    frame.Initialize();
    auto* view = frame.findChild<TResultTableView*>();
    ASSERT_NE(view, nullptr);
    // Before any calculation the date column carries Aanvraagdatum; cmdCalc renames it by the
    // checked mode.
    EXPECT_EQ(view->Table().Columns.at(2).Caption, "Aanvraagdatum");
    EXPECT_EQ(frame.dtpVan->date(), QDate::currentDate().addDays(-30));
    // The preset window runs from 30 days ago to tomorrow.
    EXPECT_EQ(frame.dtpTot->date(), QDate::currentDate().addDays(1));
    EXPECT_TRUE(frame.rbBekendmaking->isChecked());
    frame.cmdCalc->click();
    EXPECT_EQ(view->Table().Columns.at(2).Caption, "Datum besluit");
    ASSERT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(view->Table().At(0, 0).Text, "Café Zon");
    frame.rbAanvraagDatum->setChecked(true);
    frame.cmdCalc->click();
    EXPECT_EQ(view->Table().Columns.at(2).Caption, "Datum aanvraag");
    // In application-date mode the same window is expected to yield no rows, and with an empty
    // list export becomes unavailable again.
    EXPECT_EQ(frame.RowCount(), 0);
    EXPECT_FALSE(frame.CanExportExcel());
}

TEST_F(PermitFramesTest, PublicatieVergunningenEnablesTheReasonWithItsBox) {
    StartProgram();
    TsfmPublicatieVergunningen frame(nullptr);
    frame.Initialize();
    EXPECT_FALSE(frame.cbxRedenAanvraag->isEnabled());
    frame.chkReden->click();
    EXPECT_TRUE(frame.cbxRedenAanvraag->isEnabled());
    frame.chkReden->click();
    frame.cmdCalc->click();
    ASSERT_EQ(frame.RowCount(), 1);
    // The reason box is toggled back off first, so the calculation runs without a reason criterion
    // and lists DHW/001 in column 3.
    EXPECT_EQ(frame.Result().Tables[0].At(0, 3).Text, "DHW/001");
    frame.chkEvenementen->click();
    frame.cmdCalc->click();
    // With the events box checked, the permit that is not an event drops out and the list is
    // empty.
    EXPECT_EQ(frame.RowCount(), 0);
}

TEST_F(PermitFramesTest, VergunningenRecomputesOnEveryChangeOfTheYear) {
    StartProgram();
    TsfmVergunningen frame(nullptr);
    frame.Initialize();
    // The year spin box starts at the current year, and the chart already holds this year's one
    // kind without a click on cmdCalc.
    EXPECT_EQ(frame.txtJaar->value(), YearOf(Date()));
    EXPECT_TRUE(frame.sfmZoekScherm1->JustSubjectID());
    ASSERT_EQ(frame.ChartModel().Series(0).Count(), 1);
    EXPECT_EQ(frame.ChartModel().Series(0).Point(0).Label, "Drank en Horeca");
    // Changing the year alone recomputes: five years back there is no permit, so the series
    // empties.
    frame.txtJaar->setValue(frame.txtJaar->value() - 5);
    EXPECT_EQ(frame.ChartModel().Series(0).Count(), 0);
    EXPECT_TRUE(frame.CanPrint());
    EXPECT_TRUE(frame.CanExportExcel());
    frame.Finalize();
    // After Finalize a change of the year computes nothing.
    frame.txtJaar->setValue(frame.txtJaar->value() + 5);
    EXPECT_EQ(frame.ChartModel().Series(0).Count(), 0);
}

TEST_F(PermitFramesTest, BatchExportWritesEveryModulesWorkbooks) {
    // The row below a sheet's captions: the first row of the list.
    const auto firstRow = [](const TXlsxSheet& sheet, const std::string& caption) {
        // Unlike CaptionRow, the scan stops before MaxRow, since a caption on the last row has no
        // list row below it. A miss returns 0 after recording a failure.
        for (int row = 1; row < sheet.MaxRow(); ++row) {
            if (sheet.Value(row, 1) == caption) {
                return row + 1;
            }
        }
        ADD_FAILURE() << caption;
        return 0;
    };
    // A typed decision that is no item of the editable box. One workbook: the list, then the statistics.
    const auto verleend = Batch("verleendeVergunningen", {{"cbxBesluit", "Verleend"}});
    ASSERT_EQ(verleend.size(), 1u);
    const TXlsxSheet lijst = TXlsxSheet::Load(verleend[0], 0);
    // Sheet columns are 1-based while result tables are 0-based, so table column 5 (DHW/001)
    // appears here in column 6.
    EXPECT_EQ(lijst.Value(firstRow(lijst, "Vergunning"), 6), "DHW/001");
    // Sheet index 1 is the workbook's second sheet, where the statistics table is written after
    // the list.
    const TXlsxSheet statistiek = TXlsxSheet::Load(verleend[0], 1);
    EXPECT_EQ(statistiek.Value(firstRow(statistiek, "Soort vergunning"), 1), "Drank en Horeca");

    const auto besluiten = Batch("aanvraagEnVerlening");
    ASSERT_EQ(besluiten.size(), 1u);
    const TXlsxSheet besluitenSheet = TXlsxSheet::Load(besluiten[0]);
    EXPECT_EQ(besluitenSheet.Value(firstRow(besluitenSheet, "Naam bedrijf"), 1), "Café Zon");

    const auto publicatie = Batch("publicatieVergunningen");
    ASSERT_EQ(publicatie.size(), 1u);
    const TXlsxSheet publicatieSheet = TXlsxSheet::Load(publicatie[0]);
    // Likewise, publication table column 3 becomes sheet column 4.
    EXPECT_EQ(publicatieSheet.Value(firstRow(publicatieSheet, "Vergunning"), 4), "DHW/001");

    // The year of five days ago is used, so near New Year the overview still covers the year in
    // which the permit was granted.
    const auto overzicht = Batch("vergunningen", {{"txtJaar", std::to_string(YearOf(Date() - 5))}});
    ASSERT_EQ(overzicht.size(), 1u);
    // The monthly overview, the workbook's second sheet: in the decisions block (after the ten kinds and the
    // totals of the applications block) the permit granted five days ago.
    const TXlsxSheet sheet = TXlsxSheet::Load(overzicht[0], 1);
    // For example, if the Overzicht caption sits in row 5, firstRow gives 6 and the checked row is
    // 6 + 11 + 2 = 19.
    const int row = firstRow(sheet, "Overzicht") + 11 + 2;
    EXPECT_EQ(sheet.Value(row, 2), "Vergunning Drank en Horeca");
    // Find may return null for an empty cell, so it is asserted before Number is read.
    ASSERT_NE(sheet.Find(row, 15), nullptr);
    EXPECT_EQ(sheet.Find(row, 15)->Number, 1);
}

TEST_F(PermitFramesTest, ADatabaseErrorIsShownAndTheFrameCalculatesAgain) {
    StartProgram();
    TsfmVerleendeVergunningen frame(nullptr);
    frame.Initialize();
    frame.cmdCalc->click();
    const int shown = frame.RowCount();
    ASSERT_GT(shown, 0);
    // The fees table loses a column for a moment: the calculation fails with the database's message.
    PelvanDatabase().Refresh();
    db->Execute("ALTER TABLE LEGES ALTER COLUMN WAARDE TO WAARDE_OUD");
    PelvanDatabase().Refresh();
    frame.cmdCalc->click();
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WAARDE"), std::string::npos) << errors[0];
    // After the failure, cmdCalc is enabled again, and the list and export stay as they were.
    EXPECT_TRUE(frame.cmdCalc->isEnabled());
    // The list keeps what it showed before the failed calculation.
    EXPECT_EQ(frame.RowCount(), shown);
    EXPECT_TRUE(frame.CanExportExcel());

    db->Execute("ALTER TABLE LEGES ALTER COLUMN WAARDE_OUD TO WAARDE");
    PelvanDatabase().Refresh();
    frame.cmdCalc->click();
    // The error count stays at one, so the calculation after the rename back adds no new message
    // and shows the same rows as before.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(frame.RowCount(), shown);
    frame.Finalize();
}
