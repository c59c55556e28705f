#pragma once

#include <QDate>
#include <QDateEdit>

#include "XODateTime.h"
#include "xolib.h"

// Date pickers of the report frames hold whole days; the reports work with day values.

inline TDateTime QDateToDateTime(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

inline QDate DateTimeToQDate(TDateTime value) {
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    return QDate(year, month, day);
}

// A date picker with a calendar drop-down, showing the date in Format. A QDateEdit holds a whole day; a
// QDateTimeEdit shows the date and keeps the moment (FrameDates.h).
template <class TPicker = QDateEdit>
TPicker* MakeDatePicker(QWidget* parent, const char* name, const char* format = "dd-MM-yyyy") {
    auto* picker = new TPicker(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QString::fromLatin1(format));
    return picker;
}

// The usual period: from six months ago up to today.
inline void SetHalfYearPeriod(QDateEdit* van, QDateEdit* tot) {
    const TDateTime today = Date();
    van->setDate(DateTimeToQDate(IncMonthExt(-6, today)));
    tot->setDate(DateTimeToQDate(today));
}
