/*
 * Builds the shared period controls of the permit frames in a criteria grid and turns their state
 * into setting values. The constructor puts both pickers on row 0 with their labels and the two
 * radio buttons on row 1 beneath them. AddSettings then reads them under keys equal to the
 * widgets' object names.
 */
#include "PermitFrameControls.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "ReportDates.h"
#include "ReportSettings.h"

// The text is always yyyy-MM-dd, whatever the picker's d-M-yyyy display format, so a stored
// setting does not depend on how the date is shown.
std::string DateSetting(const QDateEdit* edit) {
    return edit->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

TPermitPeriodControls::TPermitPeriodControls(QWidget* box, QGridLayout* grid)
    : dtpVan(MakeDatePicker(box, "dtpVan", "d-M-yyyy")),
      dtpTot(MakeDatePicker(box, "dtpTot", "d-M-yyyy")),
      rbBekendmaking(new QRadioButton(QStringLiteral("Besluit datum"), box)),
      rbAanvraagDatum(new QRadioButton(QStringLiteral("aanvraagdatum"), box)) {
    rbBekendmaking->setObjectName(QStringLiteral("rbBekendmaking"));
    rbBekendmaking->setChecked(true);
    rbAanvraagDatum->setObjectName(QStringLiteral("rbAanvraagDatum"));
    grid->addWidget(new QLabel(QStringLiteral("Van :"), box), 0, 0);
    grid->addWidget(dtpVan, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("t/m"), box), 0, 2);
    grid->addWidget(dtpTot, 0, 3);
    grid->addWidget(rbBekendmaking, 1, 1);
    grid->addWidget(rbAanvraagDatum, 1, 3);
}

void TPermitPeriodControls::AddSettings(TSettingValues& values) const {
    values["dtpVan"] = DateSetting(dtpVan);
    values["dtpTot"] = DateSetting(dtpTot);
    values["rbAanvraagDatum"] = FlagSettingText(rbAanvraagDatum->isChecked());
    values["rbBekendmaking"] = FlagSettingText(rbBekendmaking->isChecked());
}
