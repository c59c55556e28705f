/*
 * The screen of both application lists. The constructor lays out the criteria controls in a grid,
 * adds the decision choice only for the decided list, and connects changes to a recalculation.
 * Initialize fills the choices from the database and sets the period to one month up to now,
 * keeping FInitialized false so the filling triggers nothing, then calculates once.
 * CurrentSettings turns the controls back into the setting texts the module checks, and Finalize
 * stops recalculation before finalizing the search screen and user picker.
 */
#include "sfmAanvragen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "AanvragenModule.h"
#include "FoldSection.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "UserPicker.h"
#include "XODateTime.h"
#include "afgerondeAanvragen.h"
#include "lopendeAanvragen.h"
#include "modDataParent.h"
#include "sfmZoekScherm.h"
#include "xolib.h"

namespace {

// DecodeDateTime splits the value into parts, milliseconds included, so a round trip through
// FromQDateTime keeps the time of day.
QDateTime ToQDateTime(TDateTime value) {
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
    DecodeDateTime(value, y, m, d, h, n, s, z);
    return QDateTime(QDate(y, m, d), QTime(h, n, s, z));
}

TDateTime FromQDateTime(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

// The picker displays only the date, yet it holds a time as well; CurrentSettings passes on just
// the date.
QDateTimeEdit* MakeDateTimePicker(QWidget* parent, const char* name) {
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("d-M-yyyy"));
    return picker;
}

}  // namespace

// Without a kind, the frame shows the decided list.
TsfmAanvragen::TsfmAanvragen(QWidget* AOwner) : TsfmAanvragen(AOwner, TAanvragenSoort::Afgerond) {}

TsfmAanvragen::TsfmAanvragen(QWidget* AOwner, TAanvragenSoort Soort)
    : TsfmListFrame(
          AOwner, Soort == TAanvragenSoort::Afgerond ? AfgerondeAanvragenModule() : LopendeAanvragenModule(),
          QStringLiteral("Grafiek")) {
    CriteriaBox()->setTitle(QStringLiteral("Selectie criteria"));
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    // Each label gets its control as buddy and takes the cell to the left of it or to its given
    // position.
    auto label = [&](const char* text, QWidget* buddy, int row, int col) {
        auto* l = new QLabel(QString::fromUtf8(text), box);
        l->setBuddy(buddy);
        grid->addWidget(l, row, col);
    };

    cbxProduktType = new QComboBox(box);
    cbxProduktType->setObjectName(QStringLiteral("cbxProduktType"));
    label("Produkt", cbxProduktType, 0, 0);
    grid->addWidget(cbxProduktType, 0, 1);
    dtpVan = MakeDateTimePicker(box, "dtpVan");
    label("Aanvraag van", dtpVan, 1, 0);
    grid->addWidget(dtpVan, 1, 1);
    dtpTot = MakeDateTimePicker(box, "dtpTot");
    label("tot", dtpTot, 1, 2);
    grid->addWidget(dtpTot, 1, 3);
    cbxGebruiker = new TUserPicker(box);
    label("Gebruiker", cbxGebruiker, 2, 0);
    grid->addWidget(cbxGebruiker, 2, 1);
    if (Soort == TAanvragenSoort::Afgerond) {
        cbxBesluit = new QComboBox(box);
        cbxBesluit->setObjectName(QStringLiteral("cbxBesluit"));
        label("Besluit", cbxBesluit, 2, 2);
        grid->addWidget(cbxBesluit, 2, 3);
    }
    chkIndienKanaal = new QCheckBox(QStringLiteral("Indienkanaal"), box);
    chkIndienKanaal->setObjectName(QStringLiteral("chkIndienKanaal"));
    grid->addWidget(chkIndienKanaal, 3, 0);
    cbxIndienKanaal = new QComboBox(box);
    cbxIndienKanaal->setObjectName(QStringLiteral("cbxIndienKanaal"));
    // Disabled until chkIndienKanaal is checked; the toggle handler below only enables it and does
    // not recalculate.
    cbxIndienKanaal->setEnabled(false);
    grid->addWidget(cbxIndienKanaal, 3, 1);
    chkAggregate = new QCheckBox(QStringLiteral("Aggregeren"), box);
    chkAggregate->setObjectName(QStringLiteral("chkAggregate"));
    grid->addWidget(chkAggregate, 3, 2);
    sfmZoekScherm1 = new TsfmZoekScherm(box);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    // The search screen sits in a folded section spanning from column 0 to the last column.
    FZoeken = FoldedSubjectSearch(sfmZoekScherm1, box);
    grid->addWidget(FZoeken, 4, 0, 1, -1);

    // Signals fired while Initialize fills the controls are ignored because FInitialized is still
    // false, and later ones run through GuardedCall.
    auto recalc = [this] {
        if (FInitialized) {
            GuardedCall([this] { Recalculate(); });
        }
    };
    connect(cbxProduktType, &QComboBox::currentIndexChanged, this, recalc);
    connect(cbxGebruiker, &QComboBox::currentIndexChanged, this, recalc);
    if (cbxBesluit != nullptr) {
        connect(cbxBesluit, &QComboBox::currentIndexChanged, this, recalc);
    }
    connect(chkAggregate, &QCheckBox::toggled, this, recalc);
    connect(chkIndienKanaal, &QCheckBox::toggled, this,
            [this](bool checked) { cbxIndienKanaal->setEnabled(checked); });
    // Date changes only keep Van at or before Tot; they do not recalculate.
    connect(dtpVan, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpVanChange(); });
    connect(dtpTot, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpTotChange(); });
}

void TsfmAanvragen::Initialize() {
    FInitialized = false;
    FillProduktTypeCombo(cbxProduktType, false);
    sfmZoekScherm1->ShowForSubjectIds();
    const TDateTime now = Now();
    // Tot is set before Van. Each change handler moves the other picker only when Van would lie
    // after Tot, so the end result is a month ago up to now.
    dtpTot->setDateTime(ToQDateTime(now));
    cbxGebruiker->Fill();
    if (cbxBesluit != nullptr) {
        cbxBesluit->clear();
        for (const std::string& besluit : ReadBesluiten(PelvanDatabase())) {
            cbxBesluit->addItem(QString::fromStdString(besluit));
        }
        cbxBesluit->setCurrentIndex(0);
    }
    TComboItems kanalen;
    modDataParent().GetZaakInitiatorList(kanalen);
    cbxIndienKanaal->clear();
    for (const TComboItem& kanaal : kanalen) {
        // Each item carries its channel id, or -1 for a channel without one.
        cbxIndienKanaal->addItem(QString::fromStdString(kanaal.Text), kanaal.Id() ? *kanaal.Id() : -1);
    }
    if (cbxIndienKanaal->count() > 0) {
        cbxIndienKanaal->setCurrentIndex(0);
    }
    cbxGebruiker->setCurrentIndex(0);
    dtpVan->setDateTime(ToQDateTime(IncMonthExt(-1, now)));
    FInitialized = true;
    // Called directly, not through GuardedCall, so an error of the first calculation reaches the
    // caller of Initialize.
    Recalculate();
}

void TsfmAanvragen::Finalize() {
    FInitialized = false;
    sfmZoekScherm1->Finalize();
    cbxGebruiker->Forget();
}

void TsfmAanvragen::Recalculate() {
    RunCalculation();
}

void TsfmAanvragen::dtpVanChange() {
    // Setting dtpTot fires dtpTotChange, which finds the two equal and changes nothing, so the
    // handlers do not loop.
    if (dtpVan->dateTime() > dtpTot->dateTime()) {
        dtpTot->setDateTime(dtpVan->dateTime());
    }
}

void TsfmAanvragen::dtpTotChange() {
    if (dtpVan->dateTime() > dtpTot->dateTime()) {
        dtpVan->setDateTime(dtpTot->dateTime());
    }
}

TSettingValues TsfmAanvragen::CurrentSettings() const {
    // The period counts in whole days, as in batch: the pickers' dates, whatever their time of day.
    TSettingValues values = SubjectCriteriaToSettings(sfmZoekScherm1->Criteria());
    // Index 0, "Alle vergunningen", is sent as "#0" rather than as its text; later items are sent
    // by caption.
    values["cbxProduktType"] =
        cbxProduktType->currentIndex() > 0 ? cbxProduktType->currentText().toStdString() : "#0";
    values["dtpVan"] = DateSettingText(FromQDateTime(dtpVan->dateTime()));
    values["dtpTot"] = DateSettingText(FromQDateTime(dtpTot->dateTime()));
    values["cbxGebruiker"] =
        cbxGebruiker->currentIndex() > 0 ? cbxGebruiker->currentText().toStdString() : "#0";
    if (cbxBesluit != nullptr) {
        // The empty first item sends an empty text, which the criteria check reads as every
        // decision.
        values["cbxBesluit"] = cbxBesluit->currentIndex() > 0 ? cbxBesluit->currentText().toStdString() : "";
    }
    // With an empty channel list the index is -1. The filter then stays off even when checked, and
    // cbxIndienKanaal is left out of the values.
    values["chkIndienKanaal"] =
        FlagSettingText(chkIndienKanaal->isChecked() && cbxIndienKanaal->currentIndex() >= 0);
    if (cbxIndienKanaal->currentIndex() >= 0) {
        values["cbxIndienKanaal"] = cbxIndienKanaal->currentText().toStdString();
    }
    values["chkAggregate"] = FlagSettingText(chkAggregate->isChecked());
    return values;
}
