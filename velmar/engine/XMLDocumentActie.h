#pragma once

#include <string>

// One instruction picked from an instruction file.
struct TXMLDocumentActie {
    int nummer = -1;
    std::string DocumentNaam;
    std::string Actie;
    std::string ZoekTekst;
    std::string Vervanging;
    bool Confirmatie = false;
    std::string Beschrijving;
    // Where the instruction stands in its file: its place among the file's document elements, 0 for the
    // first. Its status is written back to that element; -1 when it was not picked from a file.
    int positie = -1;
};
