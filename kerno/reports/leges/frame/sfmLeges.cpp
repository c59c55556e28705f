/*
 * Builds the criteria frame of the fees list: one check box and one control per criterion, placed
 * in the list frame's criteria grid, plus the choice between companies and persons. Each widget's
 * object name is the key of its module setting, so Initialize can find its choice items, check
 * state and date among the module's setting specs, and CurrentSettings can write the state back
 * under the same names. Toggling any check box re-applies the enable rule and refreshes the
 * frame's UI.
 */
#include "sfmLeges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "PelvanDatabase.h"
#include "ReportSettings.h"
#include "XODateTime.h"
#include "leges.h"
#include "modFrames.h"

namespace {

// Creation and naming stay one expression; the name given here is the key that Initialize and
// CurrentSettings look up, so it must equal the module's setting name.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Converts the edit's date to a TDateTime through EncodeDate and then to its setting text, the
// same way the module builds its own date defaults.
std::string DateText(const QDateEdit* edit) {
    const QDate d = edit->date();
    return DateSettingText(EncodeDate(d.year(), d.month(), d.day()));
}

// Fills a choice list with the setting's items; the empty item ("none chosen") is no item of the list but
// the state without a selection.
void FillChoice(QComboBox* combo, const TSettingSpec* spec) {
    // Clearing first keeps a repeated Initialize from adding the items twice.
    combo->clear();
    // A name without a spec leaves the list empty, so its current text stays empty.
    if (spec == nullptr) {
        return;
    }
    for (const std::string& item : spec->Allowed) {
        // The empty item is skipped. The reason and payment lists start with one, and that state
        // is shown as no selection instead.
        if (!item.empty()) {
            combo->addItem(QString::fromStdString(item));
        }
    }
    // findText gives -1 when the default is not among the items, for example the empty default of
    // the reason. Index -1 leaves nothing selected, and CurrentSettings then reports the empty
    // text.
    combo->setCurrentIndex(combo->findText(QString::fromStdString(spec->Default), Qt::MatchExactly));
}

}  // namespace

// All widgets get the criteria box as their parent, so Qt deletes them with the box.
TsfmLeges::TsfmLeges(QWidget* AOwner) : TsfmListFrame(AOwner, LegesModule(), QStringLiteral("&Ophalen")) {
    setObjectName(QStringLiteral("sfmLeges"));
    CriteriaBox()->setTitle(QStringLiteral("Leges"));
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    chkProduktType = Named(new QCheckBox(QStringLiteral("ProduktType"), box), "chkProduktType");
    cbxProduktType = Named(new QComboBox(box), "cbxProduktType");
    chkSoortLeges = Named(new QCheckBox(QStringLiteral("Soort leges"), box), "chkSoortLeges");
    cbxSoortLeges = Named(new QComboBox(box), "cbxSoortLeges");
    chkPeriode = Named(new QCheckBox(QStringLiteral("Periode"), box), "chkPeriode");
    dtpPeriodeVan = Named(new QDateEdit(box), "dtpPeriodeVan");
    dtpPeriodeTot = Named(new QDateEdit(box), "dtpPeriodeTot");
    chkBetaald = Named(new QCheckBox(QStringLiteral("Ontvangen"), box), "chkBetaald");
    cbxBetaald = Named(new QComboBox(box), "cbxBetaald");
    chkReden = Named(new QCheckBox(QStringLiteral("Reden"), box), "chkReden");
    cbxRedenAanvraag = Named(new QComboBox(box), "cbxRedenAanvraag");
    chkBetaalwijze = Named(new QCheckBox(QStringLiteral("Betaalwijze"), box), "chkBetaalwijze");
    cbxBetaalwijze = Named(new QComboBox(box), "cbxBetaalwijze");
    cbxPersoonBedrijf = Named(new QComboBox(box), "cbxPersoonBedrijf");
    // Both period edits show day-month-year and open a calendar.
    for (QDateEdit* d : {dtpPeriodeVan, dtpPeriodeTot}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d-M-yyyy"));
    }
    cmdCalc->setObjectName(QStringLiteral("cmdGo"));

    // Columns 0 to 3 hold product type, kind, period and received, with each choice spanning three
    // columns. In the period row the from date, the "t/m" label and the to date share those
    // columns. Columns 4 and 5 hold reason, way of payment and the holder kind.
    grid->addWidget(chkProduktType, 0, 0);
    grid->addWidget(cbxProduktType, 0, 1, 1, 3);
    grid->addWidget(chkSoortLeges, 1, 0);
    grid->addWidget(cbxSoortLeges, 1, 1, 1, 3);
    grid->addWidget(chkPeriode, 2, 0);
    grid->addWidget(dtpPeriodeVan, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("t/m"), box), 2, 2);
    grid->addWidget(dtpPeriodeTot, 2, 3);
    grid->addWidget(chkBetaald, 3, 0);
    grid->addWidget(cbxBetaald, 3, 1, 1, 3);
    grid->addWidget(chkReden, 0, 4);
    grid->addWidget(cbxRedenAanvraag, 0, 5);
    grid->addWidget(chkBetaalwijze, 1, 4);
    grid->addWidget(cbxBetaalwijze, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Persoon/bedrijf"), box), 2, 4);
    grid->addWidget(cbxPersoonBedrijf, 2, 5);

    for (QCheckBox* check :
         {chkProduktType, chkSoortLeges, chkPeriode, chkBetaald, chkReden, chkBetaalwijze}) {
        // The enable state is updated before DoUpdateUI runs, so the refresh sees the new state.
        connect(check, &QCheckBox::toggled, this, [this] {
            ApplyEnableRule();
            DoUpdateUI();
        });
    }
    // No check box is checked yet, so every criterion control starts disabled.
    ApplyEnableRule();
}

void TsfmLeges::Initialize() {
    // The settings are read with the database because the product-type choices come from it.
    TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
    const std::vector<TSettingSpec> specs = Module().Settings(context);
    for (QComboBox* combo :
         {cbxProduktType, cbxSoortLeges, cbxBetaald, cbxRedenAanvraag, cbxBetaalwijze, cbxPersoonBedrijf}) {
        FillChoice(combo, FindSetting(specs, combo->objectName().toStdString()));
    }
    for (QCheckBox* check :
         {chkProduktType, chkSoortLeges, chkPeriode, chkBetaald, chkReden, chkBetaalwijze}) {
        const TSettingSpec* spec = FindSetting(specs, check->objectName().toStdString());
        // A check box is checked only when its default is exactly "1". A missing spec leaves it
        // unchecked.
        check->setChecked(spec != nullptr && spec->Default == "1");
    }
    for (QDateEdit* date : {dtpPeriodeVan, dtpPeriodeTot}) {
        const TSettingSpec* spec = FindSetting(specs, date->objectName().toStdString());
        if (spec != nullptr) {
            // The default text is read in the "yyyy-MM-dd" form.
            date->setDate(
                QDate::fromString(QString::fromStdString(spec->Default), QStringLiteral("yyyy-MM-dd")));
        }
    }
    // setChecked emits toggled only when the state changes, so this call also covers check boxes
    // whose state stayed the same.
    ApplyEnableRule();
}

void TsfmLeges::ApplyEnableRule() {
    cbxProduktType->setEnabled(chkProduktType->isChecked());
    cbxSoortLeges->setEnabled(chkSoortLeges->isChecked());
    dtpPeriodeVan->setEnabled(chkPeriode->isChecked());
    dtpPeriodeTot->setEnabled(chkPeriode->isChecked());
    cbxBetaald->setEnabled(chkBetaald->isChecked());
    cbxRedenAanvraag->setEnabled(chkReden->isChecked());
    cbxBetaalwijze->setEnabled(chkBetaalwijze->isChecked());
}

TSettingValues TsfmLeges::CurrentSettings() const {
    TSettingValues values;
    for (const QCheckBox* check :
         {chkProduktType, chkSoortLeges, chkPeriode, chkBetaald, chkReden, chkBetaalwijze}) {
        // Each flag is stored as text through FlagSettingText under the check box's name.
        values[check->objectName().toStdString()] = FlagSettingText(check->isChecked());
    }
    for (const QComboBox* combo :
         {cbxProduktType, cbxSoortLeges, cbxBetaald, cbxRedenAanvraag, cbxBetaalwijze, cbxPersoonBedrijf}) {
        // Without a selection the text is empty: "none chosen".
        values[combo->objectName().toStdString()] = combo->currentText().toStdString();
    }
    // Both dates are always written, even when the period is not checked; the module reads them
    // only when chkPeriode is set.
    values["dtpPeriodeVan"] = DateText(dtpPeriodeVan);
    values["dtpPeriodeTot"] = DateText(dtpPeriodeTot);
    return values;
}
