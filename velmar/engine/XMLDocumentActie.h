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
};
