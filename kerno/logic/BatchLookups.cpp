/*
 * Fetches rows for many ids with few statements. ForEachRowOfIds groups the ids with TIdRanges,
 * runs one query per group condition and passes each requested row to a callback, and the two
 * look-ups build maps from it. Results are keyed by id, so a duplicate id yields one entry and an
 * id without a row is absent.
 */
#include "BatchLookups.h"

#include "FbQuery.h"
#include "IdRanges.h"
#include "uFbBaseDatabase.h"

void ForEachRowOfIds(TFbBaseDatabase& Database, std::vector<int> Ids, const std::string& Select,
                     const std::string& IdColumn,
                     const std::function<void(int Id, const TFbQuery& Row)>& Row) {
    const TIdRanges ranges(std::move(Ids));
    // Keeps the text after the first '.': "p.procesid" gives "procesid". Without a '.', find
    // returns npos, npos + 1 wraps to 0, and "zaakid" stays "zaakid".
    const std::string idField = IdColumn.substr(IdColumn.find('.') + 1);
    for (const std::string& condition : ranges.Conditions(IdColumn)) {
        TQueryGuard q(Database.OpenQuery(Select + " where " + condition, ltDebug));
        const TFbField id = q->FieldByName(idField);
        for (; !q->Eof(); q->Next()) {
            // Only ids in the requested list reach Row, whatever rows the condition returned.
            if (!id.IsNull() && ranges.Contains(id.AsInteger())) {
                Row(id.AsInteger(), *q);
            }
        }
    }
}

std::map<int, TNaamAdres> SubjectNaamAdres(TFbBaseDatabase& Database, std::vector<int> SubjectIds) {
    std::map<int, TNaamAdres> result;
    ForEachRowOfIds(Database, std::move(SubjectIds), "select subjectid, naam, straat from subject",
                    "subjectid", [&](int id, const TFbQuery& q) {
                        // emplace keeps the first row for an id if several rows carry it.
                        result.emplace(id, TNaamAdres{q.FieldByName("NAAM").AsString(),
                                                      q.FieldByName("STRAAT").AsString()});
                    });
    return result;
}

std::map<int, int> SubjectVanZaak(TFbBaseDatabase& Database, std::vector<int> ZaakIds) {
    std::map<int, int> result;
    ForEachRowOfIds(Database, std::move(ZaakIds), "select zaakid, subjectnr from zaak", "zaakid",
                    [&](int id, const TFbQuery& q) {
                        const TFbField subject = q.FieldByName("SUBJECTNR");
                        if (!subject.IsNull()) {
                            // A case whose SUBJECTNR is null gets no entry.
                            result.emplace(id, subject.AsInteger());
                        }
                    });
    return result;
}
