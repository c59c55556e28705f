#pragma once

#include <functional>
#include <optional>
#include <string>

#include "SqlStatement.h"
#include "XODateTime.h"

class TFbBaseDatabase;

// The released subjects: every flag-history row "unlock" written when a user released a subject that
// another user had locked, as tab-separated lines (release moment, released by, locked on, locked by, the
// subject's name and number), the newest release first. Both moments read "dd-mm-yyyy hh:mm".

// "Vrijgegeven op", "door", "gelockt op", "door", "subject", "subjectnummer", joined by tabs.
std::string VrijgegevenSubjectenHeader();

// The statement: the releases with the subject of the process they were written for, newest first; with Na
// only the releases after that moment (a parameter).
TSqlStatement VrijgegevenSubjectenSql(std::optional<TDateTime> Na);

// The released subject as the statement finds it; none when the release names no process or its process
// or subject is gone.
struct TVrijgegevenSubject {
    int Nummer = 0;
    std::string Naam;
};

// The moment of locking as the description gives it, in the form of the release moment when it reads as a
// Dutch date with a time ("30-11-2026 16:02:10" -> "30-11-2026 16:02") or as a date alone ("dd-mm-yyyy");
// any other text stays as it is.
std::string GelocktOpText(const std::string& Text);

// The line of one release: its moment (a missing one as the zero date), its description and its subject.
// Raises XOException "Beschrijving heeft onverwachte inhoud: ..." for a description of another form.
std::string VrijgaveLine(TDateTime Datum, const std::string& Beschrijving,
                         const std::optional<TVrijgegevenSubject>& Subject = std::nullopt);

// Hands the header and then one line per release, newest first, to AddLine. A description of another form
// ends the listing with its error; the lines handed over so far stay.
void ListVrijgegevenSubjecten(TFbBaseDatabase& Database, std::optional<TDateTime> Na,
                              const std::function<void(const std::string&)>& AddLine);
