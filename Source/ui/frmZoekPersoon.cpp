/*
 * Implements the person search dialog. A surname search fills a list of natural persons, and the
 * current row's details and subject registrations appear in the group box. A context-menu action
 * merges the other selected persons into the current one. FPersoonIDList runs parallel to the list
 * widget, so row i of lbxPersoon shows the person whose id is at index i; FillPersoonList clears
 * and fills both together. FPersoonID is what PersoonID reports after Accepted: ShowPersoon sets
 * it and ClearDetails resets it to -1. Handlers catch std::exception and report it through Fail,
 * so a database error leaves the dialog open.
 */
#include "frmZoekPersoon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "Format.h"
#include "MessageBoxes.h"
#include "PelvanDatabase.h"
#include "PersoonSamenvoeging.h"
#include "Postcode.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "uLog.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// Creates a read-only value label in the detail group with an object name, and lets the user
// select its text with the mouse so a value can be copied.
QLabel* DetailLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void SetText(QLabel* label, const std::string& text) {
    label->setText(QString::fromStdString(text));
}

// Joins prefix and surname with one space, or returns the surname alone when there is no prefix:
// ("van", "Dijk") gives "van Dijk", ("", "Dijk") gives "Dijk".
std::string NaamMetTussenvoegsel(const std::string& tussenvoegsel, const std::string& achternaam) {
    return tussenvoegsel.empty() ? achternaam : tussenvoegsel + " " + achternaam;
}

}  // namespace

// Builds the search row, the person list with its merge menu, the detail grid and the OK/Cancel
// row, then wires the signals. OK starts disabled, and only UpdateOK enables it once a row is
// current.
TfrmZoekPersoon::TfrmZoekPersoon(QWidget* parent, TFbBaseDatabase* Database)
    : QDialog(parent), FDatabase(Database) {
    setObjectName(QStringLiteral("frmZoekPersoon"));
    setWindowTitle(QStringLiteral("Zoeken van persoon"));
    resize(588, 428);
    auto* layout = new QVBoxLayout(this);

    auto* search = new QHBoxLayout();
    search->addWidget(new QLabel(QStringLiteral("Achternaam"), this));
    txtZoekAchternaam = new QLineEdit(this);
    txtZoekAchternaam->setObjectName(QStringLiteral("txtZoekAchternaam"));
    // The typed surname is cut at MaxCriterionLength before it can reach FillPersoonList.
    txtZoekAchternaam->setMaxLength(MaxCriterionLength);
    search->addWidget(txtZoekAchternaam, 1);
    Zoek = new QPushButton(QStringLiteral("Zoek"), this);
    Zoek->setObjectName(QStringLiteral("Zoek"));
    // Zoek is the default button, so Enter in the surname field runs a search. OK and Cancel turn
    // autoDefault off so they never take that role.
    Zoek->setDefault(true);
    search->addWidget(Zoek);
    layout->addLayout(search);
    chkSubjectIsNull = new QCheckBox(QStringLiteral("Alleen personen zonder subject"), this);
    chkSubjectIsNull->setObjectName(QStringLiteral("chkSubjectIsNull"));
    layout->addWidget(chkSubjectIsNull);

    auto* middle = new QHBoxLayout();
    lbxPersoon = new QListWidget(this);
    lbxPersoon->setObjectName(QStringLiteral("lbxPersoon"));
    // ExtendedSelection lets several persons be selected for CheckOpDubbel, while currentRow still
    // marks the one that is kept.
    lbxPersoon->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbxPersoon->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuPersoon = new QMenu(this);
    mnuCheckOpDubbel = mnuPersoon->addAction(QStringLiteral("Voeg samen"));
    mnuCheckOpDubbel->setObjectName(QStringLiteral("mnuCheckOpDubbel"));
    middle->addWidget(lbxPersoon, 1);

    gbxPersoon = new QGroupBox(QStringLiteral("Persoon"), this);
    gbxPersoon->setObjectName(QStringLiteral("gbxPersoon"));
    auto* details = new QGridLayout(gbxPersoon);
    txtAchternaam = DetailLabel(gbxPersoon, "txtAchternaam");
    txtVoorNaam = DetailLabel(gbxPersoon, "txtVoorNaam");
    txtPersoonStraatnaam = DetailLabel(gbxPersoon, "txtPersoonStraatnaam");
    txtPersoonPostcodeNummer = DetailLabel(gbxPersoon, "txtPersoonPostcodeNummer");
    txtPersoonPlaats = DetailLabel(gbxPersoon, "txtPersoonPlaats");
    txtSofinummer = DetailLabel(gbxPersoon, "txtSofinummer");
    txtEmail = DetailLabel(gbxPersoon, "txtEmail");
    txtTelefoon = DetailLabel(gbxPersoon, "txtTelefoon");
    txtMobiel = DetailLabel(gbxPersoon, "txtMobiel");
    txtPersoonGeboortedatum = DetailLabel(gbxPersoon, "txtPersoonGeboortedatum");
    txtGeslacht = DetailLabel(gbxPersoon, "txtGeslacht");
    txtPersoonGeboorteplaats = DetailLabel(gbxPersoon, "txtPersoonGeboorteplaats");
    txtGeboorteLand = DetailLabel(gbxPersoon, "txtGeboorteLand");
    // Each detail grid row has a caption in column 0, the first value in column 1 and an optional
    // second value in column 2. The street row has no second value.
    const struct {
        const char* caption;
        QLabel* first;
        QLabel* second;
    } rows[] = {{"naam/achternaam", txtVoorNaam, txtAchternaam},
                {"straatnaam/num./let.", txtPersoonStraatnaam, nullptr},
                {"postcode/plaats", txtPersoonPostcodeNummer, txtPersoonPlaats},
                {"bsn/email", txtSofinummer, txtEmail},
                {"telefoon/mobiel", txtTelefoon, txtMobiel},
                {"geb. datum/geslacht", txtPersoonGeboortedatum, txtGeslacht},
                {"geboorteplaats/land", txtPersoonGeboorteplaats, txtGeboorteLand}};
    int r = 0;
    for (const auto& row : rows) {
        details->addWidget(new QLabel(QString::fromLatin1(row.caption), gbxPersoon), r, 0);
        details->addWidget(row.first, r, 1);
        if (row.second) {
            details->addWidget(row.second, r, 2);
        }
        ++r;
    }
    memPersoonHoortBij = new QPlainTextEdit(gbxPersoon);
    memPersoonHoortBij->setObjectName(QStringLiteral("memPersoonHoortBij"));
    memPersoonHoortBij->setReadOnly(true);
    memPersoonHoortBij->setFrameStyle(QFrame::NoFrame);
    // The subject note spans all three columns on the row after the last caption row, at the index
    // the loop leaves behind (7).
    details->addWidget(memPersoonHoortBij, r, 0, 1, 3);
    middle->addWidget(gbxPersoon, 1);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    bottom->addWidget(cmdOK);
    bottom->addSpacing(10);
    bottom->addWidget(cmdCancel);
    bottom->setContentsMargins(0, 0, 10, 0);
    layout->addLayout(bottom);
    cmdOK->setEnabled(false);

    // The exception is caught inside the slot because Qt does not support exceptions escaping from
    // a slot into its event loop.
    connect(Zoek, &QPushButton::clicked, this, [this] {
        try {
            FillPersoonList(txtZoekAchternaam->text().toStdString());
        } catch (const std::exception& e) {
            Fail(e);
        }
    });
    // The handler runs on every current-row change, including keyboard moves. FillPersoonList
    // blocks the list's signals, so its own setCurrentRow calls do not reach ListClick.
    connect(lbxPersoon, &QListWidget::currentRowChanged, this, [this](int) { ListClick(); });
    connect(lbxPersoon, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { mnuPersoon->popup(lbxPersoon->viewport()->mapToGlobal(pos)); });
    connect(mnuCheckOpDubbel, &QAction::triggered, this, [this] { CheckOpDubbel(); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A null database given to the constructor falls back to PelvanDatabase() on each call, not once
// at construction.
TFbBaseDatabase& TfrmZoekPersoon::Database() const {
    return FDatabase != nullptr ? *FDatabase : PelvanDatabase();
}

// The previous choice is cleared first, so PersoonID stays -1 unless the search or a later click
// shows a person. A failing search is reported and the dialog is still shown.
int TfrmZoekPersoon::ZoekPersoon(const std::string& Achternaam) {
    ClearDetails();
    txtZoekAchternaam->setText(QString::fromStdString(Achternaam));
    try {
        FillPersoonList(Achternaam);
    } catch (const std::exception& e) {
        Fail(e);
    }
    return exec();
}

void TfrmZoekPersoon::FillPersoonList(const std::string& Achternaam) {
    // The list's signals are blocked while it is rebuilt, so clear() and setCurrentRow do not call
    // ListClick against a half-filled FPersoonIDList. The details are set directly below instead.
    const QSignalBlocker blocker(lbxPersoon);
    lbxPersoon->clear();
    FPersoonIDList.Clear();
    // The surname is sanitized and trimmed. If the result is empty, no surname condition is added
    // and every natural person is listed.
    const std::string naam = Trim(SanitizeCriterionText(Achternaam));
    // The surname as typed: quotes, "%" and "_" are searched for themselves.
    TSqlStatement condition;
    if (!naam.empty()) {
        condition =
            "and LOWER(ACHTERNAAM) LIKE " + SqlValue(ContainsPattern(LowerCaseSQL(naam))) + LikeEscape;
    }
    // Keeps only persons that no rolpersoon row refers to. The "is not null" inside stops a null
    // persoonnr from making NOT IN match no rows at all.
    if (chkSubjectIsNull->isChecked()) {
        condition += TSqlStatement(
            " and persoonid not in (select persoonnr from rolpersoon where persoonnr is not null)");
    }
    {
        // The guard scopes the query so it is closed before the list is inspected. Legal persons
        // are excluded, and a null isrechtspersoon counts as a natural person.
        TQueryGuard q(Database().OpenQuery(
            "Select persoonid, voornaam, tussenvoegsel, achternaam from Persoon where (isrechtspersoon<>1 or "
            "isrechtspersoon is null) " +
            condition + " ORDER BY ACHTERNAAM"));
        for (; !q.Query().Eof(); q->Next()) {
            const std::string line =
                NaamMetTussenvoegsel(FieldAsText(*q, "TUSSENVOEGSEL"), FieldAsText(*q, "ACHTERNAAM")) + ", " +
                FieldAsText(*q, "VOORNAAM");
            lbxPersoon->addItem(QString::fromStdString(line));
            // Appended in step with addItem, so index i of FPersoonIDList belongs to list row i.
            FPersoonIDList.Add(FieldAsInteger(*q, "PERSOONID", -1));
        }
    }
    // A single hit is selected and shown at once. With zero or several hits nothing is current and
    // the details stay blank until the user picks a row.
    if (lbxPersoon->count() == 1) {
        lbxPersoon->setCurrentRow(0);
        ShowPersoon(FPersoonIDList[0]);
    } else {
        lbxPersoon->setCurrentRow(-1);
        ClearDetails();
    }
    // Called explicitly because the signal blocker kept ListClick, which would otherwise do this,
    // from running.
    UpdateOK();
}

void TfrmZoekPersoon::ClearDetails() {
    // Resetting FPersoonID here keeps PersoonID at -1 whenever no details are shown.
    FPersoonID = -1;
    for (QLabel* label : {txtAchternaam, txtVoorNaam, txtPersoonStraatnaam, txtPersoonPostcodeNummer,
                          txtPersoonPlaats, txtSofinummer, txtEmail, txtTelefoon, txtMobiel,
                          txtPersoonGeboortedatum, txtGeslacht, txtPersoonGeboorteplaats, txtGeboorteLand}) {
        label->clear();
    }
    memPersoonHoortBij->clear();
}

// Reads the Persoon row into the labels, then lists the names of the subjects the person has a
// role with. For an unknown id the details are cleared and FPersoonID stays -1.
void TfrmZoekPersoon::ShowPersoon(int PersoonID) {
    {
        TQueryGuard q(Database().OpenQueryFmt("Select * from Persoon where PersoonID=%d", PersoonID));
        if (q->Eof()) {
            ClearDetails();
            return;
        }
        FPersoonID = FieldAsInteger(*q, "PERSOONID", -1);
        SetText(txtAchternaam,
                NaamMetTussenvoegsel(FieldAsText(*q, "TUSSENVOEGSEL"), FieldAsText(*q, "ACHTERNAAM")));
        SetText(txtVoorNaam, FieldAsText(*q, "VOORNAAM"));
        SetText(txtPersoonStraatnaam, FieldAsText(*q, "STRAAT"));
        SetText(txtPersoonPostcodeNummer, NormalizePostcodeString(FieldAsText(*q, "POSTCODE"), false, true));
        const std::string land = FieldAsText(*q, "LAND");
        // The place gets the country in brackets when one is stored: "Gent" with land "BE" shows
        // "Gent (BE)".
        SetText(txtPersoonPlaats, FieldAsText(*q, "PLAATS") + (land.empty() ? "" : " (" + land + ")"));
        SetText(txtSofinummer, FieldAsText(*q, "SOFINUMMER"));
        SetText(txtEmail, FieldAsText(*q, "EMAILADRES"));
        SetText(txtTelefoon, FieldAsText(*q, "TELEFOONNUMMER"));
        SetText(txtMobiel, FieldAsText(*q, "MOBIEL"));
        const TDateTime geboren = FieldAsDateTime(*q, "GEBOORTEDATUM");
        // A birth date of 10 or less is shown as "onbekend" instead of being formatted.
        SetText(txtPersoonGeboortedatum, geboren > 10 ? FormatDateTime("dd-mm-yyyy", geboren) : "onbekend");
        SetText(txtPersoonGeboorteplaats, FieldAsText(*q, "GEBOORTEPLAATS"));
        SetText(txtGeboorteLand, FieldAsText(*q, "GEBOORTELAND"));
        const std::string geslacht = UpperCase(FieldAsText(*q, "GESLACHT"));
        // The comparison ignores case: "m" and "M" give Man, "v" and "V" give Vrouw, and anything
        // else gives Onbekend.
        SetText(txtGeslacht, geslacht == "M" ? "Man" : geslacht == "V" ? "Vrouw" : "Onbekend");
    }
    // Subject ids are collected first, and this query is closed before the per-subject name
    // lookups below run their own queries.
    std::vector<int> subjects;
    {
        TQueryGuard q(Database().OpenQueryFmt(
            "select distinct(subjectnr) from rolpersoon where persoonnr = %d", PersoonID));
        for (; !q->Eof(); q->Next()) {
            if (!q->Fields(0).IsNull()) {
                subjects.push_back(q->Fields(0).AsInteger());
            }
        }
    }
    std::string text;
    for (int subject : subjects) {
        const std::string naam =
            Trim(Database().GetText("SELECT NAAM FROM SUBJECT WHERE SUBJECTID = " + std::to_string(subject)));
        // Subjects whose name is empty or missing are skipped.
        if (naam.empty()) {
            continue;
        }
        // The first name gets the lead-in text and later names follow after a comma, as in "Staat
        // genoteerd bij subject A, B".
        text += text.empty() ? "Staat genoteerd bij subject " + naam : ", " + naam;
    }
    memPersoonHoortBij->setPlainText(QString::fromStdString(text));
}

// The row is checked against the id list because currentRow is -1 when nothing is current.
// UpdateOK runs even after an exception, so OK keeps following the list.
void TfrmZoekPersoon::ListClick() {
    try {
        const int row = lbxPersoon->currentRow();
        if (row >= 0 && row < FPersoonIDList.Count()) {
            ShowPersoon(FPersoonIDList[row]);
        } else {
            ClearDetails();
        }
    } catch (const std::exception& e) {
        Fail(e);
    }
    UpdateOK();
}

void TfrmZoekPersoon::UpdateOK() {
    cmdOK->setEnabled(lbxPersoon->currentRow() >= 0);
}

// Returns "onbekend" unless exactly one row has the id. Otherwise it gives first name, full
// surname, birth date and birth place, used in the merge question.
std::string TfrmZoekPersoon::DescribePersoon(int PersoonID) {
    TQueryGuard q(Database().OpenQueryFmt("Select * from Persoon where PersoonID=%d", PersoonID));
    if (q->RecordCount() != 1) {
        return "onbekend";
    }
    return FieldAsText(*q, "VOORNAAM") + " " +
           NaamMetTussenvoegsel(FieldAsText(*q, "TUSSENVOEGSEL"), FieldAsText(*q, "ACHTERNAAM")) +
           Format(", geboren %s te %s", FormatDateTime("d mmm yyyy", FieldAsDateTime(*q, "GEBOORTEDATUM")),
                  FieldAsText(*q, "GEBOORTEPLAATS"));
}

// The current row is the person that is kept, and every other selected row is merged into it. The
// current row need not be selected itself.
void TfrmZoekPersoon::CheckOpDubbel() {
    const int current = lbxPersoon->currentRow();
    if (current < 0 || current >= FPersoonIDList.Count()) {
        return;
    }
    try {
        const int hoofd = FPersoonIDList[current];
        FPersoonID = hoofd;
        std::vector<int> dubbelen;
        for (int row = 0; row < lbxPersoon->count(); ++row) {
            // The kept person's id is skipped even when its row is selected, so it is never merged
            // into itself.
            if (lbxPersoon->item(row)->isSelected() && FPersoonIDList[row] != hoofd) {
                dubbelen.push_back(FPersoonIDList[row]);
            }
        }
        // Only one person selected, or only the current one, means there is nothing to merge, so
        // the user is told to select more.
        if (dubbelen.empty()) {
            ShowInformation("selecteer meerdere personen");
            return;
        }
        const std::string beschrijving = DescribePersoon(hoofd);
        // The wording differs for one or several extra persons. The count is cast to int to match
        // the %d format.
        const std::string vraag =
            dubbelen.size() == 1
                ? Format("De geselecteerde extra persoon wordt verwijderd, en vervangen door de huidige %s",
                         beschrijving)
                : Format(
                      "Alle geselecteerde %d extra personen worden verwijderd, en vervangen door de huidige "
                      "%s",
                      static_cast<int>(dubbelen.size()), beschrijving);
        if (!AskQuestion(vraag)) {
            return;
        }
        // After the merge the details and the search text are reset, and the list is rebuilt from
        // an empty surname. It then shows every natural person again, without stale rows.
        VoegPersonenSamen(Database(), hoofd, dubbelen);
        ClearDetails();
        txtZoekAchternaam->clear();
        FillPersoonList("");
    } catch (const std::exception& e) {
        Fail(e);
    }
}

// Logs the message as an error and shows it to the user; the dialog stays open afterwards.
void TfrmZoekPersoon::Fail(const std::exception& e) {
    AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
    ShowError(e.what());
}

// Focus moves to the surname field after the base show, so typing can start at once.
void TfrmZoekPersoon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtZoekAchternaam->setFocus();
}
