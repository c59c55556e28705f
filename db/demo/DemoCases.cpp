/*
 * Generates demo case data and writes it through the context's row sink: cases, their processes
 * and flag history, permits, exemptions, fees, events, objections and inspections. Generate plans
 * 5000 cases per scale unit and sorts them by application moment. It then hands each one to
 * OneCase, which picks a reason, a flow and an intended outcome, walks the flow to write flags,
 * and branches into Permit, Fees, Event, Objections and Inspection by product type and by whether
 * a decision was reached. All methods share the F* id counters and FCodeCounts, which counts every
 * flag code written and steers later draws toward codes that have not occurred yet. HistoryPermits
 * and Unlocks run last because they read state that only OneCase fills.
 */
#include "DemoCases.h"

#include <algorithm>
#include <cmath>

#include "DemoCalendar.h"
#include "DemoNames.h"
#include "DemoTable.h"
#include "Format.h"

namespace {

using DemoCalendar::AddMonths;
using DemoCalendar::DecodeDate;
using DemoCalendar::EncodeDate;

// Application reasons, paired index for index with kRedenWeights, so both lists must keep the same
// length and order. ChooseFlow, Fees and ChooseOutcome's callers compare against these exact
// texts, so rewording one changes which flow or fee kind a case gets.
const std::vector<std::string> kRedenen = {"vernieuwing",
                                           "nieuwe vestiging",
                                           "overname zonder wijziging",
                                           "overname met wijziging, namelijk",
                                           "uitbreiding of wijziging bestaande inrichting",
                                           "wijziging beheerdersbijlage"};
// These weights sum to 100, so each one reads as the reason's share in percent.
const std::vector<int> kRedenWeights = {20, 30, 15, 8, 12, 15};

// Product types and their share of the cases.
const std::vector<int> kProductTypes = {1,  3,  4,  5,  9,  11, 17, 19, 20, 22, 23,
                                        24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
// One weight per entry of kProductTypes, 21 in each list. Weighted returns an index into this
// list, and that index selects the product type, so the two lists must stay aligned. The weights
// sum to 102, of which type 1 holds 24.
const std::vector<int> kProductWeights = {24, 12, 1, 3, 7, 2, 2, 3, 8, 11, 2, 1, 1, 1, 4, 2, 2, 1, 1, 12, 2};

// UITSPRAAKVRZRECHTER texts for type-1 records. Objections picks one without weights, and only
// when the record has HEEFTVOVO set and has been ruled.
const std::vector<std::string> kBezwaarVrz = {"Aangehouden", "Niet ontvankelijk",
                                              "Afgewezen",   "Gedeeltelijk toegewezen",
                                              "Toegewezen",  "Verzoek ingetrokken"};
// UITSPRAAK texts for type-1 records, drawn with kBezwaarBobWeights (ten entries each). Only
// rulings that start with "Ongegrond" can lead on to a type-2 record in Objections.
const std::vector<std::string> kBezwaarBob = {"Aangehouden",
                                              "Niet ontvankelijk",
                                              "Niet ontvankelijk, contrair advies",
                                              "Ongegrond",
                                              "Ongegrond, contrair advies",
                                              "Gedeeltelijk gegrond",
                                              "Gedeeltelijk gegrond, contrair advies",
                                              "Gegrond",
                                              "Gegrond, contrair advies",
                                              "Bezwaar ingetrokken"};
// These weights sum to 86, and 40 of them sit on "Ongegrond".
const std::vector<int> kBezwaarBobWeights = {3, 8, 1, 40, 2, 12, 1, 10, 1, 8};
// ADVIESABC texts, drawn with kAdviesWeights and written only on ruled type-1 records.
const std::vector<std::string> kAdviesAbc = {"Aangehouden", "Niet ontvankelijk",
                                             "Ongegrond",   "Gedeeltelijk gegrond",
                                             "Gegrond",     "Bezwaar ingetrokken"};
const std::vector<int> kAdviesWeights = {3, 8, 45, 14, 14, 8};
// UITSPRAAKVRZRECHTER texts for type-2 records, picked without weights.
const std::vector<std::string> kBeroepVrz = {
    "Niet ontvankelijk",
    "Niet ontvankelijk en kortgesloten in beroep (niet ontvankelijk)",
    "Afgewezen",
    "Afgewezen en kortgesloten in beroep (ongegrond)",
    "Gedeeltelijk toegewezen",
    "Gedeeltelijk toegewezen en kortgesloten in beroep (gedeeltelijk gegrond)",
    "Toegewezen",
    "Toegewezen en kortgesloten in beroep (gegrond)",
    "Verzoek ingetrokken"};
// UITSPRAAK texts for type-2 records, drawn with kBeroepBobWeights. Both "Ongegrond" and
// "Ongegrond, kortgesloten in vovo" pass the prefix test in Objections and may lead on to type 3.
const std::vector<std::string> kBeroepBob = {"Aangehouden",
                                             "Niet ontvankelijk",
                                             "Ongegrond",
                                             "Ongegrond, kortgesloten in vovo",
                                             "Gedeeltelijk gegrond",
                                             "Gedeeltelijk gegrond, kortgesloten in vovo",
                                             "Gegrond",
                                             "Gegrond, kortgesloten in vovo",
                                             "Beroep terugverwezen naar bezwaar",
                                             "Beroep ingetrokken"};
const std::vector<int> kBeroepBobWeights = {3, 6, 40, 3, 10, 2, 10, 2, 3, 8};
// UITSPRAAKVRZRECHTER texts for type-3 records, picked without weights.
const std::vector<std::string> kHogerVrz = {
    "Niet ontvankelijk",
    "Niet ontvankelijk en kortgesloten in hoger beroep (niet ontvankelijk)",
    "Afgewezen",
    "Afgewezen en kortgesloten in hoger beroep (ongegrond)",
    "Gedeeltelijk toegewezen",
    "Gedeeltelijk toegewezen en kortgesloten in hoger beroep (gedeeltelijk gegrond)",
    "Toegewezen",
    "Toegewezen en kortgesloten in hoger beroep (gegrond)"};
// UITSPRAAK texts for type-3 records. No record follows these, because the loop in Objections
// stops after type 3.
const std::vector<std::string> kHogerBob = {"Aangehouden",
                                            "Niet ontvankelijk",
                                            "Ongegrond",
                                            "Ongegrond, kortgesloten in vovo",
                                            "Gedeeltelijk gegrond",
                                            "Gedeeltelijk gegrond, kortgesloten in vovo",
                                            "Gegrond",
                                            "Gegrond, kortgesloten in vovo",
                                            "Hoger beroep ingetrokken"};
// Nine weights for the nine type-3 rulings, 45 of the total 87 on "Ongegrond".
const std::vector<int> kHogerBobWeights = {3, 6, 45, 3, 10, 2, 10, 2, 6};

// Prefix for both case and history registration numbers. Types without a case here, such as 29, 30
// and 31, fall to "OVZ", so they share one yearly sequence in OneCase.
std::string RegistrationPrefix(int produktType) {
    switch (produktType) {
        case 1:
            return "DHW";
        case 3:
            return "EXP";
        case 4:
            return "VTV";
        case 5:
            return "AWV";
        case 9:
            return "A35";
        case 11:
            return "SPA";
        case 17:
            return "BIB";
        case 19:
            return "HH";
        case 20:
            return "APV";
        case 22:
            return "EVV";
        case 23:
            return "VLV";
        case 24:
            return "SXI";
        case 25:
            return "ESC";
        case 26:
            return "SAH";
        case 27:
            return "NOO";
        case 28:
            return "BIJ";
        case 32:
            return "CTR";
        case 33:
            return "KL";
        default:
            return "OVZ";
    }
}

// The kind names of the monthly permit overview; history permits carry these texts.
std::string HistoryKindName(int produktType, const TDemoReferenceData& reference) {
    // Types 1, 3 and 9 get fixed texts. Every other type takes the reference data's name, so those
    // texts follow whatever the reference data holds.
    switch (produktType) {
        case 1:
            return "Vergunning Drank en Horeca";
        case 3:
            return "Exploitatievergunning";
        case 9:
            return "Tap-ontheffing (art. 35)";
        default:
            return reference.ProduktTypeNaam(produktType);
    }
}

// Types that yield a VERGUNNING row when granted: 1, 3, 5, 9 and 20 to 27 inclusive.
bool IsPermitType(int pt) {
    return pt == 1 || pt == 3 || pt == 5 || pt == 9 || (pt >= 20 && pt <= 27);
}
// Fee-bearing types: the permit types plus 4 and 11. Fees is only called for these.
bool HasFees(int pt) {
    return IsPermitType(pt) || pt == 4 || pt == 11;
}

// A moment on a working day between 08:00 and 17:30.
double OfficeTime(TDemoRandom& random, double day) {
    // Flooring drops the incoming time, so the result is that day plus a fresh time. DayOfWeek
    // gives 0 for Sunday, so Sunday moves one day and Saturday two, both to Monday. The result can
    // therefore lie up to two days after the input, which is why callers that must stay before
    // today check it afterwards.
    double d = std::floor(day);
    const int dow = DemoCalendar::DayOfWeek(d);
    if (dow == 0)
        d += 1;
    if (dow == 6)
        d += 2;
    // The minutes from 480 (08:00) up to 1050 (17:30) become a day fraction, plus 0 to 59 seconds.
    // For example, a draw of 600 minutes and 30 seconds on day 45000 gives 45000 + 600/1440 +
    // 30/86400, which is 10:00:30.
    return d + static_cast<double>(random.Range(8 * 60, 17 * 60 + 30)) / (24.0 * 60.0) +
           static_cast<double>(random.Range(0, 59)) / 86400.0;
}

// TDateTime whole numbers fall at midnight, so flooring a non-negative moment gives the start of
// its day. For example, 45000.75 (18:00) becomes 45000.
double Midnight(double moment) {
    return std::floor(moment);
}

}  // namespace

// One TDemoTable per output table, each bound to the sink with its table name and column list.
// Every Add call in this file passes values in exactly this column order, so adding or moving a
// column here means changing the matching Add call too.
struct TDemoCases::Tables {
    explicit Tables(TDemoRowSink& sink)
        : zaak(sink, "ZAAK",
               {"ZAAKID", "SUBJECTNR", "PRODUKTTYPENR", "REGISTRATIENUMMER", "EXTERNEZAAKSLEUTEL",
                "REDENAANVRAAG", "BESLUIT", "BESLUITDD", "AANVRAAGDD", "EINDTERMIJN", "ZAAKINITIATORNR",
                "GEBRUIKERNR", "USERDESCRIPTION", "BEOORDELING", "TOELICHTING"}),
          proces(sink, "PROCES", {"PROCESID", "SUBJECTNR", "PRODUKTTYPENR", "GEBRUIKERNR", "EINDTERMIJN"}),
          vlag(sink, "VLAGHISTORIE", {"VLAGHISTORIEID", "PROCESNR", "CODE", "DATUM", "BESCHRIJVING"}),
          state(sink, "STATE", {"STATEID", "EDGENR", "PROCESNR"}),
          vergunning(sink, "VERGUNNING",
                     {"VERGUNNINGID", "SUBJECTNR", "ZAAKNR", "PRODUKTTYPENR", "APVMODULENR", "PRODUKTTYPE",
                      "REDENAANVRAAG", "AANVRAAGDATUM", "VERLENINGDATUM", "GELDIGHEIDSDATUM"}),
          gesVergunning(
              sink, "GES_VERGUNNING",
              {"GES_VERGUNNINGID", "GES_BEDRIJFNR", "ZAAKNR", "REGISTRATIENUMMER", "PRODUKTTYPE",
               "PRODUKTTYPENR", "REDENAANVRAAG", "AANVRAAGDATUM", "VERLENINGDATUM", "GELDIGHEIDSDATUM"}),
          ontheffing(sink, "ONTHEFFING",
                     {"SUBJECTNR", "ZAAKNR", "TYPEONTHEFFINGNR", "DATUMVERLENING", "GELDIGHEIDSDATUMEINDE"}),
          leges(sink, "LEGES",
                {"LEGESID", "SUBJECTNR", "ZAAKNR", "PRODUKTTYPENR", "APVMODULENR", "SOORTLEGES",
                 "PERIODESTART", "PERIODEEIND", "WAARDE", "BETAALD", "BETAALWIJZE", "AANTAL"}),
          legesw(sink, "LEGESW", {"PRODUKTTYPENR", "SOORTLEGES", "VANAF", "WAARDE"}),
          evenement(sink, "EVENEMENT",
                    {"EVENEMENTID", "ZAAKNR", "NAAM", "STARTDD", "EINDDD", "INAANVRAAG", "BEZOEKERS",
                     "PARKEERPLAATSEN", "WEGAFSLUITING", "VERKEERSMAATREGEL"}),
          evenementLoc(sink, "EVENEMENTLOC", {"ZAAKNR", "STRAAT", "STRAATNAAM"}),
          hoofdevent(sink, "HOOFDEVENT", {"ZAAKNR", "NAAM"}),
          bezwaar(sink, "BEZWAARBEROEP",
                  {"ZAAKNR", "BEZWAARBEROEPSCHRIFTDD", "BEZWAARBEROEPTYPENR", "HEEFTVOVO",
                   "UITSPRAAKVRZRECHTER", "ADVIESABC", "UITSPRAAK"}),
          controle(sink, "CONTROLE",
                   {"CONTROLEID", "ZAAKNR", "SUBJECTNR", "CONTROLEDD", "OVERTREDINGGROEPNR",
                    "ZAAKNRSPOEDSLUITING", "TYPECONTROLE", "TYPEPAND"}),
          maatregel(sink, "BESTMAATREGELZHVN", {"CONTROLENR", "OVERTREDINGTYPENR", "MAATREGELNR"}) {}

    TDemoTable zaak, proces, vlag, state, vergunning, gesVergunning, ontheffing, leges, legesw, evenement,
        evenementLoc, hoofdevent, bezwaar, controle, maatregel;
};

// A case chosen before any rows are written, so that the cases can be numbered in the order of
// their application dates.
struct TDemoCases::Planned {
    // Application moment; Generate sorts the plans by it.
    double Aanvraag = 0;
    int ProduktType = 0;
    // An index into FSubjects.Subjects(), not a subject id.
    std::size_t Subject = 0;
};

// WalkFlow's result. An early return hands it back with its fields as far as the walk got.
struct TDemoCases::Walk {
    bool Decided = false;
    // The moment of the decision flag, meaningful only when Decided is true.
    double Besluit = 0;
    // The edge id of the last written flag that has one, or 0 if none. OneCase writes it to STATE
    // for processes that stay open.
    int LastEdge = 0;
    int Flags = 0;
};

// Keeps references only, so the context, reference data and subjects must outlive this object.
TDemoCases::TDemoCases(TDemoContext& context, const TDemoReferenceData& reference,
                       const TDemoSubjects& subjects)
    : FContext(context), FReference(reference), FSubjects(subjects) {}

// Defined here, where Tables is a complete type, so that the std::unique_ptr holding it can delete
// it.
TDemoCases::~TDemoCases() = default;

void TDemoCases::Generate(TDemoRandom& random) {
    // Each run creates a new Tables. Every other method writes through FTables, so they may only
    // run after this line.
    FTables = std::make_unique<Tables>(FContext.Sink);
    TDemoRowSink& sink = FContext.Sink;
    // Each counter starts at the sink's highest existing id and is pre-incremented on use. New
    // rows therefore continue after any rows already present.
    FNextZaak = static_cast<int>(sink.MaxId("ZAAK", "ZAAKID"));
    FNextProces = static_cast<int>(sink.MaxId("PROCES", "PROCESID"));
    FNextFlag = static_cast<int>(sink.MaxId("VLAGHISTORIE", "VLAGHISTORIEID"));
    FNextState = static_cast<int>(sink.MaxId("STATE", "STATEID"));
    FNextVergunning = static_cast<int>(sink.MaxId("VERGUNNING", "VERGUNNINGID"));
    FNextGesVergunning = static_cast<int>(sink.MaxId("GES_VERGUNNING", "GES_VERGUNNINGID"));
    FNextLeges = static_cast<int>(sink.MaxId("LEGES", "LEGESID"));
    FNextEvenement = static_cast<int>(sink.MaxId("EVENEMENT", "EVENEMENTID"));
    FNextControle = static_cast<int>(sink.MaxId("CONTROLE", "CONTROLEID"));

    // Tariffs do not depend on the cases, so they are written before any case.
    Tariffs();

    // Plan the cases first and number them in the order of their application dates, as the product does.
    const auto& subjects = FSubjects.Subjects();
    const auto& businesses = FSubjects.Businesses();
    const auto& persons = FSubjects.Persons();
    // Businesses marked Gaming. Cases of types 5, 11 and 26 go to these subjects when any exist.
    std::vector<std::size_t> gaming;
    for (std::size_t i : businesses) {
        if (subjects[i].Gaming)
            gaming.push_back(i);
    }
    // 5000 cases per scale unit; for example, scale 3 plans 15000 cases.
    const std::size_t count = static_cast<std::size_t>(5000) * static_cast<std::size_t>(FContext.Scale());
    std::vector<Planned> plans;
    plans.reserve(count);
    const double span = FContext.Today - FContext.Start;
    for (std::size_t i = 0; i < count; ++i) {
        Planned p;
        p.ProduktType = kProductTypes[random.Weighted(kProductWeights)];
        // A uniform moment between Start and Today, moved into office hours on a working day.
        p.Aanvraag = OfficeTime(random, FContext.Start + random.Unit() * span);
        // OfficeTime can move a weekend draw near Today to the following Monday. Stepping back
        // three days keeps it in the past: a draw on a Saturday that is today becomes Monday
        // today+2, and then Friday today-1.
        if (p.Aanvraag > FContext.Today + 0.99)
            p.Aanvraag -= 3;
        // Types a private person may apply for. Half of those cases go to a person when any exist.
        const bool personMay = p.ProduktType == 22 || p.ProduktType == 9 || p.ProduktType == 20 ||
                               p.ProduktType == 30 || p.ProduktType == 33;
        if (personMay && !persons.empty() && random.Chance(0.5)) {
            p.Subject = random.Pick(persons);
        } else if ((p.ProduktType == 5 || p.ProduktType == 11 || p.ProduktType == 26) && !gaming.empty()) {
            p.Subject = random.Pick(gaming);
        } else {
            // Fallback: a business, or a person when there are no businesses at all.
            p.Subject = businesses.empty() ? random.Pick(persons) : random.Pick(businesses);
        }
        plans.push_back(p);
    }
    // stable_sort keeps the planning order among equal moments, so the same random sequence always
    // yields the same numbering.
    std::stable_sort(plans.begin(), plans.end(),
                     [](const Planned& a, const Planned& b) { return a.Aanvraag < b.Aanvraag; });
    // OneCase hands out ZAAKID and PROCESID in this loop's order, so the ids rise with the
    // application date.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        OneCase(random, plans[i]);
        ProgressNote(i + 1, plans.size());
    }
    // These two run after all cases. HistoryPermits reads FFirstCaseOfSubject, and Unlocks draws
    // process ids up to FNextProces, and only OneCase fills both.
    HistoryPermits(random);
    Unlocks(random);
    // The counters hold the last ids handed out, so they include ids of rows that existed before
    // this run.
    FContext.Report(Format("Zaken: %d, processen: %d, vlaggen: %d", FNextZaak, FNextProces, FNextFlag));
}

void TDemoCases::ProgressNote(std::size_t done, std::size_t total) {
    // Reports at every tenth of the work and at the end. With 5000 cases the step is 500, giving
    // notes at 500, 1000 … 5000 (10% to 100%). With fewer than 10 cases the step is 1, so every
    // case is reported. Generate only calls this from inside its loop, so total is at least 1 when
    // it divides.
    const std::size_t step = std::max<std::size_t>(total / 10, 1);
    if (done % step == 0 || done == total) {
        FContext.Report(Format("Zaken: %d van %d (%d%%)", static_cast<int>(done), static_cast<int>(total),
                               static_cast<int>(done * 100 / total)));
    }
}

void TDemoCases::Tariffs() {
    // Tariffs in cents per product type and kind of fee, new every 1 January; Drank en Horeca also changed
    // on 1 July of the year before last.
    const std::vector<std::pair<int, std::vector<int>>> base = {
        {1, {45000, 22500, 9000, 15000}},  {3, {35000, 17500, 7000, 12000}},
        {4, {2500, 1250, 1250, 1000}},     {5, {4550, 4550, 2275, 2000}},
        {9, {3500, 0, 0, 2000}},           {11, {2270, 2270, 1135, 1000}},
        {20, {5000, 2500, 0, 2500}},       {22, {12500, 6000, 0, 5000}},
        {23, {15000, 0, 0, 5000}},         {24, {60000, 30000, 9000, 20000}},
        {25, {60000, 30000, 9000, 20000}}, {26, {50000, 25000, 9000, 20000}},
        {27, {7500, 0, 0, 2500}}};
    // The four base amounts per type are indexed by SOORTLEGES as Fees sets it: 0 plain, 1 change
    // or takeover with change, 2 managers' annex, 3 refusal. A zero amount writes no rows for that
    // kind.
    const int thisYear = DecodeDate(FContext.Today).Year;
    for (const auto& [pt, amounts] : base) {
        for (int soort = 0; soort < 4; ++soort) {
            if (amounts[static_cast<std::size_t>(soort)] == 0)
                continue;
            // Six yearly rows, thisYear-5 through thisYear, each valid from 1 January.
            for (int y = thisYear - 5; y <= thisYear; ++y) {
                // Growth of 2.5% a year, compounded from the first year and rounded to a multiple
                // of 5 cents. For type 1, kind 0, this gives 45000, then 46125, then 47280: 45000
                // × 1.050625 = 47278.125, divided by 5 is 9455.6, rounded to 9456, times 5.
                const double factor = std::pow(1.025, y - (thisYear - 5));
                const int amount =
                    static_cast<int>(std::lround(amounts[static_cast<std::size_t>(soort)] * factor / 5.0)) *
                    5;
                FTables->legesw.Add(
                    {DemoInt(pt), DemoInt(soort), DemoMoment(EncodeDate(y, 1, 1)), DemoInt(amount)});
                // The extra 1 July row adds 500 cents to that year's January amount. At factor
                // 1.025^3 the January row holds 48460, so the July row holds 48960.
                if (pt == 1 && y == thisYear - 2) {
                    FTables->legesw.Add({DemoInt(pt), DemoInt(soort), DemoMoment(EncodeDate(y, 7, 1)),
                                         DemoInt(amount + 500)});
                }
            }
        }
    }
}

// Maps product type and reason to the flow whose steps WalkFlow follows. The reason texts must
// match kRedenen exactly or the case falls to the New flow.
TDemoFlowKind TDemoCases::ChooseFlow(TDemoRandom& random, int produktType, const std::string& reden,
                                     double aanvraag) {
    switch (produktType) {
        case 1:
            // Type-1 applications in the first 365 days of the period mostly take the old flow, so
            // the early data carries the old flag codes.
            if (aanvraag < FContext.Start + 365 && random.Chance(0.7))
                return TDemoFlowKind::DhOud;
            if (reden == "wijziging beheerdersbijlage")
                return TDemoFlowKind::DhBeheerders;
            if (reden == "uitbreiding of wijziging bestaande inrichting" ||
                reden == "overname met wijziging, namelijk")
                return TDemoFlowKind::DhWijziging;
            return TDemoFlowKind::DhNieuw;
        case 3:
            if (reden == "uitbreiding of wijziging bestaande inrichting")
                return TDemoFlowKind::ExWijziging;
            if (reden == "overname zonder wijziging" || reden == "overname met wijziging, namelijk")
                return TDemoFlowKind::ExOmzetting;
            return TDemoFlowKind::ExNieuw;
        case 5:
        case 11:
            return TDemoFlowKind::Aanwezigheid;
        case 9:
            return TDemoFlowKind::Artikel35;
        case 17:
            return TDemoFlowKind::BibobControle;
        case 19:
            return TDemoFlowKind::DhHandhaving;
        case 22:
            return TDemoFlowKind::Evenement;
        case 23:
            return TDemoFlowKind::Voorlopig;
        case 32:
            // Type 32 draws between the control and re-control flows for each case.
            return random.Chance(0.6) ? TDemoFlowKind::DhControle : TDemoFlowKind::DhHercontrole;
        default:
            return TDemoFlowKind::Overig;
    }
}

// Type-specific outcome lists come first, and the general list covers all other types. Every
// branch returns a non-empty text.
std::string TDemoCases::ChooseOutcome(TDemoRandom& random, int produktType, TDemoFlowKind flow) {
    if (produktType == 32) {
        static const std::vector<std::string> outcomes = {"geen overtreding", "overtreding geconstateerd",
                                                          "niet in behandeling", "wordt bibob-zaak",
                                                          "behandeling gestaakt"};
        // The weights follow the order of the five outcomes above.
        return outcomes[random.Weighted({35, 40, 12, 5, 8})];
    }
    if (produktType == 19)
        return random.Chance(0.8) ? "afgehandeld" : "behandeling gestaakt";
    if (produktType == 17)
        return random.Chance(0.85) ? "geen bezwaar" : "ernstig gevaar";
    if (produktType == 30 || produktType == 28) {
        static const std::vector<std::string> outcomes = {"kennisgeving akkoord", "kennisgeving niet akkoord",
                                                          "registratie akkoord", "registratie niet akkoord"};
        return outcomes[random.Weighted({50, 5, 40, 5})];
    }
    // A refusal road must be walked now and then for every flow that has one, so that all its codes occur.
    bool hasRefusal = false;
    bool refusalUncovered = false;
    // Scans the flow's refusal steps. While any refusal code is still missing from FCodeCounts,
    // half of the cases are forced to "geweigerd", so WalkFlow gets to write that code.
    for (const TDemoStep& s : DemoFlow(flow).Steps) {
        if (s.Kind != TDemoStepKind::Refusal)
            continue;
        hasRefusal = true;
        for (const std::string& code : s.Codes) {
            if (!FCodeCounts.count(code))
                refusalUncovered = true;
        }
    }
    if (hasRefusal && refusalUncovered && random.Chance(0.5))
        return "geweigerd";
    static const std::vector<std::string> outcomes = {"verleend",           "geweigerd",
                                                      "partieel",           "vervallen",
                                                      "buiten_behandeling", "ingetrokken_aanvrager",
                                                      "ingetrokken_orgaan", "niet in behandeling",
                                                      "wordt bibob-zaak",   "behandeling gestaakt"};
    // The weights total 990, of which 780 fall on "verleend". Their order matches the outcome
    // list.
    return outcomes[random.Weighted({780, 60, 20, 20, 20, 40, 10, 20, 10, 10})];
}

// Writes one VLAGHISTORIE row with the next flag id and counts its code. ChooseOutcome, WalkFlow
// and OneCase consult that count to learn whether a code has occurred yet. Returns the new flag
// id.
int TDemoCases::Flag(int procesId, const std::string& code, double moment, const std::string& description) {
    const int id = ++FNextFlag;
    FTables->vlag.Add(
        {DemoInt(id), DemoInt(procesId), DemoText(code), DemoMoment(moment), DemoOptText(description)});
    ++FCodeCounts[code];
    return id;
}

// Writes one process's flags along its flow in time order, starting from the application moment,
// and reports how far the walk got and whether it reached the decision.
TDemoCases::Walk TDemoCases::WalkFlow(TDemoRandom& random, int procesId, TDemoFlowKind kind, int produktType,
                                      bool frontOffice, double aanvraag, const std::string& outcome) {
    const TDemoFlow& flow = DemoFlow(kind);
    Walk walk;
    // The end of today. A step dated later means the process is still running, so the walk stops
    // there.
    const double limit = FContext.Today + 0.999;
    // Withdrawn, lapsed or untreated cases stop soon after the start.
    const bool shortRoad = outcome == "ingetrokken_aanvrager" || outcome == "ingetrokken_orgaan" ||
                           outcome == "vervallen" || outcome == "buiten_behandeling" ||
                           outcome == "niet in behandeling" || outcome == "behandeling gestaakt";
    // A few cases stall somewhere on the road and stay open long past their deadline.
    const bool stall = !outcome.empty() && random.Chance(0.04);
    // The stall index is drawn from Range(1, size-1), so step 0 always gets its chance. A stall
    // before the decision step leaves the case undecided.
    const std::size_t stallAt =
        stall ? static_cast<std::size_t>(random.Range(1, static_cast<int>(flow.Steps.size()) - 1)) : 0;
    // t moves forward with each written flag, and every gap counts from the last one.
    double t = aanvraag;
    // Change flows always use the change intake code. Other flows use it now and then, and always
    // while this product type's change intake code has never been written.
    const bool change = kind == TDemoFlowKind::DhWijziging || kind == TDemoFlowKind::DhBeheerders ||
                        kind == TDemoFlowKind::ExWijziging || kind == TDemoFlowKind::ExOmzetting ||
                        random.Chance(0.1) || !FCodeCounts.count(DemoIntakeCode(produktType, true));
    const std::string intake = DemoIntakeCode(produktType, change);
    // Front-office cases (initiator 2) start with the intake flag, and the first step follows 5 to
    // 120 minutes later.
    if (frontOffice && !intake.empty()) {
        Flag(procesId, intake, t);
        walk.LastEdge = FReference.EdgeId(intake);
        ++walk.Flags;
        t += static_cast<double>(random.Range(5, 120)) / (24.0 * 60.0);
    }
    for (std::size_t i = 0; i < flow.Steps.size(); ++i) {
        const TDemoStep& step = flow.Steps[i];
        if (stall && i == stallAt)
            break;
        // The index of the first code of this step that has never been written, or Codes.size()
        // when all of them have occurred. An uncovered code forces the step to happen and becomes
        // the code written.
        std::size_t uncovered = step.Codes.size();
        for (std::size_t c = 0; c < step.Codes.size(); ++c) {
            if (!FCodeCounts.count(step.Codes[c])) {
                uncovered = c;
                break;
            }
        }
        bool happens;
        switch (step.Kind) {
            case TDemoStepKind::Refusal:
                // Refusal steps only happen on refused cases, and always while one of their codes
                // is still missing.
                happens = outcome == "geweigerd" &&
                          (uncovered < step.Codes.size() || random.Chance(step.Probability));
                break;
            case TDemoStepKind::Decision:
                // An empty outcome ends the walk just before the decision, so Decided stays false.
                if (outcome.empty())
                    return walk;
                happens = true;
                break;
            default:
                // On a short road only step 0 and the decision step can happen. Every other step
                // is skipped, whether it comes before or after the decision.
                if (walk.Decided && shortRoad) {
                    happens = false;
                } else if (shortRoad && i > 0 && !walk.Decided) {
                    happens = false;
                } else {
                    happens = uncovered < step.Codes.size() || random.Chance(step.Probability);
                }
                break;
        }
        if (!happens)
            continue;
        // Short roads cap the gap at 5 days so the case closes quickly.
        const int gap =
            static_cast<int>(random.Range(step.MinGap, shortRoad ? std::min(step.MaxGap, 5) : step.MaxGap));
        // A gap of 0 stays on the same day: at 10:00, a draw of 30 gives 10:30. A gap of 3 gives a
        // fresh office time three days later, moved off a weekend.
        double next = gap == 0 ? t + static_cast<double>(random.Range(1, 90)) / (24.0 * 60.0)
                               : OfficeTime(random, t + gap);
        if (next > limit)
            return walk;  // the future: the process is still open here
        t = next;
        // The uncovered code is written first, so over many cases every code of a step appears.
        const std::string& code =
            uncovered < step.Codes.size() ? step.Codes[uncovered] : random.Pick(step.Codes);
        Flag(procesId, code, t);
        ++walk.Flags;
        // A code whose EdgeId is 0 leaves the last edge unchanged.
        if (const int edge = FReference.EdgeId(code))
            walk.LastEdge = edge;
        if (step.Kind == TDemoStepKind::Decision) {
            walk.Decided = true;
            walk.Besluit = t;
        }
    }
    return walk;
}

// Writes one case: its ZAAK and PROCES rows, its flags and its state, and then the rows that
// follow from its product type and outcome.
void TDemoCases::OneCase(TDemoRandom& random, const Planned& plan) {
    const TDemoSubject& subject = FSubjects.Subjects()[plan.Subject];
    const int pt = plan.ProduktType;
    const int zaakId = ++FNextZaak;
    const int procesId = ++FNextProces;
    // emplace leaves an existing entry alone, and cases arrive in application order, so the map
    // holds each subject's earliest case.
    FFirstCaseOfSubject.emplace(subject.Id, zaakId);

    std::string reden;
    // These types always get a reason. Types 9, 20 and 27 sometimes get renewal or new
    // establishment, and all other types get none.
    if (pt == 1 || pt == 3 || pt == 4 || pt == 5 || pt == 11 || pt == 23 || pt == 24 || pt == 25 ||
        pt == 26) {
        reden = kRedenen[random.Weighted(kRedenWeights)];
    } else if ((pt == 9 || pt == 20 || pt == 27) && random.Chance(0.4)) {
        reden = random.Chance(0.6) ? "vernieuwing" : "nieuwe vestiging";
    }
    const TDemoFlowKind flow = ChooseFlow(random, pt, reden, plan.Aanvraag);
    // The index 0 to 4 becomes ZAAKINITIATORNR, and 0 writes null. Initiator 2 marks the front
    // office, which gets the intake flag and an EXTERNEZAAKSLEUTEL.
    int initiator = static_cast<int>(random.Weighted({8, 40, 22, 18, 12}));  // 0 = none
    // The front office's intake flags of every product type must occur.
    for (bool change : {false, true}) {
        const std::string intake = DemoIntakeCode(pt, change);
        if (!intake.empty() && !FCodeCounts.count(intake))
            initiator = 2;
    }
    const std::string intendedOutcome = ChooseOutcome(random, pt, flow);
    const TDemoUser& user = FReference.RandomUser(random);
    // One draw blanks the user on both the ZAAK and the PROCES row.
    const bool noUser = random.Chance(0.04);

    const Walk walk = WalkFlow(random, procesId, flow, pt, initiator == 2, plan.Aanvraag, intendedOutcome);
    const bool decided = walk.Decided;
    // An undecided walk discards the intended outcome, so BESLUIT and BESLUITDD stay empty and no
    // permit, fee or objection rows follow.
    const std::string outcome = decided ? intendedOutcome : "";
    const double besluit = decided ? walk.Besluit : 0;

    const int year = DecodeDate(plan.Aanvraag).Year;
    const std::string prefix = RegistrationPrefix(pt);
    // A counter per prefix and year. For example, the third DHW case applied for in 2023 gets
    // "DHW-2023-00003". The year is that of the application, not the decision.
    const int seq = ++FRegistrationSequence[Format("%s-%d", prefix, year)];
    const std::string registratie = Format("%s-%04d-%05d", prefix, year, seq);
    // The deadline is 84 days after the application day for events and 56 days for all other
    // types.
    const double deadline = Midnight(plan.Aanvraag) + (pt == 22 ? 84 : 56);
    // -1 means no module. Only type 20 may draw one.
    int apvModule = -1;
    if (pt == 20 && random.Chance(0.8))
        apvModule = random.Pick(FReference.ApvModules()).Id;

    std::string description;
    // Type 22 never gets a description. When the case has a reason, the reason replaces the
    // product type name.
    if (random.Chance(0.4) && pt != 22) {
        description = Format("%s %s", FReference.ProduktTypeNaam(pt), subject.Naam);
        if (!reden.empty())
            description = Format("%s: %s", reden, subject.Naam);
    }
    // BEOORDELING follows the outcome. "overtreding geconstateerd" occurs only for type 32.
    std::string beoordeling;
    if (outcome == "niet in behandeling") {
        static const std::vector<std::string> reasons = {
            "Aanvraag onvolledig, gevraagde stukken niet ontvangen binnen de hersteltermijn",
            "Leges niet betaald", "Aanvrager niet bevoegd; geen toestemming eigenaar pand",
            "Geen overtreding vastgesteld bij eerste bezoek"};
        beoordeling = random.Pick(reasons);
    } else if (outcome == "geweigerd") {
        beoordeling = random.Chance(0.5) ? "Leidinggevende voldoet niet aan de eisen van zedelijk gedrag"
                                         : "Inrichting voldoet niet aan de inrichtingseisen";
    } else if (outcome == "overtreding geconstateerd") {
        beoordeling = "Overtreding geconstateerd tijdens controle; rapport opgemaakt";
    } else if (decided && random.Chance(0.3)) {
        beoordeling = "Aanvraag getoetst; geen bijzonderheden";
    }
    const TDemoValue toelichting = decided && random.Chance(0.3)
                                       ? DemoBlob(Format("Besluit %s op %s.\nBehandeld door %s.", outcome,
                                                         DemoCalendar::FormatIsoDate(besluit), user.Naam))
                                       : DemoNull();

    // The values follow the ZAAK column order set in Tables. The registration number and deadline
    // are occasionally left null.
    FTables->zaak.Add({DemoInt(zaakId), DemoInt(subject.Id), DemoInt(pt),
                       random.Chance(0.01) ? DemoNull() : DemoText(registratie),
                       initiator == 2 ? DemoText(Format("FO-%d-%06d", year, zaakId)) : DemoNull(),
                       DemoOptText(reden), DemoOptText(outcome), decided ? DemoMoment(besluit) : DemoNull(),
                       DemoMoment(plan.Aanvraag), random.Chance(0.08) ? DemoNull() : DemoMoment(deadline),
                       initiator == 0 ? DemoNull() : DemoInt(initiator),
                       noUser ? DemoNull() : DemoInt(user.Id), DemoOptText(description),
                       DemoOptText(beoordeling), toelichting});
    FTables->proces.Add({DemoInt(procesId), DemoInt(subject.Id), DemoInt(pt),
                         noUser ? DemoNull() : DemoInt(user.Id),
                         random.Chance(0.05) ? DemoNull() : DemoMoment(deadline)});
    // Open processes record their current edge in STATE. Decided processes and those without any
    // edge get no STATE row.
    if (!decided && walk.LastEdge) {
        FTables->state.Add({DemoInt(++FNextState), DemoInt(walk.LastEdge), DemoInt(procesId)});
    }

    // Event runs before Permit, because Permit uses the event's end as the validity of a type-22
    // permit.
    double eventEnd = 0;
    if (pt == 22)
        eventEnd = Event(random, plan, zaakId, plan.Aanvraag, !decided);
    if (decided && (outcome == "verleend" || outcome == "partieel") && IsPermitType(pt)) {
        Permit(random, plan, zaakId, registratie, reden, plan.Aanvraag, besluit, apvModule, eventEnd);
    }
    if (decided && HasFees(pt) &&
        (outcome == "verleend" || outcome == "partieel" || outcome == "geweigerd")) {
        Fees(random, plan, zaakId, reden, outcome, besluit, apvModule);
    }
    if (decided)
        Objections(random, zaakId, outcome, pt, besluit);
    // A type-32 case is itself an inspection. Types 1 and 3 sometimes get a non-routine inspection
    // at a random moment between the application and the decision, or today when undecided.
    if (pt == 32) {
        Inspection(random, plan, zaakId, plan.Aanvraag, true);
    } else if ((pt == 1 || pt == 3) && random.Chance(0.1)) {
        // An inspection of the premises while the application is being handled.
        const double until = decided ? besluit : FContext.Today;
        // The window must exceed three days, because Inspection adds up to three days and then
        // moves the moment into office time.
        if (until > plan.Aanvraag + 3) {
            Inspection(random, plan, zaakId, plan.Aanvraag + random.Unit() * (until - plan.Aanvraag), false);
        }
    }
}

// For a granted case, writes the VERGUNNING row, possibly an ONTHEFFING row, and possibly a
// GES_VERGUNNING copy for the subject's archived business.
void TDemoCases::Permit(TDemoRandom& random, const Planned& plan, int zaakId, const std::string& registratie,
                        const std::string& reden, double aanvraag, double besluit, int apvModule,
                        double eventEnd) {
    const TDemoSubject& subject = FSubjects.Subjects()[plan.Subject];
    const int pt = plan.ProduktType;
    const double grant = besluit;
    TDemoValue validUntil = DemoNull();
    // Sets the permit's end date by product type. validUntil stays null for types without an
    // expiry.
    switch (pt) {
        case 1:
            // A Drank- en Horeca permit does not expire, unless the business stopped or it was revoked.
            if (random.Chance(0.08))
                validUntil = DemoMoment(Midnight(grant) + static_cast<double>(random.Range(60, 900)));
            break;
        case 3:
        case 24:
        case 25:
        case 26:
            // AddMonths clips to the month's length: a grant on 29 February 2024 with 60 months
            // runs to 28 February 2029.
            validUntil = DemoMoment(AddMonths(Midnight(grant), random.Chance(0.85) ? 60 : 12));
            break;
        case 5:
            // Type 5 is valid to 31 December of the grant year.
            validUntil = DemoMoment(EncodeDate(DecodeDate(grant).Year, 12, 31));
            break;
        case 9:
            validUntil = DemoMoment(Midnight(grant) + static_cast<double>(random.Range(3, 60)));
            break;
        case 20:
            // Runs 12 times a Range(1, 3) draw of months.
            validUntil = DemoMoment(AddMonths(Midnight(grant), 12 * static_cast<int>(random.Range(1, 3))));
            break;
        case 22:
            // Uses the end from Event, or 30 days after the grant when there is none.
            validUntil = DemoMoment(eventEnd > 0 ? eventEnd : Midnight(grant) + 30);
            break;
        case 23:
            validUntil = DemoMoment(AddMonths(Midnight(grant), 6));
            break;
        case 27:
            validUntil = DemoMoment(AddMonths(Midnight(grant), 12));
            break;
        default:
            break;
    }
    const int id = ++FNextVergunning;
    // APVMODULENR is written only for type 20, where apvModule can still be -1 when no module was
    // drawn.
    FTables->vergunning.Add({DemoInt(id), DemoInt(subject.Id), DemoInt(zaakId), DemoInt(pt),
                             pt == 20 ? DemoRef(apvModule) : DemoNull(),
                             random.Chance(0.3) ? DemoText(FReference.ProduktTypeNaam(pt)) : DemoNull(),
                             DemoOptText(reden), DemoMoment(aanvraag), DemoMoment(grant), validUntil});

    // 0 means no exemption row is written.
    int typeOntheffing = 0;
    if (pt == 9)
        typeOntheffing = FReference.TypeOntheffingArtikel35();
    if (pt == 27)
        typeOntheffing = FReference.TypeOntheffingNacht();
    // Type 20 takes its exemption type from the chosen module. A module id missing from the list
    // leaves 0.
    if (pt == 20 && apvModule > 0) {
        for (const TDemoApvModule& m : FReference.ApvModules()) {
            if (m.Id == apvModule)
                typeOntheffing = m.TypeOntheffingId;
        }
    }
    if (pt == 1 && random.Chance(0.06))
        typeOntheffing = FReference.TypeOntheffingSluitingstijd();
    if (typeOntheffing) {
        // The exemption sometimes leaves its end date empty even when the permit has one.
        FTables->ontheffing.Add({DemoInt(subject.Id), DemoInt(zaakId), DemoInt(typeOntheffing),
                                 DemoMoment(grant), random.Chance(0.1) ? DemoNull() : validUntil});
    }

    // The business was archived after a later change: its permits were copied into the history table.
    if (subject.GesBedrijfId && random.Chance(0.6)) {
        // The history copy keeps the case's registration number and the history kind name.
        // PRODUKTTYPENR is filled only half the time.
        FTables->gesVergunning.Add({DemoInt(++FNextGesVergunning), DemoInt(subject.GesBedrijfId),
                                    DemoInt(zaakId), DemoText(registratie),
                                    DemoText(HistoryKindName(pt, FReference)),
                                    random.Chance(0.5) ? DemoInt(pt) : DemoNull(), DemoOptText(reden),
                                    DemoMoment(aanvraag), DemoMoment(grant), validUntil});
    }
}

// Writes the LEGES rows of a decided case. Presence permits get yearly per-machine fees, and all
// other types get one fee of a randomly chosen period shape.
void TDemoCases::Fees(TDemoRandom& random, const Planned& plan, int zaakId, const std::string& reden,
                      const std::string& outcome, double besluit, int apvModule) {
    const TDemoSubject& subject = FSubjects.Subjects()[plan.Subject];
    const int pt = plan.ProduktType;
    // SOORTLEGES is 3 for a refusal, whatever the reason, 1 for a change, 2 for a managers' annex,
    // and otherwise 0. These are the same indices Tariffs uses.
    int soort = 0;
    if (outcome == "geweigerd") {
        soort = 3;
    } else if (reden == "uitbreiding of wijziging bestaande inrichting" ||
               reden == "overname met wijziging, namelijk") {
        soort = 1;
    } else if (reden == "wijziging beheerdersbijlage") {
        soort = 2;
    }
    // The lambda captures soort by reference, so changing soort before a call shows in that row.
    auto addFee = [&](double start, TDemoValue end, int aantal, bool computed) {
        // Fees starting more than 60 days back are more often paid.
        const bool old = start < FContext.Today - 60;
        const bool paid = random.Chance(old ? 0.88 : 0.4);
        TDemoValue amount = DemoNull();
        // Uncomputed fees get a typical amount plus 0 to 2000 cents in steps of 100. Computed ones
        // are left null or set to 0.
        if (!computed) {
            static const std::vector<int> typical = {12500, 22500, 35000, 45000, 4550, 7500, 60000};
            amount = DemoInt(random.Pick(typical) + random.Range(0, 20) * 100);
        } else if (random.Chance(0.5)) {
            amount = DemoInt(0);
        }
        FTables->leges.Add(
            {DemoInt(++FNextLeges), DemoInt(subject.Id), DemoInt(zaakId), DemoInt(pt),
             DemoInt(pt == 20 ? apvModule : -1), DemoInt(soort), DemoMoment(start), end, amount,
             DemoInt(paid ? 1 : 0),
             DemoInt(paid ? static_cast<int>(random.Weighted({5, 30, 5, 60})) : (random.Chance(0.8) ? 0 : 3)),
             DemoInt(aantal)});
    };
    const double grant = Midnight(besluit);
    if ((pt == 5 || pt == 11) && soort != 3) {
        // Presence permits are charged per year and per machine, pro rata for the first part-year.
        int& machines = FMachines[subject.Id];
        if (machines == 0)
            machines = static_cast<int>(random.Range(1, 4));
        const auto g = DecodeDate(grant);
        const int thisYear = DecodeDate(FContext.Today).Year;
        const int nextMonth = g.Month == 12 ? 1 : g.Month + 1;
        const int nextMonthYear = g.Month == 12 ? g.Year + 1 : g.Year;
        // The part-year fee runs from the first of the month after the grant. For a grant on 15
        // March 2022 with today in 2024, it covers 1 April to year end, and full years 2023 and
        // 2024 follow. A December grant gets no part-year fee, because the next month falls in the
        // following year.
        if (nextMonthYear == g.Year) {
            const double end = random.Chance(0.5) ? EncodeDate(g.Year, 12, 31) : EncodeDate(g.Year + 1, 1, 1);
            addFee(EncodeDate(g.Year, nextMonth, 1), DemoMoment(end), machines, random.Chance(0.7));
        }
        // Full years start after the grant year, or at the year of the next month for a December
        // grant, and run through the current year.
        for (int y = nextMonthYear == g.Year ? g.Year + 1 : nextMonthYear; y <= thisYear; ++y) {
            const double end = random.Chance(0.5) ? EncodeDate(y, 12, 31) : EncodeDate(y + 1, 1, 1);
            addFee(EncodeDate(y, 1, 1), DemoMoment(end), machines, random.Chance(0.7));
        }
        return;
    }
    // The weights give shapes 0 to 3: one fee from the grant with no end, a quarter, four months,
    // or 20 to 50 days.
    const int shape = static_cast<int>(random.Weighted({55, 20, 15, 10}));
    switch (shape) {
        case 0:
            addFee(grant, DemoNull(), 1, random.Chance(0.35));
            break;
        case 1: {
            const auto g = DecodeDate(grant);
            // A quarter ending the day before: a grant on 17 May gives 1 May to 1 August minus one
            // day, so 31 July.
            addFee(EncodeDate(g.Year, g.Month, 1),
                   DemoMoment(AddMonths(EncodeDate(g.Year, g.Month, 1), 3) - 1), 1, random.Chance(0.35));
            break;
        }
        case 2: {
            const auto g = DecodeDate(grant);
            // Four months with no day subtracted: a grant on 17 May gives 1 May to 1 September.
            addFee(EncodeDate(g.Year, g.Month, 1), DemoMoment(AddMonths(EncodeDate(g.Year, g.Month, 1), 4)),
                   1, random.Chance(0.35));
            break;
        }
        default:
            addFee(grant, DemoMoment(grant + static_cast<double>(random.Range(20, 50))), 1,
                   random.Chance(0.35));
            break;
    }
    // Now and then a second fee on the same case, for a later change of the managers.
    if (soort == 0 && pt == 1 && random.Chance(0.08)) {
        soort = 2;
        addFee(grant + static_cast<double>(random.Range(30, 300)), DemoNull(), 1, true);
    }
}

// Writes the EVENEMENT, EVENEMENTLOC and HOOFDEVENT rows of an event case, and returns the
// midnight of the first edition's end day.
double TDemoCases::Event(TDemoRandom& random, const Planned& plan, int zaakId, double aanvraag, bool open) {
    const TDemoSubject& subject = FSubjects.Subjects()[plan.Subject];
    // Subjects without an address use the first place name.
    const std::string& place = subject.Address ? subject.Address->Plaats : DemoNames::Places()[0];
    double start = Midnight(aanvraag) + static_cast<double>(random.Range(30, 150));
    // Part of the events applied for a few months ago take place around now, so the calendar shows them.
    if (aanvraag > FContext.Today - 150 && aanvraag < FContext.Today - 20 && random.Chance(0.3)) {
        start = FContext.Today + static_cast<double>(random.Range(-2, 6));
    }
    // Adds a start hour of 10:00 to 20:00 as a day fraction.
    start += static_cast<double>(random.Range(10, 20)) / 24.0;
    // The weighted index adds 0 to 3 days, and the event ends at 23:00. A start on day D at 14:00
    // with index 1 ends at D+1, 23:00.
    const double end = Midnight(start) + static_cast<double>(random.Weighted({50, 25, 15, 10})) + 23.0 / 24.0;
    const std::string name = DemoNames::EventName(random, place);
    // A second edition one week later, named with " (tweede weekend)".
    const int editions = random.Chance(0.1) ? 2 : 1;
    for (int e = 0; e < editions; ++e) {
        const double shift = e * 7.0;
        static const std::vector<std::string> closures = {
            "Markt en Kerkstraat afgesloten van 08:00 tot 02:00", "Geen",
            "Doorgaand verkeer omgeleid via de Ringweg", "Parkeerverbod Stationsweg"};
        static const std::vector<std::string> measures = {"Verkeersregelaars bij de ingangen",
                                                          "Bebording omleiding",
                                                          "Pendelbus vanaf het station", "Geen"};
        FTables->evenement.Add(
            {DemoInt(++FNextEvenement), DemoInt(zaakId),
             random.Chance(0.08) ? DemoNull() : DemoText(e == 0 ? name : name + " (tweede weekend)"),
             DemoMoment(start + shift), DemoMoment(end + shift), DemoInt(open ? 1 : 0),
             DemoInt(random.Range(1, 200) * 100),
             random.Chance(0.2) ? DemoNull() : DemoInt(random.Range(0, 50) * 10),
             random.Chance(0.3) ? DemoNull() : DemoText(random.Pick(closures)),
             random.Chance(0.3) ? DemoNull() : DemoText(random.Pick(measures))});
    }
    static const std::vector<std::string> sites = {
        "Markt",     "Sportpark De Heuvel", "Evenemententerrein Molenveld", "Stadspark", "Raadhuisplein",
        "Havenkade", "Kerkplein Heibeek"};
    const int locations = random.Chance(0.2) ? 2 : 1;
    for (int l = 0; l < locations; ++l) {
        const std::string site = random.Pick(sites);
        // Older rows only have the street name filled.
        if (random.Chance(0.1)) {
            // Older rows leave STRAAT empty and fill only STRAATNAAM.
            FTables->evenementLoc.Add({DemoInt(zaakId), DemoText(""), DemoText(site)});
        } else {
            FTables->evenementLoc.Add({DemoInt(zaakId), DemoText(site), DemoText(site)});
        }
    }
    if (random.Chance(0.4)) {
        // The main event's name is the event name followed by the start year.
        FTables->hoofdevent.Add({DemoInt(zaakId), DemoText(Format("%s %d", name, DecodeDate(start).Year))});
    }
    // Permit uses this value as the validity of a type-22 permit. It ignores any second edition.
    return Midnight(end);
}

// Writes up to three BEZWAARBEROEP records (types 1, 2 and 3) for a decided case, each following
// the previous one when its ruling starts with "Ongegrond".
void TDemoCases::Objections(TDemoRandom& random, int zaakId, const std::string& outcome, int produktType,
                            double besluit) {
    // Later assignments override earlier ones. Type 19 gets 0.25, and "overtreding geconstateerd"
    // gets 0.05.
    double chance = 0;
    if (outcome == "geweigerd")
        chance = 0.6;
    if (outcome == "verleend" && (produktType == 1 || produktType == 22 || produktType == 27))
        chance = 0.04;
    if (produktType == 19)
        chance = 0.25;
    if (outcome == "overtreding geconstateerd")
        chance = 0.05;
    if (!random.Chance(chance))
        return;

    // The first record is filed 7 to 42 days after the decision.
    double date = OfficeTime(random, besluit + static_cast<double>(random.Range(7, 42)));
    for (int type = 1; type <= 3; ++type) {
        // Records dated after today are not written, and no later instance follows them.
        if (date > FContext.Today + 0.99)
            return;
        const bool vovo = random.Chance(type == 1 ? 0.2 : 0.3);
        // A record counts as ruled when it is older than a draw of 40 to 120 days. Unruled records
        // get no judge's text and no advice, and now and then "Aangehouden".
        const bool ruled = date < FContext.Today - static_cast<double>(random.Range(40, 120));
        const auto& vrz = type == 1 ? kBezwaarVrz : type == 2 ? kBeroepVrz : kHogerVrz;
        const auto& bob = type == 1 ? kBezwaarBob : type == 2 ? kBeroepBob : kHogerBob;
        const auto& bobWeights = type == 1   ? kBezwaarBobWeights
                                 : type == 2 ? kBeroepBobWeights
                                             : kHogerBobWeights;
        const std::string ruling =
            ruled ? bob[random.Weighted(bobWeights)] : (random.Chance(0.3) ? "Aangehouden" : "");
        TDemoValue advies = DemoNull();
        if (type == 1 && ruled)
            advies = DemoText(kAdviesAbc[random.Weighted(kAdviesWeights)]);
        FTables->bezwaar.Add({DemoInt(zaakId), DemoMoment(date), DemoInt(type), DemoInt(vovo ? 1 : 0),
                              vovo && ruled ? DemoText(random.Pick(vrz)) : DemoNull(), advies,
                              DemoOptText(ruling)});
        // An unfounded objection or appeal may go on to the next instance.
        const bool onward =
            ruled && ruling.rfind("Ongegrond", 0) == 0 && random.Chance(type == 1 ? 0.35 : 0.25);
        if (!onward)
            return;
        // The next instance is filed 60 to 200 days later.
        date = OfficeTime(random, date + static_cast<double>(random.Range(60, 200)));
    }
}

// Writes one CONTROLE row and, for part of the inspections, one to three BESTMAATREGELZHVN rows of
// findings with measures.
void TDemoCases::Inspection(TDemoRandom& random, const Planned& plan, int zaakId, double moment,
                            bool routine) {
    const TDemoSubject& subject = FSubjects.Subjects()[plan.Subject];
    const int id = ++FNextControle;
    const int groups = FReference.OvertredingGroepCount();
    // Routine inspections mostly get a group from 2 upward when the reference has at least two
    // groups. All others get group 1.
    const int group =
        routine && groups >= 2 && random.Chance(0.8) ? static_cast<int>(random.Range(2, groups)) : 1;
    static const std::vector<std::string> kinds = {"", "mg", "nfi"};
    // The empty kind goes through DemoOptText like the other optional texts.
    const std::string kind = kinds[random.Weighted({80, 12, 8})];
    const int pand = static_cast<int>(random.Weighted({85, 10, 5}));
    FTables->controle.Add({DemoInt(id), DemoInt(zaakId), DemoInt(subject.Id),
                           DemoMoment(OfficeTime(random, moment + static_cast<double>(random.Range(0, 3)))),
                           DemoInt(group), random.Chance(0.03) ? DemoInt(zaakId) : DemoNull(),
                           DemoOptText(kind),
                           pand == 0   ? DemoText("bedrijfspand")
                           : pand == 1 ? DemoText("woning")
                                       : DemoNull()});
    // Routine inspections record findings more often than inspections during an application.
    if (!random.Chance(routine ? 0.7 : 0.3))
        return;
    // One to three findings.
    const int findings = static_cast<int>(random.Weighted({55, 30, 15})) + 1;
    const int types = FReference.OvertredingTypeCount();
    const int measures = FReference.MaatregelCount();
    for (int f = 0; f < findings; ++f) {
        std::vector<int> weights;
        // The measure weights start at 40 for measure 1, then 14, 11, 8 and 5, and from measure 6
        // the floor of 2. The weighted index plus 1 gives a 1-based measure number.
        for (int m = 1; m <= measures; ++m)
            weights.push_back(m == 1 ? 40 : std::max(2, 20 - 3 * m));
        FTables->maatregel.Add({DemoInt(id), DemoInt(random.Range(1, std::max(types, 1))),
                                DemoInt(static_cast<int>(random.Weighted(weights)) + 1)});
    }
}

void TDemoCases::HistoryPermits(TDemoRandom& random) {
    // Permits from before the case registration came in, kept in the history table with the numbering of
    // that time. They hang on the archived business and, where one exists, on its first case.
    const std::vector<int> kinds = {1, 3, 5, 9, 22, 23, 27, 26};
    // Only businesses with an archived counterpart get history permits, one or two each.
    for (std::size_t i : FSubjects.Businesses()) {
        const TDemoSubject& s = FSubjects.Subjects()[i];
        if (!s.GesBedrijfId)
            continue;
        const int n = static_cast<int>(random.Range(1, 2));
        for (int k = 0; k < n; ++k) {
            const int pt = kinds[random.Weighted({40, 25, 8, 8, 8, 3, 6, 2})];
            const double applied =
                OfficeTime(random, FContext.Today - static_cast<double>(random.Range(200, 6 * 365)));
            const double granted = OfficeTime(random, applied + static_cast<double>(random.Range(14, 90)));
            // A grant that would lie after today is skipped, not moved.
            if (granted > FContext.Today)
                continue;
            const auto firstCase = FFirstCaseOfSubject.find(s.Id);
            const int year = DecodeDate(applied).Year;
            FTables->gesVergunning.Add(
                {DemoInt(++FNextGesVergunning), DemoInt(s.GesBedrijfId),
                 firstCase == FFirstCaseOfSubject.end() ? DemoNull() : DemoInt(firstCase->second),
                 DemoText(Format("%d/%s/%03d", year, RegistrationPrefix(pt),
                                 static_cast<int>(random.Range(1, 400)))),
                 DemoText(HistoryKindName(pt, FReference)), random.Chance(0.4) ? DemoInt(pt) : DemoNull(),
                 DemoText(kRedenen[random.Weighted(kRedenWeights)]), DemoMoment(applied), DemoMoment(granted),
                 pt == 1
                     ? DemoNull()
                     : DemoMoment(AddMonths(Midnight(granted), 12 * static_cast<int>(random.Range(1, 5))))});
        }
    }
}

// Writes "unlock" flags on random processes, one per release of a locked subject.
void TDemoCases::Unlocks(TDemoRandom& random) {
    // Releases of subjects that another user had locked; the description names both users and the moment of
    // locking in the form the released-subjects window reads.
    const auto& users = FReference.Users();
    // Two users are needed to name different ones, and at least one process is needed to attach
    // the flags to.
    if (users.size() < 2 || FNextProces == 0)
        return;
    const int count = 200 * FContext.Scale();
    for (int i = 0; i < count; ++i) {
        // The last few fall in the past two weeks, so the window's default period finds them.
        const double day = i < count - 6 ? FContext.Start + random.Unit() * (FContext.Today - FContext.Start)
                                         : FContext.Today - static_cast<double>(random.Range(0, 12));
        const double released = OfficeTime(random, day);
        // OfficeTime may move a weekend day past today; such releases are skipped.
        if (released > FContext.Today + 0.99)
            continue;
        // The lock began 10 minutes to 3 days before the release.
        const double locked = released - static_cast<double>(random.Range(10, 3 * 24 * 60)) / (24.0 * 60.0);
        const TDemoUser& by = random.Pick(users);
        const TDemoUser* holder = &random.Pick(users);
        // When the same user is drawn twice, the holder becomes the user at index (Id + 1) modulo
        // the user count.
        if (holder->Id == by.Id)
            holder = &users[(static_cast<std::size_t>(by.Id) + 1) % users.size()];
        // The process id is drawn from all ids up to FNextProces, so it can include processes that
        // existed before this run.
        Flag(static_cast<int>(random.Range(1, FNextProces)), "unlock", released,
             Format("Vrijgegeven door %s. Gelocked door %s op %s", by.Naam, holder->Naam,
                    DemoCalendar::FormatDutchDateTime(locked)));
    }
}
