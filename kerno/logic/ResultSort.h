#pragma once

#include "ResultTable.h"

// The comparisons that list reports sort their columns by. Negative, zero or positive like strcmp.
int CompareCells(TSortKind kind, const TResultCell& a, const TResultCell& b);

// The single comparisons, for reports and tests that need one directly.
int CompareLocaleText(const std::string& a, const std::string& b);
// Days of a date text ("13-6-2026", "13-06-2026 10:15"); nullopt when the text is no date.
std::optional<double> DateTextDays(const std::string& text);
// The whole number a text reads as; -1 when it is not one.
long long WholeNumberOrMinusOne(const std::string& text);
int CompareNaturalText(const std::string& a, const std::string& b);
