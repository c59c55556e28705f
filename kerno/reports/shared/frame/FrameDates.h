#pragma once

#include <QDateTimeEdit>

#include <cmath>

#include "XODateTime.h"

// The period pickers of the list frames of objections and measures: they show the date and keep the
// moment, so that a period set to "now" ends at the moment of opening as the list's start value says.

inline TDateTime QDateTimeToDateTime(const QDateTime& value) {
    static const QDate zero(1899, 12, 30);
    return static_cast<double>(zero.daysTo(value.date())) + value.time().msecsSinceStartOfDay() / MSecsPerDay;
}

inline QDateTime DateTimeToQDateTime(TDateTime value) {
    static const QDate zero(1899, 12, 30);
    const double days = std::floor(value);
    const int msecs = static_cast<int>(std::llround((value - days) * MSecsPerDay) % 86400000);
    return QDateTime(zero.addDays(static_cast<qint64>(days)), QTime::fromMSecsSinceStartOfDay(msecs));
}

// Keeps van not after tot: the picker that did not change follows the one that did.
inline void KeepPeriodOrder(QDateTimeEdit* van, QDateTimeEdit* tot, bool vanChanged) {
    if (van->dateTime() > tot->dateTime()) {
        if (vanChanged) {
            tot->setDateTime(van->dateTime());
        } else {
            van->setDateTime(tot->dateTime());
        }
    }
}
