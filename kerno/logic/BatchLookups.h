#pragma once

#include <map>
#include <string>
#include <vector>

class TFbBaseDatabase;

// Look-ups of the rows of a list for many ids at once: one statement per group of ids (TIdRanges) instead
// of one statement per row, which over a network costs a round trip each.

struct TNaamAdres {
    std::string Naam;
    std::string Straat;
};

// The name and street of each subject; a subject that is not found is missing from the map.
std::map<int, TNaamAdres> SubjectNaamAdres(TFbBaseDatabase& Database, std::vector<int> SubjectIds);

// The subject number of each case; a case that is not found or has no subject is missing from the map.
std::map<int, int> SubjectVanZaak(TFbBaseDatabase& Database, std::vector<int> ZaakIds);
