// The chart frames of the overview modules "Werkvoorraad" and "Vergunningen": what the frame computes from
// its controls is what batch mode computes with the same settings, and print and export render the result
// that is shown, whatever the controls hold since.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "SameResult.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "modFrames.h"
#include "sfmBakken.h"
#include "sfmVergunningen.h"
#include "sfmZoekScherm.h"
#include "vergunningen.h"
#include "werkvoorraad.h"

namespace {

using TS = TSqlValue;

class OverviewChartFramesTest : public KernoFixture {
  protected:
    // Computes the module as batch mode does: its computation with the settings, no frame.
    static TReportResult Batch(const TReportModuleSpec& module, const TSettingValues& settings) {
        TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
        return module.Compute(context, settings);
    }

    // Two companies with a permit in force this year (Drank en Horeca, Exploitatie) and one of last year.
    void AddPermits() {
        const double today = Date();
        db->AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Café Zon"}});
        db->AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "Bar Maan"}});
        const auto permit = [&](int id, int subject, int kind, double granted, TS valid) {
            db->AddRow("VERGUNNING", {{"VERGUNNINGID", id},
                                      {"SUBJECTNR", subject},
                                      {"PRODUKTTYPENR", kind},
                                      {"AANVRAAGDATUM", TS::DateTime(granted - 10)},
                                      {"VERLENINGDATUM", TS::DateTime(granted)},
                                      {"GELDIGHEIDSDATUM", valid}});
        };
        permit(1, 1, 1, today - 3, nullptr);
        permit(2, 2, 1, today - 2, nullptr);
        permit(3, 2, 3, today - 1, nullptr);
        permit(4, 1, 3, today - 800, TS::DateTime(today - 400));
    }
};

}  // namespace

TEST_F(OverviewChartFramesTest, WerkvoorraadComputesWhatBatchComputesAndExportsTheShownResult) {
    AddWorkQueues();
    StartProgram();
    TsfmBakken frame(nullptr);
    frame.Initialize();
    for (int user = 0; user < frame.cbxGebruiker->count(); ++user) {
        frame.cbxGebruiker->setCurrentIndex(user);
        frame.cmdCalc->click();
        ASSERT_EQ(frame.Result().Charts.size(), 1u);
        ExpectSameResult(frame.Result(), Batch(WerkvoorraadModule(), frame.CurrentSettings()),
                         frame.cbxGebruiker->currentText().toStdString());
    }
    EXPECT_EQ(frame.CurrentSettings(), (TSettingValues{{"cbxGebruiker", "Bert"}}));
    EXPECT_EQ(frame.Result().Criteria.at(0), "Gebruiker: Bert");
    EXPECT_EQ(frame.ChartModel().Series(0).Point(2).Y, 2);

    // The queues change after the computation: the export is still the result that is shown.
    db->Execute("DELETE FROM STATE");
    frame.ExportExcel();
    ASSERT_EQ(opened.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(opened[0]);
    EXPECT_EQ(sheet.Value(1, 1), frame.Result().Title);
    int captions = 1;
    while (captions < sheet.MaxRow() && sheet.Value(captions, 1) != "Bakken") {
        ++captions;
    }
    EXPECT_EQ(sheet.Value(captions, 2), "Aantal wachtende stappen");
    EXPECT_EQ(sheet.Value(captions + 3, 1), "Besluit");
    ASSERT_NE(sheet.Find(captions + 3, 2), nullptr);
    EXPECT_EQ(sheet.Find(captions + 3, 2)->Number, 2);
    EXPECT_TRUE(Errors().empty());
    frame.Finalize();
}

TEST_F(OverviewChartFramesTest, VergunningenComputesWhatBatchComputesAndExportsTheShownResult) {
    AddPermits();
    StartProgram();
    TsfmVergunningen frame(nullptr);
    frame.Initialize();
    const int year = YearOf(Date());
    ASSERT_EQ(frame.Result().Charts.size(), 1u);
    EXPECT_EQ(frame.Result().Title, "Vergunningen " + std::to_string(year));
    ExpectSameResult(frame.Result(), Batch(VergunningenModule(), frame.CurrentSettings()), "start");
    ASSERT_EQ(frame.ChartModel().Series(0).Count(), 2);

    // The year, the exemptions and the subject search screen are settings as well.
    frame.txtJaar->setValue(year - 1);
    ExpectSameResult(frame.Result(), Batch(VergunningenModule(), frame.CurrentSettings()), "last year");
    EXPECT_EQ(frame.ChartModel().Series(0).Count(), 1);
    frame.txtJaar->setValue(year);
    frame.sfmZoekScherm1->txtNaam->setText("Maan");
    frame.cmdCalc->click();
    EXPECT_EQ(frame.CurrentSettings().at("txtNaam"), "Maan");
    ExpectSameResult(frame.Result(), Batch(VergunningenModule(), frame.CurrentSettings()), "Maan");
    EXPECT_EQ(frame.Result().Criteria.back(), "Naam van het subject (bevat): Maan");
    frame.cbxOntheffing->setChecked(true);
    frame.cmdCalc->click();
    ExpectSameResult(frame.Result(), Batch(VergunningenModule(), frame.CurrentSettings()), "ontheffingen");

    // Back to the permits of Bar Maan. Then the controls change without a computation: print and export
    // render the result that is shown, not the controls.
    frame.cbxOntheffing->setChecked(false);
    frame.cmdCalc->click();
    const TReportResult shown = frame.Result();
    frame.sfmZoekScherm1->txtNaam->setText("Zon");
    frame.cbxOntheffing->setChecked(true);
    ASSERT_TRUE(frame.CanExportExcel());
    frame.ExportExcel();
    ASSERT_EQ(opened.size(), 1u);
    const TXlsxSheet chart = TXlsxSheet::Load(opened[0], 0);
    EXPECT_EQ(chart.Value(1, 1), "Vergunningen " + std::to_string(year));
    EXPECT_EQ(chart.Value(2, 1), "Jaar: " + std::to_string(year) + " (in werking van 01-01-" +
                                     std::to_string(year) + " t/m 31-12-" + std::to_string(year) + ")");
    int captions = 1;
    while (captions < chart.MaxRow() && chart.Value(captions, 1) != "Vergunning") {
        ++captions;
    }
    EXPECT_EQ(chart.Value(captions, 2), "Aantal vergunningen");
    // Bar Maan's two permits in force: Drank en Horeca and Exploitatie, one each.
    EXPECT_EQ(chart.MaxRow(), captions + shown.Charts[0].Series(0).Count());
    EXPECT_EQ(chart.Value(captions + 1, 1), shown.Charts[0].Series(0).Point(0).Label);
    EXPECT_EQ(chart.Find(captions + 1, 2)->Number, 1);
    const TXlsxSheet overview = TXlsxSheet::Load(opened[0], 1);
    EXPECT_EQ(overview.Name, "Maandoverzicht");
    EXPECT_TRUE(Errors().empty());
    frame.Finalize();
}
