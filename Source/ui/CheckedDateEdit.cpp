/*
 * Pairs a check box with a date-and-time editor. The editor is enabled only while the box is
 * checked, and toggling the box or changing the date both emit Changed. Dates cross the interface
 * as a double counting days from kZeroDate, with the time of day as its fraction.
 */
#include "CheckedDateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

#include <cmath>

namespace {
const QDate kZeroDate(1899, 12, 30);
}

TCheckedDateEdit::TCheckedDateEdit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    FCheck = new QCheckBox(this);
    FDate = new QDateEdit(this);
    FDate->setCalendarPopup(true);
    FDate->setDisplayFormat(QStringLiteral("d-M-yyyy"));
    layout->addWidget(FCheck);
    layout->addWidget(FDate, 1);
    connect(FCheck, &QCheckBox::toggled, this, [this](bool on) {
        FDate->setEnabled(on);
        emit Changed();
    });
    connect(FDate, &QDateEdit::dateTimeChanged, this, [this] { emit Changed(); });
    // Disabled to match the box, which starts unchecked.
    FDate->setEnabled(false);
}

bool TCheckedDateEdit::Checked() const {
    return FCheck->isChecked();
}

void TCheckedDateEdit::SetChecked(bool value) {
    FCheck->setChecked(value);
}

TDateTime TCheckedDateEdit::DateTime() const {
    const QDateTime dt = FDate->dateTime();
    // E.g. one day after kZeroDate at 12:00 gives 1 + 43200000 / 86400000 = 1.5.
    return static_cast<double>(kZeroDate.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

void TCheckedDateEdit::SetDateTime(TDateTime value) {
    const double days = std::floor(value);
    const QDate date = kZeroDate.addDays(static_cast<qint64>(days));
    // floor keeps the fraction non-negative for earlier dates: -0.25 becomes day -1 at 18:00.
    const int msecs = static_cast<int>(std::llround((value - days) * 86400000.0)) % 86400000;
    FDate->setDateTime(QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs)));
}
