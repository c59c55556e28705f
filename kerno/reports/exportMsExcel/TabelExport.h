#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ResultTable.h"

class TFbBaseDatabase;

// Export of one database table to a tab-separated text file: the field names on the first line, then one
// record per line. The table name a user typed is only used when it names a table of the database, checked
// against the database's own list; the statement then uses the database's own spelling of the name.

// The tables of the database (not views, not system tables), in the database's own spelling.
std::vector<std::string> DatabaseTableNames(TFbBaseDatabase& Database);

// The database's name for the typed table name, compared without regard to case and surrounding blanks.
// nullopt for the user table "gebruiker", which is never exported. Raises XOException naming the typed text
// when it names no table.
std::optional<std::string> CheckedExportTableName(TFbBaseDatabase& Database, const std::string& Typed);

// Reads the whole table: one text column per field (captions are the field names), every value as text.
// Progress gets the record number and the record count.
void ReadExportTable(TFbBaseDatabase& Database, const std::string& CheckedName, TResultTable& Table,
                     const std::function<void(int, int)>& Progress = nullptr);

// The text of the file: lines joined and ended by CR LF, fields by a tab. A value holding a tab or a line
// break (or starting with a double quote) is written between double quotes with its quotes doubled, as
// spreadsheet programs read it, so that every record stays on its own line. Text is in Windows-1252 when
// every character has a byte there; otherwise the whole file is UTF-8 with a byte-order mark, so that no
// character is lost.
std::string TabelExportText(const TResultTable& Table);

// Writes the text to the file through a temporary file beside it that is renamed into place: a failure
// leaves the existing file as it was and no half file behind. Raises XOException with a Dutch text.
void WriteTabelExport(const TResultTable& Table, const std::string& FileName);
