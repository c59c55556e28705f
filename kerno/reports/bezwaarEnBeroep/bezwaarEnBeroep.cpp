/*
 * Defines the objections-and-appeals report: the ruling lists per type, the setting specs,
 * checking settings into criteria, the query, the result table, the heading lines and the module
 * spec. The module's run lambda calls BezwaarBeroepCriteriaFromSettings, which checks the settings
 * and each ruling before any SQL runs. It then calls BezwaarBeroepCriteriaLines and
 * ComputeBezwaarBeroep, which runs BezwaarBeroepSql and then looks up each case's subject name and
 * street in batches. BezwaarBeroepEnabled is the single rule for which ruling lists count;
 * validation, SQL, heading lines and the frame all consult it, so they agree on which rulings
 * apply.
 */
#include "bezwaarEnBeroep.h"

#include <algorithm>
#include <map>

#include "BatchLookups.h"
#include "Format.h"
#include "ListReportRows.h"
#include "QueryCloser.h"
#include "ReportLookups.h"
#include "ReportSettings.h"
#include "SqlStatement.h"
#include "SubjectCriteriaWords.h"
#include "SubjectQueryBuilder.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// The per-type ruling lists without their empty item. VrzRechterItems and BobUitspraakItems add
// that item in front.
const std::vector<std::string> kVrzBezwaar = {"Aangehouden", "Niet ontvankelijk",
                                              "Afgewezen",   "Gedeeltelijk toegewezen",
                                              "Toegewezen",  "Verzoek ingetrokken"};
const std::vector<std::string> kVrzBeroep = {
    "Niet ontvankelijk",
    "Niet ontvankelijk en kortgesloten in beroep (niet ontvankelijk)",
    "Afgewezen",
    "Afgewezen en kortgesloten in beroep (ongegrond)",
    "Gedeeltelijk toegewezen",
    "Gedeeltelijk toegewezen en kortgesloten in beroep (gedeeltelijk gegrond)",
    "Toegewezen",
    "Toegewezen en kortgesloten in beroep (gegrond)",
    "Verzoek ingetrokken"};
const std::vector<std::string> kVrzHogerBeroep = {
    "Niet ontvankelijk",
    "Niet ontvankelijk en kortgesloten in hoger beroep (niet ontvankelijk)",
    "Afgewezen",
    "Afgewezen en kortgesloten in hoger beroep (ongegrond)",
    "Gedeeltelijk toegewezen",
    "Gedeeltelijk toegewezen en kortgesloten in hoger beroep (gedeeltelijk gegrond)",
    "Toegewezen",
    "Toegewezen en kortgesloten in hoger beroep (gegrond)"};
const std::vector<std::string> kBobBezwaar = {"Aangehouden",
                                              "Niet ontvankelijk",
                                              "Niet ontvankelijk, contrair advies",
                                              "Ongegrond",
                                              "Ongegrond, contrair advies",
                                              "Gedeeltelijk gegrond",
                                              "Gedeeltelijk gegrond, contrair advies",
                                              "Gegrond",
                                              "Gegrond, contrair advies",
                                              "Bezwaar ingetrokken"};
const std::vector<std::string> kBobBeroep = {"Aangehouden",
                                             "Niet ontvankelijk",
                                             "Ongegrond",
                                             "Ongegrond, kortgesloten in vovo",
                                             "Gedeeltelijk gegrond",
                                             "Gedeeltelijk gegrond, kortgesloten in vovo",
                                             "Gegrond",
                                             "Gegrond, kortgesloten in vovo",
                                             "Beroep terugverwezen naar bezwaar",
                                             "Beroep ingetrokken"};
const std::vector<std::string> kBobHogerBeroep = {"Aangehouden",
                                                  "Niet ontvankelijk",
                                                  "Ongegrond",
                                                  "Ongegrond, kortgesloten in vovo",
                                                  "Gedeeltelijk gegrond",
                                                  "Gedeeltelijk gegrond, kortgesloten in vovo",
                                                  "Gegrond",
                                                  "Gegrond, kortgesloten in vovo",
                                                  "Hoger beroep ingetrokken"};

// Puts "" at position 0 so that index 0 means no choice. For example, the 6 items of kVrzBezwaar
// become 7, with "Aangehouden" at index 1.
std::vector<std::string> WithEmptyFirst(const std::vector<std::string>& items) {
    std::vector<std::string> result{""};
    result.insert(result.end(), items.begin(), items.end());
    return result;
}

// Every item of the lists of all types, once, for the settings' list of allowed values.
std::vector<std::string> AllItems(std::vector<std::string> (*items)(int)) {
    // Types run from bbAlle to bbHogerBeroep. Type 0 yields only "", so "" comes first, and a text
    // shared by several types, such as "Niet ontvankelijk", is kept once, at its first position.
    std::vector<std::string> result;
    for (int type = bbAlle; type <= bbHogerBeroep; ++type) {
        for (const std::string& item : items(type)) {
            if (std::find(result.begin(), result.end(), item) == result.end()) {
                result.push_back(item);
            }
        }
    }
    return result;
}

// The condition of one ruling: the stored text compared in lower case with the item's text, which travels
// as a parameter.
TSqlStatement RulingCondition(const char* column, const std::string& item) {
    return SqlFormat("lower(%s) = ", column) + SqlValue(LowerCaseSQL(item));
}

// These keys are the object names of the frame's controls, so the frame's CurrentSettings feeds
// this module directly.
const char* const kType = "cbxBezwaarBeroepType";
const char* const kVan = "dtpVan";
const char* const kTot = "dtpTot";
const char* const kVoVo = "chkVoVo";
const char* const kVrzRechter = "cbxVrzRechter";
const char* const kAdviesABC = "cbxAdviesABC";
const char* const kBobUitspraak = "cbxBobUitspraak";

// The defaults depend on now: Van is one month before now, and Tot is now. For that reason the
// specs are rebuilt for each context. The subject search settings follow the module's own
// settings.
std::vector<TSettingSpec> Specs(TDateTime now) {
    std::vector<TSettingSpec> specs{
        Setting(kType, TSettingKind::Choice, "", "Soort (leeg: alle soorten)", BezwaarBeroepTypeItems()),
        Setting(kVan, TSettingKind::Date, DateSettingText(IncMonthExt(-1, now)), "Schriftdatum vanaf"),
        Setting(kTot, TSettingKind::Date, DateSettingText(now), "Schriftdatum tot en met"),
        Setting(kVoVo, TSettingKind::Flag, "0", "VoVo aangevraagd"),
        Setting(kVrzRechter, TSettingKind::Choice, "",
                "Voorzieningenrechter (alleen met een soort en chkVoVo=1; de keuzes hangen af van de soort)",
                AllItems(VrzRechterItems)),
        Setting(kAdviesABC, TSettingKind::Choice, "", "Advies ABC (alleen bij soort Bezwaar)",
                AdviesABCItems()),
        Setting(kBobUitspraak, TSettingKind::Choice, "",
                "Bob / Uitspraak (alleen met een soort; de keuzes hangen af van de soort)",
                AllItems(BobUitspraakItems)),
    };
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

// A ruling chosen in batch mode must be one the list offers for the type, and the list must be usable.
void CheckRuling(const TSettingValues& values, const char* name, bool enabled, const char* whenEnabled,
                 const std::vector<std::string>& items) {
    // An empty value sets no condition and is accepted for every type and VoVo state.
    const std::string& value = SettingText(values, name);
    if (value.empty()) {
        return;
    }
    // A value given for a list that cannot be used is an error rather than being ignored, for
    // example cbxAdviesABC with the type Beroep.
    if (!enabled) {
        throw TSettingError(Format("%s geldt alleen %s.", name, whenEnabled));
    }
    if (std::find(items.begin(), items.end(), value) == items.end()) {
        std::string allowed;
        // Starts at 1 to skip the empty item; the closing quote comes from the format string. For
        // items {"", "X", "Y"}, allowed becomes "X", "Y without the final quote, and the message
        // ends with "X", "Y".
        for (std::size_t i = 1; i < items.size(); ++i) {
            allowed += (i > 1 ? "\", \"" : "\"") + items[i];
        }
        throw TSettingError(
            Format("%s: \"%s\" hoort niet bij deze soort; toegestaan: %s\".", name, value, allowed));
    }
}

}  // namespace

// Advies ABC applies to type 1 only. The judge's ruling needs a type above 0 and the VoVo tick,
// and Bob / Uitspraak needs a type above 0. For example, Type 2 with VoVo unticked enables only
// BobUitspraak.
TBezwaarBeroepEnabled BezwaarBeroepEnabled(int Type, bool VoVo) {
    TBezwaarBeroepEnabled enabled;
    enabled.AdviesABC = Type == bbBezwaar;
    enabled.VrzRechter = Type > bbAlle && VoVo;
    enabled.BobUitspraak = Type > bbAlle;
    return enabled;
}

const std::vector<std::string>& BezwaarBeroepTypeItems() {
    // The position in this list is the TBezwaarBeroepType value and the stored type number.
    static const std::vector<std::string> items{"", "Bezwaar", "Beroep", "Hoger beroep"};
    return items;
}

const std::vector<std::string>& AdviesABCItems() {
    static const std::vector<std::string> items{
        "",        "Aangehouden",        "Niet ontvankelijk", "Ongegrond", "Gedeeltelijk gegrond",
        "Gegrond", "Bezwaar ingetrokken"};
    return items;
}

// The default case covers bbAlle and any unknown type, giving a list with only the empty item.
std::vector<std::string> VrzRechterItems(int Type) {
    switch (Type) {
        case bbBezwaar:
            return WithEmptyFirst(kVrzBezwaar);
        case bbBeroep:
            return WithEmptyFirst(kVrzBeroep);
        case bbHogerBeroep:
            return WithEmptyFirst(kVrzHogerBeroep);
        default:
            return {""};
    }
}

std::vector<std::string> BobUitspraakItems(int Type) {
    switch (Type) {
        case bbBezwaar:
            return WithEmptyFirst(kBobBezwaar);
        case bbBeroep:
            return WithEmptyFirst(kBobBeroep);
        case bbHogerBeroep:
            return WithEmptyFirst(kBobHogerBeroep);
        default:
            return {""};
    }
}

// Conditions are collected and joined with "and". The subject filter comes first when present, and
// a ruling counts only when its list is enabled and its text is not empty.
TSqlStatement BezwaarBeroepSql(const TBezwaarBeroepCriteria& Criteria, const TSqlStatement& SubjectFilter) {
    const TBezwaarBeroepEnabled enabled = BezwaarBeroepEnabled(Criteria.Type, Criteria.VoVo);
    std::vector<TSqlStatement> w;
    if (!SubjectFilter.IsEmpty()) {
        w.push_back(SubjectFilter);
    }
    // Both period conditions are always added, so the list of conditions is never empty and the
    // where clause is always complete. Both ends are inclusive.
    w.push_back("bezwaarberoepschriftdd >= " + SqlDateTime(Criteria.Van));
    w.push_back("bezwaarberoepschriftdd <= " + SqlDateTime(Criteria.Tot));
    if (Criteria.Type > bbAlle) {
        w.push_back(SqlFormat("bezwaarberoeptypenr = %d", Criteria.Type));
    }
    // An unticked VoVo adds no condition at all, so it does not restrict the result to heeftvovo =
    // 0.
    if (Criteria.VoVo) {
        w.emplace_back("heeftvovo = 1");
        if (enabled.VrzRechter && !Criteria.VrzRechter.empty()) {
            w.push_back(RulingCondition("uitspraakvrzrechter", Criteria.VrzRechter));
        }
    }
    // A list that cannot be used keeps no hidden choice: "Advies ABC" applies to objections only.
    if (enabled.AdviesABC && !Criteria.AdviesABC.empty()) {
        w.push_back(RulingCondition("adviesabc", Criteria.AdviesABC));
    }
    if (enabled.BobUitspraak && !Criteria.BobUitspraak.empty()) {
        w.push_back(RulingCondition("uitspraak", Criteria.BobUitspraak));
    }
    return "select * from bezwaarberoep where " + JoinSql(w, " and ");
}

TResultTable ComputeBezwaarBeroep(TFbBaseDatabase& Database, const TBezwaarBeroepCriteria& Criteria) {
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    options.DatabaseType = Database.DatabaseType();
    // Only subject ids are requested. The filter then keeps the records whose case belongs to one
    // of those subjects, via the zaak table.
    const TSubjectQuery subjects = MakeSubjectQuery(Criteria.Subject, options, false);
    const TSqlStatement filter = SubjectFilterStatement(
        subjects, "zaaknr in (select zaakid from zaak where subjectnr in (%s))", false);

    struct TRecord {
        int ZaakNr = 0;
        TDateTime Schriftdatum = 0;
        int Type = 0;
        bool VoVo = false;
        std::string Uitspraak;
    };
    std::vector<TRecord> records;
    {
        TFbQuery& q = Database.OpenQuery(BezwaarBeroepSql(Criteria, filter), ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            TRecord r;
            r.ZaakNr = FieldAsInteger(q, "ZAAKNR", 0);
            r.Schriftdatum = FieldAsDateTime(q, "BEZWAARBEROEPSCHRIFTDD");
            r.Type = FieldAsInteger(q, "BEZWAARBEROEPTYPENR", 0);
            // Only a stored 1 counts as interim relief; any other number reads as "nee".
            r.VoVo = FieldAsInteger(q, "HEEFTVOVO", 0) == 1;
            r.Uitspraak = FieldAsText(q, "UITSPRAAK");
            records.push_back(std::move(r));
        }
    }

    TResultTable table;
    // The column order here must match the cell order passed to AddRow below.
    table.AddColumn("Naam");
    table.AddColumn("Straat");
    table.AddColumn("Schriftdatum", TColumnKind::Date, TSortKind::DateText);
    table.AddColumn("Soort");
    table.AddColumn("Vovo");
    table.AddColumn("Uitspraak");

    // Each case's subject and each subject's name and street, read for many rows per statement.
    std::vector<int> zaakIds;
    zaakIds.reserve(records.size());
    for (const TRecord& r : records) {
        zaakIds.push_back(r.ZaakNr);
    }
    // Maps each case to its subject. A case that appears in several records still appears once as
    // a map key.
    const std::map<int, int> subjectVanZaak = SubjectVanZaak(Database, std::move(zaakIds));
    std::vector<int> subjectIds;
    subjectIds.reserve(subjectVanZaak.size());
    for (const auto& [zaakNr, subjectNr] : subjectVanZaak) {
        subjectIds.push_back(subjectNr);
    }
    const std::map<int, TNaamAdres> subjecten = SubjectNaamAdres(Database, std::move(subjectIds));
    // A record whose case or subject is not found still gives a row, with the empty name and
    // street of geenSubject. As a result there is exactly one row per record.
    const TNaamAdres geenSubject;

    TReportLookups lookups(Database);
    for (const TRecord& r : records) {
        const TNaamAdres* subject = &geenSubject;
        if (const auto zaak = subjectVanZaak.find(r.ZaakNr); zaak != subjectVanZaak.end()) {
            if (const auto found = subjecten.find(zaak->second); found != subjecten.end()) {
                subject = &found->second;
            }
        }
        table.AddRow({TResultCell::OfText(subject->Naam), TResultCell::OfText(subject->Straat),
                      DateCell(r.Schriftdatum), TResultCell::OfText(lookups.BeroepType(r.Type)),
                      TResultCell::OfText(r.VoVo ? "ja" : "nee"), TResultCell::OfText(r.Uitspraak)});
    }
    // Sorts by the name column and records column 0 as the sort column of the table.
    SortRowsByColumn(table, 0);
    table.SortColumn = 0;
    return table;
}

std::vector<std::string> BezwaarBeroepCriteriaLines(const TBezwaarBeroepCriteria& Criteria) {
    const TBezwaarBeroepEnabled enabled = BezwaarBeroepEnabled(Criteria.Type, Criteria.VoVo);
    // The lines come in order: period, type, VoVo, the rulings that count, then the subject
    // criteria. Type 0 reads "Alle soorten", and a Type above 3 would index past the type list.
    std::vector<std::string> lines{PeriodLine(Criteria.Van, Criteria.Tot)};
    lines.push_back("Soort: " + (Criteria.Type > bbAlle
                                     ? BezwaarBeroepTypeItems()[static_cast<std::size_t>(Criteria.Type)]
                                     : std::string("Alle soorten")));
    if (Criteria.VoVo) {
        lines.push_back("VoVo aangevraagd");
    }
    if (enabled.VrzRechter && !Criteria.VrzRechter.empty()) {
        lines.push_back("Voorzieningenrechter: " + Criteria.VrzRechter);
    }
    if (enabled.AdviesABC && !Criteria.AdviesABC.empty()) {
        lines.push_back("Advies ABC: " + Criteria.AdviesABC);
    }
    if (enabled.BobUitspraak && !Criteria.BobUitspraak.empty()) {
        lines.push_back("Bob / Uitspraak: " + Criteria.BobUitspraak);
    }
    for (std::string& line : SubjectCriteriaWords(Criteria.Subject)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

TBezwaarBeroepCriteria BezwaarBeroepCriteriaFromSettings(const TSettingValues& Values, TDateTime Now) {
    const std::vector<TSettingSpec> specs = Specs(Now);
    // The specs check the raw values first. The type's choice index then equals its
    // TBezwaarBeroepType value, because the choices are BezwaarBeroepTypeItems in order.
    const TSettingValues values = CheckSettings(specs, Values);
    TBezwaarBeroepCriteria c;
    c.Type = SettingChoiceIndex(specs, values, kType);
    c.Van = SettingDate(values, kVan);
    // Tot is moved to the end of its day, so a period ending on 31 March includes records from
    // later that day.
    c.Tot = EndOfDay(SettingDate(values, kTot));
    // Rejected here, before any statement is built.
    if (c.Van > c.Tot) {
        throw TSettingError(Format("%s ligt na %s.", kVan, kTot));
    }
    c.VoVo = SettingFlag(values, kVoVo);
    const TBezwaarBeroepEnabled enabled = BezwaarBeroepEnabled(c.Type, c.VoVo);
    // The rulings are checked only after Type and VoVo are known, because both whether a list is
    // usable and which items it offers depend on them.
    CheckRuling(values, kVrzRechter, enabled.VrzRechter, "met een soort en chkVoVo=1",
                VrzRechterItems(c.Type));
    CheckRuling(values, kAdviesABC, enabled.AdviesABC, "bij de soort Bezwaar", AdviesABCItems());
    CheckRuling(values, kBobUitspraak, enabled.BobUitspraak, "met een soort", BobUitspraakItems(c.Type));
    // Reached only when every check passed, so each text is either empty or an item of the list
    // for the type.
    c.VrzRechter = SettingText(values, kVrzRechter);
    c.AdviesABC = SettingText(values, kAdviesABC);
    c.BobUitspraak = SettingText(values, kBobUitspraak);
    c.Subject = SubjectCriteriaFromSettings(values);
    return c;
}

const TReportModuleSpec& BezwaarEnBeroepModule() {
    // Holds the id, title, group, the settings lambda and the run lambda. The run lambda gives one
    // result with the heading lines and a single table.
    static const TReportModuleSpec spec{
        "bezwaarEnBeroep",
        "Bezwaar en beroep",
        ReportGroup::Algemeen,
        [](TReportContext& context) { return Specs(context.Now); },
        [](TReportContext& context, const TSettingValues& values) {
            const TBezwaarBeroepCriteria criteria = BezwaarBeroepCriteriaFromSettings(values, context.Now);
            TReportResult result;
            result.Title = "Bezwaar en beroep";
            result.Criteria = BezwaarBeroepCriteriaLines(criteria);
            result.Tables.push_back(ComputeBezwaarBeroep(context.Database, criteria));
            return result;
        },
        // No export of its own: the workbook of every result writes the list with typed cells.
        {},
    };
    return spec;
}
