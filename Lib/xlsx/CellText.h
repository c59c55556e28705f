#pragma once

#include <string>

// How a text written into a spreadsheet cell is stored. A text that reads unambiguously as a number or as one
// of the date forms our exports produce becomes a number or a date, so that users can sum and sort; a text
// whose form carries meaning (leading zeros, postcodes, registration numbers, codes, mixed texts) stays text.
enum class TCellKind { Text, Number, Date, DateTime };

struct TCellValue {
    TCellKind Kind = TCellKind::Text;
    // Number, or TDateTime days for dates (the spreadsheet's own serial numbering for dates after 1900).
    double Number = 0;
};

TCellValue ClassifyCellText(const std::string& text);

// Days since 30 December 1899 for a valid calendar date; false when the date does not exist.
bool TryEncodeDateSerial(int year, int month, int day, double& serial);

// Month number 1..12 for a Dutch or English month name, full or short, in any letter case; 0 when none.
int MonthFromName(const std::string& name);

// Number format codes in the Dutch spelling of the spreadsheet program ("dd-mm-jjjj", "u:mm") turned into
// the codes a workbook file stores ("dd-mm-yyyy", "h:mm"). Quoted and escaped parts are kept as they are.
std::string StoredNumberFormat(const std::string& format);
