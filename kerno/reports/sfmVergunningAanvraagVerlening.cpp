/*
 * Lays out the period pickers and the choice between decision date and application date in the
 * list frame's criteria box. Initialize sets the period and shows the list. CurrentSettings stores
 * both pickers and both radio states under the widgets' object names. ShowResult shows a prepared
 * empty table until a calculation has produced one.
 */
#include "sfmVergunningAanvraagVerlening.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "PermitFrameControls.h"
#include "ReportSettings.h"
#include "ResultTableView.h"
#include "aanvraagEnVerlening.h"

TsfmVergunningAanvraagVerlening::TsfmVergunningAanvraagVerlening(QWidget* AOwner)
    : TsfmListFrame(AOwner, AanvraagEnVerleningModule(), QStringLiteral("Overzicht")) {
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    dtpVan = PermitDateEdit(box, "dtpVan");
    dtpTot = PermitDateEdit(box, "dtpTot");
    rbBekendmaking = new QRadioButton(QStringLiteral("Besluit datum"), box);
    rbBekendmaking->setObjectName(QStringLiteral("rbBekendmaking"));
    // The decision date is the default. Both buttons have the box as parent, so Qt's
    // auto-exclusivity lets only one of them be checked.
    rbBekendmaking->setChecked(true);
    rbAanvraagDatum = new QRadioButton(QStringLiteral("aanvraagdatum"), box);
    rbAanvraagDatum->setObjectName(QStringLiteral("rbAanvraagDatum"));
    grid->addWidget(new QLabel(QStringLiteral("Van :"), box), 0, 0);
    grid->addWidget(dtpVan, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("t/m"), box), 0, 2);
    grid->addWidget(dtpTot, 0, 3);
    grid->addWidget(rbBekendmaking, 1, 1);
    grid->addWidget(rbAanvraagDatum, 1, 3);
}

void TsfmVergunningAanvraagVerlening::Initialize() {
    const QDate today = QDate::currentDate();
    dtpVan->setDate(today.addDays(-30));
    // The period runs from thirty days ago through tomorrow, so today is included whatever the
    // time of day.
    dtpTot->setDate(today.addDays(1));
    ShowResult();
}

TSettingValues TsfmVergunningAanvraagVerlening::CurrentSettings() const {
    return {
        {"dtpVan", DateSetting(dtpVan)},
        {"dtpTot", DateSetting(dtpTot)},
        {"rbAanvraagDatum", FlagSettingText(rbAanvraagDatum->isChecked())},
        {"rbBekendmaking", FlagSettingText(rbBekendmaking->isChecked())},
    };
}

void TsfmVergunningAanvraagVerlening::ShowResult() {
    // Before the first calculation the list shows its columns, the date column titled "Aanvraagdatum".
    if (Result().Tables.empty()) {
        // The early return skips the base class, which would otherwise show the empty result.
        ResultView()->SetTable(EmptyAanvraagEnVerleningList());
        return;
    }
    TsfmListFrame::ShowResult();
}
