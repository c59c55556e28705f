#include "BatchLookups.h"

#include "IdRanges.h"
#include "QueryCloser.h"
#include "uFbBaseDatabase.h"

std::map<int, TNaamAdres> SubjectNaamAdres(TFbBaseDatabase& Database, std::vector<int> SubjectIds) {
    const TIdRanges ranges(std::move(SubjectIds));
    std::map<int, TNaamAdres> result;
    for (const std::string& condition : ranges.Conditions("subjectid")) {
        TFbQuery& q =
            Database.OpenQuery("select subjectid, naam, straat from subject where " + condition, ltDebug);
        TQueryCloser closer(q);
        const TFbField id = q.FieldByName("SUBJECTID"), naam = q.FieldByName("NAAM"),
                       straat = q.FieldByName("STRAAT");
        for (; !q.Eof(); q.Next()) {
            if (ranges.Contains(id.AsInteger())) {
                result.emplace(id.AsInteger(), TNaamAdres{naam.AsString(), straat.AsString()});
            }
        }
    }
    return result;
}

std::map<int, int> SubjectVanZaak(TFbBaseDatabase& Database, std::vector<int> ZaakIds) {
    const TIdRanges ranges(std::move(ZaakIds));
    std::map<int, int> result;
    for (const std::string& condition : ranges.Conditions("zaakid")) {
        TFbQuery& q = Database.OpenQuery("select zaakid, subjectnr from zaak where " + condition, ltDebug);
        TQueryCloser closer(q);
        const TFbField id = q.FieldByName("ZAAKID"), subject = q.FieldByName("SUBJECTNR");
        for (; !q.Eof(); q.Next()) {
            if (!subject.IsNull() && ranges.Contains(id.AsInteger())) {
                result.emplace(id.AsInteger(), subject.AsInteger());
            }
        }
    }
    return result;
}
