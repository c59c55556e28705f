#pragma once

#include <QDate>
#include <QString>

#include <string>

class QDateEdit;
class QWidget;

// Controls that the permit report frames share.
QDateEdit* PermitDateEdit(QWidget* parent, const char* name);
// The date as a setting value (jjjj-mm-dd).
std::string DateSetting(const QDateEdit* edit);
