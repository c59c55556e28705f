/*
 * Computes the "Aanvraag en verlening" report: the flag-history rows with application codes or
 * with decision codes within a period. Each row becomes one line with the process's subject name
 * and street, the flag's date and the product type. AanvraagEnVerleningCriteria checks the period
 * and radio settings. ComputeAanvraagEnVerlening builds the empty table and fills it through
 * ComputeAanvraagEnVerleningList, which reads the flag rows first and their processes afterwards,
 * many per statement. AanvraagEnVerleningModule ties settings and computation together into the
 * module spec.
 */
#include "aanvraagEnVerlening.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "BatchLookups.h"
#include "Format.h"
#include "PermitReportSupport.h"
#include "QueryCloser.h"
#include "ReportLookups.h"
#include "ReportSettings.h"
#include "XODateTime.h"
#include "uFbBaseDatabase.h"

namespace {

std::string Text(const TFbQuery& q, const std::string& field) {
    const TFbField f = q.FieldByName(field);
    // A null field reads as empty text, so a process without a subject gives empty name and street
    // columns.
    return f.IsNull() ? "" : f.AsString();
}

}  // namespace

const std::vector<std::string>& AanvraagCodes() {
    // These are the twelve codes that AanvraagEnVerleningSql spells out for applications; the
    // statement does not read this list, so the two must be kept equal.
    static const std::vector<std::string> codes{"dh1_5a-5b",   "aw1_1a-1b",   "dh10I_1-2a", "dh10I_1-2b",
                                                "dh13_1a-1b",  "dh15_1a-1a2", "ev1_1a-1b",  "ex1_5a-5b",
                                                "ex1_10a-10b", "ex2_5a-5b",   "ex3_5a-5b",  "vt1_1-2"};
    return codes;
}

const std::vector<std::string>& BesluitCodes() {
    // These are the twelve decision codes, matching the second statement in
    // AanvraagEnVerleningSql; that statement does not read this list either.
    static const std::vector<std::string> codes{
        "aw1_1d-3",  "aw1_2c-3",    "dh1_10c4-10c5", "dh10I_2c-3",  "dh13_10c4-10c5", "dh15_4-5",
        "dh15_1d-5", "ev1_4a1-4a2", "ev1_3c-4a1",    "ex2_10a-10b", "ex3_10a-10b",    "vt1_5-6"};
    return codes;
}

TSqlStatement AanvraagEnVerleningSql(const TAanvraagEnVerleningCriteria& c) {
    // AanvraagDatum picks the application codes; otherwise the decision codes are used.
    const std::string sql =
        c.AanvraagDatum
            ? "select * from vlaghistorie where (code = 'dh1_5a-5b' or code = 'aw1_1a-1b' or code = "
              "'dh10I_1-2a' "
              "or code = 'dh10I_1-2b' or code = 'dh13_1a-1b' or code = 'dh15_1a-1a2' or code = 'ev1_1a-1b' "
              "or "
              "code='ex1_5a-5b' or code = 'ex1_10a-10b' or code = 'ex2_5a-5b' or code = 'ex3_5a-5b' or code "
              "= "
              "'vt1_1-2')"
            : "select * from vlaghistorie where (code = 'aw1_1d-3' or code = 'aw1_2c-3' or code = "
              "'dh1_10c4-10c5' or code = 'dh10I_2c-3' or code = 'dh13_10c4-10c5' or code = 'dh15_4-5' or "
              "code = "
              "'dh15_1d-5' or code='ev1_4a1-4a2' or code = 'ev1_3c-4a1' or code = 'ex2_10a-10b' or code = "
              "'ex3_10a-10b' or code = 'vt1_5-6')";
    // The period holds whole days: from 00:00 on its first day up to (not including) 00:00 after its last,
    // so that a flag set in the afternoon of the last day counts.
    return SqlFormat(sql + " and datum >= %s and datum < %s", SqlDateTime(PeriodeBegin(c.Van)),
                     SqlDateTime(PeriodeEinde(c.Tot)));
}

TResultTable EmptyAanvraagEnVerleningList() {
    TResultTable list;
    // ComputeAanvraagEnVerleningList renames the third column. Its kinds make it sort by its typed
    // value rather than by its text.
    list.AddColumn("Naam bedrijf");
    list.AddColumn("Straat");
    list.AddColumn("Aanvraagdatum", TColumnKind::Date, TSortKind::TypedValue);
    list.AddColumn("Soort vergunning");
    return list;
}

namespace {

struct TProcesInfo {
    std::string Naam;
    std::string Straat;
    // -1 when the process row has a null product type, and for a process that is not found.
    int ProduktType = -1;
};

// Each process's subject name and street and its product type, read for many processes per statement.
// A process that is not found is missing from the map.
std::map<int, TProcesInfo> ProcesInfo(TFbBaseDatabase& Database, std::vector<int> Processen) {
    // emplace keeps the first row for an id should the statement give one twice.
    std::map<int, TProcesInfo> result;
    ForEachRowOfIds(
        Database, std::move(Processen),
        "select p.procesid, s.naam, s.straat, p.produkttypenr from proces p left join subject s on "
        "s.subjectid = p.subjectnr",
        "p.procesid", [&](int id, const TFbQuery& q) {
            const TFbField produktType = q.FieldByName("PRODUKTTYPENR");
            result.emplace(id, TProcesInfo{Text(q, "NAAM"), Text(q, "STRAAT"),
                                           produktType.IsNull() ? -1 : produktType.AsInteger()});
        });
    return result;
}

}  // namespace

void ComputeAanvraagEnVerleningList(TFbBaseDatabase& Database, const TAanvraagEnVerleningCriteria& c,
                                    TResultTable& List) {
    // Names the date column after the chosen kind of date. The list must already have its four
    // columns, or at() raises.
    List.Columns.at(2).Caption = c.AanvraagDatum ? "Datum aanvraag" : "Datum besluit";
    TReportLookups lookups(Database);
    // The flag rows' processes and dates; the processes' subjects and product types are read after them,
    // for many processes per statement rather than one look-up per row.
    std::vector<std::pair<int, double>> rows;
    {
        // The flag query's scope ends before the process statements run.
        TFbQuery& q = Database.OpenQuery(AanvraagEnVerleningSql(c), ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            rows.emplace_back(q.FieldByName("PROCESNR").AsInteger(), q.FieldByName("DATUM").AsDateTime());
        }
    }
    std::vector<int> processen;
    processen.reserve(rows.size());
    for (const auto& row : rows) {
        processen.push_back(row.first);
    }
    const std::map<int, TProcesInfo> info = ProcesInfo(Database, std::move(processen));
    // Rows whose process is not in the map get empty name and street and product type -1.
    const TProcesInfo geenProces;
    for (const auto& [proces, datum] : rows) {
        const auto found = info.find(proces);
        const TProcesInfo& p = found == info.end() ? geenProces : found->second;
        std::vector<TResultCell> row(4);
        row[0] = TResultCell::OfText(p.Naam);
        row[1] = TResultCell::OfText(p.Straat);
        // The list compares this column by the day, so the value is the date without its time.
        row[2] = TResultCell{FormatDateTime("d mmmm yyyy", datum), std::floor(datum)};
        row[3] = TResultCell::OfText(lookups.ProduktType(p.ProduktType));
        List.AddRow(std::move(row));
    }
}

std::vector<TSettingSpec> AanvraagEnVerleningSettings(TReportContext& Context) {
    // The defaults count from today's midnight: the period runs from 30 days back to tomorrow.
    const double today = std::floor(Context.Now);
    return {
        Setting("dtpVan", TSettingKind::Date, DateSettingText(today - 30), "Van"),
        Setting("dtpTot", TSettingKind::Date, DateSettingText(today + 1), "t/m"),
        Setting("rbAanvraagDatum", TSettingKind::Flag, "0", "1: aanvragen naar aanvraagdatum"),
        Setting("rbBekendmaking", TSettingKind::Flag, "1", "1: besluiten naar besluitdatum (standaard)"),
    };
}

TAanvraagEnVerleningCriteria AanvraagEnVerleningCriteria(TReportContext& Context,
                                                         const TSettingValues& Values) {
    // The values are checked against the same specs the module offers as its settings.
    const TSettingValues values = CheckSettings(AanvraagEnVerleningSettings(Context), Values);
    TAanvraagEnVerleningCriteria c;
    c.Van = SettingDate(values, "dtpVan");
    c.Tot = SettingDate(values, "dtpTot");
    c.AanvraagDatum = RadioChoice(Values, values, "rbAanvraagDatum", "rbBekendmaking");
    return c;
}

std::vector<std::string> AanvraagEnVerleningCriteriaText(const TAanvraagEnVerleningCriteria& c) {
    return {PeriodeCriterium(c.Van, c.Tot),
            c.AanvraagDatum ? "Overzicht: aanvragen, naar aanvraagdatum"
                            : "Overzicht: besluiten, naar besluitdatum",
            "Produkt: Alle vergunningen"};
}

TReportResult ComputeAanvraagEnVerlening(TReportContext& Context, const TAanvraagEnVerleningCriteria& c) {
    TReportResult result;
    result.Title = AanvraagEnVerleningModule().Caption;
    result.Criteria = AanvraagEnVerleningCriteriaText(c);
    result.Tables.push_back(EmptyAanvraagEnVerleningList());
    // Fills the table already placed in result.Tables[0], so it must be pushed first.
    ComputeAanvraagEnVerleningList(Context.Database, c, result.Tables[0]);
    return result;
}

const TReportModuleSpec& AanvraagEnVerleningModule() {
    static const TReportModuleSpec spec{
        "aanvraagEnVerlening",
        "Aanvraag en verlening",
        ReportGroup::Algemeen,
        [](TReportContext& context) { return AanvraagEnVerleningSettings(context); },
        [](TReportContext& context, const TSettingValues& values) {
            // Each computation checks the given values again through AanvraagEnVerleningCriteria.
            return ComputeAanvraagEnVerlening(context, AanvraagEnVerleningCriteria(context, values));
        },
        // The workbook is the result itself.
        {},
    };
    return spec;
}
