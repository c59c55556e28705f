#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class TFbBaseDatabase;
class TFbQuery;

// Look-ups of the rows of a list for many ids at once: one statement per group of ids (TIdRanges) instead
// of one statement per row, which over a network costs a round trip each.

// Runs Select + " where " + a condition on IdColumn for each group of the ids (TIdRanges::Conditions), and
// hands every row whose id was asked for to Row, with that id. The id is read from the field named like the
// column without its table prefix ("p.procesid": PROCESID); a row with a null id is skipped.
void ForEachRowOfIds(TFbBaseDatabase& Database, std::vector<int> Ids, const std::string& Select,
                     const std::string& IdColumn,
                     const std::function<void(int Id, const TFbQuery& Row)>& Row);

struct TNaamAdres {
    std::string Naam;
    std::string Straat;
};

// The name and street of each subject; a subject that is not found is missing from the map.
std::map<int, TNaamAdres> SubjectNaamAdres(TFbBaseDatabase& Database, std::vector<int> SubjectIds);

// The subject number of each case; a case that is not found or has no subject is missing from the map.
std::map<int, int> SubjectVanZaak(TFbBaseDatabase& Database, std::vector<int> ZaakIds);
