/*
 * Builds the frame for the objections-and-appeals list. The chosen type decides which ruling lists
 * are refilled and enabled, and the VoVo tick decides whether the judge's list is enabled.
 * FUpdating is set while the frame changes its own controls, so the resulting signals end in at
 * most one calculation. UpdateEnabled saves and restores that flag, so it can run both inside and
 * outside such a section. CurrentSettings passes on only rulings from enabled lists with a real
 * item chosen, matching the rules BezwaarBeroepEnabled applies in the report itself.
 */
#include "sfmBezwaarBeroep.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "FoldSection.h"
#include "FrameDates.h"
#include "GuardedCall.h"
#include "MomentPeriod.h"
#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "sfmZoekScherm.h"
#include "xolib.h"

namespace {

QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const std::string& item : items) {
        list->addItem(QString::fromStdString(item));
    }
    return list;
}

// Leaves no item chosen (index -1), so a refill never carries over a ruling from the previous
// type.
void Refill(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) {
        list->addItem(QString::fromStdString(item));
    }
    list->setCurrentIndex(-1);
}

// Index 0 is the empty item and -1 means nothing is chosen; both give "". A disabled list also
// gives "", even when an item is shown. For example, with type Beroep and VoVo unticked,
// cbxVrzRechter yields "".
std::string ChosenText(const QComboBox* list) {
    return list->isEnabled() && list->currentIndex() > 0 ? list->currentText().toStdString() : std::string();
}

}  // namespace

TsfmBezwaarBeroep::TsfmBezwaarBeroep(QWidget* AOwner)
    : TsfmListFrame(AOwner, BezwaarEnBeroepModule(), QStringLiteral("Grafiek")) {
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    cbxBezwaarBeroepType = MakeList(box, "cbxBezwaarBeroepType", BezwaarBeroepTypeItems());
    const TMomentPeriod period = AddMomentPeriod(box, grid, 0);
    dtpVan = period.Van;
    dtpTot = period.Tot;
    chkVoVo = new QCheckBox(QStringLiteral("VoVo aangevraagd"), box);
    chkVoVo->setObjectName(QStringLiteral("chkVoVo"));
    // Both type-dependent lists start with only the empty item until a type is chosen.
    cbxVrzRechter = MakeList(box, "cbxVrzRechter", VrzRechterItems(bbAlle));
    cbxAdviesABC = MakeList(box, "cbxAdviesABC", AdviesABCItems());
    cbxBobUitspraak = MakeList(box, "cbxBobUitspraak", BobUitspraakItems(bbAlle));
    sfmZoekScherm1 = new TsfmZoekScherm(box);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));

    grid->addWidget(new QLabel(QStringLiteral("Soort"), box), 0, 0);
    grid->addWidget(cbxBezwaarBeroepType, 0, 1);
    grid->addWidget(chkVoVo, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Voorzieningenrechter"), box), 1, 2);
    grid->addWidget(cbxVrzRechter, 1, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Advies ABC"), box), 2, 0);
    grid->addWidget(cbxAdviesABC, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bob / Uitspraak"), box), 2, 2);
    grid->addWidget(cbxBobUitspraak, 2, 3, 1, 3);
    grid->addWidget(FoldedSubjectSearch(sfmZoekScherm1, box), 3, 0, 1, 6);

    connect(cbxBezwaarBeroepType, &QComboBox::currentIndexChanged, this,
            [this] { GuardedCall([this] { cbxBezwaarBeroepTypeChange(); }); });
    connect(chkVoVo, &QCheckBox::toggled, this, [this] { GuardedCall([this] { chkVoVoClick(); }); });
    for (QComboBox* list : {cbxVrzRechter, cbxAdviesABC, cbxBobUitspraak}) {
        connect(list, &QComboBox::currentIndexChanged, this,
                [this] { GuardedCall([this] { cbxBzbOverigeChange(); }); });
    }
}

void TsfmBezwaarBeroep::Initialize() {
    sfmZoekScherm1->ShowForSubjectIds();
    FUpdating = true;
    SetLastMonth({dtpVan, dtpTot}, Now());
    // With FUpdating set, the type change handler returns at once, so UpdateEnabled is called
    // explicitly instead.
    cbxBezwaarBeroepType->setCurrentIndex(bbAlle);
    chkVoVo->setChecked(false);
    UpdateEnabled();
    FUpdating = false;
    Recalculate();
}

void TsfmBezwaarBeroep::Finalize() {
    sfmZoekScherm1->Finalize();
}

void TsfmBezwaarBeroep::UpdateEnabled() {
    // The caller's flag is restored afterwards. Initialize and the type handler call this with
    // FUpdating already true, while chkVoVoClick calls it with the flag false.
    const bool updating = FUpdating;
    FUpdating = true;
    const int type = cbxBezwaarBeroepType->currentIndex();
    // Type 0, or -1 when nothing is chosen, resets every ruling list to its empty item. The lists
    // keep the previous type's items, but they are disabled by the enable rules below.
    if (type <= bbAlle) {
        cbxAdviesABC->setCurrentIndex(0);
        cbxVrzRechter->setCurrentIndex(0);
        cbxBobUitspraak->setCurrentIndex(0);
    }
    const TBezwaarBeroepEnabled enabled = BezwaarBeroepEnabled(type, chkVoVo->isChecked());
    cbxAdviesABC->setEnabled(enabled.AdviesABC);
    cbxVrzRechter->setEnabled(enabled.VrzRechter);
    cbxBobUitspraak->setEnabled(enabled.BobUitspraak);
    FUpdating = updating;
}

void TsfmBezwaarBeroep::Recalculate() {
    if (!FUpdating) {
        RunCalculation();
    }
}

void TsfmBezwaarBeroep::cbxBezwaarBeroepTypeChange() {
    if (FUpdating) {
        return;
    }
    FUpdating = true;
    const int type = cbxBezwaarBeroepType->currentIndex();
    // Refilled only for a real type; returning to type 0 relies on the reset and disabling in
    // UpdateEnabled.
    if (type > bbAlle) {
        Refill(cbxVrzRechter, VrzRechterItems(type));
        Refill(cbxBobUitspraak, BobUitspraakItems(type));
    }
    UpdateEnabled();
    FUpdating = false;
    // A single calculation after the refills and enable changes, instead of one per signal they
    // raised.
    Recalculate();
}

void TsfmBezwaarBeroep::chkVoVoClick() {
    // The tick changes only whether the judge's list is enabled. Its chosen item stays, but
    // ChosenText ignores it while the list is disabled.
    UpdateEnabled();
    Recalculate();
}

void TsfmBezwaarBeroep::cbxBzbOverigeChange() {
    Recalculate();
}

TSettingValues TsfmBezwaarBeroep::CurrentSettings() const {
    // The period counts in whole days, as in batch: the pickers' dates, whatever their time of day.
    TSettingValues values = SubjectCriteriaToSettings(sfmZoekScherm1->Criteria());
    // -1 when no type is chosen maps to 0, which is the empty text meaning all types.
    const int type = std::max(0, cbxBezwaarBeroepType->currentIndex());
    values["cbxBezwaarBeroepType"] = BezwaarBeroepTypeItems()[static_cast<std::size_t>(type)];
    values["dtpVan"] = DateSettingText(QDateTimeToDateTime(dtpVan->dateTime()));
    values["dtpTot"] = DateSettingText(QDateTimeToDateTime(dtpTot->dateTime()));
    values["chkVoVo"] = FlagSettingText(chkVoVo->isChecked());
    values["cbxVrzRechter"] = ChosenText(cbxVrzRechter);
    values["cbxAdviesABC"] = ChosenText(cbxAdviesABC);
    values["cbxBobUitspraak"] = ChosenText(cbxBobUitspraak);
    return values;
}
