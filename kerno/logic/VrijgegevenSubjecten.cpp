/*
 * Lists the "unlock" rows of the flag history as tab-separated lines. VrijgegevenSubjectenSql
 * selects them, each with the subject of its process. ListVrijgegevenSubjecten reads every row
 * into memory and only then formats each one with VrijgaveLine. VrijgaveLine splits the
 * description into the releasing user, the locking user and the locking moment, and reformats that
 * moment with GelocktOpText. Because reading comes before formatting, the query's scope has ended
 * before any description can raise.
 */
#include "VrijgegevenSubjecten.h"

#include <regex>
#include <tuple>
#include <utility>
#include <vector>

#include "Format.h"
#include "FormatSettings.h"
#include "QueryCloser.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// Release moments and dated lock moments are shown to the minute, so their seconds are dropped.
constexpr const char* MomentFormat = "dd-mm-yyyy hh:nn";

}  // namespace

std::string VrijgegevenSubjectenHeader() {
    return "Vrijgegeven op\tdoor\tgelockt op\tdoor\tsubject\tsubjectnummer";
}

TSqlStatement VrijgegevenSubjectenSql(std::optional<TDateTime> Na) {
    // The release is written on a process of the subject; a release whose process or subject is gone is
    // still listed, without a subject.
    TSqlStatement sql(
        "select v.datum, v.beschrijving, s.subjectid, s.naam from vlaghistorie v left join proces p on "
        "p.procesid = v.procesnr left join subject s on s.subjectid = p.subjectnr where v.code = 'unlock'");
    // Without Na every release is listed.
    if (Na) {
        sql += " and v.datum > " + SqlDateTime(*Na);
    }
    // "nulls last" puts releases without a date after all dated ones. The id breaks ties between
    // releases of the same moment, newest id first.
    return sql + " order by v.datum desc nulls last, v.vlaghistorieid desc";
}

std::string GelocktOpText(const std::string& Text) {
    const std::string text = Trim(Text);
    TDateTime moment = 0;
    // Text that does not read as a Dutch date or date-time is returned as given, untrimmed.
    if (!TryStrToDateTime(text, moment, TFormatSettings::Dutch())) {
        return Text;
    }
    // A space in the trimmed text means a time part: "30-11-2026 16:02:10" gives "30-11-2026
    // 16:02", while "30-11-2026" gives the date alone.
    const bool withTime = text.find(' ') != std::string::npos;
    return FormatDateTime(withTime ? MomentFormat : "dd-mm-yyyy", moment);
}

std::string VrijgaveLine(TDateTime Datum, const std::string& Beschrijving,
                         const std::optional<TVrijgegevenSubject>& Subject) {
    // Greedy groups: with ". Gelocked door " twice the split is at the last one, and the locking user ends
    // at the last " op ".
    static const std::regex form("^Vrijgegeven door (.*)\\. Gelocked door (.*) op (.*)$");
    std::smatch match;
    // regex_match needs the whole description to fit the form, so any text before or after it
    // fails.
    if (!std::regex_match(Beschrijving, match, form)) {
        throw XOException(Format("Beschrijving heeft onverwachte inhoud: \"%s\"", Beschrijving));
    }
    // The third group (the locking moment) goes before the second (the locking user), in the
    // header's order "gelockt op", "door".
    return FormatDateTime(MomentFormat, Datum) + "\t" + match[1].str() + "\t" +
           GelocktOpText(match[3].str()) + "\t" + match[2].str() + "\t" + (Subject ? Subject->Naam : "") +
           "\t" + (Subject ? std::to_string(Subject->Nummer) : "");
}

void ListVrijgegevenSubjecten(TFbBaseDatabase& Database, std::optional<TDateTime> Na,
                              const std::function<void(const std::string&)>& AddLine) {
    AddLine(VrijgegevenSubjectenHeader());
    std::vector<std::tuple<TDateTime, std::string, std::optional<TVrijgegevenSubject>>> rows;
    {
        TFbQuery& q = Database.OpenQuery(VrijgegevenSubjectenSql(Na), ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            std::optional<TVrijgegevenSubject> subject;
            // A null SUBJECTID comes from the left joins when there is no process or no subject.
            // Such a row gets no subject and empty name and number columns.
            if (!q.FieldByName("SUBJECTID").IsNull()) {
                subject = TVrijgegevenSubject{FieldAsInteger(q, "SUBJECTID", 0), FieldAsText(q, "NAAM")};
            }
            rows.emplace_back(FieldAsDateTime(q, "DATUM"), FieldAsText(q, "BESCHRIJVING"),
                              std::move(subject));
        }
    }
    // The header has already been handed over, so an error raised here leaves it and the earlier
    // lines in place.
    for (const auto& [datum, beschrijving, subject] : rows) {
        AddLine(VrijgaveLine(datum, beschrijving, subject));
    }
}
