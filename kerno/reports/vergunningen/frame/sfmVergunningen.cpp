/*
 * Builds the Vergunningen chart frame: the year and exemption controls go in the criteria grid and
 * the subject search screen goes in the top row. FFollowYear decides whether a change of year
 * recomputes. Initialize sets the year before raising the flag, and Finalize lowers it before
 * closing the search screen.
 */
#include "sfmVergunningen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "GuardedCall.h"
#include "ReportSettings.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "sfmZoekScherm.h"
#include "vergunningen.h"

TsfmVergunningen::TsfmVergunningen(QWidget* AOwner) : TsfmChartFrame(AOwner, VergunningenModule()) {
    QWidget* box = CriteriaBox();
    auto* label = new QLabel(QStringLiteral("Jaar"), box);
    txtJaar = new QSpinBox(box);
    txtJaar->setObjectName(QStringLiteral("txtJaar"));
    txtJaar->setRange(1980, 2030);
    label->setBuddy(txtJaar);
    cbxOntheffing = new QCheckBox(QStringLiteral("Ontheffing"), box);
    cbxOntheffing->setObjectName(QStringLiteral("cbxOntheffing"));
    CriteriaLayout()->addWidget(label, 0, 0);
    CriteriaLayout()->addWidget(txtJaar, 0, 1);
    CriteriaLayout()->addWidget(cbxOntheffing, 1, 0, 1, 2);

    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    TopRow()->addWidget(sfmZoekScherm1, 1);

    // A change made while the flag is down, such as Initialize's own setValue or one after
    // Finalize, does not recompute.
    connect(txtJaar, &QSpinBox::valueChanged, this, [this] {
        if (FFollowYear) {
            GuardedCall([this] { RunCalculation(); });
        }
    });
}

void TsfmVergunningen::Initialize() {
    sfmZoekScherm1->ShowForSubjectIds();
    // The year is set while FFollowYear is still false, so this change starts no run. The explicit
    // RunCalculation below then runs once, even when the year was already current.
    txtJaar->setValue(YearOf(Now()));
    FFollowYear = true;
    RunCalculation();
}

void TsfmVergunningen::Finalize() {
    FFollowYear = false;
    sfmZoekScherm1->Finalize();
}

// The keys txtJaar and cbxOntheffing match those that VergunningenSettings defines.
TSettingValues TsfmVergunningen::CurrentSettings() const {
    TSettingValues values = SubjectCriteriaToSettings(sfmZoekScherm1->Criteria());
    values["txtJaar"] = std::to_string(txtJaar->value());
    values["cbxOntheffing"] = FlagSettingText(cbxOntheffing->isChecked());
    return values;
}

// Until the result holds a chart, every frame shows the same empty chart, built once on first
// call.
const TChart& TsfmVergunningen::ChartModel() const {
    static const TChart empty = [] {
        TChart chart;
        SetupVergunningenChart(chart);
        return chart;
    }();
    return Result().Charts.empty() ? empty : Result().Charts.front();
}
