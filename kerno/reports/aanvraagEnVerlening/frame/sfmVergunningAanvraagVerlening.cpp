/*
 * The screen of the "Aanvraag en verlening" list. It passes the module and a set of period
 * controls to the list frame, and it defaults the period to thirty days ago up to tomorrow. Until
 * a calculation has filled the result, it shows the empty list's columns.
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
    : TsfmListFrame(AOwner, AanvraagEnVerleningModule(), QStringLiteral("Overzicht")),
      FPeriod(CriteriaBox(), CriteriaLayout()) {}

void TsfmVergunningAanvraagVerlening::Initialize() {
    const QDate today = QDate::currentDate();
    dtpVan->setDate(today.addDays(-30));
    dtpTot->setDate(today.addDays(1));
    ShowResult();
}

TSettingValues TsfmVergunningAanvraagVerlening::CurrentSettings() const {
    TSettingValues values;
    // Only the period controls contribute setting values; no other control of this frame feeds the
    // calculation.
    FPeriod.AddSettings(values);
    return values;
}

void TsfmVergunningAanvraagVerlening::ShowResult() {
    // Before the first calculation the list shows its columns, the date column titled "Aanvraagdatum".
    if (Result().Tables.empty()) {
        ResultView()->SetTable(EmptyAanvraagEnVerleningList());
        return;
    }
    TsfmListFrame::ShowResult();
}
