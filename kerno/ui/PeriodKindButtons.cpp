/*
 * Three radio buttons sit side by side without margins in one exclusive group, and Kind reads the
 * chosen grouping from them.
 */
#include "PeriodKindButtons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

#include "ReportSeries.h"

TPeriodKindButtons::TPeriodKindButtons(QWidget* parent) : QWidget(parent) {
    // The group makes the buttons exclusive, so ticking one unticks the other two.
    auto* group = new QButtonGroup(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rbPerMaand = new QRadioButton(QStringLiteral("Per maand"), this);
    rbPerMaand->setObjectName(QStringLiteral("rbPerMaand"));
    rbPerMaand->setChecked(true);
    rbPerWeek = new QRadioButton(QStringLiteral("Per week"), this);
    rbPerWeek->setObjectName(QStringLiteral("rbPerWeek"));
    rbPerDag = new QRadioButton(QStringLiteral("Per dag"), this);
    rbPerDag->setObjectName(QStringLiteral("rbPerDag"));
    for (QRadioButton* button : {rbPerMaand, rbPerWeek, rbPerDag}) {
        group->addButton(button);
        layout->addWidget(button);
    }
}

int TPeriodKindButtons::Kind() const {
    if (rbPerMaand->isChecked()) {
        return pkMonth;
    }
    // Any state with neither month nor week checked counts as day.
    return rbPerWeek->isChecked() ? pkWeek : pkDay;
}
