/*
 * Writes the lookup tables, areas and districts, settings, users and workflow tables of the demo
 * database through the context's row sink. It also keeps the ids it hands out, for later generator
 * parts to refer to. Generate runs the steps in a fixed order, and only UsersTable draws from the
 * random stream. Most tables continue numbering after the highest id the sink reports, so rows
 * already present keep theirs. Some lists are filled only when empty, and STADSDEEL must be empty.
 * The accessors at the end turn names and codes back into those stored ids.
 */
#include "DemoReferenceData.h"

#include "DemoNames.h"
#include "DemoTable.h"
#include "Format.h"
#include "XOException.h"

namespace {

// The 54-position settings string the product writes for a new user.
const char* const kDefaultUserSettings = "636307FN0OI0591201000951051020900902000010000000000000";
// Older rows hold the 44-position form.
const char* const kOldUserSettings = "636307FN0OI05912010009510510209009020000100";

// 24 display names; UsersTable takes them in order and writes at most this many.
const std::vector<std::string> kUserNames = {
    "A. de Vries",    "B. Jansen",       "C. Bakker",     "D. Visser", "E. Smit",     "F. Meijer",
    "G. van Dijk",    "H. Mulder",       "I. de Boer",    "J. Bos",    "K. Peters",   "L. Hendriks",
    "M. van Leeuwen", "N. Dekker",       "O. Brouwer",    "P. de Wit", "R. Dijkstra", "S. Smits",
    "T. de Graaf",    "W. van der Meer", "Y. El Idrissi", "Z. Kok",    "M. Jacobs",   "S. van den Berg"};

}  // namespace

// Product type ids and texts are fixed here: Lookups writes them with these ids into an empty
// table, and ProduktTypeNaam reads names from the same list.
TDemoReferenceData::TDemoReferenceData(TDemoContext& context) : FContext(context) {
    FProduktTypen = {{1, "Drank en Horeca"},
                     {3, "Exploitatie"},
                     {4, "Verlof tapvergunning"},
                     {5, "Aanwezigheidsvergunning"},
                     {9, "Drank en Horeca artikel 35"},
                     {11, "Speelautomaten"},
                     {17, "Bibob"},
                     {19, "Handhaving"},
                     {20, "APV vergunningen"},
                     {22, "Evenementenvergunning"},
                     {23, "Voorlopige vergunning"},
                     {24, "Seksinrichting"},
                     {25, "Escortbedrijf"},
                     {26, "Exploitatie speelautomatenhal"},
                     {27, "Nacht-, ochtendontheffing"},
                     {28, "Bijzonderheid"},
                     {29, "Overige zaken"},
                     {30, "Gebruiksmelding"},
                     {31, "Voorlopige voorziening"},
                     {32, "Controle"},
                     {33, "Klacht"}};
}

// Settings copies settings to the areas that AreasAndDistricts collects, so it must run after it.
// UsersTable is the only step that takes random.
void TDemoReferenceData::Generate(TDemoRandom& random) {
    FContext.Report("Referentiegegevens");
    Lookups();
    AreasAndDistricts();
    Settings();
    UsersTable(random);
    Workflow();
}

void TDemoReferenceData::Lookups() {
    TDemoRowSink& sink = FContext.Sink;
    // Product types: the schema seeds them; a schema without them gets the ids the reports rely on.
    if (sink.MaxId("PRODUKTTYPE", "PRODUKTTYPEID") == 0) {
        TDemoTable t(sink, "PRODUKTTYPE", {"PRODUKTTYPEID", "BESCHRIJVING", "ISVERGUNNING"});
        for (const auto& [id, name] : FProduktTypen) {
            const bool permit = id == 1 || id == 3 || id == 5 || id == 9 || (id >= 20 && id <= 27);
            t.Add({DemoInt(id), DemoText(name), DemoInt(permit ? 1 : 0)});
        }
    }

    TDemoTable apv(sink, "APVMODULE", {"APVMODULEID", "NAAM"});
    TDemoTable typeOnth(sink, "TYPEONTHEFFING", {"TYPEONTHEFFINGID", "BESCHRIJVING"});
    // Both counters continue after what the sink already holds, so rows seeded by the schema keep
    // their ids.
    int apvId = static_cast<int>(sink.MaxId("APVMODULE", "APVMODULEID"));
    int typeId = static_cast<int>(sink.MaxId("TYPEONTHEFFING", "TYPEONTHEFFINGID"));
    // The three fixed exemption kinds take the first three new ids, before the module kinds. With
    // both tables empty, art. 35 is 1, nacht 2 and sluitingstijd 3. Terras then gets module 1 with
    // kind 4, and so on up to Snuffelmarkt with module 6 and kind 9.
    FTypeArt35 = ++typeId;
    typeOnth.Add({DemoInt(FTypeArt35), DemoText("Tap-ontheffing (art. 35)")});
    FTypeNacht = ++typeId;
    typeOnth.Add({DemoInt(FTypeNacht), DemoText("Nacht-, ochtendontheffing")});
    FTypeSluitingstijd = ++typeId;
    typeOnth.Add({DemoInt(FTypeSluitingstijd), DemoText("Ontheffing sluitingstijd")});
    // The exemption kind of an area-regulation module starts with the module's name: the reports find it
    // by that prefix.
    const std::vector<std::pair<std::string, std::string>> modules = {
        {"Terras", "Terras - verlengde openingstijden"},
        {"Standplaats", "Standplaats - weekmarkt en seizoen"},
        {"Geluid", "Geluid - ontheffing geluidsnormen"},
        {"Speelgelegenheid", "Speelgelegenheid - prijzenkast"},
        {"Collecte", "Collecte - inzameling"},
        {"Snuffelmarkt", "Snuffelmarkt - vlooienmarkt"}};
    for (const auto& [name, kind] : modules) {
        // Each module and its exemption kind are numbered in the same step and kept together in
        // FApvModules.
        TDemoApvModule m{++apvId, name, ++typeId};
        apv.Add({DemoInt(m.Id), DemoText(m.Naam)});
        typeOnth.Add({DemoInt(m.TypeOntheffingId), DemoText(kind)});
        FApvModules.push_back(m);
    }

    TDemoTable soort(sink, "SUBJECTSOORT", {"SUBJECTSOORTID", "BESCHRIJVING"});
    int soortId = static_cast<int>(sink.MaxId("SUBJECTSOORT", "SUBJECTSOORTID"));
    for (const std::string& name : DemoNames::SubjectSoorten()) {
        // FSubjectSoorten maps each text to the id written, for SubjectSoortId; with an empty
        // table the ids follow the list order from 1.
        FSubjectSoorten[name] = ++soortId;
        soort.Add({DemoInt(soortId), DemoText(name)});
    }

    TDemoTable subSoort(sink, "SUBPERSOONSOORT", {"SUBPERSOONSOORTID", "BESCHRIJVING"});
    int subSoortId = static_cast<int>(sink.MaxId("SUBPERSOONSOORT", "SUBPERSOONSOORTID"));
    for (const char* name :
         {"Aanvrager", "Leidinggevende", "Organisator evenement", "Standhouder", "Omwonende"}) {
        // Ids follow the order of the five texts, Aanvrager first and Omwonende last.
        FSubpersoonSoorten.push_back(++subSoortId);
        subSoort.Add({DemoInt(subSoortId), DemoText(name)});
    }

    TDemoTable instantie(sink, "INSTANTIE", {"INSTANTIEID", "REGIO", "TYPEINST"});
    int instId = static_cast<int>(sink.MaxId("INSTANTIE", "INSTANTIEID"));
    for (const char* team : {"Politieteam Eikendaal-Centrum", "Politieteam Eikendaal-Noord",
                             "Politieteam Eikendaal-Zuid", "Politieteam Kempenland"}) {
        // Police teams get TYPEINST 1 and the other bodies 2; the seven ids are consecutive, with
        // the police teams first.
        FPolitieTeams.push_back(++instId);
        instantie.Add({DemoInt(instId), DemoText(team), DemoInt(1)});
    }
    for (const char* other : {"Brandweer Zuidoost", "GGD Regio Zuid", "Omgevingsdienst Zuidoost"}) {
        FOtherInstanties.push_back(++instId);
        instantie.Add({DemoInt(instId), DemoText(other), DemoInt(2)});
    }

    TDemoTable exploitant(sink, "EXPLOITANT", {"EXPLOITANTID", "NAAM"});
    int explId = static_cast<int>(sink.MaxId("EXPLOITANT", "EXPLOITANTID"));
    for (const char* name :
         {"Automatenbedrijf Zuid B.V.", "Kansspel Exploitatie Brabant", "Gamepoint Automaten",
          "Van Gils Amusement", "Fortuna Speelautomaten B.V.", "De Gouden Munt Amusement"}) {
        FExploitanten.push_back(++explId);
        exploitant.Add({DemoInt(explId), DemoText(name)});
    }

    TDemoTable chapter(sink, "INFOCHAPTER", {"INFOCHAPTERID", "CHAPTER"});
    TDemoTable info(sink, "INFO", {"INFOID", "NAME", "INFOCHAPTERNR"});
    int chapterId = static_cast<int>(sink.MaxId("INFOCHAPTER", "INFOCHAPTERID"));
    int infoId = static_cast<int>(sink.MaxId("INFO", "INFOID"));
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>>>
        chapters = {
            {"Inrichting",
             {{"Aantal zitplaatsen", {"40", "60", "80", "120", "25"}},
              {"Rookruimte", {"ja, afgesloten rookruimte", "nee", "rookvrij"}},
              {"Geluidsisolatie", {"voldoende", "onvoldoende, maatregelen gevraagd", "niet gemeten"}}}},
            {"Exploitatie",
             {{"Openingstijden", {"ma-zo 10:00-01:00", "do-za 16:00-03:00", "di-zo 11:00-23:00"}},
              {"Portiers", {"vrijdag en zaterdag", "geen", "alle avonden"}},
              {"Cameratoezicht", {"ja", "nee", "alleen ingang"}}}},
            {"Handhaving",
             {{"Convenant veilig uitgaan", {"getekend", "niet getekend"}},
              {"Aandachtspunt politie", {"geluidsoverlast", "drugsoverlast", "geen bijzonderheden"}}}},
            // The same field name in two chapters: the search screen lists names per chapter.
            {"Evenementen", {{"Aantal zitplaatsen", {"500", "1200", "250"}}}}};
    // Chapters and fields are numbered in one pass: each chapter row comes before its fields. Each
    // field keeps its candidate answers in FInfoFields under its INFO id. The four chapters give
    // nine fields.
    for (const auto& [chapterName, fields] : chapters) {
        ++chapterId;
        chapter.Add({DemoInt(chapterId), DemoText(chapterName)});
        for (const auto& [name, texts] : fields) {
            ++infoId;
            info.Add({DemoInt(infoId), DemoText(name), DemoInt(chapterId)});
            FInfoFields.push_back({infoId, texts});
        }
    }

    // Enforcement lists are seeded by the schema (their ids must stay gap-free); only an empty table is
    // filled here.
    auto seedList = [&](const std::string& table, const std::string& idColumn, const std::string& textColumn,
                        int firstId, const std::vector<std::string>& texts) {
        // Returns the highest id in the table: the existing maximum when the table already has
        // rows, otherwise the last id written here. With gap-free ids from 1 this equals the row
        // count, so an empty OVERTREDINGGROEP gets ids 1 to 6 and yields 6.
        int max = static_cast<int>(sink.MaxId(table, idColumn));
        if (max == 0) {
            TDemoTable t(sink, table, {idColumn, textColumn});
            int id = firstId;
            for (const std::string& text : texts)
                t.Add({DemoInt(id++), DemoText(text)});
            max = id - 1;
        }
        return max;
    };
    FOvertredingGroepen = seedList("OVERTREDINGGROEP", "OVERTREDINGGROEPID", "NAAM", 1,
                                   {"Geen dossier", "Drank- en Horecawet", "Exploitatievergunning",
                                    "Openingstijden", "Drugs", "Overlast"});
    FOvertredingTypen =
        seedList("OVERTREDINGTYPE", "OVERTREDINGTYPEID", "BESCHRIJVING", 1,
                 {"Geen vergunning", "Leidinggevende niet op vergunning", "Alcohol aan minderjarigen",
                  "Overschrijding sluitingstijd", "Handel in drugs", "Geluidsoverlast"});
    FMaatregelen = seedList("MAATREGEL", "MAATREGELID", "BESCHRIJVING", 1,
                            {"Waarschuwing", "Last onder dwangsom", "Bestuurlijke boete",
                             "Schorsing vergunning", "Intrekking vergunning", "Sluiting"});
    // The returned id is not kept for these lists; they are only seeded when empty.
    seedList("BEZWAARBEROEPTYPE", "BEZWAARBEROEPTYPEID", "BESCHRIJVING", 1,
             {"Bezwaar", "Beroep", "Hoger beroep"});
    seedList("ZAAKINITIATOR", "ZAAKINITIATORID", "BESCHRIJVING", 1,
             {"Balie", "Front office", "Post", "E-mail"});
    // The order of these texts fixes the ids that DemoNames::LegalName switches on.
    seedList("RECHTSVORM", "RECHTSVORMID", "BESCHRIJVING", 1,
             {"ONBEKEND", "Eenmanszaak", "VOF", "BV", "NV", "CV", "Stichting", "Vereniging"});
    seedList("ONDERNEMINGSVORM", "ONDERNEMINGSVORMID", "BESCHRIJVING", 1,
             {"Commerciele horecaonderneming", "Slijterij", "Paracommerciele instelling", "Alcolholvrij"});
    seedList("ONDERNEMINGSTYPE", "ONDERNEMINGSTYPEID", "BESCHRIJVING", 1,
             {"Cafe", "Restaurant", "Hotel", "Discotheek", "Cafetaria"});
}

void TDemoReferenceData::AreasAndDistricts() {
    TDemoRowSink& sink = FContext.Sink;
    // Area 1 stands for the whole municipality; it is written only when GEBIED is empty, and
    // FGebieden starts with 1 either way.
    int gebiedId = static_cast<int>(sink.MaxId("GEBIED", "GEBIEDID"));
    TDemoTable gebied(sink, "GEBIED", {"GEBIEDID", "BESCHRIJVING"});
    if (gebiedId == 0) {
        gebied.Add({DemoInt(1), DemoText("Gemeente")});
        gebiedId = 1;
    }
    FGebieden.push_back(1);
    // The four sub-areas follow after the highest existing id, so FGebieden[1] to [4] are
    // Binnenstad, Eikendaal-Noord, Eikendaal-Zuid and Kerkdorpen.
    for (const char* name : {"Binnenstad", "Eikendaal-Noord", "Eikendaal-Zuid", "Kerkdorpen"}) {
        FGebieden.push_back(++gebiedId);
        gebied.Add({DemoInt(gebiedId), DemoText(name)});
    }

    TDemoTable stadsdeel(sink, "STADSDEEL", {"STADSDEELID", "NAAM"});
    const int base = static_cast<int>(sink.MaxId("STADSDEEL", "STADSDEELID"));
    // District ids are written from 1 upward, and Stadsdeel computes them by arithmetic, so rows
    // already in the table would clash with both; the run stops instead.
    if (base != 0)
        throw XOException("STADSDEEL is al gevuld");
    FStadsdeelNamen = {"Centrum", "Noord", "Oost", "Zuid", "West"};
    // The five quarters of the main town are followed by the other places, skipping Places()[0],
    // which gives ten districts.
    for (std::size_t p = 1; p < DemoNames::Places().size(); ++p)
        FStadsdeelNamen.push_back(DemoNames::Places()[p]);
    for (std::size_t i = 0; i < FStadsdeelNamen.size(); ++i) {
        stadsdeel.Add({DemoInt(static_cast<int>(i) + 1), DemoText(FStadsdeelNamen[i])});
        int area;
        // Centrum falls in Binnenstad, Noord and Oost in Eikendaal-Noord, and Zuid and West in
        // Eikendaal-Zuid. Every other place falls in Kerkdorpen.
        switch (i) {
            case 0:
                area = FGebieden[1];
                break;
            case 1:
            case 2:
                area = FGebieden[2];
                break;
            case 3:
            case 4:
                area = FGebieden[3];
                break;
            default:
                area = FGebieden[4];
                break;
        }
        FStadsdeelGebied.push_back(area);
    }
}

// Main-town addresses spread over districts 1 to 5 by wijk, so wijk 7 gives 3 (Oost). Any other
// place has its own district, place + 5, so place 2 (Ter Wolde) gives 7.
int TDemoReferenceData::Stadsdeel(std::size_t place, std::size_t wijk) const {
    return place == 0 ? static_cast<int>(wijk % 5) + 1 : static_cast<int>(4 + place) + 1;
}

// stadsdeel is the 1-based id from Stadsdeel; district 4 (Zuid) gives FGebieden[3].
int TDemoReferenceData::GebiedOfStadsdeel(int stadsdeel) const {
    return FStadsdeelGebied[static_cast<std::size_t>(stadsdeel - 1)];
}

void TDemoReferenceData::Settings() {
    TDemoRowSink& sink = FContext.Sink;
    // Whole-municipality values; UPDATE OR INSERT keeps the rows the schema script seeds.
    const std::string upsert =
        "UPDATE OR INSERT INTO INSTELLING (INSTELLINGID, NAAM, WAARDE) VALUES (:p0, :p1, :p2) MATCHING "
        "(INSTELLINGID)";
    // Setting 101 takes the --docdir folder, and 1907 gets the text "45,50" under its name.
    sink.Execute(upsert, {DemoInt(101), DemoText("documentmap"), DemoText(FContext.Options.DocumentFolder)});
    sink.Execute(upsert, {DemoInt(1907), DemoText("leges_basisbedrag"), DemoText("45,50")});

    // Every area gets the settings of area 1; the street table coupling is on, and all areas share one
    // document folder, so that the update tool finds it without asking for an area.
    for (std::size_t i = 1; i < FGebieden.size(); ++i) {
        // Index 0 is area 1 itself, so copying starts at 1, and an area only gets the settings
        // area 1 already has. The copies come first so that the updates below also reach them.
        sink.Execute(
            "INSERT INTO GEBIEDINST (GEBIEDNR, INSTELLINGNR, WAARDE) SELECT :p0, INSTELLINGNR, WAARDE FROM "
            "GEBIEDINST "
            "WHERE GEBIEDNR = 1",
            {DemoInt(FGebieden[i])});
    }
    // Both updates cover every area and match the setting name regardless of case.
    sink.Execute(
        "UPDATE GEBIEDINST SET WAARDE = :p0 WHERE INSTELLINGNR IN (SELECT INSTELLINGID FROM INSTELLING WHERE "
        "LOWER(NAAM) = 'koppeling_stratentabel')",
        {DemoText("ja")});
    sink.Execute(
        "UPDATE GEBIEDINST SET WAARDE = :p0 WHERE INSTELLINGNR IN (SELECT INSTELLINGID FROM INSTELLING WHERE "
        "LOWER(NAAM) = 'front_office_koppeling')",
        {DemoText("ja")});
    for (int area : FGebieden) {
        // Matching on area and setting updates the copied row for 101 rather than adding a second
        // one, and inserts one where area 1 had none.
        sink.Execute(
            "UPDATE OR INSERT INTO GEBIEDINST (GEBIEDNR, INSTELLINGNR, WAARDE) VALUES (:p0, 101, :p1) "
            "MATCHING "
            "(GEBIEDNR, INSTELLINGNR)",
            {DemoInt(area), DemoText(FContext.Options.DocumentFolder)});
    }
}

void TDemoReferenceData::UsersTable(TDemoRandom& random) {
    TDemoRowSink& sink = FContext.Sink;
    TDemoTable users(sink, "GEBRUIKER", {"GEBRUIKERID", "NAAM", "INSTELLING"});
    int id = static_cast<int>(sink.MaxId("GEBRUIKER", "GEBRUIKERID"));
    // 10 users at scale 1, rising to all 24 from scale 8 on.
    const int count = std::min<int>(static_cast<int>(kUserNames.size()), 8 + 2 * FContext.Scale());
    for (int i = 0; i < count; ++i) {
        // Each user gets a weight from 1 to 6, one draw per user, so RandomUser picks some users
        // up to six times as often as others.
        TDemoUser u{++id, kUserNames[static_cast<std::size_t>(i)], static_cast<int>(random.Range(1, 6))};
        // Every fifth user (i = 4, 9, ...) gets the old form. Of the rest, those with i % 3 == 2
        // get null and the others the current form. For ten users: 2, 5 and 8 are null, 4 and 9
        // are old, and the rest are current.
        TDemoValue settings = i % 5 == 4   ? DemoText(kOldUserSettings)
                              : i % 3 == 2 ? DemoNull()
                                           : DemoText(kDefaultUserSettings);
        users.Add({DemoInt(u.Id), DemoText(u.Naam), settings});
        FUsers.push_back(u);
        FUserWeights.push_back(u.Weight);
    }
    // A technical account without a name: the user lists skip it.
    users.Add({DemoInt(++id), DemoNull(), DemoNull()});
}

const TDemoUser& TDemoReferenceData::RandomUser(TDemoRandom& random) const {
    // Call only after UsersTable: with no users the weight list is empty and Weighted throws.
    return FUsers[random.Weighted(FUserWeights)];
}

void TDemoReferenceData::Workflow() {
    TDemoRowSink& sink = FContext.Sink;
    TDemoTable statelist(sink, "STATELIST", {"STATELISTID", "DESCRIPTION"});
    TDemoTable step(sink, "STEP", {"STEPID", "DESCRIPTION"});
    TDemoTable edge(sink, "EDGE", {"EDGEID", "CODE", "STARTSTEPNR"});
    TDemoTable edgeStatelist(sink, "EDGESTATELIST", {"EDGENR", "STATELISTNR"});

    const auto& queues = DemoQueueNames();
    for (std::size_t i = 0; i < queues.size(); ++i) {
        // Queue ids are the 1-based positions in DemoQueueNames.
        statelist.Add({DemoInt(static_cast<int>(i) + 1), DemoText(queues[i])});
    }

    // The queue of an edge is the queue of the first step that sets it; intake edges wait in the intake.
    std::map<std::string, int> queueOfCode;
    // emplace keeps the first queue found, so when several steps set one code, the earliest step
    // of the lowest flow kind decides.
    for (int k = 0; k < static_cast<int>(TDemoFlowKind::kCount); ++k) {
        for (const TDemoStep& s : DemoFlow(static_cast<TDemoFlowKind>(k)).Steps) {
            for (const std::string& code : s.Codes)
                queueOfCode.emplace(code, s.Queue);
        }
    }
    std::map<std::string, int> steps;
    // Steps are numbered from 1 in order of first mention, and each is written once.
    auto stepId = [&](const std::string& name) {
        auto it = steps.find(name);
        if (it != steps.end())
            return it->second;
        const int id = static_cast<int>(steps.size()) + 1;
        steps.emplace(name, id);
        step.Add({DemoInt(id), DemoText(name)});
        return id;
    };
    int edgeId = 0;
    // Edge ids follow the order of DemoEdgeCodes from 1, and FEdges keeps them for EdgeId.
    for (const std::string& code : DemoEdgeCodes()) {
        ++edgeId;
        FEdges[code] = edgeId;
        // "dh1_5a-5b": the process type "dh1", from-state "5a", to-state "5b".
        const auto underscore = code.find('_');
        const auto dash = code.find('-', underscore);
        const std::string process = code.substr(0, underscore);
        const std::string from = code.substr(underscore + 1, dash - underscore - 1);
        const std::string to = code.substr(dash + 1);
        // The to-step is registered before the from-step, so for "dh1_5a-5b" with both new, dh1_5b
        // gets its id first.
        stepId(process + "_" + to);
        // A start edge has no start step; older rows hold 0 instead of null.
        TDemoValue start = DemoIsStartEdge(code) ? (edgeId % 2 ? DemoNull() : DemoInt(0))
                                                 : DemoInt(stepId(process + "_" + from));
        // Start edges alternate by id: odd ids get null, even ids 0.
        edge.Add({DemoInt(edgeId), DemoText(code), start});
        auto q = queueOfCode.find(code);
        // A code that no flow step sets waits in the intake queue.
        edgeStatelist.Add({DemoInt(edgeId), DemoInt(q == queueOfCode.end() ? qIntake : q->second)});
    }
}

// Throws for an unknown name; every SubjectSoort text of the business kinds is in the seeded list.
int TDemoReferenceData::SubjectSoortId(const std::string& name) const {
    auto it = FSubjectSoorten.find(name);
    if (it == FSubjectSoorten.end())
        throw XOException("Onbekende subjectsoort " + name);
    return it->second;
}

// 0 means the code is unknown; edge ids start at 1, so no edge has id 0.
int TDemoReferenceData::EdgeId(const std::string& code) const {
    auto it = FEdges.find(code);
    return it == FEdges.end() ? 0 : it->second;
}

// The fallback is a function-level static, so the returned reference stays valid after the call.
const std::string& TDemoReferenceData::ProduktTypeNaam(int produktType) const {
    static const std::string unknown = "onbekend";
    auto it = FProduktTypen.find(produktType);
    return it == FProduktTypen.end() ? unknown : it->second;
}
