#pragma once

#include <string>

// The text that TmodExcel.Cell writes for a value: a numeric date in the regional short date format becomes
// "d mmm yyyy" with the English short month name ("03-05-2011" -> "3 May 2011"), and a date written with a
// Dutch month name gets the English one ("3 mei 2011" -> "3 may 2011"), so that it is read as a date.
// Every other text is returned unchanged.
std::string ExcelCellText(const std::string& AValue);
