/*
 * Builds the permit frames' date pickers, which show day-month-year with a calendar popup, and
 * reads a picker's date back as a "yyyy-MM-dd" setting text.
 */
#include "PermitFrameControls.h"

#include <QDateEdit>

QDateEdit* PermitDateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("d-M-yyyy"));
    return edit;
}

std::string DateSetting(const QDateEdit* edit) {
    return edit->date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}
