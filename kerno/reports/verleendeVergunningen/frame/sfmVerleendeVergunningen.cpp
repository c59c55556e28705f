#include "sfmVerleendeVergunningen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QSplitter>

#include "PelvanDatabase.h"
#include "PermitReportSupport.h"
#include "ReportSettings.h"
#include "ResultSummary.h"
#include "ResultTableView.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "modFrames.h"
#include "sfmZoekScherm.h"
#include "verleendeVergunningen.h"

namespace {

QComboBox* EditableCombo(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items) {
        combo->addItem(QString::fromStdString(item));
    }
    combo->setMinimumContentsLength(25);
    return combo;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

TsfmVerleendeVergunningen::TsfmVerleendeVergunningen(QWidget* AOwner)
    : TsfmListFrame(AOwner, VerleendeVergunningenModule(), QStringLiteral("Resultaat")) {
    QWidget* box = CriteriaBox();
    QGridLayout* grid = CriteriaLayout();
    chkReden = CheckBox(box, "chkReden", QStringLiteral("Reden"));
    cbxRedenAanvraag = EditableCombo(box, "cbxRedenAanvraag", RedenAanvraagItems());
    chkBesluit = CheckBox(box, "chkBesluit", QStringLiteral("Besluit"));
    cbxBesluit = EditableCombo(box, "cbxBesluit", BesluitItems());
    chkVergunning =
        CheckBox(box, "chkVergunning", QStringLiteral("Geselecteerde periode is vóór Pelvan 3.4"));
    chkVergunning->setToolTip(QStringLiteral("Zoekt in tabel vergunning IPV zaak."));
    chkIndienKanaal = CheckBox(box, "chkIndienKanaal", QStringLiteral("Indienkanaal"));
    cbxIndienKanaal = new QComboBox(box);
    cbxIndienKanaal->setObjectName(QStringLiteral("cbxIndienKanaal"));
    cbxIndienKanaal->setEnabled(false);
    grid->addWidget(chkReden, 0, 0);
    grid->addWidget(cbxRedenAanvraag, 0, 1);
    grid->addWidget(chkBesluit, 1, 0);
    grid->addWidget(cbxBesluit, 1, 1);
    grid->addWidget(chkIndienKanaal, 2, 0);
    grid->addWidget(cbxIndienKanaal, 2, 1);
    grid->addWidget(chkVergunning, 3, 0, 1, 2);
    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    // The search screen holds the period of this list (its panel "Vergunningen"); it stands beside the
    // criteria and scrolls sideways where the window is narrow.
    AddBesideCriteria(sfmZoekScherm1)->setObjectName(QStringLiteral("scrZoekScherm"));

    // The statistics per product type, below the list.
    lstvStatistiek = new TResultTableView(this);
    lstvStatistiek->setObjectName(QStringLiteral("lstvStatistiek"));
    lstvStatistiek->setVisible(false);
    // Room for its title, captions and a handful of product types.
    lstvStatistiek->setMinimumHeight(160);
    // The list and the statistics share the height below the criteria; the user moves the line between them.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splLijsten"));
    splitter->setChildrenCollapsible(false);
    delete layout()->replaceWidget(ResultView(), splitter);
    splitter->addWidget(ResultView());
    splitter->addWidget(lstvStatistiek);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    for (QCheckBox* check : {chkReden, chkBesluit, chkIndienKanaal}) {
        connect(check, &QCheckBox::toggled, this, [this] { ApplyEnableRule(); });
    }
}

void TsfmVerleendeVergunningen::Initialize() {
    TReportContext context{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
    cbxIndienKanaal->clear();
    for (const TSettingSpec& spec : Module().Settings(context)) {
        if (spec.Name == "cbxIndienKanaal") {
            for (const std::string& item : spec.Allowed) {
                cbxIndienKanaal->addItem(QString::fromStdString(item));
            }
        }
    }
    if (cbxIndienKanaal->count() > 0) {
        cbxIndienKanaal->setCurrentIndex(0);
    }
    sfmZoekScherm1->Initialize();
    // The permit criteria are applied by the module's statements, not inside the subject query.
    sfmZoekScherm1->SetSeperateVergunningSQL(true);
    sfmZoekScherm1->DoOnShow();
    // The period of the permits (granted after, before) is the first thing to choose: its panel is open.
    sfmZoekScherm1->pnlCaptionStandardClick(sfmZoekScherm1->pnlCaptionVergunningen);
    chkBesluit->setChecked(true);
    cbxBesluit->setCurrentIndex(0);
    cbxBesluit->setEditText(QStringLiteral("verleend"));
    ApplyEnableRule();
}

void TsfmVerleendeVergunningen::Finalize() {
    sfmZoekScherm1->Finalize();
}

void TsfmVerleendeVergunningen::ApplyEnableRule() {
    cbxRedenAanvraag->setEnabled(chkReden->isChecked());
    cbxBesluit->setEnabled(chkBesluit->isChecked());
    cbxIndienKanaal->setEnabled(chkIndienKanaal->isChecked());
}

TSettingValues TsfmVerleendeVergunningen::CurrentSettings() const {
    TSettingValues values{
        {"chkReden", FlagSettingText(chkReden->isChecked())},
        {"cbxRedenAanvraag", cbxRedenAanvraag->currentText().toStdString()},
        {"chkBesluit", FlagSettingText(chkBesluit->isChecked())},
        {"cbxBesluit", cbxBesluit->currentText().toStdString()},
        {"chkVergunning", FlagSettingText(chkVergunning->isChecked())},
        {"chkIndienKanaal", FlagSettingText(chkIndienKanaal->isChecked())},
    };
    if (cbxIndienKanaal->currentIndex() >= 0) {
        values["cbxIndienKanaal"] = "#" + std::to_string(cbxIndienKanaal->currentIndex());
    }
    // The subject search screen's criteria, also its choices from the database, as the module's settings.
    values.merge(SubjectCriteriaToSettings(sfmZoekScherm1->Criteria()));
    return values;
}

void TsfmVerleendeVergunningen::ShowResult() {
    TsfmListFrame::ShowResult();
    if (Result().Tables.size() > 1) {
        lstvStatistiek->SetTable(Result().Tables[1]);
        lstvStatistiek->setVisible(true);
    } else {
        lstvStatistiek->Clear();
        lstvStatistiek->setVisible(false);
    }
}

QString TsfmVerleendeVergunningen::SummaryText() const {
    QString text = TsfmListFrame::SummaryText();
    // The amounts are in the statistics below the list.
    if (Result().Tables.size() > 1) {
        const std::string totals = ResultTableTotals(Result().Tables[1]);
        if (!totals.empty()) {
            text += QStringLiteral(" \u00B7 ") + QString::fromStdString(totals);
        }
    }
    return text;
}
