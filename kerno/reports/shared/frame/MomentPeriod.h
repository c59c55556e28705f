#pragma once

#include "XODateTime.h"

class QDateTimeEdit;
class QGridLayout;
class QWidget;

// The period of the objections and measures lists: two pickers that show the date and keep the moment
// (FrameDates.h), in a criteria row as "Tussen" van "en" tot (columns 2 to 5). The picker that did not
// change follows the one that did, so that van is never after tot.
struct TMomentPeriod {
    QDateTimeEdit* Van = nullptr;
    QDateTimeEdit* Tot = nullptr;
};

TMomentPeriod AddMomentPeriod(QWidget* box, QGridLayout* grid, int row);

// From one month before now up to now.
void SetLastMonth(const TMomentPeriod& period, TDateTime now);
