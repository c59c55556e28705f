// The frames of the application lists, "Wet dwangsom" and "Subjecten": their controls, when they
// recalculate, the columns of each mode, and the export of the subjects emptying the list.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include "BatchExport.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ResultSheetRows.h"
#include "ResultTableModel.h"
#include "ResultTableView.h"
#include "SameResult.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "afgerondeAanvragen.h"
#include "lopendeAanvragen.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmAanvragen.h"
#include "sfmLopendeAanvragen.h"
#include "sfmSubjecten.h"
#include "sfmWetDwangsom.h"
#include "sfmZoekScherm.h"
#include "subjecten.h"
#include "wetDwangsom.h"

namespace {

// Collects the text of every entry in index order, so a test can compare the whole list, an empty
// first entry included.
QStringList Items(const QComboBox* combo) {
    QStringList result;
    for (int i = 0; i < combo->count(); ++i) {
        result << combo->itemText(i);
    }
    return result;
}

// Gives the column captions of a result table in column order; the size of the vector is the
// table's column count.
std::vector<std::string> Captions(const TResultTable& table) {
    std::vector<std::string> captions;
    for (const TResultColumn& c : table.Columns) {
        captions.push_back(c.Caption);
    }
    return captions;
}

// Two users, two subjects (one deleted), cases of the last weeks and processes past their deadline.
class ApplicationFramesTest : public KernoFixture {
  protected:
    // Users 1 and 2 appear in the user boxes after "allemaal", so index 2 selects Bert. Subject 20
    // is deleted, so it shows up only where the static archive is searched.
    void SetUp() override {
        KernoFixture::SetUp();
        db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
        db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Bert"}});
        db->AddRow("SUBJECT", {{"SUBJECTID", 10}, {"NAAM", "Cafe Alfa"}, {"DELETED", 0}});
        db->AddRow("SUBJECT", {{"SUBJECTID", 20}, {"NAAM", "Bar Beta"}, {"DELETED", 1}});
        // Taken once, so that every case and deadline below lies a fixed number of days from the
        // same moment.
        const double now = Now();
        // Cases 1 and 2 are the decided cases inside the default period, which gives the two rows
        // of the completed list. Case 3 has no decision and is the only running application.
        Zaak(1, 10, "verleend", 1, now - 3);
        Zaak(2, 10, "geweigerd", 2, now - 5);
        Zaak(3, 20, nullptr, 1, now - 4);
        Zaak(4, 10, nullptr, 2, now - 60);  // before the default period
        // Both states below point at this edge, whose start step is 3 and so is not 0.
        db->AddRow("EDGE", {{"EDGEID", 1}, {"STARTSTEPNR", 3}});
        // The deadline passed 9.7 days ago. Wet dwangsom rounds this to "10 dagen", and with a
        // two-week horizon it becomes 14 + 9.7 = 23.7, rounded to "24 dagen".
        db->AddRow("PROCES", {{"PROCESID", 1},
                              {"SUBJECTNR", 10},
                              {"PRODUKTTYPENR", 1},
                              {"GEBRUIKERNR", 1},
                              {"EINDTERMIJN", TSqlValue::DateTime(now - 9.7)}});
        // The deadline is still 10 days ahead, so this process is listed only once the horizon
        // reaches 2 weeks. 14 − 10 gives "4 dagen". It belongs to Bert.
        db->AddRow("PROCES", {{"PROCESID", 2},
                              {"SUBJECTNR", 10},
                              {"PRODUKTTYPENR", 3},
                              {"GEBRUIKERNR", 2},
                              {"EINDTERMIJN", TSqlValue::DateTime(now + 10)}});
        db->AddRow("STATE", {{"STATEID", 1}, {"EDGENR", 1}, {"PROCESNR", 1}});
        db->AddRow("STATE", {{"STATEID", 2}, {"EDGENR", 1}, {"PROCESNR", 2}});
    }

    // Every case gets product type 1 and the registration number "R" followed by its id, so case 3
    // shows as "R3". A null decision makes the case a running one.
    void Zaak(int id, int subject, TSqlValue besluit, int gebruiker, double aanvraag) {
        db->AddRow("ZAAK", {{"ZAAKID", id},
                            {"SUBJECTNR", subject},
                            {"PRODUKTTYPENR", 1},
                            {"BESLUIT", besluit},
                            {"GEBRUIKERNR", gebruiker},
                            {"AANVRAAGDD", TSqlValue::DateTime(aanvraag)},
                            {"REGISTRATIENUMMER", "R" + std::to_string(id)}});
    }

    // Logs the frame's disable and update callbacks in journal. A recalculation then appears as
    // "disable", "update", and a change that does not recalculate leaves journal untouched.
    void Watch(TsfmMamaFrame& frame) {
        frame.OnDisableUI = [this](QObject*) { journal.push_back("disable"); };
        frame.OnUpdateUI = [this](QObject*) { journal.push_back("update"); };
    }
};

}  // namespace

// Changing a combo or check box recalculates at once. The period pickers and the channel box only
// adjust each other.
TEST_F(ApplicationFramesTest, AfgerondeAanvragenRecalculatesOnItsChoicesAndSwitchesColumns) {
    StartProgram();
    TsfmAanvragen frame(nullptr);
    frame.Initialize();
    Watch(frame);
    EXPECT_EQ(frame.cmdCalc->text(), "Grafiek");
    // The empty first entry stands for any decision. The other entries are the decisions that
    // occur in ZAAK.
    EXPECT_EQ(Items(frame.cbxBesluit), (QStringList{"", "geweigerd", "verleend"}));
    EXPECT_EQ(frame.cbxGebruiker->currentText(), "allemaal");
    EXPECT_EQ(frame.cbxProduktType->currentText(), "Alle vergunningen");
    EXPECT_FALSE(frame.cbxIndienKanaal->isEnabled());
    // Started with a month up to now: the two decided cases of the last days.
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_EQ(Captions(frame.Result().Tables[0]).size(), 11u);
    EXPECT_TRUE(frame.CanExportExcel());

    // Index 0 is "allemaal", so index 2 selects Bert, who has only case 2.
    frame.cbxGebruiker->setCurrentIndex(2);  // Bert
    EXPECT_EQ(frame.RowCount(), 1);
    // A single change gives exactly one recalculation, with the interface disabled first and
    // updated after.
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "update"}));
    frame.cbxGebruiker->setCurrentIndex(0);
    // Only case 1 is "verleend".
    frame.cbxBesluit->setCurrentText("verleend");
    EXPECT_EQ(frame.RowCount(), 1);
    frame.cbxBesluit->setCurrentIndex(0);
    EXPECT_EQ(frame.RowCount(), 2);

    // Both rows have product type 1, so the aggregate is a single row with the count 2.
    frame.chkAggregate->setChecked(true);
    EXPECT_EQ(Captions(frame.Result().Tables[0]), (std::vector<std::string>{"Produkttype", "Hoeveelheid"}));
    EXPECT_EQ(frame.Result().Tables[0].At(0, 1).Text, "2");
    frame.chkAggregate->setChecked(false);
    // Turning the aggregate off restores the full list of 11 columns.
    EXPECT_EQ(Captions(frame.Result().Tables[0]).size(), 11u);

    // The channel box follows its check box; neither it nor the period recalculates.
    journal.clear();
    frame.chkIndienKanaal->setChecked(true);
    EXPECT_TRUE(frame.cbxIndienKanaal->isEnabled());
    // Moving the start 5 days past the end drags the end along, and moving the end 40 days before
    // the start drags the start back. The period therefore never ends before it begins.
    frame.dtpVan->setDateTime(frame.dtpTot->dateTime().addDays(5));
    EXPECT_EQ(frame.dtpTot->dateTime(), frame.dtpVan->dateTime());
    frame.dtpTot->setDateTime(frame.dtpVan->dateTime().addDays(-40));
    EXPECT_EQ(frame.dtpVan->dateTime(), frame.dtpTot->dateTime());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(frame.RowCount(), 2);
    frame.Finalize();
}

// Only undecided cases are listed, so the decision box does not exist. Case 3 is the single row,
// even though its subject is deleted.
TEST_F(ApplicationFramesTest, LopendeAanvragenHasNoDecisionAndNineColumns) {
    StartProgram();
    TsfmLopendeAanvragen frame(nullptr);
    frame.Initialize();
    EXPECT_EQ(frame.findChild<QComboBox*>("cbxBesluit"), nullptr);
    EXPECT_EQ(
        Captions(frame.Result().Tables[0]),
        (std::vector<std::string>{"Naam", "Straat", "Registratienummer", "Aanvraagdatum", "Soort aanvraag",
                                  "Eindtermijn", "Indienkanaal", "Gebruiker", "Beschrijving"}));
    EXPECT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.Result().Tables[0].At(0, 2).Text, "R3");
    // A subject criterion takes effect at the next "Grafiek".
    frame.sfmZoekScherm1->findChild<QLineEdit*>("txtNaam")->setText("alfa");
    // Typing in the search screen does not recalculate by itself.
    EXPECT_EQ(frame.RowCount(), 1);
    frame.cmdCalc->click();
    // Case 3 belongs to "Bar Beta", so "alfa" leaves nothing. An empty list cannot be exported,
    // yet it still has all 9 columns.
    EXPECT_EQ(frame.RowCount(), 0);
    EXPECT_FALSE(frame.CanExportExcel());
    EXPECT_EQ(Captions(frame.Result().Tables[0]).size(), 9u);
    frame.Finalize();
}

// Before any change, only process 1 has passed its deadline. Process 2 joins only after numWeken
// is changed and Resultaat is clicked, because the spin box itself does not recalculate.
TEST_F(ApplicationFramesTest, WetDwangsomListsOnStartAndOnResultaat) {
    StartProgram();
    TsfmWetDwangsom frame(nullptr);
    frame.Initialize();
    EXPECT_EQ(frame.cmdCalc->text(), "Resultaat");
    EXPECT_EQ(Items(frame.cbxGebruiker), (QStringList{"allemaal", "Anna", "Bert"}));
    ASSERT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.Result().Tables[0].At(0, 4).Text, "10 dagen");
    frame.numWeken->setValue(2);
    EXPECT_EQ(frame.RowCount(), 1);
    frame.cmdCalc->click();
    EXPECT_EQ(frame.RowCount(), 2);
    // Bert's remaining process is process 2; its column 2 is expected to read "Exploitatie".
    frame.cbxGebruiker->setCurrentText("Bert");
    frame.cmdCalc->click();
    ASSERT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.Result().Tables[0].At(0, 2).Text, "Exploitatie");
    frame.Finalize();
}

// The subject list computes nothing until Resultaat is clicked. The first click shows only the
// undeleted subject, and the static archive adds the deleted one.
TEST_F(ApplicationFramesTest, SubjectenIsEmptyUntilResultaatAndExportsTheListItShows) {
    StartProgram();
    TsfmSubjecten frame(nullptr);
    frame.Initialize();
    EXPECT_EQ(frame.RowCount(), 0);
    EXPECT_FALSE(frame.CanExportExcel());
    frame.cmdCalc->click();
    ASSERT_EQ(frame.RowCount(), 1);
    EXPECT_EQ(frame.Result().Tables[0].At(0, 0).Text, "Cafe Alfa");
    EXPECT_TRUE(frame.CanExportExcel());
    frame.sfmZoekScherm1->findChild<QCheckBox*>("chkStatischArchief")->setChecked(true);
    frame.cmdCalc->click();
    EXPECT_EQ(frame.RowCount(), 2);

    // The export writes the list that is shown, counts included, and leaves it shown.
    EXPECT_EQ(Captions(frame.Result().Tables[0]).back(), "Aantal automaten");
    frame.ExportExcel();
    EXPECT_EQ(frame.RowCount(), 2);
    EXPECT_TRUE(frame.CanExportExcel());
    ASSERT_EQ(opened.size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(opened[0]);
    // The header row is found by the caption "Naam". Sheet columns count from 1, so column 6 holds
    // the table's fifth-from-zero caption.
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 0);
    EXPECT_EQ(sheet.Value(header, 6), "Aantal terrassen");
    // Two subjects give exactly two data rows under the captions, with nothing written below them.
    EXPECT_EQ(sheet.MaxRow(), header + 2);
    frame.Finalize();
}

// Each case runs batch mode on a fresh program and closes it before reading the file. It then
// checks the single data row in a column numbered from 1, so "R3" from table column 2 is expected
// in sheet column 3.
TEST_F(ApplicationFramesTest, EveryModuleExportsInBatchWithItsSettings) {
    struct Case {
        std::string Tag;
        std::vector<std::pair<std::string, std::string>> Settings;
        std::string FirstCaption;
        int Column;
        std::string Expected;
    };
    // Each export holds one row, below the header lines and the captions.
    const std::vector<Case> cases{
        {"afgerondeAanvragen", {{"cbxGebruiker", "Bert"}}, "Naam", 3, "geweigerd"},
        {"afgerondeAanvragen", {{"chkAggregate", "1"}}, "Produkttype", 2, "2"},
        {"lopendeAanvragen", {{"chkStatischArchief", "1"}, {"txtNaam", "beta"}}, "Naam", 3, "R3"},
        {"wetDwangsom", {{"numWeken", "2"}, {"cbxGebruiker", "Bert"}}, "Naam", 3, "Exploitatie"},
        {"subjecten", {{"chkStatischArchief", "1"}, {"txtNaam", "beta"}}, "Naam", 1, "Bar Beta"},
    };
    for (const Case& c : cases) {
        program = std::make_unique<TKernoProgram>();
        const std::string out = (dir_ / (c.Tag + ".xlsx")).string();
        // An exit code other than 0 stops this case; the tag names which module failed.
        ASSERT_EQ(RunBatchExport({c.Tag, out, c.Settings}), 0) << c.Tag;
        CloseProgram();
        const TXlsxSheet sheet = TXlsxSheet::Load(out);
        const int header = CaptionRow(sheet, c.FirstCaption);
        ASSERT_GT(header, 0) << c.Tag;
        EXPECT_EQ(sheet.Value(header + 1, c.Column), c.Expected) << c.Tag;
        // A file ending one row below the captions holds exactly the one expected row.
        EXPECT_EQ(sheet.MaxRow(), header + 1) << c.Tag;
    }
}

TEST_F(ApplicationFramesTest, WetDwangsomKeepsTheClickedColumnAfterResultaat) {
    // A third process whose deadline passed 10.7 days ago shows as "11 dagen", one day more than
    // process 1.
    db->AddRow("PROCES", {{"PROCESID", 3},
                          {"SUBJECTNR", 10},
                          {"PRODUKTTYPENR", 5},
                          {"GEBRUIKERNR", 1},
                          {"EINDTERMIJN", TSqlValue::DateTime(Now() - 10.7)}});
    db->AddRow("STATE", {{"STATEID", 3}, {"EDGENR", 1}, {"PROCESNR", 3}});
    StartProgram();
    TsfmWetDwangsom frame(nullptr);
    frame.Initialize();
    auto* view = frame.findChild<QTreeView*>("lstvResultaat");
    ASSERT_NE(view, nullptr);
    // The same model object is read again after the recalculation, so the test relies on the frame
    // refilling this model. It also relies on the frame keeping its sort column.
    auto* model = static_cast<TResultTableModel*>(view->model());
    // Days sort by their number: 4 dagen before 24 dagen, not as text.
    view->sortByColumn(4, Qt::AscendingOrder);
    EXPECT_EQ(model->data(model->index(0, 4)).toString(), "10 dagen");
    EXPECT_EQ(model->data(model->index(1, 4)).toString(), "11 dagen");
    frame.numWeken->setValue(2);
    frame.cmdCalc->click();
    // With two weeks ahead the days become 14 − 10 = 4, 14 + 9.7 ≈ 24 and 14 + 10.7 ≈ 25. They
    // stay sorted by column 4 as numbers.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->SortColumn(), 4);
    EXPECT_EQ(model->data(model->index(0, 4)).toString(), "4 dagen");
    EXPECT_EQ(model->data(model->index(1, 4)).toString(), "24 dagen");
    EXPECT_EQ(model->data(model->index(2, 4)).toString(), "25 dagen");
    frame.Finalize();
}

// Renaming a column the completed list uses makes its statement fail. The rename is then undone to
// show that the frame recovers.
TEST_F(ApplicationFramesTest, ADatabaseErrorIsShownAndTheListCalculatesAgainAfterwards) {
    StartProgram();
    TsfmAanvragen frame(nullptr);
    frame.Initialize();
    ASSERT_EQ(frame.RowCount(), 2);
    // After this the statement can no longer find BESLUITDD, so the click below must fail and
    // report it.
    db->Execute("ALTER TABLE ZAAK ALTER COLUMN BESLUITDD TO BESLUITDD_OUD");
    PelvanDatabase().Refresh();
    frame.cmdCalc->click();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("BESLUITDD"), std::string::npos) << Errors()[0];
    // The list keeps what it showed before the failed calculation.
    EXPECT_EQ(frame.RowCount(), 2);
    // The button is enabled again after the failure, so the user can retry.
    EXPECT_TRUE(frame.cmdCalc->isEnabled());
    // With the column restored, the next click adds no error and gives the same two rows. Errors
    // accumulate, so the count stays at 1.
    db->Execute("ALTER TABLE ZAAK ALTER COLUMN BESLUITDD_OUD TO BESLUITDD");
    PelvanDatabase().Refresh();
    frame.cmdCalc->click();
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(frame.RowCount(), 2);
    frame.Finalize();
}

namespace {

// A clock fixed at 31-03-2026 10:00, so that the frames' default period (from 28-02-2026 10:00 on the
// pickers) and both computations see the same moment; "Cafe Alfa" has a business under police team "Noord".
class ApplicationOnePathTest : public ApplicationFramesTest {
  protected:
    // The clock is fixed only after the base set-up, so the cases made there use the real moment.
    // Only the rows added here are dated against the fixed clock.
    void SetUp() override {
        ApplicationFramesTest::SetUp();
        SetNowOverride([] { return EncodeDateTime(2026, 3, 31, 10, 0, 0, 0); });
        // Police team 7, "Noord", reaches subject 10 through business 5. Choosing "Noord" on
        // screen should therefore match the setting cbxPolitieTeamNr "7".
        db->AddRow("INSTANTIE", {{"INSTANTIEID", 7}, {"REGIO", "Noord"}, {"TYPEINST", 1}});
        db->AddRow("BEDRIJF", {{"BEDRIJFID", 5}, {"SUBJECTNR", 10}});
        db->AddRow("BEDRIJF_INST", {{"BEDRIJFNR", 5}, {"INSTANTIENR", 7}, {"TYPEINST", 1}});
        // The first day of the default period at 00:00 and at noon, and the evening before it.
        Zaak(30, 10, "verleend", 1, EncodeDateTime(2026, 2, 28, 0, 0, 0, 0));
        Zaak(31, 10, "verleend", 1, EncodeDateTime(2026, 2, 28, 12, 0, 0, 0));
        Zaak(32, 10, nullptr, 2, EncodeDateTime(2026, 2, 28, 0, 0, 0, 0));
        Zaak(33, 10, "verleend", 1, EncodeDateTime(2026, 2, 27, 23, 59, 0, 0));
        // Bert's process has a deadline of 20-03-2026 with no time of day. Against the fixed clock
        // with a two-week horizon, it is expected to show as "25 dagen".
        db->AddRow("PROCES", {{"PROCESID", 5},
                              {"SUBJECTNR", 10},
                              {"PRODUKTTYPENR", 1},
                              {"GEBRUIKERNR", 2},
                              {"EINDTERMIJN", TSqlValue::Timestamp(2026, 3, 20)}});
        db->AddRow("STATE", {{"STATEID", 5}, {"EDGENR", 1}, {"PROCESNR", 5}});
    }

    void TearDown() override {
        // Clears the override before the base tear-down, so later tests see the real clock again.
        SetNowOverride({});
        ApplicationFramesTest::TearDown();
    }

    // What batch computes from settings typed as --set values.
    TReportResult Batch(const TReportModuleSpec& module, const TSettingValues& settings) {
        // Computes the module directly from settings given as text, with the same database and the
        // fixed Now(). No frame is involved.
        TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
        return module.Compute(context, settings);
    }

    static void ChooseTeam(TsfmZoekScherm* screen, const char* team) {
        auto* list = screen->findChild<QComboBox*>("cbxPolitieTeam");
        ASSERT_NE(list, nullptr);
        // Selects the team by its visible text. If the text is missing, findText gives −1 and the
        // selection is cleared.
        list->setCurrentIndex(list->findText(team));
    }
};

}  // namespace

// Each kind of frame turns its controls, the search screen's choices included, into the module's settings:
// what it shows is what batch computes from the same settings typed by hand, cell by cell, with its title and
// criteria. The default period counts its first day from 00:00 on screen as in batch.
TEST_F(ApplicationOnePathTest, EachFrameShowsWhatBatchComputesFromTheSameSettings) {
    // Each block drives one frame through its controls, then computes the same module from
    // hand-typed settings. The two results are compared.
    StartProgram();
    {
        TsfmAanvragen frame(nullptr);
        frame.Initialize();
        frame.cbxGebruiker->setCurrentText("Anna");
        // On screen the team is chosen by name, while batch takes its number, 7.
        ChooseTeam(frame.sfmZoekScherm1, "Noord");
        frame.cmdCalc->click();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        const TReportResult batch =
            Batch(AfgerondeAanvragenModule(), {{"cbxGebruiker", "Anna"}, {"cbxPolitieTeamNr", "7"}});
        EXPECT_EQ(batch.Tables.at(0).RowCount(), 2);
        ExpectSameResult(batch, frame.Result(), "afgerondeAanvragen");
        EXPECT_EQ(frame.Result().Title, "Afgeronde aanvragen");
        EXPECT_EQ(
            frame.Result().Criteria,
            (std::vector<std::string>{"Periode: 28-02-2026 t/m 31-03-2026", "Produkt: Alle vergunningen",
                                      "Gebruiker: Anna", "Besluit: Elk besluit", "Indienkanaal: Alle kanalen",
                                      "Nummer van het gekozen politieteam: 7"}));
        // Column 3 is expected to be of the identifier kind.
        EXPECT_EQ(frame.Result().Tables[0].Columns[3].Kind, TColumnKind::Identifier);
        frame.Finalize();
    }
    {
        TsfmLopendeAanvragen frame(nullptr);
        frame.Initialize();
        frame.sfmZoekScherm1->findChild<QLineEdit*>("txtNaam")->setText("alfa");
        frame.cmdCalc->click();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        const TReportResult batch = Batch(LopendeAanvragenModule(), {{"txtNaam", "alfa"}});
        EXPECT_EQ(batch.Tables.at(0).RowCount(), 1);
        ExpectSameResult(batch, frame.Result(), "lopendeAanvragen");
        frame.Finalize();
    }
    {
        TsfmWetDwangsom frame(nullptr);
        frame.Initialize();
        frame.numWeken->setValue(2);
        frame.cbxGebruiker->setCurrentText("Bert");
        frame.cmdCalc->click();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        const TReportResult batch = Batch(WetDwangsomModule(), {{"numWeken", "2"}, {"cbxGebruiker", "Bert"}});
        ASSERT_EQ(batch.Tables.at(0).RowCount(), 1);
        ExpectSameResult(batch, frame.Result(), "wetDwangsom");
        // 20-03-2026 00:00 up to 14-04-2026 10:00: 25 days, shown as such and kept as the number.
        EXPECT_EQ(frame.Result().Tables[0].At(0, 4).Text, "25 dagen");
        // The cell keeps the day count as a number, and the column is of the day-count kind. This
        // is what makes the list sort 4 before 24.
        EXPECT_EQ(frame.Result().Tables[0].At(0, 4).Value, 25.0);
        EXPECT_EQ(frame.Result().Tables[0].Columns[4].Kind, TColumnKind::DayCount);
        EXPECT_EQ(
            frame.Result().Criteria,
            (std::vector<std::string>{
                "Termijn verstreken over 2 weken, op 14-04-2026 10:00",
                "Over 2 weken: de lijst toont ook termijnen die nu nog lopen en vóór 14-04-2026 10:00 "
                "verstrijken; de overschrijding telt de dagen van de eindtermijn tot dat moment, afgerond "
                "op hele dagen",
                "Gebruiker: Bert"}));
        frame.Finalize();
    }
    {
        TsfmSubjecten frame(nullptr);
        frame.Initialize();
        frame.sfmZoekScherm1->findChild<QLineEdit*>("txtNaam")->setText("alfa");
        // The team choice adds its own criterion line after the name criterion.
        ChooseTeam(frame.sfmZoekScherm1, "Noord");
        frame.cmdCalc->click();
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        const TReportResult batch =
            Batch(SubjectenModule(), {{"txtNaam", "alfa"}, {"cbxPolitieTeamNr", "7"}});
        EXPECT_EQ(batch.Tables.at(0).RowCount(), 1);
        ExpectSameResult(batch, frame.Result(), "subjecten");
        EXPECT_EQ(frame.Result().Criteria,
                  (std::vector<std::string>{"Naam van het subject (bevat): alfa",
                                            "Nummer van het gekozen politieteam: 7"}));
        frame.Finalize();
    }
}

// A setting value that does not fit (a day outside the calendar, bytes that are no UTF-8, a text longer than
// the column it is compared with) is refused before any statement with exit code 2 and the setting named,
// by every list module, for its own settings and the subject search screen's.
TEST_F(ApplicationFramesTest, ValuesThatDoNotFitAreRefusedBeforeAnyStatementWithExitCode2) {
    // Ends in a UTF-8 lead byte with no continuation byte, so the text is not valid UTF-8.
    const std::string invalid = "caf\xC3";
    struct Case {
        std::string Tag;
        std::string Name;
        std::string Value;
    };
    const std::vector<Case> cases{
        {"afgerondeAanvragen", "dtpVan", "2026-02-30"},
        {"afgerondeAanvragen", "txtNaam", invalid},
        {"afgerondeAanvragen", "txtRegistratieNummer", std::string(31, '7')},
        {"lopendeAanvragen", "dtpAanvraagDatumNa", "2026-02-30"},
        {"lopendeAanvragen", "txtPostcode1", "1234 AB 5678"},
        {"subjecten", "txtKvKNummer", std::string(21, '1')},
        {"subjecten", "txtPlaats", invalid},
        {"subjecten", "cbxPolitieTeamNr", "Noord"},
        {"bezwaarEnBeroep", "dtpTot", "2026-02-30"},
        {"bezwaarEnBeroep", "txtBSN", invalid},
        {"bestuurlijkeMaatregelen", "txtRedenNietInBehandeling", std::string(2001, 'x')},
        {"bestuurlijkeMaatregelen", "txtStraat", std::string(101, 's')},
        {"wetDwangsom", "cbxGebruiker", invalid},
    };
    // Every case runs on a fresh program with stderr captured. It must exit with 2, name the
    // offending setting, keep the invalid bytes out of the message and leave no output file.
    for (const Case& c : cases) {
        program = std::make_unique<TKernoProgram>();
        const std::string out = (dir_ / (c.Tag + "-fout.xlsx")).string();
        testing::internal::CaptureStderr();
        const int code = RunBatchExport({c.Tag, out, {{c.Name, c.Value}}});
        const std::string message = testing::internal::GetCapturedStderr();
        CloseProgram();
        EXPECT_EQ(code, 2) << c.Tag << " " << c.Name << ": " << message;
        EXPECT_NE(message.find(c.Name), std::string::npos) << message;
        // The message itself stays valid text.
        EXPECT_EQ(message.find(invalid), std::string::npos) << message;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.Tag;
    }
}
