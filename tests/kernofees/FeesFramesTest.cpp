/*
 * Builds a small database with one company, one case and two fees, then drives the fees frame and
 * the export frame through their widgets and checks their start state, enable rules, lists and
 * written sheets. The frames' results are compared with what the batch module computes from the
 * frame's CurrentSettings. RunBatchExport is run with valid and unfitting settings and table
 * names, checking its return code, the written file and that the tables keep their rows. Each
 * batch run gets a new TKernoProgram, after the previous one is closed.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "BatchExport.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "SameResult.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "exportMsExcel.h"
#include "leges.h"
#include "modFrames.h"
#include "sfmExcelExport.h"
#include "sfmLeges.h"
#include "sfmZoekScherm.h"

// The fees frame on a small database: criteria and their enable rule, the list, and batch export.

namespace {

class FeesFramesTest : public KernoFixture {
  protected:
    void SetUp() override {
        KernoFixture::SetUp();
        // The presence permit base amount becomes 45.50, which the list test turns into 22,29 for
        // the second fee.
        db->Execute("UPDATE INSTELLING SET WAARDE = '45.50' WHERE INSTELLINGID = 1907");
        db->AddRow("SUBJECT", {{"SUBJECTID", 10}, {"NAAM", "De Hoek"}, {"DELETED", 0}});
        db->AddRow("BEDRIJF",
                   {{"BEDRIJFID", 1}, {"SUBJECTNR", 10}, {"NAAM", "Cafe De Hoek"}, {"PLAATS", "Leiden"}});
        db->AddRow("ZAAK", {{"ZAAKID", 100},
                            {"SUBJECTNR", 10},
                            {"REGISTRATIENUMMER", "DH-1"},
                            {"REDENAANVRAAG", "vernieuwing"}});
        // The first fee has a stored amount of 12500 cents, is paid and covers 2024; the second is
        // a presence permit of product type 5 with no stored amount, unpaid, covering the 181 days
        // of the first half of 2023, so its amount is computed pro rata.
        db->AddRow("LEGES", {{"LEGESID", 1},
                             {"SUBJECTNR", 10},
                             {"ZAAKNR", 100},
                             {"PRODUKTTYPENR", 1},
                             {"APVMODULENR", -1},
                             {"SOORTLEGES", 0},
                             {"PERIODESTART", TSqlValue::Timestamp(2024, 1, 1)},
                             {"PERIODEEIND", TSqlValue::Timestamp(2024, 12, 31)},
                             {"WAARDE", 12500},
                             {"BETAALD", 1}});
        db->AddRow("LEGES", {{"LEGESID", 2},
                             {"SUBJECTNR", 10},
                             {"ZAAKNR", 100},
                             {"PRODUKTTYPENR", 5},
                             {"APVMODULENR", -1},
                             {"SOORTLEGES", 0},
                             {"PERIODESTART", TSqlValue::Timestamp(2023, 1, 1)},
                             {"PERIODEEIND", TSqlValue::Timestamp(2023, 6, 30)},
                             {"AANTAL", 0},
                             {"BETAALD", 0}});
    }

    template <typename T>
    static T* Child(QWidget& frame, const char* name) {
        // Looks the widget up by object name; a missing widget fails the test through EXPECT_NE,
        // but the caller still gets null.
        T* child = frame.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
};

}  // namespace

TEST_F(FeesFramesTest, CriteriaStartStateEnableRuleAndList) {
    StartProgram();
    TsfmLeges frame(nullptr);
    frame.Initialize();
    int updates = 0;
    // Counts OnUpdateUI calls, so the check below shows that toggling the period box fires it
    // exactly once.
    frame.OnUpdateUI = [&](QObject*) { ++updates; };
    EXPECT_TRUE(frame.chkProduktType->isChecked());
    EXPECT_TRUE(frame.cbxProduktType->isEnabled());
    EXPECT_EQ(frame.cbxProduktType->currentIndex(), 0);
    EXPECT_EQ(frame.cbxProduktType->itemText(0), "APV vergunningen");
    EXPECT_FALSE(frame.chkSoortLeges->isChecked());
    EXPECT_FALSE(frame.cbxSoortLeges->isEnabled());
    EXPECT_EQ(frame.cbxSoortLeges->currentText(), "Nieuwe vergunningen");
    EXPECT_EQ(frame.cbxBetaald->currentText(), "niet ontvangen");
    EXPECT_EQ(frame.cbxRedenAanvraag->currentIndex(), -1);
    EXPECT_EQ(frame.cbxRedenAanvraag->count(), 6);
    EXPECT_EQ(frame.cbxBetaalwijze->currentIndex(), -1);
    EXPECT_EQ(frame.cbxBetaalwijze->itemText(0), "Betaalwijze onbekend...");
    EXPECT_EQ(frame.cbxPersoonBedrijf->currentText(), "Bedrijf");
    const int year = QDate::currentDate().year();
    EXPECT_EQ(frame.dtpPeriodeVan->date(), QDate(year, 1, 1));
    EXPECT_EQ(frame.dtpPeriodeTot->date(), QDate(year, 12, 31));
    // The period date edits stay disabled while chkPeriode is off, and before any list is computed
    // neither export nor print is possible.
    EXPECT_FALSE(frame.dtpPeriodeVan->isEnabled());
    EXPECT_FALSE(frame.CanExportExcel());
    EXPECT_FALSE(frame.CanPrint());

    frame.chkPeriode->setChecked(true);
    EXPECT_TRUE(frame.dtpPeriodeVan->isEnabled());
    EXPECT_TRUE(frame.dtpPeriodeTot->isEnabled());
    EXPECT_EQ(updates, 1);
    frame.chkPeriode->setChecked(false);
    // Unchecking the product type box drops the product filter, so the list covers both fees.
    frame.chkProduktType->setChecked(false);
    EXPECT_FALSE(frame.cbxProduktType->isEnabled());

    Child<QPushButton>(frame, "cmdGo")->click();
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(frame.RowCount(), 3);  // two fees and the total
    EXPECT_TRUE(frame.CanExportExcel());
    const TResultTable& t = frame.Result().Tables.at(0);
    EXPECT_EQ(t.At(2, 7).Text, "totaal");
    // 125,00 stored; the presence permit is 49 % of 45,50 without tariff: 22,29.
    EXPECT_EQ(t.At(2, 8).Text, "  147,29");

    // With the paid filter on and set to ontvangen, only the paid 125,00 fee remains, and RowCount
    // counts it plus the total row.
    frame.chkBetaald->setChecked(true);
    frame.cbxBetaald->setCurrentText("ontvangen");
    Child<QPushButton>(frame, "cmdGo")->click();
    EXPECT_EQ(frame.RowCount(), 2);
}

// The list frame computes what batch mode computes with the frame's settings, for each criterion.
TEST_F(FeesFramesTest, TheFeesFrameComputesWhatBatchComputesWithItsSettings) {
    StartProgram();
    TsfmLeges frame(nullptr);
    frame.Initialize();
    // The steps change the same frame one after another, so each step's settings add to those left
    // by the earlier ones; the first, empty step checks the start settings.
    const std::vector<std::function<void()>> steps{
        [] {},
        [&] { frame.chkProduktType->setChecked(false); },
        [&] {
            frame.chkPeriode->setChecked(true);
            frame.dtpPeriodeVan->setDate(QDate(2023, 1, 1));
            frame.dtpPeriodeTot->setDate(QDate(2023, 12, 31));
        },
        [&] {
            frame.chkPeriode->setChecked(false);
            frame.chkBetaald->setChecked(true);
            frame.cbxBetaald->setCurrentText("ontvangen");
        },
        [&] {
            frame.chkReden->setChecked(true);
            frame.cbxRedenAanvraag->setCurrentText("vernieuwing");
        },
        [&] { frame.cbxPersoonBedrijf->setCurrentText("Persoon"); },
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        steps[step]();
        frame.cmdCalc->click();
        // The batch side gets a fresh context on the program's database with the frame module's
        // IncBijzonderheid value, so only CurrentSettings can make the two results differ.
        TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
        ExpectSameResult(frame.Result(), LegesModule().Compute(context, frame.CurrentSettings()),
                         "step " + std::to_string(step));
    }
    EXPECT_TRUE(Errors().empty());
    // The last step switched the list to persons, and the fourth criterion line reports that.
    EXPECT_EQ(frame.Result().Criteria.at(3), "Leges van: personen");
}

// The export frame computes through the module with its settings (as batch mode) and writes that result.
TEST_F(FeesFramesTest, TheExportFrameComputesWhatBatchComputesWithItsSettings) {
    StartProgram();
    TsfmExcelExport frame(nullptr);
    frame.Initialize();
    // A company export with address and extra data, limited by the search screen's name field to
    // the text Hoek.
    frame.ckbBedrijf->setChecked(true);
    frame.ckbBedrijfAdres->setChecked(true);
    frame.ckbBedrijfExtraGegevens->setChecked(true);
    frame.sfmZoekScherm1->txtNaam->setText("Hoek");
    frame.ExportExcel();
    // opened collects the files the frame hands on to be opened; one export gives one file.
    ASSERT_EQ(opened.size(), 1u);
    TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
    const TReportResult batch = ExportMsExcelModule().Compute(context, frame.CurrentSettings());
    ExpectSameResult(frame.Result(), batch, "bedrijven");
    EXPECT_EQ(frame.Result().Title, "Export bedrijven");
    const TXlsxSheet sheet = TXlsxSheet::Load(opened[0]);
    EXPECT_EQ(sheet.Value(1, 1), "BEDRIJFID");
    EXPECT_EQ(sheet.Value(2, 2), "Cafe De Hoek");

    // Checking persons unchecks companies, as the exclusive choices test shows, so the second
    // export is a persons export.
    frame.ckbPersoon->setChecked(true);
    frame.ckbPersoonAdres->setChecked(true);
    frame.ExportExcel();
    ExpectSameResult(frame.Result(), ExportMsExcelModule().Compute(context, frame.CurrentSettings()),
                     "personen");
    EXPECT_EQ(frame.Result().Title, "Export personen");
    EXPECT_TRUE(Errors().empty());
    frame.Finalize();
}

TEST_F(FeesFramesTest, BatchExportOfTheFeesList) {
    program = std::make_unique<TKernoProgram>();
    const std::string out = (dir_ / "leges.xlsx").string();
    // The batch run selects product type Drank en Horeca, which leaves only the stored 125,00 fee
    // of 2024, so the sheet ends on row 7 with its total.
    EXPECT_EQ(RunBatchExport({"leges", out, {{"cbxProduktType", "Drank en Horeca"}}}), 0);
    const TXlsxSheet sheet = TXlsxSheet::Load(out);
    // The result's title and criteria, an empty row, the captions and the list.
    EXPECT_EQ(sheet.Value(1, 1), "Leges");
    EXPECT_EQ(sheet.Value(2, 1), "Vergunning: Drank en Horeca");
    EXPECT_EQ(sheet.Value(3, 1), "Leges van: bedrijven");
    EXPECT_EQ(sheet.Value(5, 1), "Handelsnaam");
    EXPECT_EQ(sheet.Value(6, 1), "Cafe De Hoek");
    EXPECT_EQ(sheet.Value(6, 8), "Het jaar 2024");
    EXPECT_EQ(sheet.Value(7, 8), "totaal");
    // The total is written as a number, not as text, so it is read through Number.
    EXPECT_DOUBLE_EQ(sheet.Find(7, 9)->Number, 125);
    EXPECT_EQ(sheet.MaxRow(), 7);

    CloseProgram();  // one batch run per program
    program = std::make_unique<TKernoProgram>();
    // The reason value holds a quote and a second statement; the run is refused with code 2, and
    // LEGES still has its two rows afterwards.
    EXPECT_EQ(RunBatchExport({"leges",
                              (dir_ / "x.xlsx").string(),
                              {{"chkReden", "1"}, {"cbxRedenAanvraag", "x'; delete from leges"}}}),
              2);  // a setting that does not fit
    EXPECT_EQ(db->QueryInt("SELECT COUNT(*) FROM LEGES"), 2);
}

TEST_F(FeesFramesTest, ExportChoicesExcludeEachOtherAndEnableTheirOptions) {
    StartProgram();
    TsfmExcelExport frame(nullptr);
    frame.Initialize();
    EXPECT_FALSE(frame.CanExportExcel());
    EXPECT_FALSE(frame.CanPrint());
    // Company address options are enabled only while companies are checked, and the table name box
    // only while table export is checked.
    EXPECT_FALSE(frame.ckbBedrijfAdres->isEnabled());
    EXPECT_FALSE(frame.cbxExportTable->isEnabled());
    frame.ckbBedrijf->setChecked(true);
    EXPECT_TRUE(frame.CanExportExcel());
    EXPECT_TRUE(frame.ckbBedrijfAdres->isEnabled());
    EXPECT_FALSE(frame.ckbHerhaalBedrijfID->isEnabled());
    // ckbHerhaalBedrijfID is enabled only after ckbBedrijfPersonen is checked, and it is disabled
    // again once companies are unchecked.
    frame.ckbBedrijfPersonen->setChecked(true);
    EXPECT_TRUE(frame.ckbHerhaalBedrijfID->isEnabled());
    frame.ckbPersoon->setChecked(true);
    EXPECT_FALSE(frame.ckbBedrijf->isChecked());
    EXPECT_FALSE(frame.ckbHerhaalBedrijfID->isEnabled());
    EXPECT_TRUE(frame.ckbPerBedrijf->isEnabled());
    frame.chkExportTable->setChecked(true);
    EXPECT_FALSE(frame.ckbPersoon->isChecked());
    EXPECT_TRUE(frame.cbxExportTable->isEnabled());
    EXPECT_FALSE(frame.CanExportExcel());  // no table name yet
    frame.cbxExportTable->setCurrentText(QStringLiteral("zaak"));
    EXPECT_TRUE(frame.CanExportExcel());
    // "per bedrijf" acts as a click on the persons check box.
    frame.ckbPersoon->setChecked(true);
    frame.ckbPerBedrijf->click();
    EXPECT_FALSE(frame.chkExportTable->isChecked());
    // Afdrukken only shows a message here, which the test reads from messages.
    frame.Afdrukken();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().Text,
              "Deze functionaliteit is niet geimplementeerd, verder, deze melding zou u nooit te zien mogen "
              "krijgen....");
}

TEST_F(FeesFramesTest, BatchExportOfATableToTextAndOfTheCompanies) {
    program = std::make_unique<TKernoProgram>();
    const std::string out = (dir_ / "zaak.txt").string();
    // The name Zaak exports the ZAAK table, whose text starts with a header line of its column
    // names.
    EXPECT_EQ(RunBatchExport({"exportMsExcel", out, {{"chkExportTable", "1"}, {"cbxExportTable", "Zaak"}}}),
              0);
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("ZAAKID\tSUBJECTNR\t", 0), 0u);
    // Records end with CR LF, and an empty column shows as nothing between two tabs, as the third
    // column of case 100 does.
    EXPECT_NE(text.str().find("\r\n100\t10\t\tDH-1\t"), std::string::npos);

    // The user table is never exported (nothing to write: 1); a name that is no table is a setting that
    // does not fit (2).
    const std::pair<const char*, int> refusals[] = {
        {"Gebruiker", 1}, {"zaak; delete from zaak", 2}, {"zaak where 1=1", 2}};
    // Each refused name gets a new program, must return its code and must leave no output file
    // behind.
    for (const auto& [refused, code] : refusals) {
        CloseProgram();
        program = std::make_unique<TKernoProgram>();
        const std::string other = (dir_ / "other.txt").string();
        EXPECT_EQ(
            RunBatchExport({"exportMsExcel", other, {{"chkExportTable", "1"}, {"cbxExportTable", refused}}}),
            code)
            << refused;
        EXPECT_FALSE(std::filesystem::exists(other)) << refused;
    }
    // None of the refused names changed ZAAK, which keeps its one case.
    EXPECT_EQ(db->QueryInt("SELECT COUNT(*) FROM ZAAK"), 1);

    CloseProgram();
    program = std::make_unique<TKernoProgram>();
    const std::string sheetFile = (dir_ / "bedrijven.xlsx").string();
    // A company export without table export writes a sheet whose first row holds the column names,
    // with the address option reaching column 15.
    EXPECT_EQ(RunBatchExport({"exportMsExcel", sheetFile, {{"ckbBedrijf", "1"}, {"ckbBedrijfAdres", "1"}}}),
              0);
    const TXlsxSheet sheet = TXlsxSheet::Load(sheetFile);
    EXPECT_EQ(sheet.Value(1, 1), "BEDRIJFID");
    EXPECT_EQ(sheet.Value(1, 15), "POSTBUS PLAATS");
    EXPECT_EQ(sheet.Value(2, 2), "Cafe De Hoek");
}
