/*
 * Turns a TSubjectCriteria into the SQL of a subject search. MakeSubjectQuery starts with three
 * head lines (the select, "WHERE ", the not-deleted test) and then appends one line per filled
 * criterion, each starting with " AND" or "AND ". Address fields go into sub-selects on BEDRIJF
 * and SUBPERSOON, which are joined with OR under the chosen subject type. Permit and registration
 * conditions go either into those lines or into ZakenSql when cases are sought. Typed texts pass
 * through SanitizeCriterionText and Trim, and contains-searches lower both sides.
 * SubjectQueryStatement and SubjectFilterStatement turn the finished TSubjectQuery into one
 * statement.
 */
#include "SubjectQueryBuilder.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cwctype>
#include <string_view>

#include "Format.h"
#include "Utf8.h"
#include "XODateTime.h"
#include "XOException.h"
#include "uLog.h"
#include "xolib.h"

namespace {

// ---- UTF-8 ----

// Decodes one code point at pos and advances pos; an invalid sequence gives U+FFFD and skips one byte.
char32_t NextCodePoint(const std::string& text, std::size_t& pos) {
    char32_t cp = 0;
    // NextUtf8CodePoint still advances pos on failure, so a bad byte costs one replacement
    // character and the loop goes on.
    return NextUtf8CodePoint(text, pos, cp) ? cp : 0xFFFD;
}

locale_t Utf8CaseLocale() {
    // The locale is created once, on the first call, and kept for the life of the process. It is
    // null when "C.UTF-8" is not available, and LowerCaseSQL checks for that.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

// ---- Pieces of SQL ----

using TLines = std::vector<TSqlStatement>;

// Trimmed, sanitised text as typed.
std::string TypedText(const std::string& typed) {
    // Sanitising comes first, so the length limit counts the code points of the text as typed, and
    // control characters turned into blanks at either end are trimmed away with the other blanks.
    return Trim(SanitizeCriterionText(typed));
}

// "LOWER(column) LIKE :p ESCAPE '!'" for a case-insensitive contains-search of a typed text.
TSqlStatement ContainsCondition(const std::string& column, const std::string& text) {
    // The column is lowered in SQL and the text here, so both sides are compared in lower case.
    // Only fixed column names from this file are passed in, while the text always goes in as an
    // SQL literal.
    return "LOWER(" + column + ") LIKE " + SqlValue(ContainsPattern(LowerCaseSQL(text))) + LikeEscape;
}

// The contains-condition of a column for a typed text; nothing when the text is empty.
void AddLikeClause(TLines& lines, const std::string& column, const std::string& typed) {
    // The test is on the trimmed text, so a field holding only blanks or control characters adds
    // no condition.
    const std::string text = TypedText(typed);
    if (!text.empty()) {
        // The leading " AND " matters: the sub-selects and WithoutLeadingAnd cut exactly that many
        // characters from the first condition.
        lines.push_back(" AND (" + ContainsCondition(column, text) + ")");
    }
}

// The street condition. A text that ends in a house number after a blank ("Kerkstraat 1", as the street table
// fills it in) finds that number only: behind it a letter or an addition may follow ("1a", "1 A", "1-3"), but
// no further digit, so that "Kerkstraat 1" does not find "Kerkstraat 18". SIMILAR TO is the engine's way to
// say "no digit"; the typed characters that are special in its patterns are escaped. Any other text is
// found anywhere in the street, as every text field is.
void AddStreetClause(TLines& lines, const std::string& typed, TDatabaseType DatabaseType) {
    const std::string text = TypedText(typed);
    // Example: for "Kerkstraat 18" the last non-digit is the blank at index 10, 11 < 13, and it is
    // a blank, so the text ends in a number. "18" alone (npos), "Kerkstraat" (nothing after it)
    // and "Kerkstraat1" (no blank) do not.
    const auto lastNonDigit = text.find_last_not_of("0123456789");
    const bool endsInNumber = !text.empty() && lastNonDigit != std::string::npos &&
                              lastNonDigit + 1 < text.size() && text[lastNonDigit] == ' ';
    // Only Interbase gets the SIMILAR TO form. Other databases, and texts without a house number,
    // get the plain contains-search.
    if (!endsInNumber || DatabaseType != dtInterbase) {
        AddLikeClause(lines, "STRAAT", typed);
        return;
    }
    // The leading "%" allows anything before the typed text. Each character that is special in
    // SIMILAR TO patterns, the escape character "!" included, gets "!" put in front of it.
    std::string pattern = "%";
    for (const char ch : LowerCaseSQL(text)) {
        if (std::string_view("[]()|^-+*%_?{}!").find(ch) != std::string_view::npos) {
            pattern += '!';
        }
        pattern += ch;
    }
    // SIMILAR TO must match the whole value. So "kerkstraat 1" becomes "%kerkstraat 1([^0-9]%)?",
    // which matches "kerkstraat 1" and "kerkstraat 1a" but not "kerkstraat 18".
    pattern += "([^0-9]%)?";
    lines.push_back(" AND (LOWER(STRAAT) SIMILAR TO " + SqlValue(pattern) + LikeEscape + ")");
}

// A date of a date picker; the comparison has always been to the minute. The seconds are cut through the
// calendar, so that a moment before 30-12-1899 (a negative number) keeps its minute too.
TSqlStatement DateValue(TDateTime value) {
    // DecodeDateTime splits the moment into calendar parts, and re-encoding them with seconds and
    // milliseconds at zero leaves the minute. Example: 10:15:42 is compared as 10:15:00.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    return SqlDateTime(EncodeDateTime(year, month, day, hour, minute, 0, 0));
}

// The operator of a terrace criterion, checked against the fixed list.
const std::string& CheckedOperator(const std::string& op) {
    // The function returns the list's own string, not op, so only these five exact texts ever
    // reach the SQL. Anything else, even with blanks around it, raises an XOException.
    static const std::string operators[] = {"=", "<=", "<", ">=", ">"};
    for (const auto& allowed : operators) {
        if (op == allowed) {
            return allowed;
        }
    }
    throw XOException("Ongeldige vergelijking voor terrassen: '" + op + "'");
}

void AddPostcodeCriteria(TLines& lines, const TSubjectCriteria& c) {
    // A second postcode makes a range, with both bounds exclusive and upper-cased. Example:
    // "1000AA" to "1099ZZ" finds "1050AB" but not "1000AA" itself. A first postcode on its own is
    // found anywhere in POSTCODE.
    if (!Trim(c.Postcode2).empty()) {
        // A range needs both bounds; both are exclusive and compared as text.
        if (!c.Postcode1.empty() && !c.Postcode2.empty()) {
            lines.push_back(" AND ((POSTCODE>" + SqlValue(TypedText(UpperCase(c.Postcode1))) +
                            ") AND (POSTCODE<" + SqlValue(TypedText(UpperCase(c.Postcode2))) + ")) ");
        }
    } else if (!Trim(c.Postcode1).empty()) {
        AddLikeClause(lines, "POSTCODE", c.Postcode1);
    }
}

TLines BusinessSubSelect(const TSubjectCriteria& c, TDatabaseType DatabaseType) {
    TLines lines;
    lines.emplace_back("(SELECT SUBJECTNR FROM BEDRIJF WHERE");
    AddStreetClause(lines, c.Straat, DatabaseType);
    AddLikeClause(lines, "PLAATS", c.Plaats);
    AddLikeClause(lines, "KVKNUMMER", c.KvKNummer);
    AddLikeClause(lines, "HANDELSNAAM", c.Handelsnaam);
    AddPostcodeCriteria(lines, c);
    if (c.Rechtsvorm > 0) {
        // The stored numbers are item indexes, and 0 means no condition, so only positive values
        // add a line.
        lines.emplace_back(Format("AND (RECHTSVORMNR = %d)", c.Rechtsvorm));
    }
    if (c.Ondernemingsvorm > 0) {
        lines.emplace_back(Format("AND (ONDERNEMINGSVORMNR = %d)", c.Ondernemingsvorm));
    }
    if (!c.TerrasAantalOperator.empty()) {
        // The count is truncated toward zero: 2.7 terraces with ">=" compares count(bedrijfnr) >=
        // 2.
        lines.push_back(
            "AND (BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having count(bedrijfnr) " +
            CheckedOperator(c.TerrasAantalOperator) + " " +
            SqlValue(static_cast<std::int64_t>(std::trunc(c.TerrasAantal))) + " ))");
    }
    if (!c.TerrasOppervlakteOperator.empty()) {
        // Areas are stored in hundredths of the unit the user enters.
        lines.push_back(
            "AND (BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having sum(oppervlakte) " +
            CheckedOperator(c.TerrasOppervlakteOperator) + " " +
            SqlValue(static_cast<std::int64_t>(std::llround(c.TerrasOppervlakte * 100))) + " ))");
    }
    if (c.PolitieTeamID) {
        lines.emplace_back(
            Format("AND (BEDRIJFID IN (SELECT BEDRIJFNR FROM BEDRIJF_INST WHERE INSTANTIENR = %d))",
                   *c.PolitieTeamID));
    }
    lines.emplace_back(")");
    // Fewer than three lines means only the opening and closing lines, so no business criterion
    // was given. With "Bedrijf" chosen this selects every business subject. Otherwise the empty
    // result tells MakeSubjectQuery to try persons alone.
    if (lines.size() < 3) {
        if (c.SubjectType == TSubjectType::Bedrijf) {
            return {TSqlStatement("(SELECT SUBJECTNR FROM BEDRIJF)")};
        }
        return {};
    }
    // Dropping four characters removes " AND" or "AND " from the first condition, so that it
    // follows "WHERE" directly.
    lines[1].DropLeadingText(4);
    return lines;
}

TLines PersonSubSelect(const TSubjectCriteria& c, TDatabaseType DatabaseType) {
    TLines lines;
    lines.emplace_back("(SELECT SUBJECTNR FROM SUBPERSOON WHERE");
    AddStreetClause(lines, c.Straat, DatabaseType);
    AddLikeClause(lines, "PLAATS", c.Plaats);
    AddPostcodeCriteria(lines, c);
    if (c.SubpersoonSoortID) {
        // The line starts with " and" so that the cut of four characters also works when it is the
        // first condition.
        lines.emplace_back(Format(" and subpersoonsoortnr = %d", *c.SubpersoonSoortID));
    }
    if (c.AOAdres) {
        // " or " is four characters as well, so this line can be the first condition too.
        lines.emplace_back(
            Format(" or subpersoonid in (select subpersoonnr from subpersoonopadres where adresnr = %d)",
                   c.AdresID));
    }
    lines.emplace_back(")");
    // As with businesses: with no person criterion, "Persoon" chosen selects every person subject
    // and any other type gives nothing.
    if (lines.size() < 3) {
        if (c.SubjectType == TSubjectType::Persoon) {
            return {TSqlStatement("(SELECT SUBJECTNR FROM SUBPERSOON)")};
        }
        return {};
    }
    lines[1].DropLeadingText(4);
    return lines;
}

void AddLines(TLines& to, const TLines& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Drops the leading " AND " of the first of the joined condition parts.
TSqlStatement WithoutLeadingAnd(TSqlStatement parts) {
    // Both condition builders start every part with " AND " (five characters). An empty statement
    // is returned unchanged, so nothing is cut from it.
    if (parts.IsEmpty()) {
        return parts;
    }
    return parts.DropLeadingText(5);
}

// The notes' condition: the text as typed, case-sensitive, anywhere in the note.
TSqlStatement NotesCondition(const std::string& text, TDatabaseType DatabaseType) {
    // Both forms close two parentheses: the AANTEKENING sub-select and the "(SUBJECTID IN (" the
    // caller opened. Without LOWER the Interbase search is case-sensitive.
    if (DatabaseType == dtInterbase) {
        return "AANTEKENING LIKE " + SqlValue(ContainsPattern(text)) + LikeEscape + "))";
    }
    // INSTR looks for the text itself; it has no wildcards to escape.
    return "dbms_lob.instr(AANTEKENING,utl_raw.cast_to_raw(" + SqlValue(text) + "))>0))";
}

void AddManagerCriteria(TLines& lines, const TSubjectCriteria& c) {
    const std::string L = TypedText(c.Leidinggevende);
    const std::string B = TypedText(c.BSN);
    if (L.empty() && B.empty()) {
        return;
    }
    // Example: manager "Jans" with BSN "123" gives P = surname AND SOFINUMMER and Q = surname AND
    // BSNUMMER. With only a manager, Q copies P. With only a BSN, the prefix is empty and P and Q
    // each test one number column.
    TSqlStatement P = L.empty() ? TSqlStatement() : ContainsCondition("ACHTERNAAM", L);
    TSqlStatement Q;
    if (!B.empty()) {
        const TSqlStatement prefix = P.IsEmpty() ? TSqlStatement() : P + " AND";
        P = prefix + " " + ContainsCondition("SOFINUMMER", B);
        Q = prefix + " " + ContainsCondition("BSNUMMER", B);
    }
    if (Q.IsEmpty()) {
        Q = P;
    }
    const TSqlStatement R =
        "(SUBJECTID IN (SELECT SUBJECTNR FROM ROLPERSOON WHERE PERSOONNR IN (SELECT PERSOONID FROM "
        "PERSOON WHERE " +
        P + ")))";
    const TSqlStatement S = "(SUBJECTID IN (SELECT SUBJECTNR FROM SUBPERSOON WHERE " + Q + "))";
    // A subject matches through a role person in PERSOON (surname, SOFINUMMER) or through one of
    // its own SUBPERSOON rows (surname, BSNUMMER).
    lines.push_back("AND (" + R + " OR " + S + ")");
}

void AddExtraInfoCriteria(TLines& lines, const TExtraInfoCriterion& info) {
    // Text typed without an info name chosen adds no condition.
    if (!info.InfoSelected) {
        return;
    }
    const std::string text = TypedText(info.Text);
    const TSqlStatement textCondition =
        text.empty() ? TSqlStatement() : "AND " + ContainsCondition("INFOTEXT", text);
    // IdListText gives "(NULL)" for an empty id list, so the sub-select stays valid SQL but finds
    // no row.
    lines.push_back("AND SUBJECTID IN (SELECT SUBJECTNR FROM SUBJECTINFO WHERE INFONR in " +
                    IdListText(info.InfoIDs) + " " + textCondition + ")");
}

}  // namespace

// Keeps at most MaxCriterionLength code points. Control characters below U+0020 and U+007F become
// blanks, and invalid bytes become U+FFFD. Example: "a\tb" gives "a b". Four bytes are reserved
// per code point, the UTF-8 maximum.
std::string SanitizeCriterionText(const std::string& Text) {
    std::string result;
    result.reserve(std::min<std::size_t>(Text.size(), MaxCriterionLength * 4));
    std::size_t pos = 0;
    int count = 0;
    while (pos < Text.size() && count < MaxCriterionLength) {
        char32_t cp = NextCodePoint(Text, pos);
        if (cp < 0x20 || cp == 0x7F) {
            cp = ' ';
        }
        AppendUtf8(result, cp);
        ++count;
    }
    return result;
}

// When the UTF-8 locale is missing, the whole text goes to LowerCase. Otherwise ASCII is lowered
// with std::tolower and every other code point with towlower_l, so "É" becomes "é".
std::string LowerCaseSQL(const std::string& Text) {
    const locale_t locale = Utf8CaseLocale();
    if (locale == static_cast<locale_t>(nullptr)) {
        return LowerCase(Text);
    }
    std::string result;
    result.reserve(Text.size());
    std::size_t pos = 0;
    while (pos < Text.size()) {
        const char32_t cp = NextCodePoint(Text, pos);
        AppendUtf8(result, cp < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(cp)))
                                     : static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale)));
    }
    return result;
}

// Example: {3, 7} gives "(3, 7)".
std::string IdListText(const std::vector<int>& IDs) {
    if (IDs.empty()) {
        return "(NULL)";
    }
    std::string result = "(";
    for (std::size_t i = 0; i < IDs.size(); ++i) {
        if (i > 0) {
            result += ", ";
        }
        result += std::to_string(IDs[i]);
    }
    return result + ")";
}

// Newlines go only between lines: no trailing newline, and an empty list gives "".
std::string JoinSQLLines(const std::vector<std::string>& Lines) {
    std::string result;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) {
            result += "\n";
        }
        result += Lines[i];
    }
    return result;
}

TSqlStatement JoinSQLLines(const std::vector<TSqlStatement>& Lines) {
    return JoinSql(Lines, "\n");
}

// Any permit kind or any of the six dates counts. Without one, MakeSubjectQuery adds no permit
// clause.
bool HeeftVergunningInformatie(const TSubjectCriteria& c) {
    return c.Vergunning.has_value() || c.AanvraagDatumNa || c.AanvraagDatumVoor || c.VerleningdatumNa ||
           c.VerleningdatumVoor || c.GeldigNa || c.GeldigTot;
}

// With Geschiedenis the item text is compared with GES_VERGUNNING.PRODUKTTYPE; otherwise the
// product type number, plus the APV module when there is one. Example: product type 5 and a start
// date give " AND PRODUKTTYPENR = 5 AND AANVRAAGDATUM > ...", whose leading " AND " is then cut.
// All date bounds are exclusive.
TSqlStatement VergunningConditie(const TSubjectCriteria& c, TDatabaseType, bool Geschiedenis) {
    TSqlStatement parts;
    if (c.Vergunning) {
        if (Geschiedenis) {
            parts += " AND PRODUKTTYPE = " + SqlValue(SanitizeCriterionText(c.Vergunning->Tekst));
        } else if (c.Vergunning->APVModule == -1) {
            parts += TSqlStatement(Format(" AND PRODUKTTYPENR = %d", c.Vergunning->ProduktType));
        } else {
            parts += TSqlStatement(Format(" AND PRODUKTTYPENR = %d AND APVMODULENR=%d ",
                                          c.Vergunning->ProduktType, c.Vergunning->APVModule));
        }
    }
    const auto date = [&](const std::optional<TDateTime>& value, const char* condition) {
        if (value) {
            parts += condition + DateValue(*value);
        }
    };
    date(c.AanvraagDatumNa, " AND AANVRAAGDATUM > ");
    date(c.AanvraagDatumVoor, " AND AANVRAAGDATUM < ");
    date(c.VerleningdatumNa, " AND VERLENINGDATUM > ");
    date(c.VerleningdatumVoor, " AND VERLENINGDATUM < ");
    date(c.GeldigNa, " AND GELDIGHEIDSDATUM > ");
    date(c.GeldigTot, " AND GELDIGHEIDSDATUM < ");
    return WithoutLeadingAnd(parts);
}

// For an APV module, the exemption kinds are matched by the lowered module name as a prefix of
// BESCHRIJVING. Application dates are read from the case in ZAAK, and "valid" dates are compared
// with the end date of the exemption.
TSqlStatement OntheffingConditie(const TSubjectCriteria& c, TDatabaseType) {
    TSqlStatement parts;
    if (c.Vergunning) {
        if (c.Vergunning->APVModule == -1) {
            parts +=
                TSqlStatement(Format(" AND (ZAAKNR IN (SELECT ZAAKID FROM ZAAK WHERE PRODUKTTYPENR = %d))",
                                     c.Vergunning->ProduktType));
        } else {
            // The kinds of exemption of an APV module are named after the module: a prefix match.
            parts +=
                " AND (TYPEONTHEFFINGNR IN (SELECT TYPEONTHEFFINGID FROM TYPEONTHEFFING WHERE "
                "LOWER(BESCHRIJVING) LIKE " +
                SqlValue(PrefixPattern(LowerCaseSQL(SanitizeCriterionText(c.Vergunning->APVModuleNaam)))) +
                LikeEscape + "))";
        }
    }
    const auto date = [&](const std::optional<TDateTime>& value, const char* condition, const char* close) {
        if (value) {
            parts += condition + DateValue(*value) + close;
        }
    };
    date(c.AanvraagDatumNa, " AND (ZAAKNR IN (SELECT ZAAKID FROM ZAAK WHERE AANVRAAGDD > ", "))");
    date(c.AanvraagDatumVoor, " AND (ZAAKNR IN (SELECT ZAAKID FROM ZAAK WHERE AANVRAAGDD < ", "))");
    date(c.VerleningdatumNa, " AND (DATUMVERLENING > ", ")");
    date(c.VerleningdatumVoor, " AND (DATUMVERLENING < ", ")");
    date(c.GeldigNa, " AND (GELDIGHEIDSDATUMEINDE > ", ")");
    date(c.GeldigTot, " AND (GELDIGHEIDSDATUMEINDE < ", ")");
    return WithoutLeadingAnd(parts);
}

void MakeVergunningQuery(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType,
                         std::vector<TSqlStatement>& SQL, bool Geschiedenis) {
    // Appends one parenthesised sub-select on the current or the history table to SQL.
    const TSqlStatement condition = VergunningConditie(Criteria, DatabaseType, Geschiedenis);
    if (Geschiedenis) {
        SQL.push_back("(SELECT GES_VERGUNNINGID FROM GES_VERGUNNING WHERE " + condition + ")");
    } else {
        SQL.push_back("(SELECT VERGUNNINGID FROM VERGUNNING WHERE " + condition + ")");
    }
}

TSubjectQuery MakeSubjectQuery(const TSubjectCriteria& c, const TSubjectQueryOptions& Options,
                               bool LookingForZaken) {
    TSubjectQuery query;
    query.DatabaseType = Options.DatabaseType;
    auto& SQL = query.Lines;
    // Only SUBJECTID is selected when the permit SQL is kept separate or only ids are wanted.
    SQL.emplace_back((Options.SeperateVergunningSQL || Options.JustSubjectID)
                         ? "SELECT SUBJECTID FROM SUBJECT "
                         : "SELECT * FROM SUBJECT ");
    SQL.emplace_back("WHERE ");
    // These three head lines are counted at 638 and removed or cut at 644 to 647, so they must
    // stay at indexes 0 to 2.
    SQL.emplace_back("SUBJECT.DELETED<>1 ");

    AddLikeClause(SQL, "NAAM", c.Naam);
    AddLikeClause(SQL, "CONTACTPERSOON", c.AanvraagNaam);

    if (c.SubjectSoortID) {
        SQL.emplace_back(Format(" AND SUBJECTSOORTNR = %d", *c.SubjectSoortID));
    }

    // The test is on the trimmed typed text, not on the id, so a typed district that matches no
    // list item still adds a condition.
    if (!Trim(c.StadsdeelTekst).empty()) {
        // A typed district that is not in the list is a criterion no subject meets.
        SQL.emplace_back(c.StadsdeelID ? " AND STADSDEELNR = " + std::to_string(*c.StadsdeelID)
                                       : " AND (1=0)");
    }

    const std::string gebied = TypedText(c.GebiedTekst);
    if (!gebied.empty()) {
        SQL.push_back(" AND GEBIEDNR IN (SELECT GEBIEDID FROM GEBIED WHERE " +
                      ContainsCondition("BESCHRIJVING", gebied) + ")");
    }

    TLines list;
    // The business sub-select comes first. When it is empty, the person sub-select stands alone.
    // Example: "Bedrijf of persoon" with Plaats "Delft" gives "SUBJECTID IN (business sub-select)
    // OR SUBJECTID IN (person sub-select)" inside one parenthesis.
    if (c.SubjectType != TSubjectType::Persoon) {
        list = BusinessSubSelect(c, Options.DatabaseType);
    }
    if (list.empty()) {
        list = PersonSubSelect(c, Options.DatabaseType);
        if (!list.empty()) {
            SQL.emplace_back("AND (SUBJECTID IN");
            AddLines(SQL, list);
            SQL.emplace_back(")");
        }
    } else {
        SQL.emplace_back(" AND (SUBJECTID IN");
        AddLines(SQL, list);
        // With "Bedrijf" chosen, subjects known only by a person record stay out.
        if (c.SubjectType != TSubjectType::Bedrijf) {
            list = PersonSubSelect(c, Options.DatabaseType);
            if (!list.empty()) {
                SQL.emplace_back(" OR SUBJECTID IN");
                AddLines(SQL, list);
            }
        }
        SQL.emplace_back(")");
    }

    const std::string registratie = TypedText(c.RegistratieNummer);
    if (!registratie.empty()) {
        const TSqlStatement condition = ContainsCondition("REGISTRATIENUMMER", registratie) + " OR " +
                                        ContainsCondition("externezaaksleutel", registratie);
        // When cases are sought, the registration condition goes into ZakenSql, which
        // SubjectFilterStatement appends after the subject filter, and not into the subject lines.
        if (LookingForZaken) {
            query.ZakenSql += " AND (" + condition + ")";
        } else {
            SQL.push_back("AND SUBJECTID IN (SELECT SUBJECTNR FROM ZAAK WHERE " + condition + ")");
        }
    }

    const std::string notes = TypedText(c.Bijzonderheden);
    if (!notes.empty()) {
        // "*" selects every subject that has a note named 'bijzonderheden', whatever its text.
        if (notes == "*") {
            SQL.emplace_back(
                "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden'))");
        } else {
            SQL.push_back(
                "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden' AND " +
                NotesCondition(notes, Options.DatabaseType));
        }
    }

    if (HeeftVergunningInformatie(c) && !Options.SeperateVergunningSQL) {
        // The key picks the columns: ZAAKID is matched against ZAAKNR of permits and exemptions,
        // or SUBJECTID against SUBJECTNR.
        const std::string key = LookingForZaken ? "ZAAK" : "SUBJECT";
        const TSqlStatement V = "SELECT " + key + "NR FROM VERGUNNING WHERE " +
                                VergunningConditie(c, Options.DatabaseType, false);
        const TSqlStatement O =
            "SELECT " + key + "NR FROM ONTHEFFING WHERE " + OntheffingConditie(c, Options.DatabaseType);
        const TSqlStatement clause = "AND ((" + key + "ID IN (" + V + ")) OR (" + key + "ID IN (" + O + ")))";
        if (LookingForZaken) {
            query.ZakenSql += " " + clause;
        } else {
            SQL.push_back(clause);
        }
    }

    AddManagerCriteria(SQL, c);
    AddExtraInfoCriteria(SQL, c.ExtraInfo1);
    AddExtraInfoCriteria(SQL, c.ExtraInfo2);

    // AddedValue is true only when a criterion line follows the three head lines. Conditions put
    // into ZakenSql do not count.
    query.AddedValue = SQL.size() > 3;

    // "Statisch archief" drops the DELETED<>1 line so that deleted subjects are found too. Without
    // criteria, "WHERE " goes as well, leaving a bare "SELECT ... FROM SUBJECT ".
    if (c.StatischArchief) {
        query.StatischArchief = true;
        if (query.AddedValue) {
            // Every criterion line starts with " AND" or "AND ", so the first one follows "WHERE " cleanly.
            SQL.erase(SQL.begin() + 2);
            SQL[2].DropLeadingText(4);
        } else {
            SQL.erase(SQL.begin() + 1, SQL.begin() + 3);
        }
    }

    // The finished statement is logged at debug level.
    AppLog().AddLog(ltDebug, SubjectQueryStatement(query).LogText());
    return query;
}

TSqlStatement SubjectQueryStatement(const TSubjectQuery& Query) {
    // The lines are joined with newlines in their stored order.
    return JoinSQLLines(Query.Lines);
}

TSqlStatement SubjectFilterStatement(const TSubjectQuery& Query, const std::string& FormatText,
                                     bool AllIfEmpty) {
    // With criteria, the joined query is put into FormatText. Without criteria and without
    // AllIfEmpty, the filter stays empty and only ZakenSql is returned.
    TSqlStatement filter;
    if (Query.AddedValue) {
        filter = SqlFormat(FormatText, SubjectQueryStatement(Query));
    } else if (AllIfEmpty) {
        // With "Statisch archief" on, all subjects means the deleted ones too.
        filter = SqlFormat(FormatText, TSqlStatement(Query.StatischArchief
                                                         ? "SELECT SUBJECTID FROM SUBJECT"
                                                         : "SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1"));
    }
    return filter + Query.ZakenSql;
}
