#include "SubjectQueryBuilder.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cwctype>

#include "Format.h"
#include "Utf8.h"
#include "XOException.h"
#include "uLog.h"
#include "xolib.h"

namespace {

// ---- UTF-8 ----

// Decodes one code point at pos and advances pos; an invalid sequence gives U+FFFD and skips one byte.
char32_t NextCodePoint(const std::string& text, std::size_t& pos) {
    char32_t cp = 0;
    return NextUtf8CodePoint(text, pos, cp) ? cp : 0xFFFD;
}

locale_t Utf8CaseLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

// ---- Pieces of SQL ----

std::string RemoveQuotes(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\'') {
            result += c;
        }
    }
    return result;
}

// Trimmed, sanitised text with its single quotes removed.
std::string UnquotedText(const std::string& typed) {
    return RemoveQuotes(Trim(SanitizeCriterionText(typed)));
}

// Trimmed, sanitised text with its single quotes doubled.
std::string EscapedText(const std::string& typed) {
    return EscapeSQLString(Trim(SanitizeCriterionText(typed)));
}

// The contains-condition of a column for a typed text; nothing when the text is empty.
void AddLikeClause(std::vector<std::string>& lines, const std::string& column, const std::string& typed) {
    const std::string text = UnquotedText(typed);
    if (!text.empty()) {
        lines.push_back(" AND (LOWER(" + column + ") LIKE '%" + LowerCaseSQL(text) + "%')");
    }
}

// The operator of a terrace criterion, checked against the fixed list.
const std::string& CheckedOperator(const std::string& op) {
    static const std::string operators[] = {"=", "<=", "<", ">=", ">"};
    for (const auto& allowed : operators) {
        if (op == allowed) {
            return allowed;
        }
    }
    throw XOException("Ongeldige vergelijking voor terrassen: '" + op + "'");
}

void AddPostcodeCriteria(std::vector<std::string>& lines, const TSubjectCriteria& c) {
    if (!Trim(c.Postcode2).empty()) {
        // A range needs both bounds; both are exclusive and compared as text.
        if (!c.Postcode1.empty() && !c.Postcode2.empty()) {
            lines.push_back(" AND ((POSTCODE>'" + EscapedText(UpperCase(c.Postcode1)) + "') AND (POSTCODE<'" +
                            EscapedText(UpperCase(c.Postcode2)) + "')) ");
        }
    } else if (!Trim(c.Postcode1).empty()) {
        AddLikeClause(lines, "POSTCODE", c.Postcode1);
    }
}

std::vector<std::string> BusinessSubSelect(const TSubjectCriteria& c) {
    std::vector<std::string> lines{"(SELECT SUBJECTNR FROM BEDRIJF WHERE"};
    AddLikeClause(lines, "STRAAT", c.Straat);
    AddLikeClause(lines, "PLAATS", c.Plaats);
    AddLikeClause(lines, "KVKNUMMER", c.KvKNummer);
    AddLikeClause(lines, "HANDELSNAAM", c.Handelsnaam);
    AddPostcodeCriteria(lines, c);
    if (c.Rechtsvorm > 0) {
        lines.push_back(Format("AND (RECHTSVORMNR = %d)", c.Rechtsvorm));
    }
    if (c.Ondernemingsvorm > 0) {
        lines.push_back(Format("AND (ONDERNEMINGSVORMNR = %d)", c.Ondernemingsvorm));
    }
    if (!c.TerrasAantalOperator.empty()) {
        lines.push_back(
            Format("AND (BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having "
                   "count(bedrijfnr) %s %s ))",
                   CheckedOperator(c.TerrasAantalOperator),
                   std::to_string(static_cast<long long>(std::trunc(c.TerrasAantal)))));
    }
    if (!c.TerrasOppervlakteOperator.empty()) {
        // Areas are stored in hundredths of the unit the user enters.
        lines.push_back(
            Format("AND (BEDRIJFID IN (select bedrijfnr from terras group by bedrijfnr having "
                   "sum(oppervlakte) %s %s ))",
                   CheckedOperator(c.TerrasOppervlakteOperator),
                   std::to_string(static_cast<long long>(std::llround(c.TerrasOppervlakte * 100)))));
    }
    if (c.PolitieTeamID) {
        lines.push_back(
            Format("AND (BEDRIJFID IN (SELECT BEDRIJFNR FROM BEDRIJF_INST WHERE INSTANTIENR = %d))",
                   *c.PolitieTeamID));
    }
    lines.push_back(")");
    if (lines.size() < 3) {
        if (c.SubjectType == TSubjectType::Bedrijf) {
            return {"(SELECT SUBJECTNR FROM BEDRIJF)"};
        }
        return {};
    }
    lines[1].erase(0, 4);
    return lines;
}

std::vector<std::string> PersonSubSelect(const TSubjectCriteria& c) {
    std::vector<std::string> lines{"(SELECT SUBJECTNR FROM SUBPERSOON WHERE"};
    AddLikeClause(lines, "STRAAT", c.Straat);
    AddLikeClause(lines, "PLAATS", c.Plaats);
    AddPostcodeCriteria(lines, c);
    if (c.SubpersoonSoortID) {
        lines.push_back(Format(" and subpersoonsoortnr = %d", *c.SubpersoonSoortID));
    }
    if (c.AOAdres) {
        lines.push_back(
            Format(" or subpersoonid in (select subpersoonnr from subpersoonopadres where adresnr = %d)",
                   c.AdresID));
    }
    lines.push_back(")");
    if (lines.size() < 3) {
        if (c.SubjectType == TSubjectType::Persoon) {
            return {"(SELECT SUBJECTNR FROM SUBPERSOON)"};
        }
        return {};
    }
    lines[1].erase(0, 4);
    return lines;
}

void AddLines(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Joins condition parts and drops the leading " AND " of the first.
std::string WithoutLeadingAnd(const std::string& parts) {
    return parts.size() >= 5 ? parts.substr(5) : std::string();
}

std::string NotesCondition(const std::string& text, TDatabaseType DatabaseType) {
    if (DatabaseType == dtInterbase) {
        return "AANTEKENING LIKE  '%" + text + "%'))";
    }
    return "dbms_lob.instr(AANTEKENING,utl_raw.cast_to_raw('" + text + "'))>0))";
}

void AddManagerCriteria(std::vector<std::string>& lines, const TSubjectCriteria& c) {
    const std::string L = UnquotedText(c.Leidinggevende);
    const std::string B = UnquotedText(c.BSN);
    // A field that held nothing but quotes gives no person condition at all.
    if (L.empty() && B.empty()) {
        return;
    }
    std::string P = L.empty() ? std::string() : "LOWER(ACHTERNAAM) LIKE '%" + LowerCaseSQL(L) + "%'";
    std::string Q;
    if (!B.empty()) {
        const std::string prefix = P.empty() ? std::string() : P + " AND";
        P = prefix + " LOWER(SOFINUMMER) LIKE '%" + LowerCaseSQL(B) + "%'";
        Q = prefix + " LOWER(BSNUMMER) LIKE '%" + LowerCaseSQL(B) + "%'";
    }
    if (Q.empty()) {
        Q = P;
    }
    const std::string R =
        "(SUBJECTID IN (SELECT SUBJECTNR FROM ROLPERSOON WHERE PERSOONNR IN (SELECT PERSOONID FROM "
        "PERSOON WHERE " +
        P + ")))";
    const std::string S = "(SUBJECTID IN (SELECT SUBJECTNR FROM SUBPERSOON WHERE " + Q + "))";
    lines.push_back("AND (" + R + " OR " + S + ")");
}

void AddExtraInfoCriteria(std::vector<std::string>& lines, const TExtraInfoCriterion& info) {
    if (!info.InfoSelected) {
        return;
    }
    const std::string text = Trim(SanitizeCriterionText(info.Text));
    const std::string textCondition =
        text.empty() ? std::string()
                     : "AND LOWER(INFOTEXT) like '%" + EscapeSQLString(LowerCaseSQL(text)) + "%'";
    lines.push_back("AND SUBJECTID IN (SELECT SUBJECTNR FROM SUBJECTINFO WHERE INFONR in " +
                    IdListText(info.InfoIDs) + " " + textCondition + ")");
}

}  // namespace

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

bool HeeftVergunningInformatie(const TSubjectCriteria& c) {
    return c.Vergunning.has_value() || c.AanvraagDatumNa || c.AanvraagDatumVoor || c.VerleningdatumNa ||
           c.VerleningdatumVoor || c.GeldigNa || c.GeldigTot;
}

std::string VergunningConditie(const TSubjectCriteria& c, TDatabaseType DatabaseType, bool Geschiedenis) {
    std::string parts;
    if (c.Vergunning) {
        if (Geschiedenis) {
            parts +=
                " AND PRODUKTTYPE = '" + EscapeSQLString(SanitizeCriterionText(c.Vergunning->Tekst)) + "'";
        } else if (c.Vergunning->APVModule == -1) {
            parts += Format(" AND PRODUKTTYPENR = %d", c.Vergunning->ProduktType);
        } else {
            parts += Format(" AND PRODUKTTYPENR = %d AND APVMODULENR=%d ", c.Vergunning->ProduktType,
                            c.Vergunning->APVModule);
        }
    }
    const auto date = [&](const std::optional<TDateTime>& value, const char* pattern) {
        if (value) {
            parts += Format(pattern, DateTimeToSQL(DatabaseType, *value));
        }
    };
    date(c.AanvraagDatumNa, " AND AANVRAAGDATUM > %s");
    date(c.AanvraagDatumVoor, " AND AANVRAAGDATUM < %s");
    date(c.VerleningdatumNa, " AND VERLENINGDATUM > %s");
    date(c.VerleningdatumVoor, " AND VERLENINGDATUM < %s");
    date(c.GeldigNa, " AND GELDIGHEIDSDATUM > %s");
    date(c.GeldigTot, " AND GELDIGHEIDSDATUM < %s");
    return WithoutLeadingAnd(parts);
}

std::string OntheffingConditie(const TSubjectCriteria& c, TDatabaseType DatabaseType) {
    std::string parts;
    if (c.Vergunning) {
        if (c.Vergunning->APVModule == -1) {
            parts += Format(" AND (ZAAKNR IN (SELECT ZAAKID FROM ZAAK WHERE PRODUKTTYPENR = %d))",
                            c.Vergunning->ProduktType);
        } else {
            // The kinds of exemption of an APV module are named after the module.
            parts +=
                " AND (TYPEONTHEFFINGNR IN (SELECT TYPEONTHEFFINGID FROM TYPEONTHEFFING WHERE "
                "LOWER(BESCHRIJVING) "
                "LIKE '" +
                EscapeSQLString(LowerCaseSQL(SanitizeCriterionText(c.Vergunning->APVModuleNaam))) + "%'))";
        }
    }
    const auto date = [&](const std::optional<TDateTime>& value, const char* pattern) {
        if (value) {
            parts += Format(pattern, DateTimeToSQL(DatabaseType, *value));
        }
    };
    date(c.AanvraagDatumNa, " AND (ZAAKNR IN (SELECT ZAAKID FROM ZAAK WHERE AANVRAAGDD > %s))");
    date(c.AanvraagDatumVoor, " AND (ZAAKNR IN (SELECT ZAAKID FROM ZAAK WHERE AANVRAAGDD < %s))");
    date(c.VerleningdatumNa, " AND (DATUMVERLENING > %s)");
    date(c.VerleningdatumVoor, " AND (DATUMVERLENING < %s)");
    date(c.GeldigNa, " AND (GELDIGHEIDSDATUMEINDE > %s)");
    date(c.GeldigTot, " AND (GELDIGHEIDSDATUMEINDE < %s)");
    return WithoutLeadingAnd(parts);
}

void MakeVergunningQuery(const TSubjectCriteria& Criteria, TDatabaseType DatabaseType,
                         std::vector<std::string>& SQL, bool Geschiedenis) {
    const std::string condition = VergunningConditie(Criteria, DatabaseType, Geschiedenis);
    if (Geschiedenis) {
        SQL.push_back("(SELECT GES_VERGUNNINGID FROM GES_VERGUNNING WHERE " + condition + ")");
    } else {
        SQL.push_back("(SELECT VERGUNNINGID FROM VERGUNNING WHERE " + condition + ")");
    }
}

TSubjectQuery MakeSubjectQuery(const TSubjectCriteria& c, const TSubjectQueryOptions& Options,
                               bool LookingForZaken) {
    TSubjectQuery query;
    auto& SQL = query.Lines;
    SQL.push_back((Options.SeperateVergunningSQL || Options.JustSubjectID) ? "SELECT SUBJECTID FROM SUBJECT "
                                                                           : "SELECT * FROM SUBJECT ");
    SQL.push_back("WHERE ");
    SQL.push_back("SUBJECT.DELETED<>1 ");

    AddLikeClause(SQL, "NAAM", c.Naam);
    AddLikeClause(SQL, "CONTACTPERSOON", c.AanvraagNaam);

    if (c.SubjectSoortID) {
        SQL.push_back(Format(" AND SUBJECTSOORTNR = %d", *c.SubjectSoortID));
    }

    if (!Trim(c.StadsdeelTekst).empty()) {
        // A typed district that is not in the list is a criterion no subject meets.
        SQL.push_back(c.StadsdeelID ? " AND STADSDEELNR = " + std::to_string(*c.StadsdeelID) : " AND (1=0)");
    }

    const std::string gebied = Trim(SanitizeCriterionText(c.GebiedTekst));
    if (!gebied.empty()) {
        SQL.push_back(" AND GEBIEDNR IN (SELECT GEBIEDID FROM GEBIED WHERE LOWER(BESCHRIJVING) LIKE '%" +
                      EscapeSQLString(LowerCaseSQL(gebied)) + "%')");
    }

    std::vector<std::string> list;
    if (c.SubjectType != TSubjectType::Persoon) {
        list = BusinessSubSelect(c);
    }
    if (list.empty()) {
        list = PersonSubSelect(c);
        if (!list.empty()) {
            SQL.push_back("AND (SUBJECTID IN");
            AddLines(SQL, list);
            SQL.push_back(")");
        }
    } else {
        SQL.push_back(" AND (SUBJECTID IN");
        AddLines(SQL, list);
        // With "Bedrijf" chosen, subjects known only by a person record stay out.
        if (c.SubjectType != TSubjectType::Bedrijf) {
            list = PersonSubSelect(c);
            if (!list.empty()) {
                SQL.push_back(" OR SUBJECTID IN");
                AddLines(SQL, list);
            }
        }
        SQL.push_back(")");
    }

    const std::string registratie = LowerCaseSQL(EscapedText(c.RegistratieNummer));
    if (!registratie.empty()) {
        if (LookingForZaken) {
            query.ZakenSql += " AND (LOWER(REGISTRATIENUMMER) LIKE '%" + registratie +
                              "%' OR LOWER(externezaaksleutel) LIKE '%" + registratie + "%')";
        } else {
            SQL.push_back(
                "AND SUBJECTID IN (SELECT SUBJECTNR FROM ZAAK WHERE LOWER(REGISTRATIENUMMER) LIKE '%" +
                registratie + "%' OR LOWER(externezaaksleutel) LIKE '%" + registratie + "%')");
        }
    }

    const std::string notes = UnquotedText(c.Bijzonderheden);
    if (!notes.empty()) {
        if (notes == "*") {
            SQL.push_back(
                "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden'))");
        } else {
            SQL.push_back(
                "AND (SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE NAAM='bijzonderheden' AND " +
                NotesCondition(notes, Options.DatabaseType));
        }
    }

    if (HeeftVergunningInformatie(c) && !Options.SeperateVergunningSQL) {
        const std::string key = LookingForZaken ? "ZAAK" : "SUBJECT";
        const std::string V = "SELECT " + key + "NR FROM VERGUNNING WHERE " +
                              VergunningConditie(c, Options.DatabaseType, false);
        const std::string O =
            "SELECT " + key + "NR FROM ONTHEFFING WHERE " + OntheffingConditie(c, Options.DatabaseType);
        const std::string clause = "AND ((" + key + "ID IN (" + V + ")) OR (" + key + "ID IN (" + O + ")))";
        if (LookingForZaken) {
            query.ZakenSql += " " + clause;
        } else {
            SQL.push_back(clause);
        }
    }

    AddManagerCriteria(SQL, c);
    AddExtraInfoCriteria(SQL, c.ExtraInfo1);
    AddExtraInfoCriteria(SQL, c.ExtraInfo2);

    query.AddedValue = SQL.size() > 3;

    if (c.StatischArchief) {
        query.StatischArchief = true;
        if (query.AddedValue) {
            // Every criterion line starts with " AND" or "AND ", so the first one follows "WHERE " cleanly.
            SQL.erase(SQL.begin() + 2);
            SQL[2].erase(0, 4);
        } else {
            SQL.erase(SQL.begin() + 1, SQL.begin() + 3);
        }
    }

    AppLog().AddLog(ltDebug, SQL);
    return query;
}

std::string SubjectFilterText(const TSubjectQuery& Query, const std::string& FormatText, bool AllIfEmpty) {
    std::string filter;
    if (Query.AddedValue) {
        filter = Format(FormatText, JoinSQLLines(Query.Lines));
    } else if (AllIfEmpty) {
        // With "Statisch archief" on, all subjects means the deleted ones too.
        filter = Format(FormatText, std::string(Query.StatischArchief
                                                    ? "SELECT SUBJECTID FROM SUBJECT"
                                                    : "SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1"));
    }
    return filter + Query.ZakenSql;
}
