#pragma once

#include <string>
#include <vector>

#include "DemoRandom.h"

// Dutch-looking names, places and words for the demo data.
struct TDemoPersonName {
    std::string Voornaam;
    std::string Tussenvoegsel;
    std::string Achternaam;
    char Geslacht = 'M';
    // "Jan de Vries"
    std::string Full() const;
    // "J. de Vries"
    std::string Short() const;
};

struct TDemoBusinessKind {
    std::string Prefix;        // "Café", "Restaurant", ...
    std::string SubjectSoort;  // kind of establishment, as SUBJECTSOORT text
    bool Horeca = true;
    bool GamingMachines = false;
};

namespace DemoNames {

TDemoPersonName Person(TDemoRandom& random);
// A trade name such as "Eetcafé 't Hoekje"; `kind` is an index into BusinessKinds().
std::string BusinessName(TDemoRandom& random, std::size_t kind, const std::string& place);
// The name of the legal person behind a business, such as "De Vries Horeca B.V."; rechtsvorm 1-8.
std::string LegalName(TDemoRandom& random, const std::string& tradeName, const std::string& surname,
                      int rechtsvorm);
std::string EventName(TDemoRandom& random, const std::string& place);

const std::vector<TDemoBusinessKind>& BusinessKinds();
const std::vector<int>& BusinessKindWeights();
// Kinds of establishment in table SUBJECTSOORT, ordered as their ids (1 upward).
const std::vector<std::string>& SubjectSoorten();
// The streets of the municipality: base names ("Markt", "Kerkstraat", ...).
const std::vector<std::string>& Streets();
// The municipality's places, the first being the main town.
const std::vector<std::string>& Places();
// Towns elsewhere, for postal addresses of businesses from outside.
const std::vector<std::string>& OtherTowns();
// "06-12345678" and the like.
std::string MobileNumber(TDemoRandom& random);
std::string PhoneNumber(TDemoRandom& random);
// A syntactically valid citizen service number (eleven-test).
std::string Bsn(TDemoRandom& random);
std::string KvkNumber(TDemoRandom& random);
// "info@de-gouden-leeuw.nl" from a name.
std::string MailAddress(const std::string& local, const std::string& name);
std::string WebAddress(const std::string& name);

}  // namespace DemoNames
