#pragma once

// The small functions with which SQL text is assembled and result fields are read: the kinds of database,
// literal forms of dates, times and generator calls per kind, quoting of text, and null-tolerant readers of
// a field of the current record of a result set.

#include <string>

#include "FbQuery.h"

using TDateTime = double;

enum TDatabaseType { dtInterbase, dtOracle, dtMySql };

// A result set of the session positioned on a record.
using TDataSet = TFbQuery;

// Doubles every single quote; when MaxLength is not 0, cuts the result to MaxLength characters (the doubled
// quotes count). The result goes between single quotes in SQL text.
std::string EscapeSQLString(const std::string& Value, int MaxLength = 0);
// "%12.5f" with the regional decimal separator, blanks and trailing zeros removed: 12.5 → "12,5", 3 → "3".
std::string FormatFloatShort(double Value);
// Formats by the picture, then turns Dutch short month names into English ones (mrt → Mar, mei → May ...).
std::string FormatDateTimeEnglish(const std::string& Format, TDateTime Value);

// Literal forms per database kind; seconds are never part of a date-time literal. A kind outside the three
// gives "".
std::string DateTimeToSQL(TDatabaseType DatabaseType, TDateTime Value);
// "NULL" for a value of 0 or less.
std::string DateTimeToSQLOrNull(TDatabaseType DatabaseType, TDateTime Value);
// "NULL" for a value before 1-1-1905 00:00.
std::string DateTimeToSQLAfter1905(TDatabaseType DatabaseType, TDateTime Value);
// Only the time of day of the value is used.
std::string TimeToSQL(TDatabaseType DatabaseType, TDateTime Value);
// "NULL" for a value of 0 or less (so midnight without a date is NULL).
std::string TimeToSQLOrNull(TDatabaseType DatabaseType, TDateTime Value);
// GEN_ID(<name>,<step>) / <name>.NEXTVAL / the MySQL auto_increment sub-select (ends with ")").
std::string NextIDSQL(const std::string& GeneratorName, int Step, TDatabaseType DatabaseType);

// Field readers on the current record. A name the result set lacks raises XOException, except in the Safe
// readers; a value that cannot be converted raises XOException. Null and "no current record" give the
// defaults below.
std::string FieldAsText(const TDataSet& DataSet, const std::string& FieldName);          // ""
std::string SafeFieldAsText(const TDataSet& DataSet, const std::string& FieldName);      // "", also missing
int FieldAsInteger(const TDataSet& DataSet, const std::string& FieldName, int Default);  // Default
int SafeFieldAsInteger(const TDataSet& DataSet, const std::string& FieldName);           // 0, also missing
bool FieldAsBoolean(const TDataSet& DataSet, const std::string& FieldName);              // true only for 1
// "" for null or a value of 0 or less, else the value formatted by the picture.
std::string FieldAsDateText(const TDataSet& DataSet, const std::string& FieldName, const std::string& Format);
TDateTime FieldAsDateTime(const TDataSet& DataSet, const std::string& FieldName);  // 0
