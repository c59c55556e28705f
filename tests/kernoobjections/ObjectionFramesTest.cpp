#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include "CheckedComboBox.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ResultTableView.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "modExcel.h"
#include "sfmBestuurlijkeMaatregel.h"
#include "sfmBezwaarBeroep.h"
#include "sfmZoekScherm.h"

// The frames of "Bezwaar en beroep" and "Bestuurlijke maatregelen" on a small fixture: their start state,
// the lists that follow the type, the recalculations the controls cause, and the export.

namespace {

QStringList Items(const QComboBox* combo) {
    QStringList result;
    for (int i = 0; i < combo->count(); ++i) {
        result << combo->itemText(i);
    }
    return result;
}

// Objections a week ago (type 1 with relief, type 3 without) and an inspection with two measures and one
// not taken into treatment, all of subject "Café de Kroon"; violation type 3 deleted (a gap in the ids).
class ObjectionFramesTest : public KernoFixture {
  protected:
    void SetUp() override {
        KernoFixture::SetUp();
        const TDateTime weekAgo = IncDay(Date(), -7) + EncodeTime(10, 0, 0, 0);
        db->AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Café de Kroon"}, {"STRAAT", "Kerkstraat 1"}});
        db->AddRow("ZAAK", {{"ZAAKID", 10}, {"SUBJECTNR", 1}});
        db->AddRow("ZAAK", {{"ZAAKID", 11},
                            {"SUBJECTNR", 1},
                            {"BESLUIT", "niet in behandeling"},
                            {"BEOORDELING", "Onvolledig"},
                            {"TOELICHTING", "Geen tekening"}});
        db->AddRow("BEZWAARBEROEP", {{"ZAAKNR", 10},
                                     {"BEZWAARBEROEPSCHRIFTDD", TSqlValue::DateTime(weekAgo)},
                                     {"BEZWAARBEROEPTYPENR", 1},
                                     {"HEEFTVOVO", 1},
                                     {"UITSPRAAKVRZRECHTER", "Afgewezen"},
                                     {"UITSPRAAK", "Ongegrond"}});
        db->AddRow("BEZWAARBEROEP", {{"ZAAKNR", 10},
                                     {"BEZWAARBEROEPSCHRIFTDD", TSqlValue::DateTime(weekAgo)},
                                     {"BEZWAARBEROEPTYPENR", 3},
                                     {"HEEFTVOVO", 0},
                                     {"UITSPRAAK", "Gegrond"}});
        db->Execute("DELETE FROM OVERTREDINGTYPE WHERE OVERTREDINGTYPEID = 3");
        db->AddRow("CONTROLE", {{"CONTROLEID", 100},
                                {"ZAAKNR", 10},
                                {"SUBJECTNR", 1},
                                {"CONTROLEDD", TSqlValue::DateTime(weekAgo)},
                                {"OVERTREDINGGROEPNR", 2}});
        db->AddRow("CONTROLE", {{"CONTROLEID", 101},
                                {"ZAAKNR", 11},
                                {"SUBJECTNR", 1},
                                {"CONTROLEDD", TSqlValue::DateTime(weekAgo)},
                                {"OVERTREDINGGROEPNR", 2}});
        db->AddRow("BESTMAATREGELZHVN", {{"CONTROLENR", 100}, {"OVERTREDINGTYPENR", 4}, {"MAATREGELNR", 1}});
        db->AddRow("BESTMAATREGELZHVN", {{"CONTROLENR", 100}, {"OVERTREDINGTYPENR", 5}, {"MAATREGELNR", 2}});
    }

    // Counts the calculations of a frame.
    void Watch(TsfmMamaFrame& frame) {
        frame.OnDisableUI = [this](QObject*) { ++calculations; };
    }

    int calculations = 0;
};

}  // namespace

TEST_F(ObjectionFramesTest, BezwaarBeroepStartsWithAllTypesAndRefillsTheRulingListsOnATypeChange) {
    StartProgram();
    TsfmBezwaarBeroep frame(nullptr);
    Watch(frame);
    frame.Initialize();
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_TRUE(frame.CanExportExcel());
    EXPECT_FALSE(frame.CanPrint());
    EXPECT_TRUE(frame.cmdCalc->isDefault());
    EXPECT_EQ(frame.cmdCalc->text(), "Grafiek");
    EXPECT_EQ(frame.dtpTot->date(), QDate::currentDate());
    EXPECT_EQ(frame.dtpVan->date(), QDate::currentDate().addMonths(-1));
    EXPECT_EQ(frame.cbxBezwaarBeroepType->currentIndex(), 0);
    EXPECT_FALSE(frame.cbxVrzRechter->isEnabled());
    EXPECT_FALSE(frame.cbxAdviesABC->isEnabled());
    EXPECT_FALSE(frame.cbxBobUitspraak->isEnabled());

    // "Hoger beroep": the lists are refilled with nothing chosen; the judge waits for the relief tick.
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbHogerBeroep);
    EXPECT_EQ(calculations, 2);
    EXPECT_EQ(frame.RowCount(), 1);
    EXPECT_FALSE(Items(frame.cbxVrzRechter).contains("Verzoek ingetrokken"));
    EXPECT_EQ(Items(frame.cbxBobUitspraak).last(), "Hoger beroep ingetrokken");
    EXPECT_EQ(frame.cbxVrzRechter->currentIndex(), -1);
    EXPECT_EQ(frame.cbxBobUitspraak->currentIndex(), -1);
    EXPECT_FALSE(frame.cbxVrzRechter->isEnabled());
    EXPECT_FALSE(frame.cbxAdviesABC->isEnabled());
    EXPECT_TRUE(frame.cbxBobUitspraak->isEnabled());

    // "Bezwaar" with relief: the judge's ruling is a condition; without relief it is not.
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbBezwaar);
    frame.chkVoVo->click();
    EXPECT_TRUE(frame.cbxVrzRechter->isEnabled());
    EXPECT_TRUE(frame.cbxAdviesABC->isEnabled());
    const int before = calculations;
    frame.cbxVrzRechter->setCurrentText("Toegewezen");
    EXPECT_EQ(calculations, before + 1);
    EXPECT_EQ(frame.RowCount(), 0);
    EXPECT_FALSE(frame.CanExportExcel());
    frame.chkVoVo->click();
    EXPECT_FALSE(frame.cbxVrzRechter->isEnabled());
    EXPECT_EQ(frame.RowCount(), 1);

    // An advice chosen for an objection is no hidden condition once the type changes.
    frame.cbxAdviesABC->setCurrentText("Gegrond");
    EXPECT_EQ(frame.RowCount(), 0);
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbHogerBeroep);
    EXPECT_EQ(frame.RowCount(), 1);

    // Back to all types: the three ruling lists show their empty item.
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbAlle);
    EXPECT_EQ(frame.cbxAdviesABC->currentIndex(), 0);
    EXPECT_EQ(frame.cbxVrzRechter->currentIndex(), 0);
    EXPECT_EQ(frame.cbxBobUitspraak->currentIndex(), 0);
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_TRUE(Errors().empty());

    // A period moved past its other end pulls the other end along, without a calculation.
    const int calculated = calculations;
    frame.dtpVan->setDate(frame.dtpTot->date().addDays(3));
    EXPECT_EQ(frame.dtpTot->date(), frame.dtpVan->date());
    EXPECT_EQ(calculations, calculated);

    const std::string file = (dir_ / "bezwaar.xlsx").string();
    modExcel().SetBatchTarget(file);
    frame.ExportExcel();
    modExcel().SetBatchTarget("");
    const TXlsxSheet sheet = TXlsxSheet::Load(file);
    EXPECT_EQ(sheet.Value(1, 1), "Naam");
    EXPECT_EQ(sheet.Value(1, 6), "Uitspraak");
    EXPECT_EQ(sheet.Value(2, 1), "Café de Kroon");
    EXPECT_EQ(sheet.MaxRow(), 3);
    frame.Finalize();
}

TEST_F(ObjectionFramesTest, BestuurlijkeMaatregelTicksKeepTheirIdsAndNietInBehandelingSwitchesTheCaptions) {
    StartProgram();
    TsfmBestuurlijkeMaatregel frame(nullptr);
    Watch(frame);
    frame.Initialize();
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_EQ(frame.cbxDossiersoort->count(), 5);
    EXPECT_EQ(frame.cbxDossiersoort->maxVisibleItems(), 8);
    EXPECT_EQ(frame.cbxAanleiding->maxVisibleItems(), 15);
    ASSERT_EQ(frame.cbxAanleiding->count(), 5);
    EXPECT_EQ(frame.cbxAanleiding->itemText(2), "Overschrijding sluitingstijd");
    EXPECT_EQ(frame.cbxAanleiding->ItemId(2), 4);

    // Ticking the third violation selects violation 4, found at inspection 100.
    frame.cbxAanleiding->SetChecked(2, true);
    EXPECT_EQ(calculations, 2);
    ASSERT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.Result().Tables.front().At(0, 5).Text, "Overschrijding sluitingstijd");
    EXPECT_EQ(frame.Result().Tables.front().At(0, 6).Text, "");
    frame.chkSpoedsluiting->click();
    EXPECT_EQ(calculations, 3);
    EXPECT_EQ(frame.RowCount(), 0);
    frame.chkSpoedsluiting->click();

    // "Niet in behandeling" and the reason count at the next calculation.
    frame.chkNietInBehandeling->setChecked(true);
    frame.txtRedenNietInBehandeling->setText("'; drop table zaak; --");
    const int calculated = calculations;
    frame.cbxTypePand->setCurrentIndex(0);
    EXPECT_EQ(calculations, calculated);
    frame.cmdCalc->click();
    EXPECT_EQ(frame.RowCount(), 0);
    frame.txtRedenNietInBehandeling->setText("volledig");
    frame.cmdCalc->click();
    ASSERT_EQ(frame.RowCount(), 1);
    const TResultTable& table = frame.Result().Tables.front();
    EXPECT_EQ(table.Columns[5].Caption, "Reden");
    EXPECT_EQ(table.Columns[6].Caption, "Toelichting");
    EXPECT_EQ(table.At(0, 5).Text, "Onvolledig");
    EXPECT_EQ(table.At(0, 6).Text, "Geen tekening");
    EXPECT_TRUE(Errors().empty());

    // The export's captions are those of the list it exports.
    frame.chkNietInBehandeling->setChecked(false);
    const std::string file = (dir_ / "maatregelen.xlsx").string();
    modExcel().SetBatchTarget(file);
    frame.ExportExcel();
    modExcel().SetBatchTarget("");
    const TXlsxSheet sheet = TXlsxSheet::Load(file);
    EXPECT_EQ(sheet.Value(1, 6), "Reden");
    EXPECT_EQ(sheet.Value(1, 7), "Toelichting");
    EXPECT_EQ(sheet.Value(2, 6), "Onvolledig");
    EXPECT_EQ(db->QueryInt("SELECT COUNT(*) FROM ZAAK"), 2);
    frame.Finalize();
}

TEST_F(ObjectionFramesTest, ADatabaseErrorIsShownAndTheFrameStaysUsable) {
    StartProgram();
    TsfmBezwaarBeroep frame(nullptr);
    frame.Initialize();
    ASSERT_EQ(frame.RowCount(), 2);
    // The objections table is gone for a moment: the calculation fails with the database's message.
    db->Execute("ALTER TABLE BEZWAARBEROEP ALTER COLUMN UITSPRAAK TO UITSPRAAK_OUD");
    PelvanDatabase().Refresh();
    frame.cmdCalc->click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("UITSPRAAK"), std::string::npos) << Errors()[0];
    // The list keeps what it showed before the failed calculation.
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_TRUE(frame.CanExportExcel());
    EXPECT_TRUE(frame.cmdCalc->isEnabled());
    db->Execute("ALTER TABLE BEZWAARBEROEP ALTER COLUMN UITSPRAAK_OUD TO UITSPRAAK");
    PelvanDatabase().Refresh();
    frame.cmdCalc->click();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(frame.RowCount(), 2);
    frame.Finalize();
}

#ifdef KERNO_EXE

#include <QProcess>

TEST_F(ObjectionFramesTest, BatchExportTicksTheCheckedListsByTheirTexts) {
    db->Disconnect();  // the embedded engine lets one process at a time open the file
    std::filesystem::copy_file(KERNO_EXE, dir_ / "bin" / "kerno");
    const QString exe = QString::fromStdString((dir_ / "bin" / "kerno").string());
    const QString out = QString::fromStdString((dir_ / "aanleiding.xlsx").string());
    QProcess run;
    run.start(exe, {"--export", "bestuurlijkeMaatregelen", "--out", out, "--set",
                    "cbxAanleiding=handel in drugs; Overschrijding sluitingstijd", "--set", "txtNaam=kroon"});
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const TXlsxSheet sheet = TXlsxSheet::Load(out.toStdString());
    EXPECT_EQ(sheet.MaxRow(), 2);
    EXPECT_EQ(sheet.Value(2, 6), "Overschrijding sluitingstijd, Handel in drugs");
    EXPECT_EQ(sheet.Value(2, 7), "");

    QProcess bezwaar;
    const QString bezwaarOut = QString::fromStdString((dir_ / "bezwaar.xlsx").string());
    bezwaar.start(
        exe, {"--export", "bezwaarEnBeroep", "--out", bezwaarOut, "--set", "cbxBezwaarBeroepType=Bezwaar",
              "--set", "chkVoVo=1", "--set", "cbxVrzRechter=Afgewezen"});
    ASSERT_TRUE(bezwaar.waitForFinished(120000));
    EXPECT_EQ(bezwaar.exitCode(), 0) << bezwaar.readAllStandardError().toStdString();
    const TXlsxSheet objections = TXlsxSheet::Load(bezwaarOut.toStdString());
    EXPECT_EQ(objections.MaxRow(), 2);
    EXPECT_EQ(objections.Value(2, 5), "ja");

    QProcess wrong;
    wrong.start(exe, {"--export", "bestuurlijkeMaatregelen", "--out", out + "2", "--set",
                      "cbxAanleiding=Alcohol aan minderjarigen"});
    ASSERT_TRUE(wrong.waitForFinished(120000));
    EXPECT_NE(wrong.exitCode(), 0);
    EXPECT_NE(wrong.readAllStandardError().toStdString().find("cbxAanleiding"), std::string::npos);
}

#endif  // KERNO_EXE
