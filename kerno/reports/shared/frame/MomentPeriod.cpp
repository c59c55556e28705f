/*
 * Adds a pair of date-time pickers labelled "Tussen … en" in columns 2 to 5 of a grid row and
 * keeps them in order on every change. It also sets such a pair to the month before a given
 * moment.
 */
#include "MomentPeriod.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>

#include "FrameDates.h"
#include "ReportDates.h"

TMomentPeriod AddMomentPeriod(QWidget* box, QGridLayout* grid, int row) {
    TMomentPeriod period{MakeDatePicker<QDateTimeEdit>(box, "dtpVan"),
                         MakeDatePicker<QDateTimeEdit>(box, "dtpTot")};
    grid->addWidget(new QLabel(QStringLiteral("Tussen"), box), row, 2);
    grid->addWidget(period.Van, row, 3);
    grid->addWidget(new QLabel(QStringLiteral("en"), box), row, 4);
    grid->addWidget(period.Tot, row, 5);
    // The lambdas copy the pair, which holds only the two pointers. With box as context, the
    // connections end when the box is destroyed.
    QObject::connect(period.Van, &QDateTimeEdit::dateTimeChanged, box,
                     [period] { KeepPeriodOrder(period.Van, period.Tot, true); });
    QObject::connect(period.Tot, &QDateTimeEdit::dateTimeChanged, box,
                     [period] { KeepPeriodOrder(period.Van, period.Tot, false); });
    return period;
}

void SetLastMonth(const TMomentPeriod& period, TDateTime now) {
    // Tot is set first, so any change KeepPeriodOrder makes to Van is overwritten by the next
    // line. Setting Van first could push Tot forward.
    period.Tot->setDateTime(DateTimeToQDateTime(now));
    period.Van->setDateTime(DateTimeToQDateTime(IncMonthExt(-1, now)));
}
