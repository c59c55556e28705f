#pragma once

#include <string>
#include <vector>

#include "ResultTable.h"

// The comparisons that list reports sort their columns by. Negative, zero or positive like strcmp.
int CompareCells(TSortKind kind, const TResultCell& a, const TResultCell& b);

// The single comparisons, for reports and tests that need one directly.
int CompareLocaleText(const std::string& a, const std::string& b);
// A text's key for the locale comparison, worked out once: comparing two keys (std::u32string::compare)
// orders as CompareLocaleText orders their texts, without folding every character on every comparison.
std::u32string LocaleTextKey(const std::string& text);
// Days of a date text ("13-6-2026", "13-06-2026 10:15"); nullopt when the text is no date.
std::optional<double> DateTextDays(const std::string& text);
// The whole number a text reads as; -1 when it is not one.
long long WholeNumberOrMinusOne(const std::string& text);
int CompareNaturalText(const std::string& a, const std::string& b);

// Orders the rows by one column with the given comparison, ascending; rows that compare equal keep their
// order. Locale texts are sorted by their keys, each row's key made once.
void StableSortRows(std::vector<TResultRow>& Rows, std::size_t Column, TSortKind Kind);
