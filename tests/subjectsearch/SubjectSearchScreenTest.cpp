// The subject search screen and its dialogs as real widgets on the offscreen platform, over a real
// database: panel marking, the subject-type switch, "Zoekvelden legen", the lists, the street table, the
// person search with its merge, and "Verdere specificatie".

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CheckedDateEdit.h"
#include "MessageBoxes.h"
#include "PelvanDatabase.h"
#include "PersoonSamenvoeging.h"
#include "SubjectQueryBuilder.h"
#include "SubjectSearchData.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XONumEdit.h"
#include "frmSpecificatie.h"
#include "frmStratenTabel.h"
#include "frmZoekPersoon.h"
#include "modDataParent.h"
#include "modPelvanIniFile.h"
#include "sfmZoekScherm.h"

namespace {

using Ids = std::set<int>;

// A fresh database with the search data behind the global session, and fresh lookup modules (their caches
// belong to the previous database).
class ScreenTest : public ::testing::Test {
  protected:
    // The search data is filled before the session is configured and connected, so the program's
    // session opens on a database that already holds it; the lookup modules are replaced after
    // that, for the reason given above the class.
    void SetUp() override {
        FillSubjectSearchData(db);
        db.ConfigureSession(PelvanDatabase());
        PelvanDatabase().Connect();
        SetmodDataParent(std::make_unique<TmodDataParent>());
        SetmodPelvanIniFile(std::make_unique<TmodPelvanIniFile>());
    }
    // Disconnecting first and then clearing both modules means no lookup module from this test is
    // left for the next fixture, which builds a new database.
    void TearDown() override {
        PelvanDatabase().DisConnect();
        SetmodDataParent(nullptr);
        SetmodPelvanIniFile(nullptr);
    }

    // Reads through the test's own connection and keeps only the first column. std::stoi throws on
    // text that does not start with a number, and row.at(0) throws on a row without columns. A set
    // makes the expected results independent of row order and of duplicates.
    Ids Run(const std::string& sql) {
        Ids ids;
        for (const auto& row : db.QueryRows(sql)) {
            ids.insert(std::stoi(row.at(0)));
        }
        return ids;
    }

    // A statement with its values, run by the program's session.
    Ids Run(const TSqlStatement& sql) {
        // Unlike the string overload, this one goes through the program's session, so a statement
        // built by the code under test runs on the same connection the screen uses. The guard
        // holds the opened query while the loop reads column 0 of each row.
        Ids ids;
        TQueryGuard q(PelvanDatabase().OpenQuery(sql));
        for (; !q->Eof(); q->Next()) {
            ids.insert(q->Fields(0).AsInteger());
        }
        return ids;
    }

    // The subjects the screen's filter selects.
    Ids Subjects(TsfmZoekScherm& screen) {
        // With no criterion the filter adds nothing, so every subject not marked deleted comes
        // back: {1, 2, 3, 5, 6, 7} in the criteria test.
        TSqlStatement filter;
        MakeSubjectFilter(screen, false, " AND SUBJECTID IN (%s)", filter, false);
        return Run("SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1" + filter);
    }

    // A screen as a report frame sets it up.
    std::unique_ptr<TsfmZoekScherm> Screen() {
        // Initialize runs before SetJustSubjectID, and show before DoOnShow. Widgets of a window
        // that was never shown report isVisible() as false, and the panel heights compared in the
        // tests come from the shown, resized window.
        auto screen = std::make_unique<TsfmZoekScherm>();
        screen->Initialize();
        screen->SetJustSubjectID(true);
        screen->resize(800, 600);
        screen->show();
        screen->DoOnShow();
        return screen;
    }

    // The street-table setting is written straight to the test database. A screen picks it up in
    // DoOnShow, so tests either set it before Screen() or call DoOnShow again, as
    // ListsAreFilledFromTheDatabase does.
    void SetStratentabel(bool on) {
        db.Execute(std::string("UPDATE GEBIEDINST SET WAARDE = '") + (on ? "ja" : "nee") +
                   "' WHERE GEBIEDNR = 1 AND INSTELLINGNR = 2006");
    }

    // gtest builds a new fixture for each test, so each test gets its own database.
    TTestDatabase db;
};

// Runs a step on the modal dialog that the next call opens.
void OnModal(std::function<void(QWidget*)> step) {
    // The zero-delay timer does not fire until an event loop runs, which is the modal loop of the
    // dialog opened by the next call, so activeModalWidget() is that dialog. A failed ASSERT_NE
    // here only leaves the lambda and skips the step. The step is captured by copy, so it outlives
    // the caller's argument.
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

// Records the message boxes and answers questions as told.
struct Boxes {
    // Holds every request in the order shown; tests that expect no message check that this stays
    // empty.
    std::vector<TMessageRequest> Shown;
    // Only used for Yes/No questions; every other box is answered with Ok.
    TMessageAnswer Answer = TMessageAnswer::Yes;
    // Members are constructed in declaration order, so Shown and Answer exist before the handler
    // that uses them is installed. The handler is active only while this Boxes object lives.
    TScopedMessageHandler Handler{[this](const TMessageRequest& request) {
        Shown.push_back(request);
        return request.Buttons == TMessageButtons::YesNo ? Answer : TMessageAnswer::Ok;
    }};
};

TEST_F(ScreenTest, ClickedPanelOpensOthersCloseAndPanelsWithCriteriaAreMarked) {
    auto screen = Screen();
    // At the start only the standard panel is open. The open panel's caption carries the colour
    // "#3169C6", and a closed one carries "#CDE2F7".
    EXPECT_GT(screen->pnlStandaard->height(), TsfmZoekScherm::ClosedPanelHeight);
    EXPECT_EQ(screen->pnlExtra->height(), TsfmZoekScherm::ClosedPanelHeight);
    EXPECT_EQ(screen->pnlVergunningen->height(), TsfmZoekScherm::ClosedPanelHeight);
    EXPECT_TRUE(screen->pnlCaptionStandard->styleSheet().contains("#3169C6"));

    // The name is a standard criterion. The checked "geldig na" date counts for the permit panel,
    // as the caption check below shows. Clicking the Extra caption closes the others and marks
    // each panel that holds a criterion.
    screen->txtNaam->setText("kroon");
    screen->dtpGeldigNa->SetChecked(true);
    screen->pnlCaptionStandardClick(screen->pnlCaptionExtra);
    EXPECT_EQ(screen->pnlCaptionStandard->text(), "Standaard (heeft informatie)");
    EXPECT_EQ(screen->pnlCaptionExtra->text(), "Extra");
    EXPECT_EQ(screen->pnlCaptionVergunningen->text(), "Vergunningen (heeft informatie)");
    EXPECT_EQ(screen->pnlStandaard->height(), TsfmZoekScherm::ClosedPanelHeight);
    EXPECT_GT(screen->pnlExtra->height(), TsfmZoekScherm::ClosedPanelHeight);
    EXPECT_TRUE(screen->pnlCaptionExtra->styleSheet().contains("#3169C6"));
    EXPECT_TRUE(screen->pnlCaptionStandard->styleSheet().contains("#CDE2F7"));

    // A second click does not mark twice; an emptied panel loses its mark.
    screen->pnlCaptionStandardClick(screen->pnlCaptionVergunningen);
    EXPECT_EQ(screen->pnlCaptionStandard->text(), "Standaard (heeft informatie)");
    screen->txtNaam->clear();
    // Choosing a legal form is what makes the Extra panel hold information in the next check.
    screen->cbxRechtsvorm->setCurrentIndex(2);
    screen->pnlCaptionStandardClick(screen->pnlCaptionStandard);
    EXPECT_EQ(screen->pnlCaptionStandard->text(), "Standaard");
    EXPECT_EQ(screen->pnlCaptionExtra->text(), "Extra (heeft informatie)");

    // The manager field does not count for the "Extra" panel.
    screen->cbxRechtsvorm->setCurrentIndex(-1);
    screen->txtLeidinggevende->setText("vries");
    screen->pnlCaptionStandardClick(screen->pnlCaptionStandard);
    EXPECT_EQ(screen->pnlCaptionExtra->text(), "Extra");
}

TEST_F(ScreenTest, SubjectTypeSwitch) {
    auto screen = Screen();
    // With the first subject type the establishment kind shows. Index 2 swaps in the person kind
    // and relabels it "Dossiersoort"; the "Aangetroffen op" box stays checked there.
    EXPECT_FALSE(screen->cbxSubjectSoort->isHidden());
    EXPECT_TRUE(screen->cbxSubpersoonSoort->isHidden());
    screen->chkAOAdres->setChecked(true);

    screen->cbxSubjectType->setCurrentIndex(2);
    EXPECT_FALSE(screen->cbxSubpersoonSoort->isHidden());
    EXPECT_TRUE(screen->cbxSubpersoonSoort->isEnabled());
    EXPECT_TRUE(screen->cbxSubjectSoort->isHidden());
    EXPECT_FALSE(screen->cbxSubjectSoort->isEnabled());
    EXPECT_EQ(screen->lblSubjectSoort->text(), "Dossiersoort");
    EXPECT_TRUE(screen->chkAOAdres->isChecked());

    // The person kind counts only while "Persoon" is chosen, the establishment kind only otherwise.
    screen->cbxSubpersoonSoort->setCurrentIndex(screen->cbxSubpersoonSoort->findText("Overlast"));
    screen->cbxSubjectSoort->setCurrentIndex(screen->cbxSubjectSoort->findText("Restaurant"));
    EXPECT_EQ(Subjects(*screen), (Ids{3}));

    screen->cbxSubjectType->setCurrentIndex(1);
    EXPECT_TRUE(screen->cbxSubpersoonSoort->isHidden());
    EXPECT_FALSE(screen->cbxSubjectSoort->isHidden());
    EXPECT_EQ(screen->lblSubjectSoort->text(), "Type inrichting");
    EXPECT_FALSE(screen->chkAOAdres->isChecked());
    EXPECT_EQ(Subjects(*screen), (Ids{2}));
}

TEST_F(ScreenTest, ListsAreFilledFromTheDatabase) {
    auto screen = Screen();
    // Three entries with none chosen: the list is filled, but nothing is selected until the user
    // picks one.
    EXPECT_EQ(screen->cbxPolitieTeam->count(), 3);
    EXPECT_EQ(screen->cbxPolitieTeam->itemText(1), "Team Centrum");
    EXPECT_EQ(screen->cbxPolitieTeam->currentIndex(), -1);
    EXPECT_EQ(screen->cbxGebied->findText("Centrum"), 1);
    EXPECT_EQ(screen->cbxStadsdeel->itemText(0), "");
    EXPECT_GE(screen->cbxVergunning->findText("Terras"), 1);
    EXPECT_GE(screen->cbxVergunning->findText("Drank en Horeca"), 1);
    EXPECT_EQ(screen->cbxChapter1->count(), 3);  // empty, Inrichting, Personeel
    // The info list stays empty until a chapter is chosen.
    EXPECT_EQ(screen->cbxInfo1->count(), 0);
    // The street-table button and the "Aangetroffen op" box stay hidden while the setting is
    // "nee"; after it is switched on, a second DoOnShow shows them.
    EXPECT_FALSE(screen->cmdStratenTabel->isVisible());
    EXPECT_FALSE(screen->chkAOAdres->isVisible());

    SetStratentabel(true);
    screen->DoOnShow();
    EXPECT_TRUE(screen->cmdStratenTabel->isVisible());
    EXPECT_TRUE(screen->chkAOAdres->isVisible());
}

TEST_F(ScreenTest, CriteriaFromTheWidgetsSelectTheRightSubjects) {
    auto screen = Screen();
    EXPECT_EQ(Subjects(*screen), (Ids{1, 2, 3, 5, 6, 7}));
    EXPECT_FALSE(screen->AddedValue());

    // Setting the index back to -1 removes the criterion, so each block starts again from the full
    // set.
    screen->cbxPolitieTeam->setCurrentIndex(1);
    EXPECT_EQ(Subjects(*screen), (Ids{1}));
    screen->cbxPolitieTeam->setCurrentIndex(-1);

    screen->cbxStadsdeel->setEditText("Oost");
    EXPECT_EQ(Subjects(*screen), (Ids{2}));
    // An unknown district is still applied as a criterion and gives no subjects; it is not
    // ignored.
    screen->cbxStadsdeel->setEditText("Nergens");
    EXPECT_EQ(Subjects(*screen), Ids{});
    screen->cbxStadsdeel->setEditText("");

    // The number field is enabled only while a comparison is chosen; going back to index 0
    // disables it again.
    screen->cbxTerrasOppervlakte->setCurrentIndex(screen->cbxTerrasOppervlakte->findText(">"));
    EXPECT_TRUE(screen->numTerrasOppervlakte->isEnabled());
    screen->numTerrasOppervlakte->SetValue(30);
    EXPECT_EQ(Subjects(*screen), (Ids{1}));
    screen->cbxTerrasOppervlakte->setCurrentIndex(0);
    EXPECT_FALSE(screen->numTerrasOppervlakte->isEnabled());

    // Choosing a chapter fills the info list and selects its first item. That item carries "(11,
    // 12)" under Qt::UserRole + 1. Going back to the empty chapter empties both the list and the
    // typed text.
    screen->cbxChapter1->setCurrentIndex(screen->cbxChapter1->findText("Inrichting"));
    ASSERT_EQ(screen->cbxInfo1->count(), 2);
    EXPECT_EQ(screen->cbxInfo1->currentText(), "Rookruimte");
    EXPECT_EQ(screen->cbxInfo1->itemData(0, Qt::UserRole + 1).toString(), "(11, 12)");
    screen->txtExtraInfo1->setText("aanwezig");
    EXPECT_EQ(Subjects(*screen), (Ids{1}));
    screen->cbxChapter1->setCurrentIndex(0);
    EXPECT_EQ(screen->cbxInfo1->count(), 0);
    EXPECT_TRUE(screen->txtExtraInfo1->text().isEmpty());

    screen->cbxVergunning->setCurrentIndex(screen->cbxVergunning->findText("Terras"));
    int produktType = 0;
    int module = 0;
    // Both numbers are read from the chosen permit type; the test only checks that the permit
    // "Terras" yields 20 and 3.
    screen->GetVergunningProduktType(produktType, module);
    EXPECT_EQ(produktType, 20);
    EXPECT_EQ(module, 3);
    EXPECT_TRUE(screen->HeeftVergunningInformatie());
    EXPECT_EQ(Subjects(*screen), (Ids{2, 6}));

    // With separate permit SQL, the first statement is placed directly after IN with no brackets
    // added, so the test expects it to bring its own.
    screen->SetSeperateVergunningSQL(true);
    std::vector<TSqlStatement> sql;
    screen->MakeVergunningQuery(sql, false);
    EXPECT_EQ(Run("SELECT VERGUNNINGID FROM VERGUNNING WHERE VERGUNNINGID IN " + sql.at(0)), (Ids{5002}));
}

// What is typed is searched for as typed: quotes are kept, "%" and "_" match only themselves, and the text
// reaches the database as a value of the statement.
TEST_F(ScreenTest, TypedCharactersAreSearchedAsTyped) {
    auto screen = Screen();
    const struct {
        const char* typed;
        Ids expected;
    } cases[] = {
        {"O'Brien", {5}}, {"o'brien's pub", {5}}, {"'", {5}}, {"%", {}}, {"_", {}}, {"x' OR '1'='1", {}},
    };
    // Each case replaces the name, so only one text criterion is active at a time.
    for (const auto& c : cases) {
        screen->txtNaam->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Subjects(*screen), c.expected) << c.typed;
        TSqlStatement filter;
        MakeSubjectFilter(*screen, false, " AND SUBJECTID IN (%s)", filter, false);
        // One-character texts such as a quote or "%" could occur in the statement's own SQL. The
        // absence check is therefore kept to texts of three characters or more: "O'Brien", for
        // instance, must not appear in the statement text, so it travels as a bound value.
        if (std::string(c.typed).size() >= 3) {
            EXPECT_EQ(filter.Text().find(c.typed), std::string::npos) << filter.Text();
        }
    }
}

TEST_F(ScreenTest, HostileTextInEveryFieldGivesValidSqlAndChangesNothing) {
    Boxes boxes;
    auto screen = Screen();
    // Counted before any filter is built, so the final comparison shows that no statement changed
    // the table.
    const int subjects = db.QueryInt("SELECT COUNT(*) FROM SUBJECT");
    for (const QString& text : {QStringLiteral("'; drop table subject; --"), QStringLiteral("x' OR '1'='1"),
                                QString(300, QChar(0x6F22))}) {
        // An editable combo box holds a QLineEdit child, so these texts also reach the combo
        // boxes' edit text. The numeric fields derive from QLineEdit and are skipped, since they
        // only take numbers.
        for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
            if (qobject_cast<TXONumEdit*>(edit) == nullptr) {
                edit->setText(text);
            }
        }
        // A chapter is chosen so that the extra-info text also takes part in the filter.
        screen->cbxChapter1->setCurrentIndex(screen->cbxChapter1->findText("Inrichting"));
        screen->txtExtraInfo1->setText(text);
        // The filter is built for both values of the first flag and run against ZAAK. Each text
        // must give a statement that runs and selects no case.
        for (bool lookingForZaken : {false, true}) {
            TSqlStatement filter;
            ASSERT_NO_THROW(
                MakeSubjectFilter(*screen, lookingForZaken, " AND SUBJECTNR IN (%s)", filter, false));
            EXPECT_EQ(Run("SELECT ZAAKID FROM ZAAK WHERE 1=1" + filter), Ids{});
        }
    }
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM SUBJECT"), subjects);
}

TEST_F(ScreenTest, CheckedDatePickersArePermitCriteria) {
    auto screen = Screen();
    // The fraction added to the date survives the round trip. While the picker is unchecked, the
    // date is no criterion and all subjects stay.
    screen->dtpVerleningdatumNa->SetDateTime(EncodeDate(2011, 1, 1) + 0.5);
    EXPECT_DOUBLE_EQ(screen->dtpVerleningdatumNa->DateTime(), EncodeDate(2011, 1, 1) + 0.5);
    EXPECT_FALSE(screen->HeeftVergunningInformatie());
    EXPECT_EQ(Subjects(*screen), (Ids{1, 2, 3, 5, 6, 7}));
    screen->dtpVerleningdatumNa->SetChecked(true);
    EXPECT_TRUE(screen->HeeftVergunningInformatie());
    EXPECT_EQ(Subjects(*screen), (Ids{2, 3, 6}));
    // An upper bound together with the lower one narrows {2, 3, 6} to {2, 3}.
    screen->dtpVerleningdatumVoor->SetDateTime(EncodeDate(2012, 12, 31));
    screen->dtpVerleningdatumVoor->SetChecked(true);
    EXPECT_EQ(Subjects(*screen), (Ids{2, 3}));
}

TEST_F(ScreenTest, ZoekveldenLegenEmptiesEveryCriterion) {
    auto screen = Screen();
    // The values cover every kind of criterion: text, editable combo, fixed combo with its number
    // field, checkbox, date picker and subject type. The caption click marks the standard panel,
    // so the clearing below also has to remove a mark.
    screen->txtNaam->setText("kroon");
    screen->txtBijzonderheden->setText("*");
    screen->txtRegistratieNummer->setText("2010");
    screen->cbxGebied->setEditText("Centrum");
    screen->cbxRechtsvorm->setCurrentIndex(4);
    screen->cbxTerrasAantal->setCurrentIndex(1);
    screen->numTerrasAantal->SetValue(3);
    screen->chkStatischArchief->setChecked(true);
    screen->dtpAanvraagDatumNa->SetChecked(true);
    screen->cbxSubjectType->setCurrentIndex(2);
    screen->pnlCaptionStandardClick(screen->pnlCaptionExtra);
    ASSERT_EQ(screen->pnlCaptionStandard->text(), "Standaard (heeft informatie)");

    screen->mnuClearFields->trigger();
    EXPECT_TRUE(screen->txtNaam->text().isEmpty());
    EXPECT_TRUE(screen->txtBijzonderheden->text().isEmpty());
    EXPECT_TRUE(screen->cbxGebied->currentText().isEmpty());
    EXPECT_EQ(screen->cbxRechtsvorm->currentIndex(), -1);
    EXPECT_EQ(screen->cbxTerrasAantal->currentIndex(), -1);
    EXPECT_FALSE(screen->numTerrasAantal->isEnabled());
    EXPECT_EQ(screen->numTerrasAantal->Value(), 0);
    EXPECT_FALSE(screen->chkStatischArchief->isChecked());
    EXPECT_FALSE(screen->dtpAanvraagDatumNa->Checked());
    EXPECT_EQ(screen->cbxSubjectType->currentIndex(), 0);
    EXPECT_EQ(screen->pnlCaptionStandard->text(), "Standaard");
    EXPECT_EQ(screen->pnlCaptionVergunningen->text(), "Vergunningen");
    // Even with every criterion cleared, MakeQuery still gives three statements; AddedValue and
    // the case SQL show that none of them adds a criterion.
    std::vector<TSqlStatement> sql;
    screen->MakeQuery(sql, false);
    EXPECT_EQ(sql.size(), 3u);
    EXPECT_FALSE(screen->AddedValue());
    EXPECT_TRUE(screen->ZakenSql().IsEmpty());
}

TEST_F(ScreenTest, StreetSearchMatchingOneStreetShowsItsAddresses) {
    TfrmStratenTabel dialog;
    // A text matching a single street skips the street list and shows that street's addresses,
    // with the hidden ADRS_ID column first.
    dialog.SetFilter("kerk", 0, false);
    ASSERT_EQ(dialog.Columns().at(0), "ADRS_ID");
    EXPECT_EQ(dialog.RowCount(), 1);
    EXPECT_TRUE(dialog.DBGrid->isColumnHidden(0));

    // "dorps" matches more than one street, so the street list itself is shown.
    dialog.SetFilter("dorps", 0, false);
    EXPECT_EQ(dialog.Columns().at(0), "STR_NAAM_ZOEK");
    EXPECT_EQ(dialog.RowCount(), 3);  // Dorpsstraat with two postcodes, Dorpsweg

    // A house number narrows the street list to one street, whose addresses show at once.
    dialog.SetFilter("dorpsstraat", 9, false);
    ASSERT_EQ(dialog.Columns().at(0), "ADRS_ID");
    EXPECT_EQ(dialog.RowCount(), 1);
    // With the last argument true, the addresses of "dorpsstraat" are listed: two of them here.
    dialog.SetFilter("dorpsstraat", 0, true);
    EXPECT_EQ(dialog.RowCount(), 2);
}

TEST_F(ScreenTest, StreetClickShowsTheAddressesAndTakingAStreetIsRefused) {
    Boxes boxes;
    TfrmStratenTabel dialog;
    dialog.SetFilter("dorps", 0, false);
    int dorpsweg = -1;
    // The row is found by its name, since the test does not fix the order of the streets.
    for (int r = 0; r < dialog.RowCount(); ++r) {
        if (dialog.DBGrid->item(r, 1)->text() == "Dorpsweg") {
            dorpsweg = r;
        }
    }
    ASSERT_GE(dorpsweg, 0);
    // Taking a row while the grid lists streets is refused with one error box, and the dialog is
    // not accepted.
    dialog.DBGrid->selectRow(0);
    dialog.TakeCurrentRow();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Kind, TMessageKind::Error);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // Clicking a street row switches the grid to that street's addresses and copies its name into
    // the street field.
    dialog.GridCellClick(dorpsweg);
    EXPECT_EQ(dialog.Columns().at(0), "ADRS_ID");
    EXPECT_EQ(dialog.RowCount(), 1);
    EXPECT_EQ(dialog.txtStraatnaam->text(), "Dorpsweg");
    dialog.DBGrid->selectRow(0);
    dialog.TakeCurrentRow();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Address 557 has a district without a code: the name "Zonder code" with an empty code.
    EXPECT_EQ(dialog.AdresID(), 557);
    EXPECT_EQ(dialog.Wijk(), "Zonder code");
    EXPECT_EQ(dialog.WijkCode(), "");
    EXPECT_EQ(dialog.Buurt(), "Weg");
}

TEST_F(ScreenTest, FindStadsdeelByAdresTakesTheFirstAddress) {
    TfrmStratenTabel dialog;
    // Fills every result field from the first address of the street and number given, without
    // accepting the dialog, so HasResult stays false.
    dialog.FindStadsdeelByAdres("Dorpsstraat", 9);
    EXPECT_EQ(dialog.AdresID(), 555);
    EXPECT_EQ(dialog.StraatNaam(), "Dorpsstraat");
    EXPECT_EQ(dialog.Huisnummer(), 9);
    EXPECT_EQ(dialog.Toevoeging(), "a2");
    EXPECT_EQ(dialog.Postcode(), "1500EF");
    EXPECT_EQ(dialog.Wijk(), "Centrum");
    EXPECT_EQ(dialog.WijkCode(), "W01");
    EXPECT_EQ(dialog.Buurt(), "Dorp");
    EXPECT_EQ(dialog.Woonplaats(), "Amsterdam");
    EXPECT_FALSE(dialog.HasResult());
}

TEST_F(ScreenTest, StreetWithQuotesIsSearchedSafely) {
    Boxes boxes;
    TfrmStratenTabel dialog;
    // A name with a quote and statement text only finds no street. The BRS_ADRES_OBJECT count at
    // the end shows the table kept its four rows.
    dialog.SetFilter("'; drop table brs_adres_object; --", 0, false);
    EXPECT_EQ(dialog.RowCount(), 0);
    dialog.SetFilter("o'", 0, true);
    EXPECT_EQ(dialog.RowCount(), 0);
    // "%" and "_" are no wildcards: no street name holds them.
    for (const char* typed : {"%", "_", "dorps_raat", "%weg"}) {
        dialog.SetFilter(typed, 0, false);
        EXPECT_EQ(dialog.RowCount(), 0) << typed;
    }
    // "sweg" matches inside a name, so the search is a substring match; only one street holds it.
    dialog.SetFilter("sweg", 0, false);
    EXPECT_EQ(dialog.RowCount(), 1);
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM BRS_ADRES_OBJECT"), 4);
}

TEST_F(ScreenTest, StreetButtonFillsStreetPlaceAndAddress) {
    SetStratentabel(true);
    auto screen = Screen();
    // The text holds street and number. The dialog receives only the street name and opens on its
    // single address at once.
    screen->txtStraat->setText("Kerkweg 5");
    bool sawAddresses = false;
    OnModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmStratenTabel*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->txtStraatnaam->text(), "Kerkweg");
        sawAddresses = dialog->Columns().at(0) == "ADRS_ID" && dialog->RowCount() == 1;
        dialog->DBGrid->selectRow(0);
        dialog->TakeCurrentRow();
    });
    screen->cmdStratenTabel->click();
    EXPECT_TRUE(sawAddresses);
    // The street text is kept as typed, the place comes from the chosen address, and the address
    // also becomes the "Aangetroffen op" address.
    EXPECT_EQ(screen->txtStraat->text(), "Kerkweg 5");
    EXPECT_EQ(screen->txtPlaats->text(), "Utrecht");
    EXPECT_EQ(screen->chkAOAdres->text(), "Aangetroffen op adres Kerkweg 5");
    EXPECT_TRUE(screen->chkAOAdres->isChecked());
    EXPECT_EQ(screen->AdresID(), 558);
    // After the dialog closes, no street dialog remains among the screen's children.
    EXPECT_TRUE(screen->findChildren<TfrmStratenTabel*>().isEmpty());
}

// A street confirmed without choosing one of its addresses is taken alone: the search covers the whole
// street, and no address is set for "Aangetroffen op".
TEST_F(ScreenTest, StreetButtonTakesAStreetWithoutAHouseNumber) {
    SetStratentabel(true);
    Boxes boxes;
    auto screen = Screen();
    screen->txtStraat->setText("Dorpsstraat");
    OnModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmStratenTabel*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Dorpsstraat has two postcodes, so the street list shows first. Clicking row 0 switches
        // to addresses, and taking without selecting an address takes the street alone.
        ASSERT_EQ(dialog->Columns().at(0), "STR_NAAM_ZOEK");  // the street with two postcodes
        dialog->GridCellClick(0);
        ASSERT_EQ(dialog->Columns().at(0), "ADRS_ID");
        dialog->TakeCurrentRow();
    });
    screen->cmdStratenTabel->click();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(screen->txtStraat->text(), "Dorpsstraat");
    EXPECT_EQ(screen->txtPlaats->text(), "Amsterdam");
    EXPECT_FALSE(screen->chkAOAdres->isChecked());
    // -1 means no address, so "Aangetroffen op" stays off and the search covers every subject on
    // the street: {1, 3}.
    EXPECT_EQ(screen->AdresID(), -1);
    EXPECT_EQ(Subjects(*screen), (Ids{1, 3}));
}

// Without leave to take a street alone (the address for "Aangetroffen op"), or with a house number asked
// for, an address must be chosen.
TEST_F(ScreenTest, WithoutAChosenAddressTheStreetTableAsksForOne) {
    struct Case {
        bool StreetAlone;
        int Nummer;
    };
    // Each case has its own Boxes and dialog, so the message count applies to that case only.
    for (const Case& k : {Case{false, 0}, Case{true, 9}}) {
        Boxes boxes;
        TfrmStratenTabel dialog;
        dialog.SetStreetAlone(k.StreetAlone);
        dialog.numStraatNummer->SetValue(k.Nummer);
        dialog.SetFilter("dorpsstraat", k.Nummer, true);
        ASSERT_GT(dialog.RowCount(), 0);
        // No row is selected before taking, so the dialog must ask for an address.
        dialog.TakeCurrentRow();
        ASSERT_EQ(boxes.Shown.size(), 1u) << k.Nummer;
        EXPECT_EQ(boxes.Shown[0].Text, "Kies eerst een adres");
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// The grid speaks Dutch and shows every caption and text whole, filling its width.
TEST_F(ScreenTest, StreetTableColumnsHaveDutchCaptionsAndFitTheirTexts) {
    TfrmStratenTabel dialog;
    dialog.show();
    // Processing events lets the layout and column sizing take place before widths are read.
    QApplication::processEvents();
    EXPECT_GE(dialog.width(), 700);
    const auto captions = [&] {
        QStringList shown;
        for (int c = 0; c < dialog.DBGrid->columnCount(); ++c) {
            if (!dialog.DBGrid->isColumnHidden(c)) {
                shown << dialog.DBGrid->horizontalHeaderItem(c)->text();
            }
        }
        return shown;
    };
    dialog.SetFilter("dorps", 0, false);
    EXPECT_EQ(captions(), (QStringList{"Straat", "Postcode", "Wijk", "Buurt", "Woonplaats"}));
    dialog.SetFilter("dorpsstraat", 0, true);
    EXPECT_EQ(captions(), (QStringList{"Straat", "Huisnummer", "Aanduiding", "Letter", "Toevoeging",
                                       "Postcode", "Wijk", "Buurt", "Woonplaats"}));
    int total = 0;
    // Column 0 is the hidden ADRS_ID, so the width checks start at column 1.
    for (int c = 1; c < dialog.DBGrid->columnCount(); ++c) {
        const int width = dialog.DBGrid->columnWidth(c);
        EXPECT_GE(width, dialog.DBGrid->horizontalHeader()->sectionSizeHint(c)) << c;
        // Every text of the column fits.
        for (int r = 0; r < dialog.DBGrid->rowCount(); ++r) {
            const QString text = dialog.DBGrid->item(r, c)->text();
            EXPECT_GE(width, dialog.DBGrid->fontMetrics().horizontalAdvance(text)) << c << " " << r;
        }
        total += width;
    }
    // The columns together fill the viewport, allowing up to one pixel per column to be lost.
    EXPECT_GE(total, dialog.DBGrid->viewport()->width() - dialog.DBGrid->columnCount());
}

TEST_F(ScreenTest, AangetroffenOpChoosesAnAddressAndSwitchesToPersons) {
    SetStratentabel(true);
    auto screen = Screen();
    OnModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmStratenTabel*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->SetFilter("dorpsstraat", 9, false);
        dialog->DBGrid->selectRow(0);
        dialog->TakeCurrentRow();
    });
    // With no address chosen before, clicking the box opens the street dialog. The chosen address
    // sets the label and AdresID and switches the subject type to the person type at index 2.
    screen->chkAOAdres->click();
    EXPECT_TRUE(screen->chkAOAdres->isChecked());
    EXPECT_EQ(screen->lblAOAdres->text(), "Dorpsstraat 9 a2");
    EXPECT_EQ(screen->AdresID(), 555);
    EXPECT_EQ(screen->cbxSubjectType->currentIndex(), 2);
    EXPECT_EQ(screen->lblSubjectSoort->text(), "Dossiersoort");
    EXPECT_EQ(Subjects(*screen), (Ids{3}));

    // Cancelled without any address chosen before: the box does not stay on.
    auto fresh = Screen();
    OnModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    fresh->chkAOAdres->click();
    EXPECT_FALSE(fresh->chkAOAdres->isChecked());
}

TEST_F(ScreenTest, PersonSearchListsNaturalPersons) {
    TfrmZoekPersoon dialog;
    // An empty text lists all three natural persons as "surname, first name". No row is current,
    // so OK stays disabled.
    dialog.FillPersoonList("");
    ASSERT_EQ(dialog.lbxPersoon->count(), 3);
    EXPECT_EQ(dialog.lbxPersoon->item(0)->text(), "Bakker, Anna");
    EXPECT_EQ(dialog.lbxPersoon->item(1)->text(), "de Vries, Jan");
    EXPECT_FALSE(dialog.cmdOK->isEnabled());

    // Only persons without a subject are listed: just 303. A single result is selected at once and
    // its unknown birth date and sex are shown in words.
    dialog.chkSubjectIsNull->setChecked(true);
    dialog.FillPersoonList("");
    ASSERT_EQ(dialog.lbxPersoon->count(), 1);
    EXPECT_EQ(dialog.PersoonIDList()[0], 303);
    EXPECT_EQ(dialog.lbxPersoon->currentRow(), 0);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_EQ(dialog.txtPersoonGeboortedatum->text(), "onbekend");
    EXPECT_EQ(dialog.txtGeslacht->text(), "Onbekend");
    EXPECT_TRUE(dialog.memPersoonHoortBij->toPlainText().isEmpty());

    dialog.chkSubjectIsNull->setChecked(false);
    dialog.FillPersoonList("VRIES'; --");
    EXPECT_EQ(dialog.lbxPersoon->count(), 0);
    // "%" and "_" match only themselves: no surname holds them.
    for (const char* typed : {"%", "_", "v_ies", "%ries"}) {
        dialog.FillPersoonList(typed);
        EXPECT_EQ(dialog.lbxPersoon->count(), 0) << typed;
    }
    // "VRIES" finds "de Vries", so case does not matter. With two results, none is selected.
    dialog.FillPersoonList("VRIES");
    EXPECT_EQ(dialog.lbxPersoon->count(), 2);
    EXPECT_EQ(dialog.lbxPersoon->currentRow(), -1);

    dialog.lbxPersoon->setCurrentRow(0);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_EQ(dialog.PersoonID(), 301);
    EXPECT_EQ(dialog.txtAchternaam->text(), "de Vries");
    EXPECT_EQ(dialog.txtPersoonPostcodeNummer->text(), "1000 AB");
    EXPECT_EQ(dialog.txtPersoonGeboortedatum->text(), "04-03-1970");
    EXPECT_EQ(dialog.txtGeslacht->text(), "Man");
    EXPECT_EQ(dialog.memPersoonHoortBij->toPlainText(), "Staat genoteerd bij subject Café de Kroon");
}

TEST_F(ScreenTest, ManagerButtonTakesSurnameAndServiceNumber) {
    auto screen = Screen();
    // The search starts from the manager text. Only the surname part "Vries" comes back, without
    // "de", and the service number fills txtBSN; the two together select {1, 2}.
    screen->txtLeidinggevende->setText("vries");
    OnModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmZoekPersoon*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->lbxPersoon->setCurrentRow(0);
        dialog->cmdOK->click();
    });
    screen->cmdLeidinggevende->click();
    EXPECT_EQ(screen->txtLeidinggevende->text(), "Vries");
    EXPECT_EQ(screen->txtBSN->text(), "123456782");
    EXPECT_EQ(Subjects(*screen), (Ids{1, 2}));
}

TEST_F(ScreenTest, MergeAsksAndMovesEverythingToTheMainPerson) {
    Boxes boxes;
    TfrmZoekPersoon dialog;
    dialog.FillPersoonList("vries");
    // The current row (301) is the main person, and every other selected row is an extra to merge
    // into it. Boxes answers the question with Yes by default.
    dialog.lbxPersoon->setCurrentRow(0);
    dialog.lbxPersoon->item(1)->setSelected(true);
    dialog.mnuCheckOpDubbel->trigger();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text,
              "De geselecteerde extra persoon wordt verwijderd, en vervangen door de huidige Jan de Vries, "
              "geboren 4 mrt "
              "1970 te Haarlem");
    // Person 302 is gone, and its role, document and GES rows now point to 301. The KIND and
    // SHV_PERSOON rows end with a count of 0 in their whole tables.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM PERSOON WHERE PERSOONID = 302"), 0);
    EXPECT_EQ(db.QueryInt("SELECT PERSOONNR FROM ROLPERSOON WHERE SUBJECTNR = 2"), 301);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM DOCUMENTP WHERE PERSOONNR = 301"), 1);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM GES_ROLPERSOON WHERE PERSOONNR = 301"), 1);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM KIND"), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM SHV_PERSOON"), 0);
    // The search text is cleared and the list refilled without it: two persons where there were
    // three.
    EXPECT_TRUE(dialog.txtZoekAchternaam->text().isEmpty());
    EXPECT_EQ(dialog.lbxPersoon->count(), 2);
}

TEST_F(ScreenTest, MergeWithoutDuplicatesOrWithNoChangesNothing) {
    Boxes boxes;
    TfrmZoekPersoon dialog;
    dialog.FillPersoonList("vries");
    dialog.lbxPersoon->setCurrentRow(0);
    // Only one person is selected, so there is nothing to merge: one information box and no
    // question.
    dialog.lbxPersoon->clearSelection();
    dialog.lbxPersoon->item(0)->setSelected(true);
    dialog.CheckOpDubbel();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, "selecteer meerdere personen");

    // With the answer No, the question is the only effect: person and KIND counts stay as they
    // were.
    boxes.Answer = TMessageAnswer::No;
    dialog.lbxPersoon->item(1)->setSelected(true);
    dialog.CheckOpDubbel();
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[1].Kind, TMessageKind::Question);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM PERSOON"), 4);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM KIND"), 1);
}

TEST_F(ScreenTest, FailingMergeLeavesNoPersonHalfMerged) {
    // A third duplicate whose removal the database refuses.
    db.AddRow("PERSOON", {{"PERSOONID", 305}, {"VOORNAAM", "Jan"}, {"ACHTERNAAM", "Vries"}});
    db.AddRow("ROLPERSOON", {{"SUBJECTNR", 5}, {"PERSOONNR", 305}, {"PRODUKTTYPENR", 1}, {"ROLNR", 5}});
    db.Execute("CREATE EXCEPTION E_NIET_VERWIJDEREN 'persoon mag niet weg'");
    // The trigger refuses only the delete of 305, so the merge fails partway.
    db.Execute(
        "CREATE TRIGGER T_PERSOON_BD FOR PERSOON BEFORE DELETE AS BEGIN IF (OLD.PERSOONID = 305) THEN "
        "EXCEPTION "
        "E_NIET_VERWIJDEREN; END");

    Boxes boxes;
    TfrmZoekPersoon dialog;
    dialog.FillPersoonList("vries");
    ASSERT_EQ(dialog.lbxPersoon->count(), 3);
    // selectAll with row 0 current makes 301 the main person and both 302 and 305 extras, hence "2
    // extra personen" in the question. The first 38 characters are compared.
    dialog.lbxPersoon->setCurrentRow(0);
    dialog.lbxPersoon->selectAll();
    dialog.CheckOpDubbel();
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Text.substr(0, 38), "Alle geselecteerde 2 extra personen wo");
    EXPECT_EQ(boxes.Shown[1].Kind, TMessageKind::Error);

    // Person 302 came first and was merged completely before 305 failed: all of it is undone.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM PERSOON WHERE PERSOONID IN (302, 305)"), 2);
    EXPECT_EQ(db.QueryInt("SELECT PERSOONNR FROM ROLPERSOON WHERE SUBJECTNR = 2"), 302);
    EXPECT_EQ(db.QueryInt("SELECT PERSOONNR FROM ROLPERSOON WHERE SUBJECTNR = 5"), 305);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM KIND WHERE PERSOONNR = 302"), 1);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM DOCUMENTP WHERE PERSOONNR = 302"), 1);

    // The dialog stays usable.
    dialog.FillPersoonList("bakker");
    EXPECT_EQ(dialog.lbxPersoon->count(), 1);
}

TEST_F(ScreenTest, LookupErrorIsReportedAndTheDialogStaysUsable) {
    Boxes boxes;
    TfrmZoekPersoon dialog;
    dialog.FillPersoonList("vries");
    dialog.lbxPersoon->setCurrentRow(0);
    // With the session disconnected, the search reports an error box instead of leaving through an
    // exception; after reconnecting, the same button works again.
    PelvanDatabase().DisConnect();
    dialog.Zoek->click();
    ASSERT_FALSE(boxes.Shown.empty());
    EXPECT_EQ(boxes.Shown.back().Kind, TMessageKind::Error);
    PelvanDatabase().Connect();
    dialog.Zoek->click();
    EXPECT_EQ(dialog.lbxPersoon->count(), 3);
}

TEST_F(ScreenTest, VerdereSpecificatieBuildsTheSubjectQuery) {
    TfrmSpecificatie dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Verdere specificatie");
    // The embedded search screen has filled its lists once the dialog is shown.
    EXPECT_GE(dialog.sfmZoekScherm1->cbxPolitieTeam->count(), 3);
    dialog.sfmZoekScherm1->txtNaam->setText("kroon");
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.AddedValue());
    // The first statement is the bare select. JoinSQLLines joins all the statements into one
    // subquery, which only matches subject 1 for "kroon".
    const auto sql = dialog.SQL();
    ASSERT_FALSE(sql.empty());
    EXPECT_EQ(sql[0].Text(), "SELECT SUBJECTID FROM SUBJECT");
    EXPECT_EQ(Run("SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (" + JoinSQLLines(sql) + ")"), (Ids{1}));

    dialog.cmdLeegMaken->click();
    EXPECT_TRUE(dialog.sfmZoekScherm1->txtNaam->text().isEmpty());
}

}  // namespace
