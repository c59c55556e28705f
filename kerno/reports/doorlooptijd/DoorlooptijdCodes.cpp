/*
 * Builds the three fixed lead-time definitions and hands them out by module, and classifies a
 * history code against one of them. The Make functions fill in each module's query codes, start
 * and end rules and chart texts. DoorlooptijdModule keeps each result in a function-local static,
 * so every caller gets a reference to the same object for the rest of the program. FlagRole tests
 * the start list before the end rule, so a code that matched both would count as a start.
 */
#include "DoorlooptijdCodes.h"

#include <algorithm>

#include "XOException.h"

namespace {

// Linear search over the short code lists; an empty list never matches.
bool Contains(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

TDoorlooptijdDef MakeInrichting() {
    TDoorlooptijdDef def;
    def.Module = TDoorlooptijdModule::Inrichting;
    def.QueryCodes = {"8.7.1.1.1", "8.7.1.2.1", "8.7.2.1.1", "8.7.2.2.1", "dh1_8a-8b", "dh1_8a-8c",
                      "dh3_8a-8b", "dh3_8a-8c", "dh3_8c-8f", "dh3_8b-8f", "dh1_8b-8e", "dh1_8b-8f"};
    def.StartCodes = {"8.7.1.1.1", "8.7.2.1.1", "dh1_8a-8b", "dh1_8a-8c", "dh3_8a-8b", "dh3_8a-8c"};
    def.EndCodes = {"8.7.1.2.1", "8.7.2.2.1", "dh3_8c-8f", "dh3_8b-8f", "dh1_8b-8e", "dh1_8b-8f"};
    // Every query code of this module is either a start or an end code, so FlagRole yields Other
    // here only for a code outside QueryCodes.
    def.EndIsAnyOther = false;
    def.StartDatumTitle = "Gemiddelde doorlooptijd inrichtingseisen, van %s tot %s";
    def.AantalTitle = def.StartDatumTitle;
    def.StartDatumBottomTitle = "tijdstip";
    def.AantalBottomTitle = "aantal dagen";
    def.AantalLeftTitle = "Aantal";
    def.AantalLegend = true;
    // Both ends two days later, as the report has always shown it.
    def.StartAxisFrom = 2;
    def.StartAxisTo = 2;
    return def;
}

TDoorlooptijdDef MakeLeiding() {
    TDoorlooptijdDef def;
    def.Module = TDoorlooptijdModule::Leiding;
    def.QueryCodes = {"9.2.a.1",      "9.4.a.1",     "dh1_9a-9c", "dh3_9a-9c", "dh13_1c-1e",   "dh1_9a-9b",
                      "dh3_9a-9b",    "dh13_1c-1d",  "9.2.d.1",   "9.2.d.2",   "9.2.d.3",      "9.2.d.4",
                      "9.4.d.1",      "9.4.d.2",     "9.4.d.3",   "9.4.d.4",   "dh1_9d-10bb1", "dh13_1e-10c3",
                      "dh13_1e-10c1", "dh13_1e-11b", "dh3_9c-9d", "dh3_9c-11a"};
    def.StartCodes = {"9.2.a.1",    "9.4.a.1",   "dh1_9a-9c", "dh3_9a-9c",
                      "dh13_1c-1e", "dh1_9a-9b", "dh3_9a-9b", "dh13_1c-1d"};
    // With EndIsAnyOther, any non-empty code that is not a start code ends the stage, so each of
    // the fourteen non-start query codes, for example "9.2.d.1", closes it.
    def.EndIsAnyOther = true;
    def.StartDatumTitle = "Gemiddelde doorlooptijd controle leidinggevenden, van %s tot %s";
    def.AantalTitle = def.StartDatumTitle;
    def.StartDatumBottomTitle = "Tijdstip";
    def.AantalBottomTitle = "Aantal dagen";
    def.AantalLeftTitle = "Aantal ";
    def.AantalLegend = false;
    // This chart never had a range of its own; it gets the one of the permit report so that the bars of the
    // period are in view.
    def.StartAxisFrom = -10;
    def.StartAxisTo = 10;
    return def;
}

TDoorlooptijdDef MakeVergunning() {
    TDoorlooptijdDef def;
    def.Module = TDoorlooptijdModule::Vergunning;
    def.QueryCodes = {"5.1.1.2",    "dh1_5a-5b",  "dh1_10c4-10c5", "dh13_1a-1b", "dh13_10c4-10c5",
                      "dh10I_2c-3", "dh10I_1-2a", "dh10I_1-2b",    "10.2.d.1",   "10.4.d.1"};
    def.StartCodes = {"5.1.1.2", "dh1_5a-5b", "dh13_1a-1b", "dh10I_1-2a", "dh10I_1-2b"};
    // EndCodes stays empty for this module and is never read, because EndIsAnyOther makes FlagRole
    // skip it; the five non-start query codes end the stage.
    def.EndIsAnyOther = true;
    def.StartDatumTitle = "Gemiddelde doorlooptijd (naar startdatum) vergunningaanvragen, van %s tot %s";
    // Only this module has a separate title per chart; the other two reuse the start-date title
    // for the days chart.
    def.AantalTitle = "Gemiddelde doorlooptijd (naar aantal dagen) vergunningaanvragen, van %s tot %s";
    def.StartDatumBottomTitle = "Tijdstip";
    def.AantalBottomTitle = "Aantal dagen";
    def.AantalLeftTitle = "Aantal ";
    def.AantalLegend = false;
    def.StartAxisFrom = -10;
    def.StartAxisTo = 10;
    return def;
}

}  // namespace

// Each static is built on the first call only, so the references returned stay valid until the
// program ends.
const TDoorlooptijdDef& DoorlooptijdModule(TDoorlooptijdModule module) {
    static const TDoorlooptijdDef inrichting = MakeInrichting();
    static const TDoorlooptijdDef leiding = MakeLeiding();
    static const TDoorlooptijdDef vergunning = MakeVergunning();
    switch (module) {
        case TDoorlooptijdModule::Inrichting:
            return inrichting;
        case TDoorlooptijdModule::Leiding:
            return leiding;
        case TDoorlooptijdModule::Vergunning:
            return vergunning;
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    throw XOException("Onbekende doorlooptijdmodule");
}

TFlagRole FlagRole(const TDoorlooptijdDef& def, const std::string& code) {
    if (Contains(def.StartCodes, code)) {
        return TFlagRole::Start;
    }
    // Example for Inrichting: "8.7.1.2.1" is not a start code but is in EndCodes, so End. For
    // Leiding, "9.2.d.1" is a non-empty code outside StartCodes, so End, while an empty code falls
    // through to Other.
    if (def.EndIsAnyOther ? !code.empty() : Contains(def.EndCodes, code)) {
        return TFlagRole::End;
    }
    return TFlagRole::Other;
}
