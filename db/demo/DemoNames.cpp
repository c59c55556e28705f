/*
 * Supplies the name and number material for the demo data. It holds fixed word lists, picked from
 * through the caller's TDemoRandom, and small builders that join picks into person names, trade
 * and legal names, event names, phone numbers, citizen service numbers, KvkNumber digits, and mail
 * and web addresses. Each builder draws from the stream passed in, so the number and order of
 * draws per call decide which later values a seed gives. Bsn may draw several times, and LegalName
 * draws for only one legal form. Slug turns a name into the lowercase, hyphenated label used
 * inside addresses.
 */
#include "DemoNames.h"

#include "Format.h"

namespace DemoNames {

namespace {

// First names for gender 'M'; Person picks from this list or the female one according to the
// gender it drew first.
const std::vector<std::string> kMaleNames = {
    "Jan",     "Pieter",  "Kees",   "Henk",    "Willem", "Gerrit", "Johan", "Bram",   "Daan",
    "Sem",     "Lucas",   "Thijs",  "Ruud",    "Mark",   "Sander", "Bas",   "Joost",  "Erik",
    "Marco",   "Rob",     "Dennis", "Martijn", "Jeroen", "Niels",  "Koen",  "Stefan", "Ahmed",
    "Mohamed", "Youssef", "Mehmet", "Wouter",  "Frank",  "Hans",   "Arjen"};
// First names for gender 'V'; the two lists differ in length, and each is picked from uniformly on
// its own.
const std::vector<std::string> kFemaleNames = {
    "Anna",   "Maria", "Sanne",    "Lotte", "Emma",  "Julia",  "Anouk",  "Femke",
    "Eva",    "Lisa",  "Marieke",  "Inge",  "Linda", "Petra",  "Karin",  "Monique",
    "Ingrid", "Els",   "Annemiek", "Fleur", "Iris",  "Sophie", "Noor",   "Fatima",
    "Samira", "Ayse",  "Esther",   "Wilma", "Joke",  "Tamara", "Mirjam", "Hanneke"};
// Surnames that stand without a prefix, used for the roughly 70% of persons who get no
// tussenvoegsel.
const std::vector<std::string> kSurnames = {
    "Jansen",    "Bakker",    "Visser",     "Smit",    "Meijer",    "Mulder", "Bos",       "Vos",
    "Peters",    "Hendriks",  "Dekker",     "Brouwer", "Dijkstra",  "Kok",    "Jacobs",    "Willems",
    "Hoekstra",  "Koster",    "Prins",      "Huisman", "Kuipers",   "Postma", "Verhoeven", "Schouten",
    "Willemsen", "Vermeulen", "Timmermans", "Groot",   "Sinnige",   "Kramer", "Wuyts",     "Claassen",
    "Gerritsen", "Maas",      "Verbeek",    "Yilmaz",  "El Amrani", "Bouzid", "Aydin",     "Veenstra",
    "Boersma",   "Lammers",   "Evers",      "Hermans"};
// Surname stems that only appear after a word from kTussenvoegsels; any prefix may join any stem,
// so pairs such as "ter Haan" and "van der Vries" both occur.
const std::vector<std::string> kPrefixedSurnames = {"Vries",  "Jong", "Berg", "Dijk",  "Bruijn", "Leeuwen",
                                                    "Heuvel", "Wal",  "Beek", "Graaf", "Linden", "Haan",
                                                    "Boer",   "Wit",  "Meer", "Velde", "Horst",  "Ven"};
// Prefixes put between first name and surname; Full and Short print them in the lower case they
// are stored in.
const std::vector<std::string> kTussenvoegsels = {"de", "van", "van der", "van den", "van de", "ter", "den"};

// Each entry gives the trade-name prefix, the SUBJECTSOORT text, whether it is horeca and whether
// it has gaming machines. Several prefixes share one kind, such as Pizzeria under Restaurant and
// Club under Seksinrichting. Slijterij, Speelautomatenhal and Club are the entries that are not
// horeca.
const std::vector<TDemoBusinessKind> kKinds = {
    {"Café", "Café", true, true},
    {"Eetcafé", "Café", true, false},
    {"Restaurant", "Restaurant", true, false},
    {"Grand Café", "Café", true, false},
    {"Cafetaria", "Cafetaria", true, false},
    {"Snackbar", "Cafetaria", true, true},
    {"Hotel", "Hotel", true, false},
    {"Hotel-Restaurant", "Hotel", true, false},
    {"Discotheek", "Discotheek", true, false},
    {"Zalencentrum", "Zalencentrum", true, false},
    {"Sportkantine", "Sportkantine", true, false},
    {"Buurthuis", "Buurthuis", true, false},
    {"Slijterij", "Slijterij", false, false},
    {"Speelautomatenhal", "Speelautomatenhal", false, true},
    {"Club", "Seksinrichting", false, false},
    {"Lunchroom", "Lunchroom", true, false},
    {"Pizzeria", "Restaurant", true, false},
    {"Bierbrouwerij", "Café", true, false},
};
// Weights match kKinds by position, 18 each, and sum to 86. A Weighted pick over them gives Café
// and Restaurant a chance of 14 in 86 each, and Club a chance of 1 in 86.
const std::vector<int> kKindWeights = {14, 10, 14, 3, 8, 4, 3, 2, 2, 3, 5, 3, 3, 1, 1, 5, 4, 1};

// Every SubjectSoort text in kKinds appears here, so a lookup by that text succeeds; Particulier
// and Evenementenorganisatie have no business kind. The position in this list decides the id
// DemoReferenceData gives each kind when the table starts empty.
const std::vector<std::string> kSoorten = {"Buurthuis",    "Café",
                                           "Cafetaria",    "Discotheek",
                                           "Hotel",        "Lunchroom",
                                           "Restaurant",   "Seksinrichting",
                                           "Slijterij",    "Speelautomatenhal",
                                           "Sportkantine", "Zalencentrum",
                                           "Particulier",  "Evenementenorganisatie"};

// Name cores that follow a kind prefix, as in "Restaurant De Kroon", or follow "Buurthuis".
const std::vector<std::string> kCores = {
    "De Gouden Leeuw",  "'t Hoekje",       "De Kroon",        "De Zwaan",      "De Posthoorn",
    "Het Zwarte Paard", "De Sleutel",      "De Ridder",       "'t Pleintje",   "De Molen",
    "Het Anker",        "De Poort",        "De Vriendschap",  "Het Wapen",     "De Klok",
    "De Zon",           "'t Gemeentehuis", "Centraal",        "De Schouw",     "Het Raadhuis",
    "De Kastanje",      "De Linde",        "De Eik",          "Het Veerhuis",  "De Beurs",
    "De Waag",          "Het Station",     "De Boerderij",    "'t Brouwhuis",  "De Kade",
    "Het Bolwerk",      "De Hooiberg",     "Bij Ome Jan",     "De Vlasschuur", "'t Kruispunt",
    "De Sport",         "Oranje",          "De Gezelligheid", "De Smaak",      "Het Pakhuis",
    "De Wildeman",      "De Keizer",       "Petit Paris",     "La Piazza",     "Da Mario",
    "Istanbul",         "De Gouden Draak", "Sakura"};
// Club abbreviations and words, used only in Sportkantine names.
const std::vector<std::string> kClubs = {"VV", "SV", "RKSV",       "HC",
                                         "TV", "KV", "Hockeyclub", "Tennisvereniging"};

// Base street names without house numbers; Streets() returns this list unchanged.
const std::vector<std::string> kStreets = {"Markt",
                                           "Kerkstraat",
                                           "Molenstraat",
                                           "Dorpsstraat",
                                           "Stationsweg",
                                           "Hoofdstraat",
                                           "Raadhuisplein",
                                           "Nieuwstraat",
                                           "Torenstraat",
                                           "Havenkade",
                                           "Brugstraat",
                                           "Schoolstraat",
                                           "Julianastraat",
                                           "Wilhelminalaan",
                                           "Beatrixstraat",
                                           "Oranjestraat",
                                           "Prins Bernhardlaan",
                                           "Emmaplein",
                                           "Lindelaan",
                                           "Eikenlaan",
                                           "Beukenlaan",
                                           "Kastanjelaan",
                                           "Esdoornstraat",
                                           "Berkenhof",
                                           "Vlasakker",
                                           "Korenbloem",
                                           "Klaverweide",
                                           "Zonnebloemstraat",
                                           "Tulpstraat",
                                           "Rozenstraat",
                                           "Veldweg",
                                           "Heideweg",
                                           "Broekweg",
                                           "Kanaalweg",
                                           "Dijkstraat",
                                           "Zandstraat",
                                           "Spoorlaan",
                                           "Industrieweg",
                                           "Ambachtsweg",
                                           "Nijverheidsweg",
                                           "Handelsweg",
                                           "Parallelweg",
                                           "Burgemeester de Grootstraat",
                                           "Pastoor van Arsstraat",
                                           "Doctor Schaepmanstraat",
                                           "Van Goghstraat",
                                           "Rembrandtlaan",
                                           "Vondelstraat",
                                           "Bilderdijkstraat",
                                           "Thorbeckestraat",
                                           "Gasthuisstraat",
                                           "Begijnhof",
                                           "Kloosterstraat",
                                           "Kapelstraat",
                                           "Schuttersveld",
                                           "Wal",
                                           "Vestingstraat",
                                           "Poortstraat",
                                           "Groenmarkt",
                                           "Vismarkt",
                                           "Korenmarkt",
                                           "Boterstraat",
                                           "Lange Haven",
                                           "Korte Haven",
                                           "Weverstraat",
                                           "Smidsstraat",
                                           "Bakkerstraat",
                                           "Brouwerstraat",
                                           "Kuipersweg",
                                           "Molenweg",
                                           "Watermolen",
                                           "Sluisweg",
                                           "Stuwweg",
                                           "Polderweg",
                                           "Meerweg",
                                           "Bosrand",
                                           "Hertenkamp",
                                           "Parklaan",
                                           "Sportlaan",
                                           "Zwembadweg",
                                           "Stadionweg",
                                           "Jachthaven",
                                           "Strandweg",
                                           "Duinweg",
                                           "Kerkpad",
                                           "Pastorietuin",
                                           "Oude Gracht",
                                           "Nieuwe Gracht",
                                           "Singel",
                                           "Buitensingel",
                                           "Stadhouderslaan",
                                           "Koningsweg",
                                           "Keizerstraat",
                                           "Hofstraat"};

// Index 0 is the main town; DemoReferenceData turns entries 1 to 5, in this order, into districts
// 6 to 10.
const std::vector<std::string> kPlaces = {"Eikendaal", "Heibeek",    "Ter Wolde",
                                          "Molenveld", "Schoonrade", "Lindewijk"};
// Towns outside the municipality; none of them is also in kPlaces.
const std::vector<std::string> kOtherTowns = {"Amsterdam", "Rotterdam", "Utrecht", "Eindhoven", "Zwolle",
                                              "Arnhem",    "Breda",     "Tilburg", "Groningen", "Amersfoort"};

// EventName puts one of these before a place name, as in "Kermis Heibeek".
const std::vector<std::string> kEventKinds = {
    "Zomerfeest",         "Kermis",         "Braderie",          "Koningsdag",   "Muziekfestival",
    "Jazzfestival",       "Halve marathon", "Wielerronde",       "Kerstmarkt",   "Dorpsfeest",
    "Oogstfeest",         "Open Podium",    "Foodtruckfestival", "Paardenmarkt", "Carnavalsoptocht",
    "Sinterklaasintocht", "Rommelmarkt",    "Bierfestival"};

// Builds the label part of a mail or web address in two passes. The first pass folds the accented
// letters it knows into plain vowels. The second keeps lowercase letters and digits and turns each
// run of spaces and hyphens into one hyphen. "'t Hoekje" becomes "t-hoekje": the quote is dropped,
// and the space after "t" becomes a hyphen.
std::string Slug(const std::string& text) {
    // Accented letters lose their accent in an address.
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte 0xC3 takes the next byte with it. Second bytes in the ranges below become
        // the vowel written, and any other second byte is dropped together with the lead byte. A
        // 0xC3 as the very last byte has no partner, falls through to the copy below, and is
        // dropped by the second pass.
        if (c == 0xC3 && i + 1 < text.size()) {
            const unsigned char n = static_cast<unsigned char>(text[++i]);
            if (n >= 0xA8 && n <= 0xAB) {
                name += 'e';
            } else if (n >= 0xA0 && n <= 0xA5) {
                name += 'a';
            } else if (n >= 0xB2 && n <= 0xB6) {
                name += 'o';
            } else if (n >= 0xAC && n <= 0xAF) {
                name += 'i';
            } else if (n >= 0xB9 && n <= 0xBC) {
                name += 'u';
            }
            continue;
        }
        // Bytes outside such pairs are copied unchanged; the second pass decides which of them
        // survive.
        name += static_cast<char>(c);
    }
    std::string out;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        // ASCII capitals are lowered by offset, so "Markt" and "markt" give the same slug.
        if (u >= 'A' && u <= 'Z') {
            out += static_cast<char>(u - 'A' + 'a');
        } else if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            out += c;
        } else if (u == ' ' || u == '-') {
            // A hyphen is added only after a kept character and never twice in a row. Leading
            // spaces therefore vanish, and "Hotel - Restaurant" gives "hotel-restaurant".
            if (!out.empty() && out.back() != '-')
                out += '-';
        }
        // Quotes, accents and other marks are left out of addresses.
    }
    // A name ending in a space or hyphen, possibly followed by dropped marks, leaves a trailing
    // hyphen; it is cut off here.
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    // A name with no letter or digit left, such as one made only of quotes, gives "horeca", so the
    // address never has an empty label.
    return out.empty() ? "horeca" : out;
}

}  // namespace

}  // namespace DemoNames

// The tussenvoegsel and its space are left out when empty, so "Anna Bakker" has no double space.
std::string TDemoPersonName::Full() const {
    return Voornaam + " " + (Tussenvoegsel.empty() ? "" : Tussenvoegsel + " ") + Achternaam;
}

// Takes the first byte of Voornaam as the initial; every first name in the lists starts with a
// plain ASCII letter.
std::string TDemoPersonName::Short() const {
    return Voornaam.substr(0, 1) + ". " + (Tussenvoegsel.empty() ? "" : Tussenvoegsel + " ") + Achternaam;
}

namespace DemoNames {

// Draws in a fixed order: gender, first name, the 30% prefix chance, then either prefix and stem
// or one plain surname. A prefixed person therefore uses one draw more than an unprefixed one.
TDemoPersonName Person(TDemoRandom& random) {
    TDemoPersonName p;
    p.Geslacht = random.Chance(0.5) ? 'M' : 'V';
    p.Voornaam = random.Pick(p.Geslacht == 'M' ? kMaleNames : kFemaleNames);
    if (random.Chance(0.3)) {
        p.Tussenvoegsel = random.Pick(kTussenvoegsels);
        p.Achternaam = random.Pick(kPrefixedSurnames);
    } else {
        p.Achternaam = random.Pick(kSurnames);
    }
    return p;
}

// kind indexes kKinds without a range check. Sportkantine and Buurthuis have their own patterns.
// Every other kind is prefix plus core, with an 8% chance that the place is appended, as in "Café
// De Zwaan Heibeek".
std::string BusinessName(TDemoRandom& random, std::size_t kind, const std::string& place) {
    const TDemoBusinessKind& k = kKinds[kind];
    if (k.Prefix == "Sportkantine") {
        // Gives names like "Sportkantine VV Molenveld"; the place is always included, and the core
        // list is not used.
        return Format("Sportkantine %s %s", random.Pick(kClubs), place);
    }
    if (k.Prefix == "Buurthuis") {
        return Format("Buurthuis %s", random.Pick(kCores));
    }
    std::string name = k.Prefix + " " + random.Pick(kCores);
    if (random.Chance(0.08))
        name += " " + place;
    return name;
}

std::string LegalName(TDemoRandom& random, const std::string& tradeName, const std::string& surname,
                      int rechtsvorm) {
    // The cases follow the order of the RECHTSVORM texts DemoReferenceData seeds into an empty
    // table. 2 (Eenmanszaak) keeps the trade name; 3 to 8 (VOF, BV, NV, CV, Stichting, Vereniging)
    // each get their own form. 1 and any value outside 2 to 8 also return the trade name.
    switch (rechtsvorm) {
        case 2:
            return tradeName;
        case 3:
            return Format("V.O.F. %s", tradeName);
        case 4:
            // Only this legal form uses a draw, split evenly between a surname name and a trade
            // name. Changing one business's form therefore shifts every later draw of the stream.
            return random.Chance(0.5) ? Format("%s Horeca B.V.", surname) : Format("%s B.V.", tradeName);
        case 5:
            // An NV is always named after the surname, never after the trade name.
            return Format("%s Holding N.V.", surname);
        case 6:
            return Format("C.V. %s", tradeName);
        case 7:
            return Format("Stichting %s", tradeName);
        case 8:
            return Format("Vereniging %s", tradeName);
        default:
            return tradeName;
    }
}

std::string EventName(TDemoRandom& random, const std::string& place) {
    return random.Pick(kEventKinds) + " " + place;
}

// These accessors return the file-level lists themselves, which live for the whole program, so the
// references may be kept.
const std::vector<TDemoBusinessKind>& BusinessKinds() {
    return kKinds;
}
const std::vector<int>& BusinessKindWeights() {
    return kKindWeights;
}
const std::vector<std::string>& SubjectSoorten() {
    return kSoorten;
}
const std::vector<std::string>& Streets() {
    return kStreets;
}
const std::vector<std::string>& Places() {
    return kPlaces;
}
const std::vector<std::string>& OtherTowns() {
    return kOtherTowns;
}

// The range starts at 10000000, so the eight digits never need padding and never start with 0.
std::string MobileNumber(TDemoRandom& random) {
    return Format("06-%08d", static_cast<int>(random.Range(10000000, 99999999)));
}

std::string PhoneNumber(TDemoRandom& random) {
    // Six digits from 100000 to 999999 follow the fixed area code; like the mobile number, it
    // never needs padding.
    return Format("0497-%06d", static_cast<int>(random.Range(100000, 999999)));
}

// Draws eight digits, the first from 1 to 9, weighting them 9 down to 2, and makes the ninth digit
// the weighted sum modulo 11. With digits 1,0,0,0,0,0,0,0 the sum is 9, so the result is
// "100000009": 9 minus that last 9 is 0, which 11 divides.
std::string Bsn(TDemoRandom& random) {
    for (;;) {
        int digits[9];
        int sum = 0;
        for (int i = 0; i < 8; ++i) {
            digits[i] = static_cast<int>(random.Range(i == 0 ? 1 : 0, 9));
            sum += digits[i] * (9 - i);
        }
        // The last digit counts -1 in the eleven-test.
        const int last = sum % 11;
        // A remainder of 10 cannot be one digit, so all digits are drawn again; one call can
        // therefore use a varying number of draws.
        if (last > 9)
            continue;
        digits[8] = last;
        std::string s;
        for (int d : digits)
            s += static_cast<char>('0' + d);
        return s;
    }
}

// Values below 10000000 get a leading zero from %08d, so 1234567 becomes "01234567"; the result is
// always eight characters.
std::string KvkNumber(TDemoRandom& random) {
    return Format("%08d", static_cast<int>(random.Range(1000000, 99999999)));
}

// The local part is used as given and only the name goes through Slug, so a name without letters
// or digits gives the horeca domain.
std::string MailAddress(const std::string& local, const std::string& name) {
    return local + "@" + Slug(name) + ".nl";
}

// Uses the same Slug as MailAddress, so a business's web and mail addresses name the same domain.
std::string WebAddress(const std::string& name) {
    return "www." + Slug(name) + ".nl";
}

}  // namespace DemoNames
