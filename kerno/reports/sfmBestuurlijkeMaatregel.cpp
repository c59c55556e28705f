/*
 * Builds the criteria frame of the BestuurlijkeMaatregelen list on the list frame's criteria grid.
 * The grid holds three checked lists filled from the database, a period, two flags, a reason text,
 * two fixed lists and an embedded subject search screen. Criteria reads every control into one
 * criteria struct. Compute hands that struct to ComputeBestuurlijkeMaatregelen, and
 * CurrentSettings turns it into named setting values. The checked lists and the spoedsluiting flag
 * recalculate at once. During Initialize the FUpdating flag holds recalculation back until the
 * dates and lists are filled, and a single calculation runs after that.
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
#include "FrameDates.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "ReportDates.h"
#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "sfmZoekScherm.h"
#include "xolib.h"

namespace {

// Creates a checked combo box with the given object name that shows lines entries at a time and is
// wide enough for at least 20 characters.
TCheckedComboBox* MakeCheckedList(QWidget* parent, const char* name, int lines) {
    auto* list = new TCheckedComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMaxVisibleItems(lines);
    list->setMinimumContentsLength(20);
    return list;
}

// Adds the items in order, so a combo index equals the position in items. Criteria and
// CurrentSettings rely on this to map the index back to TypePandItems or TypeControleItems.
QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const std::string& item : items) {
        list->addItem(QString::fromStdString(item));
    }
    return list;
}

// Clears the list first, so a repeated Initialize replaces the entries instead of appending
// duplicates. Each entry keeps its Id, which CheckedIds later returns.
void Fill(TCheckedComboBox* list, const std::vector<TCheckListItem>& items) {
    list->Clear();
    for (const TCheckListItem& item : items) {
        list->AddCheckItem(item.Text, item.Id);
    }
}

}  // namespace

// The grid has six columns in which labels and controls alternate. Beslissing and Rapport span
// columns 3 to 5, and the search screen spans all of row 4.
TsfmBestuurlijkeMaatregel::TsfmBestuurlijkeMaatregel(QWidget* AOwner)
    : TsfmListFrame(AOwner, BestuurlijkeMaatregelenModule(), QStringLiteral("Grafiek")) {
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    cbxDossiersoort = MakeCheckedList(box, "cbxDossiersoort", 8);
    dtpVan = MakeDatePicker<QDateTimeEdit>(box, "dtpVan");
    dtpTot = MakeDatePicker<QDateTimeEdit>(box, "dtpTot");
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

    grid->addWidget(new QLabel(QStringLiteral("Dossiersoort"), box), 0, 0);
    grid->addWidget(cbxDossiersoort, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tussen"), box), 0, 2);
    grid->addWidget(dtpVan, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("en"), box), 0, 4);
    grid->addWidget(dtpTot, 0, 5);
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
    grid->addWidget(sfmZoekScherm1, 4, 0, 1, 6);

    // Only the checked lists and the spoedsluiting flag go through Recalculate. The other flag,
    // the reason text and the two plain lists take effect at the next calculation that something
    // else starts.
    for (TCheckedComboBox* list : {cbxDossiersoort, cbxAanleiding, cbxBeslissing}) {
        connect(list, &TCheckedComboBox::CheckedChanged, this,
                [this] { GuardedCall([this] { Recalculate(); }); });
    }
    connect(chkSpoedsluiting, &QCheckBox::toggled, this, [this] { GuardedCall([this] { Recalculate(); }); });
    // Date edits start no calculation. KeepPeriodOrder is told whether the Van edit (true) or the
    // Tot edit (false) changed.
    connect(dtpVan, &QDateTimeEdit::dateTimeChanged, this, [this] { KeepPeriodOrder(dtpVan, dtpTot, true); });
    connect(dtpTot, &QDateTimeEdit::dateTimeChanged, this,
            [this] { KeepPeriodOrder(dtpVan, dtpTot, false); });
}

// The search screen is configured and shown before anything can read its criteria. Recalculate at
// the end calls Criteria, which reads them.
void TsfmBestuurlijkeMaatregel::Initialize() {
    sfmZoekScherm1->Initialize();
    sfmZoekScherm1->SetSeperateVergunningSQL(false);
    sfmZoekScherm1->SetJustSubjectID(true);
    sfmZoekScherm1->DoOnShow();
    // Any CheckedChanged emitted while the lists are refilled reaches Recalculate and is skipped,
    // so the single Recalculate after FUpdating is cleared runs with every list in place.
    FUpdating = true;
    const TDateTime now = Now();
    dtpTot->setDateTime(DateTimeToQDateTime(now));
    dtpVan->setDateTime(DateTimeToQDateTime(IncMonthExt(-1, now)));
    const TMaatregelLists lists = ReadMaatregelLists(PelvanDatabase());
    Fill(cbxDossiersoort, lists.Dossiersoorten);
    Fill(cbxAanleiding, lists.Aanleidingen);
    Fill(cbxBeslissing, lists.Beslissingen);
    FUpdating = false;
    Recalculate();
}

void TsfmBestuurlijkeMaatregel::Finalize() {
    sfmZoekScherm1->Finalize();
}

// Every signal-driven calculation passes through here, so FUpdating is the one switch that
// suppresses them all.
void TsfmBestuurlijkeMaatregel::Recalculate() {
    if (!FUpdating) {
        RunCalculation();
    }
}

TBestuurlijkeMaatregelCriteria TsfmBestuurlijkeMaatregel::Criteria() const {
    TBestuurlijkeMaatregelCriteria c;
    c.Dossiersoorten = cbxDossiersoort->CheckedIds();
    c.Aanleidingen = cbxAanleiding->CheckedIds();
    c.Beslissingen = cbxBeslissing->CheckedIds();
    c.Van = QDateTimeToDateTime(dtpVan->dateTime());
    c.Tot = QDateTimeToDateTime(dtpTot->dateTime());
    c.Spoedsluiting = chkSpoedsluiting->isChecked();
    c.NietInBehandeling = chkNietInBehandeling->isChecked();
    c.Reden = txtRedenNietInBehandeling->text().toStdString();
    // currentIndex is -1 when no item is current. std::max turns that into 0, so CurrentSettings
    // always indexes a position of at least 0. For example, -1 becomes 0, the first item.
    c.TypePand = std::max(0, cbxTypePand->currentIndex());
    c.TypeControle = std::max(0, cbxTypeControle->currentIndex());
    c.Subject = sfmZoekScherm1->Criteria();
    return c;
}

// Starts from the subject search screen's settings and adds one entry per control, keyed by the
// control's object name. The checked lists store their own CheckedSetting text, and dates and
// flags are formatted by DateSettingText and FlagSettingText. The two plain lists store the item
// text at the chosen index instead of the index itself.
TSettingValues TsfmBestuurlijkeMaatregel::CurrentSettings() const {
    const TBestuurlijkeMaatregelCriteria c = Criteria();
    TSettingValues values = SubjectCriteriaToSettings(c.Subject);
    values["cbxDossiersoort"] = cbxDossiersoort->CheckedSetting();
    values["cbxAanleiding"] = cbxAanleiding->CheckedSetting();
    values["cbxBeslissing"] = cbxBeslissing->CheckedSetting();
    values["dtpVan"] = DateSettingText(c.Van);
    values["dtpTot"] = DateSettingText(c.Tot);
    values["chkSpoedsluiting"] = FlagSettingText(c.Spoedsluiting);
    values["chkNietInBehandeling"] = FlagSettingText(c.NietInBehandeling);
    values["txtRedenNietInBehandeling"] = c.Reden;
    values["cbxTypePand"] = TypePandItems()[static_cast<std::size_t>(c.TypePand)];
    values["cbxTypeControle"] = TypeControleItems()[static_cast<std::size_t>(c.TypeControle)];
    return values;
}

// Reads the database from Context instead of PelvanDatabase(). Only Tables is filled here, with
// the list as Tables[0].
TReportResult TsfmBestuurlijkeMaatregel::Compute(TReportContext& Context) {
    TReportResult result;
    result.Tables.push_back(ComputeBestuurlijkeMaatregelen(Context.Database, Criteria()));
    return result;
}
