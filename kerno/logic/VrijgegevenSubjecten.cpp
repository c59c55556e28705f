#include "VrijgegevenSubjecten.h"

#include <regex>
#include <utility>
#include <vector>

#include "Format.h"
#include "QueryCloser.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"

std::string VrijgegevenSubjectenHeader() {
    return "Vrijgegeven op\tdoor\tgelockt op\tdoor";
}

std::string VrijgegevenSubjectenSql(std::optional<TDateTime> Na) {
    const std::string sql = "select datum, beschrijving from vlaghistorie where code = 'unlock'";
    if (!Na) {
        return sql;
    }
    return Format("%s and datum > %s", sql, DateTimeToSQL(dtInterbase, *Na));
}

std::string VrijgaveLine(TDateTime Datum, const std::string& Beschrijving) {
    // Greedy groups: with ". Gelocked door " twice the split is at the last one, and the locking user ends
    // at the last " op ".
    static const std::regex form("^Vrijgegeven door (.*)\\. Gelocked door (.*) op (.*)$");
    std::smatch match;
    if (!std::regex_match(Beschrijving, match, form)) {
        throw XOException(Format("Beschrijving heeft onverwachte inhoud: \"%s\"", Beschrijving));
    }
    return FormatDateTime("yyyy-mm-dd hh.nn.ss", Datum) + "\t" + match[1].str() + "\t" + match[3].str() +
           "\t" + match[2].str();
}

void ListVrijgegevenSubjecten(TFbBaseDatabase& Database, std::optional<TDateTime> Na,
                              const std::function<void(const std::string&)>& AddLine) {
    AddLine(VrijgegevenSubjectenHeader());
    std::vector<std::pair<TDateTime, std::string>> rows;
    {
        TFbQuery& q = Database.OpenQuery(VrijgegevenSubjectenSql(Na), ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            rows.emplace_back(FieldAsDateTime(q, "DATUM"), FieldAsText(q, "BESCHRIJVING"));
        }
    }
    for (const auto& [datum, beschrijving] : rows) {
        AddLine(VrijgaveLine(datum, beschrijving));
    }
}
