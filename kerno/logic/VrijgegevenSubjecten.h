#pragma once

#include <functional>
#include <optional>
#include <string>

#include "XODateTime.h"

class TFbBaseDatabase;

// The released subjects: every flag-history row "unlock" written when a user released a subject that
// another user had locked, as tab-separated lines (release moment, released by, locked on, locked by).

// "Vrijgegeven op", "door", "gelockt op", "door", joined by tabs.
std::string VrijgegevenSubjectenHeader();

// The statement; with Na only the releases after that moment.
std::string VrijgegevenSubjectenSql(std::optional<TDateTime> Na);

// The line of one release: its moment (a missing one as the zero date) and its description. Raises
// XOException "Beschrijving heeft onverwachte inhoud: ..." for a description of another form.
std::string VrijgaveLine(TDateTime Datum, const std::string& Beschrijving);

// Hands the header and then one line per release, in the order the database gives them, to AddLine. A
// description of another form ends the listing with its error; the lines handed over so far stay.
void ListVrijgegevenSubjecten(TFbBaseDatabase& Database, std::optional<TDateTime> Na,
                              const std::function<void(const std::string&)>& AddLine);
