/*
 * Builds and runs the criteria panel of the list frame for administrative measures. The
 * constructor creates three checked lists, the period pickers from AddMomentPeriod, two ticks, a
 * reason field, two fixed lists and an embedded subject search, and lays them out in rows 0 to 4
 * of a six-column grid. Initialize first fills the checked lists from the database while FUpdating
 * is set, and then runs a single calculation. Recalculate skips the calculation while FUpdating is
 * set. CurrentSettings reads the controls back into setting values whose keys are the controls'
 * object names.
 */
#include "sfmBestuurlijkeMaatregel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "CheckedComboBox.h"
#include "FoldSection.h"
#include "FrameDates.h"
#include "GuardedCall.h"
#include "MomentPeriod.h"
#include "PelvanDatabase.h"
#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "sfmZoekScherm.h"
#include "xolib.h"

namespace {

// The object name doubles as the control's setting key in CurrentSettings. lines caps how many
// items the popup shows before it scrolls, and the minimum contents length keeps the box about 20
// characters wide.
TCheckedComboBox* MakeCheckedList(QWidget* parent, const char* name, int lines) {
    auto* list = new TCheckedComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMaxVisibleItems(lines);
    list->setMinimumContentsLength(20);
    return list;
}

// Items are added in vector order, so a combo index is also the position in items. CurrentSettings
// relies on this when it indexes the same vector.
QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const std::string& item : items) {
        list->addItem(QString::fromStdString(item));
    }
    return list;
}

// Clearing first means each Initialize replaces the items instead of adding to them.
void Fill(TCheckedComboBox* list, const std::vector<TCheckListItem>& items) {
    list->Clear();
    for (const TCheckListItem& item : items) {
        list->AddCheckItem(item.Text, item.Id);
    }
}

}  // namespace

TsfmBestuurlijkeMaatregel::TsfmBestuurlijkeMaatregel(QWidget* AOwner)
    : TsfmListFrame(AOwner, BestuurlijkeMaatregelenModule(), QStringLiteral("Grafiek")) {
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    cbxDossiersoort = MakeCheckedList(box, "cbxDossiersoort", 8);
    // The period pickers are owned by the frame's grid; only the two editors are kept as members.
    const TMomentPeriod period = AddMomentPeriod(box, grid, 0);
    dtpVan = period.Van;
    dtpTot = period.Tot;
    cbxAanleiding = MakeCheckedList(box, "cbxAanleiding", 15);
    cbxBeslissing = MakeCheckedList(box, "cbxBeslissing", 15);
    chkSpoedsluiting = new QCheckBox(QStringLiteral("met spoedsluiting"), box);
    chkSpoedsluiting->setObjectName(QStringLiteral("chkSpoedsluiting"));
    chkNietInBehandeling = new QCheckBox(QStringLiteral("Niet in behandeling"), box);
    chkNietInBehandeling->setObjectName(QStringLiteral("chkNietInBehandeling"));
    txtRedenNietInBehandeling = new QLineEdit(box);
    txtRedenNietInBehandeling->setObjectName(QStringLiteral("txtRedenNietInBehandeling"));
    cbxTypePand = MakeList(box, "cbxTypePand", TypePandItems());
    cbxTypeControle = MakeList(box, "cbxTypeControle", TypeControleItems());
    sfmZoekScherm1 = new TsfmZoekScherm(box);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));

    // Each label sits in the column left of its control. Spans such as (1, 3) stretch a control to
    // column 5, and the folded subject search takes the full six columns of row 4.
    grid->addWidget(new QLabel(QStringLiteral("Dossiersoort"), box), 0, 0);
    grid->addWidget(cbxDossiersoort, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Aanleiding"), box), 1, 0);
    grid->addWidget(cbxAanleiding, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Beslissing"), box), 1, 2);
    grid->addWidget(cbxBeslissing, 1, 3, 1, 3);
    grid->addWidget(chkSpoedsluiting, 2, 0, 1, 2);
    grid->addWidget(chkNietInBehandeling, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Reden"), box), 2, 4);
    grid->addWidget(txtRedenNietInBehandeling, 2, 5);
    grid->addWidget(new QLabel(QStringLiteral("Type pand"), box), 3, 0);
    grid->addWidget(cbxTypePand, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Rapport"), box), 3, 2);
    grid->addWidget(cbxTypeControle, 3, 3, 1, 3);
    grid->addWidget(FoldedSubjectSearch(sfmZoekScherm1, box), 4, 0, 1, 6);

    // Only these three lists and the spoedsluiting tick trigger a calculation. The other criteria
    // take effect at the next calculation.
    for (TCheckedComboBox* list : {cbxDossiersoort, cbxAanleiding, cbxBeslissing}) {
        connect(list, &TCheckedComboBox::CheckedChanged, this,
                [this] { GuardedCall([this] { Recalculate(); }); });
    }
    connect(chkSpoedsluiting, &QCheckBox::toggled, this, [this] { GuardedCall([this] { Recalculate(); }); });
}

void TsfmBestuurlijkeMaatregel::Initialize() {
    sfmZoekScherm1->ShowForSubjectIds();
    // Set so that any signal from the date change or the list refill below does not start a
    // calculation of its own.
    FUpdating = true;
    SetLastMonth({dtpVan, dtpTot}, Now());
    const TMaatregelLists lists = ReadMaatregelLists(PelvanDatabase());
    Fill(cbxDossiersoort, lists.Dossiersoorten);
    Fill(cbxAanleiding, lists.Aanleidingen);
    Fill(cbxBeslissing, lists.Beslissingen);
    FUpdating = false;
    // One calculation, with the default last month and the freshly filled lists.
    Recalculate();
}

void TsfmBestuurlijkeMaatregel::Finalize() {
    sfmZoekScherm1->Finalize();
}

void TsfmBestuurlijkeMaatregel::Recalculate() {
    // Suppressed while Initialize is setting the controls.
    if (!FUpdating) {
        RunCalculation();
    }
}

TSettingValues TsfmBestuurlijkeMaatregel::CurrentSettings() const {
    // The period counts in whole days, as in batch: the pickers' dates, whatever their time of day.
    TSettingValues values = SubjectCriteriaToSettings(sfmZoekScherm1->Criteria());
    // The keys equal the object names given in the constructor.
    values["cbxDossiersoort"] = cbxDossiersoort->CheckedSetting();
    values["cbxAanleiding"] = cbxAanleiding->CheckedSetting();
    values["cbxBeslissing"] = cbxBeslissing->CheckedSetting();
    values["dtpVan"] = DateSettingText(QDateTimeToDateTime(dtpVan->dateTime()));
    values["dtpTot"] = DateSettingText(QDateTimeToDateTime(dtpTot->dateTime()));
    values["chkSpoedsluiting"] = FlagSettingText(chkSpoedsluiting->isChecked());
    values["chkNietInBehandeling"] = FlagSettingText(chkNietInBehandeling->isChecked());
    values["txtRedenNietInBehandeling"] = txtRedenNietInBehandeling->text().toStdString();
    // currentIndex is -1 when nothing is chosen, and max maps that to item 0. The list was built
    // from this same vector, so the index stays in range. For example, -1 becomes 0, which gives
    // TypePandItems()[0].
    values["cbxTypePand"] =
        TypePandItems()[static_cast<std::size_t>(std::max(0, cbxTypePand->currentIndex()))];
    values["cbxTypeControle"] =
        TypeControleItems()[static_cast<std::size_t>(std::max(0, cbxTypeControle->currentIndex()))];
    return values;
}
