#pragma once

#include <QDate>
#include <QString>

#include <string>

#include "ReportModule.h"

class QDateEdit;
class QGridLayout;
class QRadioButton;
class QWidget;

// Controls that the permit report frames share.
// The date as a setting value (jjjj-mm-dd).
std::string DateSetting(const QDateEdit* edit);

// The period of the permit lists: "Van :" and "t/m" on the first row of the criteria grid, and below them
// whether the period holds the decision date ("Besluit datum", chosen at first) or the application date.
struct TPermitPeriodControls {
    TPermitPeriodControls(QWidget* box, QGridLayout* grid);
    // dtpVan, dtpTot, rbAanvraagDatum and rbBekendmaking as the modules' settings name them.
    void AddSettings(TSettingValues& values) const;

    QDateEdit* dtpVan;
    QDateEdit* dtpTot;
    QRadioButton* rbBekendmaking;
    QRadioButton* rbAanvraagDatum;
};
