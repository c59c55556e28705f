/*
 * Drives the two report frames, TsfmBezwaarBeroep and TsfmBestuurlijkeMaatregel, against rows the
 * fixture adds. Each test calls StartProgram, builds a frame and calls Initialize, which already
 * calculates once. It then works the controls, checks RowCount, Result or an exported sheet, and
 * ends with Finalize. Watch hooks a frame's OnDisableUI so that the shared counter calculations
 * shows how many calculations each control caused. ObjectionOnePathTest fixes the clock and
 * compares a frame's Result with what the module's Compute returns for the same settings given as
 * text. With KERNO_EXE defined, the built program is also run as a separate process to export with
 * --set values.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include "../kernoapplications/ResultSheetRows.h"
#include "../kernoapplications/SameResult.h"
#include "CheckedComboBox.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ResultTableView.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmBestuurlijkeMaatregel.h"
#include "sfmBezwaarBeroep.h"
#include "sfmZoekScherm.h"

// The frames of "Bezwaar en beroep" and "Bestuurlijke maatregelen" on a small fixture: their start state,
// the lists that follow the type, the recalculations the controls cause, and the export.

namespace {

// Reads every item text in display order so that a test can check a refilled list with contains or
// last; a combo without items gives an empty list.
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
        // Seven days back at 10:00 lies inside the default period, which the first test shows runs
        // from one month before today up to today, so rows dated with it count from Initialize on.
        const TDateTime weekAgo = IncDay(Date(), -7) + EncodeTime(10, 0, 0, 0);
        db->AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Café de Kroon"}, {"STRAAT", "Kerkstraat 1"}});
        db->AddRow("ZAAK", {{"ZAAKID", 10}, {"SUBJECTNR", 1}});
        // Case 11 carries the decision "niet in behandeling"; its BEOORDELING and TOELICHTING come
        // back as the Reden and Toelichting cells when the measures frame lists cases not taken
        // into treatment.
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
        // With id 3 gone, the third violation in the Aanleiding list has id 4, so the measures
        // test can tell an id kept from the database from a position: ItemId(2) is 4, not 3.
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
        // Both measures belong to inspection 100, under violations 4 and 5, so ticking violation 4
        // keeps one of them; inspection 101 has none.
        db->AddRow("BESTMAATREGELZHVN", {{"CONTROLENR", 100}, {"OVERTREDINGTYPENR", 4}, {"MAATREGELNR", 1}});
        db->AddRow("BESTMAATREGELZHVN", {{"CONTROLENR", 100}, {"OVERTREDINGTYPENR", 5}, {"MAATREGELNR", 2}});
    }

    // Counts the calculations of a frame.
    void Watch(TsfmMamaFrame& frame) {
        // Each calculation raises the counter once, which is how the tests see whether a control
        // recalculated; the assignment replaces any handler the frame held before.
        frame.OnDisableUI = [this](QObject*) { ++calculations; };
    }

    // Shared by the Watch handler and the test body; the handler captures this, so a watched frame
    // must not outlive the fixture.
    int calculations = 0;
};

}  // namespace

TEST_F(ObjectionFramesTest, BezwaarBeroepStartsWithAllTypesAndRefillsTheRulingListsOnATypeChange) {
    // Every test here that builds a frame calls StartProgram first; Initialize then performs the
    // single calculation counted as 1.
    StartProgram();
    TsfmBezwaarBeroep frame(nullptr);
    Watch(frame);
    frame.Initialize();
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_TRUE(frame.CanExportExcel());
    EXPECT_TRUE(frame.CanPrint());
    EXPECT_TRUE(frame.cmdCalc->isDefault());
    EXPECT_EQ(frame.cmdCalc->text(), "Grafiek");
    EXPECT_EQ(frame.dtpTot->date(), QDate::currentDate());
    EXPECT_EQ(frame.dtpVan->date(), QDate::currentDate().addMonths(-1));
    EXPECT_EQ(frame.cbxBezwaarBeroepType->currentIndex(), 0);
    // With all types shown, none of the three ruling lists applies, so all start disabled.
    EXPECT_FALSE(frame.cbxVrzRechter->isEnabled());
    EXPECT_FALSE(frame.cbxAdviesABC->isEnabled());
    EXPECT_FALSE(frame.cbxBobUitspraak->isEnabled());

    // "Hoger beroep": the lists are refilled with nothing chosen; the judge waits for the relief tick.
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbHogerBeroep);
    // The type change alone recalculates once, and only one of the two objections is of this type,
    // leaving one row.
    EXPECT_EQ(calculations, 2);
    EXPECT_EQ(frame.RowCount(), 1);
    // Each type has its own ruling texts: for Hoger beroep the judge's list lacks "Verzoek
    // ingetrokken" and the ruling list ends with "Hoger beroep ingetrokken".
    EXPECT_FALSE(Items(frame.cbxVrzRechter).contains("Verzoek ingetrokken"));
    EXPECT_EQ(Items(frame.cbxBobUitspraak).last(), "Hoger beroep ingetrokken");
    // Index -1 rather than the empty item 0: after a refill no ruling is chosen, so none becomes a
    // hidden condition.
    EXPECT_EQ(frame.cbxVrzRechter->currentIndex(), -1);
    EXPECT_EQ(frame.cbxBobUitspraak->currentIndex(), -1);
    EXPECT_FALSE(frame.cbxVrzRechter->isEnabled());
    EXPECT_FALSE(frame.cbxAdviesABC->isEnabled());
    EXPECT_TRUE(frame.cbxBobUitspraak->isEnabled());

    // "Bezwaar" with relief: the judge's ruling is a condition; without relief it is not.
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbBezwaar);
    // The judge's list is enabled only with Bezwaar chosen and relief ticked; the advice list is
    // enabled along with the Bezwaar type.
    frame.chkVoVo->click();
    EXPECT_TRUE(frame.cbxVrzRechter->isEnabled());
    EXPECT_TRUE(frame.cbxAdviesABC->isEnabled());
    // Taken just before the choice, so the check below proves that choosing a ruling recalculates
    // exactly once.
    const int before = calculations;
    frame.cbxVrzRechter->setCurrentText("Toegewezen");
    EXPECT_EQ(calculations, before + 1);
    // "Toegewezen" matches neither objection, so the list is empty and there is nothing to export.
    EXPECT_EQ(frame.RowCount(), 0);
    EXPECT_FALSE(frame.CanExportExcel());
    frame.chkVoVo->click();
    // Unticking relief disables the judge's list and drops its ruling as a condition, so the one
    // row of this type returns.
    EXPECT_FALSE(frame.cbxVrzRechter->isEnabled());
    EXPECT_EQ(frame.RowCount(), 1);

    // An advice chosen for an objection is no hidden condition once the type changes.
    frame.cbxAdviesABC->setCurrentText("Gegrond");
    EXPECT_EQ(frame.RowCount(), 0);
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbHogerBeroep);
    EXPECT_EQ(frame.RowCount(), 1);

    // Back to all types: the three ruling lists show their empty item.
    frame.cbxBezwaarBeroepType->setCurrentIndex(bbAlle);
    // Going back to all types selects the empty item, index 0, in each ruling list, unlike the -1
    // left after a refill for one type.
    EXPECT_EQ(frame.cbxAdviesABC->currentIndex(), 0);
    EXPECT_EQ(frame.cbxVrzRechter->currentIndex(), 0);
    EXPECT_EQ(frame.cbxBobUitspraak->currentIndex(), 0);
    EXPECT_EQ(frame.RowCount(), 2);
    // Errors() gathers the messages the program showed; no calculation above may have failed.
    EXPECT_TRUE(Errors().empty());

    // A period moved past its other end pulls the other end along, without a calculation.
    const int calculated = calculations;
    // Three days past the end date: the end date moves up to the same day.
    frame.dtpVan->setDate(frame.dtpTot->date().addDays(3));
    EXPECT_EQ(frame.dtpTot->date(), frame.dtpVan->date());
    EXPECT_EQ(calculations, calculated);

    // The export goes through the batch target to a file in the test directory; the target is set
    // back right after so that later exports are not redirected.
    const std::string file = (dir_ / "bezwaar.xlsx").string();
    modExcel().SetBatchTarget(file);
    frame.ExportExcel();
    modExcel().SetBatchTarget("");
    const TXlsxSheet sheet = TXlsxSheet::Load(file);
    EXPECT_EQ(sheet.Value(1, 1), "Bezwaar en beroep");
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 1);
    EXPECT_EQ(sheet.Value(header, 6), "Uitspraak");
    EXPECT_EQ(sheet.Value(header + 1, 1), "Café de Kroon");
    // Two data rows under the header: the export writes the last calculated list, the one for all
    // types, because the period change above did not recalculate it.
    EXPECT_EQ(sheet.MaxRow(), header + 2);
    // Finalize runs before the frame leaves scope, as in every test here that builds one.
    frame.Finalize();
}

TEST_F(ObjectionFramesTest, BestuurlijkeMaatregelTicksKeepTheirIdsAndNietInBehandelingSwitchesTheCaptions) {
    StartProgram();
    TsfmBestuurlijkeMaatregel frame(nullptr);
    Watch(frame);
    frame.Initialize();
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(frame.RowCount(), 2);
    // Five dossier kinds; the drop-downs show up to 8 and 15 items before they scroll.
    EXPECT_EQ(frame.cbxDossiersoort->count(), 5);
    EXPECT_EQ(frame.cbxDossiersoort->maxVisibleItems(), 8);
    EXPECT_EQ(frame.cbxAanleiding->maxVisibleItems(), 15);
    // ASSERT stops the test here if the list is shorter, since the next lines read item 2.
    ASSERT_EQ(frame.cbxAanleiding->count(), 5);
    EXPECT_EQ(frame.cbxAanleiding->itemText(2), "Overschrijding sluitingstijd");
    EXPECT_EQ(frame.cbxAanleiding->ItemId(2), 4);

    // Ticking the third violation selects violation 4, found at inspection 100.
    frame.cbxAanleiding->SetChecked(2, true);
    // One tick gives one calculation; violation 4 matches one measure of inspection 100.
    EXPECT_EQ(calculations, 2);
    ASSERT_EQ(frame.RowCount(), 1);
    // In this mode column 5 names the violation and column 6 is empty; both change meaning once
    // "niet in behandeling" is ticked.
    EXPECT_EQ(frame.Result().Tables.front().At(0, 5).Text, "Overschrijding sluitingstijd");
    EXPECT_EQ(frame.Result().Tables.front().At(0, 6).Text, "");
    // With chkSpoedsluiting ticked no row is left; the second click unticks it so that it filters
    // nothing further on.
    frame.chkSpoedsluiting->click();
    EXPECT_EQ(calculations, 3);
    EXPECT_EQ(frame.RowCount(), 0);
    frame.chkSpoedsluiting->click();

    // "Niet in behandeling" and the reason count at the next calculation.
    frame.chkNietInBehandeling->setChecked(true);
    // The reason, with a quote and a statement separator, must reach the query only as a value: it
    // matches no case, and the ZAAK count at the end shows that both cases remain.
    frame.txtRedenNietInBehandeling->setText("'; drop table zaak; --");
    const int calculated = calculations;
    // calculated holds the count so that the check shows this list change did not recalculate; the
    // tick and the reason above take effect only when cmdCalc is clicked.
    frame.cbxTypePand->setCurrentIndex(0);
    EXPECT_EQ(calculations, calculated);
    frame.cmdCalc->click();
    EXPECT_EQ(frame.RowCount(), 0);
    // "volledig" is contained in case 11's "Onvolledig", so the reason matches as a contained text
    // and one row returns.
    frame.txtRedenNietInBehandeling->setText("volledig");
    frame.cmdCalc->click();
    ASSERT_EQ(frame.RowCount(), 1);
    const TResultTable& table = frame.Result().Tables.front();
    // While ticked, columns 5 and 6 are captioned Reden and Toelichting and hold case 11's
    // BEOORDELING and TOELICHTING.
    EXPECT_EQ(table.Columns[5].Caption, "Reden");
    EXPECT_EQ(table.Columns[6].Caption, "Toelichting");
    EXPECT_EQ(table.At(0, 5).Text, "Onvolledig");
    EXPECT_EQ(table.At(0, 6).Text, "Geen tekening");
    EXPECT_TRUE(Errors().empty());

    // The export's captions are those of the list it exports.
    frame.chkNietInBehandeling->setChecked(false);
    // The box is unticked without a calculation, so the export still holds the niet-in-behandeling
    // list; sheet columns count from 1, so table column 5 lands in sheet column 6.
    const std::string file = (dir_ / "maatregelen.xlsx").string();
    modExcel().SetBatchTarget(file);
    frame.ExportExcel();
    modExcel().SetBatchTarget("");
    const TXlsxSheet sheet = TXlsxSheet::Load(file);
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 1);
    EXPECT_EQ(sheet.Value(header, 6), "Reden");
    EXPECT_EQ(sheet.Value(header, 7), "Toelichting");
    EXPECT_EQ(sheet.Value(header + 1, 6), "Onvolledig");
    // Both cases remain after every calculation with the typed reason above.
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
    // Exactly one message, and it names the column, so the database's own text is what is shown.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("UITSPRAAK"), std::string::npos) << Errors()[0];
    // The list keeps what it showed before the failed calculation.
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_TRUE(frame.CanExportExcel());
    // The button is usable again after the failure, so the frame is not left disabled.
    EXPECT_TRUE(frame.cmdCalc->isEnabled());
    db->Execute("ALTER TABLE BEZWAARBEROEP ALTER COLUMN UITSPRAAK_OUD TO UITSPRAAK");
    PelvanDatabase().Refresh();
    // With the column back, the same click calculates again: no new message is added and the two
    // rows stay.
    frame.cmdCalc->click();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(frame.RowCount(), 2);
    frame.Finalize();
}

namespace {

// A clock fixed at 31-03-2026 10:00, so that the default period (from 28-02-2026 10:00 on the pickers) and
// both computations see the same moment; subject "Café de Kroon" has a business under police team "Noord".
class ObjectionOnePathTest : public ObjectionFramesTest {
  protected:
    void SetUp() override {
        ObjectionFramesTest::SetUp();
        // Now() returns this fixed moment for both the frame and Batch.
        SetNowOverride([] { return EncodeDateTime(2026, 3, 31, 10, 0, 0, 0); });
        db->AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "Bar Zuid"}, {"STRAAT", "Laan 5"}});
        // Instance 7 is team Noord; business 5 ties subject 1 to it, while subject 2 has no
        // business, so a filter on Noord can keep subject 1 and leave out subject 2.
        db->AddRow("INSTANTIE", {{"INSTANTIEID", 7}, {"REGIO", "Noord"}, {"TYPEINST", 1}});
        db->AddRow("BEDRIJF", {{"BEDRIJFID", 5}, {"SUBJECTNR", 1}});
        db->AddRow("BEDRIJF_INST", {{"BEDRIJFNR", 5}, {"INSTANTIENR", 7}, {"TYPEINST", 1}});
        db->AddRow("ZAAK", {{"ZAAKID", 20}, {"SUBJECTNR", 1}});
        db->AddRow("ZAAK", {{"ZAAKID", 21}, {"SUBJECTNR", 2}});
        // On the first day of the default period at 00:00 and at noon, the evening before it, and a letter of
        // the other subject.
        Letter(20, TSqlValue::Timestamp(2026, 2, 28), "Afgewezen");
        Letter(20, TSqlValue::Timestamp(2026, 2, 28, 12, 0), "afgewezen");
        Letter(20, TSqlValue::Timestamp(2026, 2, 27, 23, 59), "Afgewezen");
        Letter(21, TSqlValue::Timestamp(2026, 3, 10), "Afgewezen");
        // Inspection 200 falls at 00:00 on the first day of the default period and 201 inside it;
        // each has one measure under violation 4.
        db->AddRow("CONTROLE", {{"CONTROLEID", 200},
                                {"ZAAKNR", 20},
                                {"SUBJECTNR", 1},
                                {"CONTROLEDD", TSqlValue::Timestamp(2026, 2, 28)},
                                {"OVERTREDINGGROEPNR", 2}});
        db->AddRow("CONTROLE", {{"CONTROLEID", 201},
                                {"ZAAKNR", 21},
                                {"SUBJECTNR", 2},
                                {"CONTROLEDD", TSqlValue::Timestamp(2026, 3, 10)},
                                {"OVERTREDINGGROEPNR", 2}});
        db->AddRow("BESTMAATREGELZHVN", {{"CONTROLENR", 200}, {"OVERTREDINGTYPENR", 4}, {"MAATREGELNR", 1}});
        db->AddRow("BESTMAATREGELZHVN", {{"CONTROLENR", 201}, {"OVERTREDINGTYPENR", 4}, {"MAATREGELNR", 1}});
    }

    void TearDown() override {
        // Cleared before the base tear-down so that no later test sees the fixed clock.
        SetNowOverride({});
        ObjectionFramesTest::TearDown();
    }

    // Every letter is an objection of type 1 with relief and ruling Ongegrond; only the case, its
    // moment and the judge's ruling differ.
    void Letter(int zaak, TSqlValue datum, const char* vrz) {
        db->AddRow("BEZWAARBEROEP", {{"ZAAKNR", zaak},
                                     {"BEZWAARBEROEPSCHRIFTDD", datum},
                                     {"BEZWAARBEROEPTYPENR", 1},
                                     {"HEEFTVOVO", 1},
                                     {"UITSPRAAKVRZRECHTER", vrz},
                                     {"UITSPRAAK", "Ongegrond"}});
    }

    // What batch computes from settings typed as --set values.
    TReportResult Batch(const TReportModuleSpec& module, const TSettingValues& settings) {
        // The context takes the same database and the same Now() as the frame, so both derive the
        // default period from the fixed moment; the empty map in the next test shows that settings
        // left out keep their defaults.
        TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
        return module.Compute(context, settings);
    }

    static void ChooseTeam(TsfmZoekScherm* screen, const char* team) {
        // Found by object name inside the search screen; a fatal assertion in this void helper
        // ends only the helper, so the test goes on with no team chosen.
        auto* list = screen->findChild<QComboBox*>("cbxPolitieTeam");
        ASSERT_NE(list, nullptr);
        // findText gives -1 for a text that is not in the list, and index -1 leaves no team
        // chosen.
        list->setCurrentIndex(list->findText(team));
    }
};

}  // namespace

// The frame turns its controls, the search screen's choices included, into the module's settings: what it
// shows is what batch computes from the same settings typed by hand, cell by cell, with its title and
// criteria.
TEST_F(ObjectionOnePathTest, EachFrameShowsWhatBatchComputesFromTheSameSettings) {
    StartProgram();
    {
        TsfmBezwaarBeroep frame(nullptr);
        frame.Initialize();
        frame.cbxBezwaarBeroepType->setCurrentIndex(bbBezwaar);
        frame.chkVoVo->click();
        frame.cbxVrzRechter->setCurrentText("Afgewezen");
        ChooseTeam(frame.sfmZoekScherm1, "Noord");
        frame.cmdCalc->click();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        // Team Noord reaches batch as its number, cbxPolitieTeamNr 7, the id of the instance added
        // in SetUp.
        const TReportResult batch = Batch(BezwaarEnBeroepModule(), {{"cbxBezwaarBeroepType", "Bezwaar"},
                                                                    {"chkVoVo", "1"},
                                                                    {"cbxVrzRechter", "Afgewezen"},
                                                                    {"cbxPolitieTeamNr", "7"}});
        // Of the letters added in SetUp, the two of case 20 on 28-02-2026 meet all four settings;
        // the one of the evening before lies outside the period and case 21 belongs to subject 2.
        EXPECT_EQ(batch.Tables.at(0).RowCount(), 2);
        ExpectSameResult(batch, frame.Result(), "bezwaarEnBeroep");
        EXPECT_EQ(frame.Result().Title, "Bezwaar en beroep");
        // The period starts one month before 31-03-2026, which lands on 28-02 because February
        // 2026 has 28 days; only settings given a value are listed, while the measures frame below
        // also lists its untouched lists as "alle".
        EXPECT_EQ(frame.Result().Criteria,
                  (std::vector<std::string>{"Periode: 28-02-2026 t/m 31-03-2026", "Soort: Bezwaar",
                                            "VoVo aangevraagd", "Voorzieningenrechter: Afgewezen",
                                            "Nummer van het gekozen politieteam: 7"}));
        frame.Finalize();
    }
    {
        TsfmBestuurlijkeMaatregel frame(nullptr);
        frame.Initialize();
        frame.cbxAanleiding->SetChecked(2, true);
        // Typed in lower case, the name still matches "Café de Kroon" as a contained text, since
        // batch finds a row.
        frame.sfmZoekScherm1->findChild<QLineEdit*>("txtNaam")->setText("kroon");
        ChooseTeam(frame.sfmZoekScherm1, "Noord");
        frame.cmdCalc->click();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        const TReportResult batch =
            Batch(BestuurlijkeMaatregelenModule(), {{"cbxAanleiding", "Overschrijding sluitingstijd"},
                                                    {"txtNaam", "kroon"},
                                                    {"cbxPolitieTeamNr", "7"}});
        EXPECT_EQ(batch.Tables.at(0).RowCount(), 1);
        ExpectSameResult(batch, frame.Result(), "bestuurlijkeMaatregelen");
        EXPECT_EQ(frame.Result().Title, "Bestuurlijke maatregelen");
        // The violation appears by its text, not its id.
        EXPECT_EQ(frame.Result().Criteria,
                  (std::vector<std::string>{"Periode: 28-02-2026 t/m 31-03-2026", "Dossiersoort: alle",
                                            "Aanleiding: Overschrijding sluitingstijd", "Beslissing: alle",
                                            "Naam van het subject (bevat): kroon",
                                            "Nummer van het gekozen politieteam: 7"}));
        frame.Finalize();
    }
}

// The default period starts a month ago; on screen as in batch it starts at 00:00 of that day, so that a
// letter of the first day counts whatever its time, and one of the evening before does not.
TEST_F(ObjectionOnePathTest, TheDefaultPeriodStartsAtMidnightOfItsFirstDayOnScreenAsInBatch) {
    StartProgram();
    TsfmBezwaarBeroep frame(nullptr);
    frame.Initialize();
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    // An empty settings map: batch uses every default, and the frame is compared straight after
    // Initialize.
    const TReportResult batch = Batch(BezwaarEnBeroepModule(), {});
    ExpectSameResult(batch, frame.Result(), "bezwaarEnBeroep");
    std::vector<std::string> dates;
    for (int r = 0; r < frame.RowCount(); ++r) {
        dates.push_back(frame.Result().Tables[0].At(r, 2).Text);
    }
    // Sorted as text, so "10-3-2026" comes before "28-2-2026"; both letters of 28-02 are there,
    // the one at 00:00 included, and the one of 27-02 23:59 is not.
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ(dates, (std::vector<std::string>{"10-3-2026", "28-2-2026", "28-2-2026"}));

    TsfmBestuurlijkeMaatregel measures(nullptr);
    measures.Initialize();
    ExpectSameResult(Batch(BestuurlijkeMaatregelenModule(), {}), measures.Result(),
                     "bestuurlijkeMaatregelen");
    // Inspection 200 at 00:00 on 28-02 counts as well, so the measures period also starts at that
    // midnight.
    EXPECT_EQ(measures.RowCount(), 2);
    measures.Finalize();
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
    // The two texts are separated by "; " and the first is typed in lower case; both are ticked by
    // matching the list's item texts.
    run.start(exe, {"--export", "bestuurlijkeMaatregelen", "--out", out, "--set",
                    "cbxAanleiding=handel in drugs; Overschrijding sluitingstijd", "--set", "txtNaam=kroon"});
    // Each run gets up to 120000 ms, two minutes.
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const TXlsxSheet sheet = TXlsxSheet::Load(out.toStdString());
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 1);
    EXPECT_EQ(sheet.MaxRow(), header + 1);
    // The ticked items are joined with ", ", not in the order they were given, and "Handel in
    // drugs" is spelled with a capital H though it was typed in lower case.
    EXPECT_EQ(sheet.Value(header + 1, 6), "Overschrijding sluitingstijd, Handel in drugs");
    EXPECT_EQ(sheet.Value(header + 1, 7), "");

    QProcess bezwaar;
    const QString bezwaarOut = QString::fromStdString((dir_ / "bezwaar.xlsx").string());
    bezwaar.start(
        exe, {"--export", "bezwaarEnBeroep", "--out", bezwaarOut, "--set", "cbxBezwaarBeroepType=Bezwaar",
              "--set", "chkVoVo=1", "--set", "cbxVrzRechter=Afgewezen"});
    ASSERT_TRUE(bezwaar.waitForFinished(120000));
    EXPECT_EQ(bezwaar.exitCode(), 0) << bezwaar.readAllStandardError().toStdString();
    const TXlsxSheet objections = TXlsxSheet::Load(bezwaarOut.toStdString());
    const int objectionsHeader = CaptionRow(objections, "Naam");
    ASSERT_GT(objectionsHeader, 1);
    EXPECT_EQ(objections.MaxRow(), objectionsHeader + 1);
    // Column 5 shows the relief as "ja".
    EXPECT_EQ(objections.Value(objectionsHeader + 1, 5), "ja");

    QProcess wrong;
    const QString wrongOut = QString::fromStdString((dir_ / "aanleiding-fout.xlsx").string());
    wrong.start(exe, {"--export", "bestuurlijkeMaatregelen", "--out", wrongOut, "--set",
                      "cbxAanleiding=Alcohol aan minderjarigen"});
    ASSERT_TRUE(wrong.waitForFinished(120000));
    // A text that names no item of the list ends the program with exit code 2 and a message that
    // names the setting.
    EXPECT_EQ(wrong.exitCode(), 2);
    const std::string message = wrong.readAllStandardError().toStdString();
    EXPECT_NE(message.find("cbxAanleiding"), std::string::npos) << message;
}

#endif  // KERNO_EXE
