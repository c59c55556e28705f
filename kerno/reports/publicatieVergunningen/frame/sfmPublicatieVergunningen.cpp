/*
 * Provides the criteria frame of the publication list. The constructor adds, next to the shared
 * period controls, a reason checkbox with an editable reason combo and an events checkbox, and
 * links the checkbox to the combo's enabled state. CurrentSettings sends all these values, with
 * the period's own, to the module.
 */
#include "sfmPublicatieVergunningen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "PermitFrameControls.h"
#include "PermitReportSupport.h"
#include "ReportSettings.h"
#include "publicatieVergunningen.h"

// FPeriod is built first, so its control pointers are already set when the public pointer members
// are initialized from them.
TsfmPublicatieVergunningen::TsfmPublicatieVergunningen(QWidget* AOwner)
    : TsfmListFrame(AOwner, PublicatieVergunningenModule(), QStringLiteral("Overzicht")),
      FPeriod(CriteriaBox(), CriteriaLayout()) {
    CriteriaBox()->setTitle(QStringLiteral("Selectie criteria"));
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    chkReden = new QCheckBox(QStringLiteral("Reden"), box);
    chkReden->setObjectName(QStringLiteral("chkReden"));
    cbxRedenAanvraag = new QComboBox(box);
    cbxRedenAanvraag->setObjectName(QStringLiteral("cbxRedenAanvraag"));
    cbxRedenAanvraag->setEditable(true);
    // Typed free text stays the current text but is never added as an item.
    cbxRedenAanvraag->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : RedenAanvraagItems()) {
        cbxRedenAanvraag->addItem(QString::fromStdString(item));
    }
    chkEvenementen = new QCheckBox(QStringLiteral("Evenementen"), box);
    chkEvenementen->setObjectName(QStringLiteral("chkEvenementen"));

    grid->addWidget(chkReden, 2, 0);
    grid->addWidget(cbxRedenAanvraag, 2, 1, 1, 3);
    grid->addWidget(chkEvenementen, 3, 0, 1, 2);
    connect(chkReden, &QCheckBox::toggled, this, [this] { chkRedenClick(); });
}

// These dates match the module's own setting defaults of today minus 30 and today plus 1.
void TsfmPublicatieVergunningen::Initialize() {
    const QDate today = QDate::currentDate();
    dtpVan->setDate(today.addDays(-30));
    dtpTot->setDate(today.addDays(1));
    // This is called directly because the checkbox starts unchecked and emits no toggle, so the
    // combo's enabled state is synced here.
    chkRedenClick();
}

void TsfmPublicatieVergunningen::chkRedenClick() {
    cbxRedenAanvraag->setEnabled(chkReden->isChecked());
}

TSettingValues TsfmPublicatieVergunningen::CurrentSettings() const {
    TSettingValues values{
        {"chkReden", FlagSettingText(chkReden->isChecked())},
        {"cbxRedenAanvraag", cbxRedenAanvraag->currentText().toStdString()},
        {"chkEvenementen", FlagSettingText(chkEvenementen->isChecked())},
    };
    FPeriod.AddSettings(values);
    return values;
}
