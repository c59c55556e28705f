/*
 * Generates the municipality's house addresses, writes each as a row of BRS_ADRES_OBJECT through
 * the context's sink and keeps it in memory for later picks. Generate first pairs every street
 * with the main town, place 0, and gives each further place a run of streets; it then numbers the
 * houses of each pair with postcode, district and neighbourhood. Ids continue after the largest id
 * already in the table. BusinessAddress and HomeAddress pick from the kept addresses, so they read
 * what Generate stored.
 */
#include "DemoAddressRegister.h"

#include <algorithm>

#include "DemoNames.h"
#include "DemoTable.h"
#include "Format.h"

namespace {

// Changes only ASCII a to z, so the bytes of UTF-8 letters such as é pass through unchanged.
std::string Upper(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

std::string TDemoAddress::Line() const {
    // Letter and addition follow the number, the addition after a dash: "Markt", 12, "a", "1"
    // gives "Markt 12a-1".
    return Format("%s %d%s%s", Straat, Huisnummer, Letter, Toevoeging.empty() ? "" : "-" + Toevoeging);
}

// Splits after the four digits: "5611AB" gives "5611 AB".
std::string TDemoAddress::PostcodeWithBlank() const {
    return Postcode.substr(0, 4) + " " + Postcode.substr(4);
}

TDemoAddressRegister::TDemoAddressRegister(TDemoContext& context, const TDemoReferenceData& reference)
    : FContext(context), FReference(reference) {}

void TDemoAddressRegister::Generate(TDemoRandom& random) {
    FContext.Report("Adressenregister");
    TDemoTable table(FContext.Sink, "BRS_ADRES_OBJECT",
                     {"ADRS_ID", "STR_NAAM_ZOEK", "STR_NAAM_OFFI", "HSNR", "HSNR_AAND", "HSLT", "HSNR_TOEV",
                      "POST_CD", "WIJK", "BUURT", "WOONPLAATS"});
    const auto& streets = DemoNames::Streets();
    const auto& places = DemoNames::Places();
    const int scale = FContext.Scale();
    // The main town has every street; each village a share of them. A bigger municipality has longer streets.
    const int target = 4000 * scale;
    struct StreetPlace {
        std::size_t street;
        std::size_t place;
    };
    std::vector<StreetPlace> combos;
    for (std::size_t s = 0; s < streets.size(); ++s)
        combos.push_back({s, 0});
    // Village p starts at street p*7 modulo the street count and steps by 5 until the list holds
    // streets + 14p pairs, so each village adds 14 pairs.
    for (std::size_t p = 1; p < places.size(); ++p) {
        for (std::size_t s = p * 7 % streets.size(); combos.size() < streets.size() + p * 14;
             s = (s + 5) % streets.size()) {
            combos.push_back({s, p});
        }
    }
    // At least 8 houses per pair; at scale 1 with 300 pairs the target gives 4000 / 300 = 13.
    const int perStreet = std::max(8, target / static_cast<int>(combos.size()));
    int id = static_cast<int>(FContext.Sink.MaxId("BRS_ADRES_OBJECT", "ADRS_ID"));
    int postcodeBase = 5611;
    for (std::size_t c = 0; c < combos.size(); ++c) {
        const std::string& street = streets[combos[c].street];
        const std::size_t place = combos[c].place;
        // Only the main town spreads its streets over five districts by street index; villages use
        // district 0.
        const std::size_t wijk = place == 0 ? combos[c].street % 5 : 0;
        const int stadsdeel = FReference.Stadsdeel(place, wijk);
        const std::string wijkName = FReference.StadsdeelNamen()[static_cast<std::size_t>(stadsdeel - 1)];
        const std::string wijkText = Format("%02d: %s", stadsdeel, wijkName);
        const int buurtNr = static_cast<int>(combos[c].street % 4) + 1;
        const std::string buurtText = Format("%02d%02d: %s %d", stadsdeel, buurtNr, wijkName, buurtNr);
        const int numbers = static_cast<int>(random.Around(perStreet, perStreet, 4));
        // A postcode covers one side of a street block of about 20 numbers.
        const int digits = postcodeBase + static_cast<int>(c % 40);
        char letter1 = static_cast<char>('A' + (c * 7) % 24);
        char letter2 = 'A';
        for (int n = 1; n <= numbers; ++n) {
            // Every 20 house numbers move to the next letter pair, and odd numbers take the letter
            // after even ones: with letter2 'A', 1 gets B and 2 gets A.
            if (n % 20 == 0)
                letter2 = static_cast<char>(letter2 == 'Z' ? 'A' : letter2 + 1);
            TDemoAddress a;
            a.Id = ++id;
            a.Straat = street;
            a.Huisnummer = n;
            if (random.Chance(0.05))
                a.Letter = random.Chance(0.7) ? "a" : "b";
            if (random.Chance(0.03))
                a.Toevoeging = random.Chance(0.5) ? "1" : "bis";
            a.Postcode = Format("%04d%c%c", digits, letter1, static_cast<char>(letter2 + (n % 2)));
            a.Plaats = places[place];
            a.Stadsdeel = stadsdeel;
            a.Gebied = FReference.GebiedOfStadsdeel(stadsdeel);
            table.Add({DemoInt(a.Id), DemoText(Upper(street)), DemoText(street), DemoInt(n), DemoNull(),
                       DemoOptText(a.Letter), DemoOptText(a.Toevoeging), DemoText(a.Postcode),
                       DemoText(wijkText), DemoText(buurtText), DemoText(a.Plaats)});
            // Houses of the main town's first 16 streets form the centre used by BusinessAddress.
            if (place == 0 && combos[c].street < 16)
                FCentre.push_back(FAddresses.size());
            FAddresses.push_back(std::move(a));
        }
        if (c % 40 == 39)
            postcodeBase += 40;
    }
}

// Picks a centre address with chance 0.6 when there is one, otherwise any address.
const TDemoAddress& TDemoAddressRegister::BusinessAddress(TDemoRandom& random) const {
    if (!FCentre.empty() && random.Chance(0.6))
        return FAddresses[random.Pick(FCentre)];
    return random.Pick(FAddresses);
}

const TDemoAddress& TDemoAddressRegister::HomeAddress(TDemoRandom& random) const {
    return random.Pick(FAddresses);
}
