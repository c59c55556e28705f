/*
 * Builds the "Bestuurlijke maatregelen" report from setting values. Specs describes the settings,
 * and BestuurlijkeMaatregelCriteriaFromSettings checks the values against them and turns them into
 * criteria. BestuurlijkeMaatregelSql turns the criteria into one statement, and
 * ComputeBestuurlijkeMaatregelen runs it. MaatregelRowsFor decides whether that statement returns
 * inspections, distinct inspection numbers or measure rows, and both the statement and
 * TMaatregelRowBuilder follow that choice, so the two must agree. The builder's ReadZaken fetches
 * the cases and subjects in batches and must run before Add, which fills one row of the
 * eight-column table; the table is then sorted by name.
 */
#include "bestuurlijkeMaatregelen.h"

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

// Setting names: the keys of the values and the names shown in the Van/Tot error message.
const char* const kDossiersoort = "cbxDossiersoort";
const char* const kVan = "dtpVan";
const char* const kTot = "dtpTot";
const char* const kAanleiding = "cbxAanleiding";
const char* const kBeslissing = "cbxBeslissing";
const char* const kSpoedsluiting = "chkSpoedsluiting";
const char* const kNietInBehandeling = "chkNietInBehandeling";
const char* const kReden = "txtRedenNietInBehandeling";
const char* const kTypePand = "cbxTypePand";
const char* const kTypeControle = "cbxTypeControle";
// The length of ZAAK.BEOORDELING, which the reason is searched in.
constexpr long kBeoordelingLength = 2000;

// Column 0 gives the id and column 1 the text; a null text becomes an empty item text.
std::vector<TCheckListItem> ReadItems(TFbBaseDatabase& database, const std::string& sql) {
    std::vector<TCheckListItem> items;
    TFbQuery& q = database.OpenQuery(sql, ltDebug);
    TQueryCloser closer(q);
    for (; !q.Eof(); q.Next()) {
        items.push_back(
            TCheckListItem{q.Fields(0).AsInteger(), q.Fields(1).IsNull() ? "" : q.Fields(1).AsString()});
    }
    return items;
}

// "(4,9,12)"; empty when nothing is ticked.
std::string IdList(const std::vector<int>& ids) {
    // Callers treat the empty result as "no ticks", so no "in ()" condition is ever built.
    if (ids.empty()) {
        return "";
    }
    std::string text = "(";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        text += (i > 0 ? "," : "") + std::to_string(ids[i]);
    }
    return text + ")";
}

// The name must be among the specs, because the result of find_if is dereferenced unchecked; it is
// only called with kReden, which Specs always adds.
TSettingSpec& FindSettingSpec(std::vector<TSettingSpec>& specs, const char* name) {
    return *std::find_if(specs.begin(), specs.end(),
                         [name](const TSettingSpec& spec) { return spec.Name == name; });
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The period defaults to the last month up to now. Each checked list offers its item texts, and
// those texts are what a setting stores. The subject search settings are appended after the
// report's own settings.
std::vector<TSettingSpec> Specs(const TMaatregelLists& lists, TDateTime now) {
    auto texts = [](const std::vector<TCheckListItem>& items) {
        std::vector<std::string> result;
        for (const TCheckListItem& item : items) {
            result.push_back(item.Text);
        }
        return result;
    };
    std::vector<TSettingSpec> specs{
        Setting(kDossiersoort, TSettingKind::Text, "", "Aangevinkte dossiersoorten, gescheiden door ';'",
                texts(lists.Dossiersoorten)),
        Setting(kVan, TSettingKind::Date, DateSettingText(IncMonthExt(-1, now)), "Controledatum vanaf"),
        Setting(kTot, TSettingKind::Date, DateSettingText(now), "Controledatum tot en met"),
        Setting(kAanleiding, TSettingKind::Text, "", "Aangevinkte aanleidingen, gescheiden door ';'",
                texts(lists.Aanleidingen)),
        Setting(kBeslissing, TSettingKind::Text, "", "Aangevinkte beslissingen, gescheiden door ';'",
                texts(lists.Beslissingen)),
        Setting(kSpoedsluiting, TSettingKind::Flag, "0", "met spoedsluiting"),
        Setting(kNietInBehandeling, TSettingKind::Flag, "0", "Niet in behandeling"),
        Setting(kReden, TSettingKind::Text, "",
                "Reden (deel van de beoordeling, met chkNietInBehandeling=1)"),
        Setting(kTypePand, TSettingKind::Choice, "", "Type pand", TypePandItems()),
        Setting(kTypeControle, TSettingKind::Choice, "", "Rapport", TypeControleItems()),
    };
    // The reason is searched for in the case's assessment.
    FindSettingSpec(specs, kReden).MaxLength = kBeoordelingLength;
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

// One row of the statement: an inspection, or a measure row (or only its inspection number).
struct TStatementRow {
    int ControleNr = 0;
    // Filled only for MaatregelRijen; in the other kinds these stay 0.
    int OvertredingTypeNr = 0;
    int MaatregelNr = 0;
};

struct TControle {
    int ZaakNr = 0;
    int OvertredingGroepNr = 0;
    TDateTime ControleDD = 0;
    // A value of 0 means no urgent closure, and Add shows "nee" for it.
    int ZaakNrSpoedsluiting = 0;
};

// Reads by column name, so the same reader serves "select * from controle" in the Controles
// statement and in ReadControles.
TControle ReadControle(const TFbQuery& q) {
    TControle c;
    c.ZaakNr = FieldAsInteger(q, "ZAAKNR", 0);
    c.OvertredingGroepNr = FieldAsInteger(q, "OVERTREDINGGROEPNR", 0);
    c.ControleDD = FieldAsDateTime(q, "CONTROLEDD");
    c.ZaakNrSpoedsluiting = FieldAsInteger(q, "ZAAKNRSPOEDSLUITING", 0);
    return c;
}

// The inspections with these ids, read for many ids per statement; one that does not exist is missing.
std::map<int, TControle> ReadControles(TFbBaseDatabase& database, std::vector<int> ids) {
    std::map<int, TControle> result;
    // Keyed by id, so an id asked for twice yields one entry.
    ForEachRowOfIds(database, std::move(ids), "select * from controle", "controleid",
                    [&](int id, const TFbQuery& q) { result.emplace(id, ReadControle(q)); });
    return result;
}

// Builds the rows. The cases of the inspections and their subjects are read before the rows are made, for
// many ids per statement; the texts of the small tables come from the calculation's look-ups.
class TMaatregelRowBuilder {
  public:
    // FRows is derived the same way as the statement's row kind, so Add dereferences row only in
    // the kinds where it was filled. The criteria are held by reference and must outlive the
    // builder.
    TMaatregelRowBuilder(TFbBaseDatabase& database, const TBestuurlijkeMaatregelCriteria& criteria)
        : FDatabase(database), FCriteria(criteria), FRows(MaatregelRowsFor(criteria)), FLookups(database) {}

    // Reads the cases of these inspections and the names and streets of the cases' subjects.
    void ReadZaken(const std::vector<const TControle*>& controles) {
        std::vector<int> zaakIds;
        zaakIds.reserve(controles.size());
        for (const TControle* controle : controles) {
            zaakIds.push_back(controle->ZaakNr);
        }
        std::vector<int> subjectIds;
        // A case shared by several inspections is stored once, because emplace keeps the first
        // entry.
        ForEachRowOfIds(FDatabase, std::move(zaakIds),
                        "select zaakid, subjectnr, beoordeling, besluitdd, toelichting from zaak", "zaakid",
                        [&](int id, const TFbQuery& q) {
                            TZaak zaak;
                            zaak.Subject = FieldAsInteger(q, "SUBJECTNR", 0);
                            zaak.Beoordeling = FieldAsText(q, "BEOORDELING");
                            zaak.Toelichting = FieldAsText(q, "TOELICHTING");
                            zaak.BesluitDD = FieldAsDateTime(q, "BESLUITDD");
                            // Subject ids may repeat when subjects have several cases;
                            // SubjectNaamAdres receives them as they are.
                            subjectIds.push_back(zaak.Subject);
                            FZaken.emplace(id, std::move(zaak));
                        });
        // Replaces the earlier subjects rather than adding to them, so ReadZaken is meant to be
        // called once per computation.
        FSubjecten = SubjectNaamAdres(FDatabase, std::move(subjectIds));
    }

    // A case or subject that was not found falls back to the static empty values, so the row is
    // still listed with blank texts. row may be null only in the Controles kind, where it is not
    // read.
    void Add(TResultTable& table, const TControle& controle, int controleId, const TStatementRow* row) {
        static const TZaak geenZaak;
        static const TNaamAdres geenSubject;
        const auto foundZaak = FZaken.find(controle.ZaakNr);
        const TZaak& zaak = foundZaak == FZaken.end() ? geenZaak : foundZaak->second;
        const auto foundSubject = FSubjecten.find(zaak.Subject);
        const TNaamAdres& subject = foundSubject == FSubjecten.end() ? geenSubject : foundSubject->second;
        std::string kolom5;
        std::string kolom6;
        // Columns 5 and 6 depend on the row kind. With "Niet in behandeling" they show the
        // assessment and the explanation. For measure rows they show that row's violation and
        // measure. Per-inspection kinds fill only one of the two, from a query per inspection.
        switch (FRows) {
            case TMaatregelRows::Controles:
                kolom5 = zaak.Beoordeling;
                kolom6 = zaak.Toelichting;
                break;
            case TMaatregelRows::MaatregelRijen:
                kolom5 = FLookups.Aanleiding(row->OvertredingTypeNr);
                kolom6 = FLookups.Beslissing(row->MaatregelNr);
                break;
            case TMaatregelRows::ControlesPerAanleiding:
                kolom5 = AanleidingTexts(controleId);
                break;
            case TMaatregelRows::ControlesPerBeslissing:
                kolom6 = BeslissingTexts(controleId);
                break;
        }
        // The column order follows BestuurlijkeMaatregelCaptions, and positions 3 and 7 are the
        // date columns declared in ComputeBestuurlijkeMaatregelen.
        table.AddRow({TResultCell::OfText(subject.Naam), TResultCell::OfText(subject.Straat),
                      TResultCell::OfText(FLookups.Dossiersoort(controle.OvertredingGroepNr)),
                      DateCell(controle.ControleDD),
                      TResultCell::OfText(controle.ZaakNrSpoedsluiting > 0 ? "ja" : "nee"),
                      TResultCell::OfText(kolom5), TResultCell::OfText(kolom6), DateCell(zaak.BesluitDD)});
    }

  private:
    // Runs one statement per call, so the per-inspection kinds query once for every listed
    // inspection. A null number reads as 0. The column name is pasted into the text and is only
    // ever a fixed column.
    std::vector<int> NumbersOf(const char* column, int controleId) {
        std::vector<int> numbers;
        TFbQuery& q = FDatabase.OpenQuery(
            Format("select %s from bestmaatregelzhvn where controlenr = %d", column, controleId), ltDebug);
        TQueryCloser closer(q);
        for (; !q.Eof(); q.Next()) {
            numbers.push_back(q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger());
        }
        return numbers;
    }

    // The ticked violations found at the inspection, each once, joined by ", ".
    std::string AanleidingTexts(int controleId) {
        std::vector<std::string> names;
        for (int nr : NumbersOf("overtredingtypenr", controleId)) {
            // The table holds every violation of the inspection, so the unticked ones are dropped
            // here.
            if (!Contains(FCriteria.Aanleidingen, nr)) {
                continue;
            }
            std::string name = FLookups.Aanleiding(nr);
            // Compared as whole names: one name inside another ("Geluidsoverlast" in "Geluidsoverlast
            // terras") is still a name of its own.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(std::move(name));
            }
        }
        return Join(names);
    }

    // The ticked measures taken at the inspection, each measure row once (a measure taken twice is named
    // twice).
    std::string BeslissingTexts(int controleId) {
        std::vector<std::string> names;
        for (int nr : NumbersOf("maatregelnr", controleId)) {
            // No duplicates are removed: two measure rows with the same measure give the name
            // twice.
            if (Contains(FCriteria.Beslissingen, nr)) {
                names.push_back(FLookups.Beslissing(nr));
            }
        }
        return Join(names);
    }

    // For example, {"Sluiting", "Waarschuwing"} gives "Sluiting, Waarschuwing", and an empty list
    // gives "".
    static std::string Join(const std::vector<std::string>& names) {
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += (i > 0 ? ", " : "") + names[i];
        }
        return text;
    }

    // What a row shows of the inspection's case; Subject -1 when the case does not exist.
    struct TZaak {
        int Subject = -1;
        std::string Beoordeling;
        std::string Toelichting;
        TDateTime BesluitDD = 0;
    };

    TFbBaseDatabase& FDatabase;
    const TBestuurlijkeMaatregelCriteria& FCriteria;
    TMaatregelRows FRows;
    TReportLookups FLookups;
    // Keyed by case id (ZaakNr); FSubjecten is keyed by subject id.
    std::map<int, TZaak> FZaken;
    std::map<int, TNaamAdres> FSubjecten;
};

}  // namespace

// The lists are read in id order and leave out overtredinggroep ids up to 1 and overtredingtype id
// 0. The settings store ticks by text, and these lists map the texts back to ids.
TMaatregelLists ReadMaatregelLists(TFbBaseDatabase& Database) {
    TMaatregelLists lists;
    lists.Dossiersoorten = ReadItems(Database,
                                     "select overtredinggroepid, naam from overtredinggroep where "
                                     "overtredinggroepid > 1 order by overtredinggroepid");
    lists.Aanleidingen = ReadItems(Database,
                                   "select overtredingtypeid, beschrijving from overtredingtype where "
                                   "overtredingtypeid > 0 order by overtredingtypeid");
    lists.Beslissingen =
        ReadItems(Database, "select maatregelid, beschrijving from maatregel order by maatregelid");
    return lists;
}

const std::vector<std::string>& TypePandItems() {
    // Index 0 means no condition. Indices 1 and 2 match the SQL values chosen in
    // BestuurlijkeMaatregelSql, so the order must stay in step; the same holds for
    // TypeControleItems.
    static const std::vector<std::string> items{"", "Bedrijfspand", "Woning"};
    return items;
}

const std::vector<std::string>& TypeControleItems() {
    static const std::vector<std::string> items{"", "Mystery guest", "NFI rapportage"};
    return items;
}

// "Niet in behandeling" wins whatever is ticked. For example, Aanleidingen {4} with no
// Beslissingen gives ControlesPerAanleiding. Both lists empty gives MaatregelRijen, meaning every
// measure row of the matching inspections.
TMaatregelRows MaatregelRowsFor(const TBestuurlijkeMaatregelCriteria& Criteria) {
    if (Criteria.NietInBehandeling) {
        return TMaatregelRows::Controles;
    }
    const bool a = !Criteria.Aanleidingen.empty();
    const bool b = !Criteria.Beslissingen.empty();
    if (a && !b) {
        return TMaatregelRows::ControlesPerAanleiding;
    }
    if (b && !a) {
        return TMaatregelRows::ControlesPerBeslissing;
    }
    return TMaatregelRows::MaatregelRijen;
}

std::vector<std::string> BestuurlijkeMaatregelCaptions(bool NietInBehandeling) {
    return {"Naam",
            "Straat",
            "Dossiersoort",
            "Datum",
            "Spoedsluiting",
            NietInBehandeling ? "Reden" : "Aanleiding",
            NietInBehandeling ? "Toelichting" : "Beslissing",
            "Besluitdatum"};
}

TSqlStatement BestuurlijkeMaatregelSql(const TBestuurlijkeMaatregelCriteria& Criteria,
                                       const TSqlStatement& SubjectFilter) {
    // m is the statement on bestmaatregelzhvn and d is the Dossiersoort list. With "Niet in
    // behandeling" both stay empty, so the ticks have no effect.
    std::string m;
    std::string d;
    if (!Criteria.NietInBehandeling) {
        const std::string a = IdList(Criteria.Aanleidingen);
        const std::string b = IdList(Criteria.Beslissingen);
        d = IdList(Criteria.Dossiersoorten);
        // With both lists ticked, the full measure rows matching both are returned; with one list
        // ticked, only distinct inspection numbers are returned.
        if (!a.empty() && !b.empty()) {
            m = Format("select * from bestmaatregelzhvn where overtredingtypenr in %s and maatregelnr in %s",
                       a, b);
        } else if (!a.empty()) {
            m = Format("select distinct controlenr from bestmaatregelzhvn where overtredingtypenr in %s", a);
        } else if (!b.empty()) {
            m = Format("select distinct controlenr from bestmaatregelzhvn where maatregelnr in %s", b);
        }
    }
    // The inspection's conditions; the period's ends travel as parameters.
    std::vector<TSqlStatement> w;
    if (!SubjectFilter.IsEmpty()) {
        w.push_back(SubjectFilter);
    }
    w.push_back("controledd >= " + SqlDateTime(Criteria.Van));
    w.push_back("controledd <= " + SqlDateTime(Criteria.Tot));
    if (!d.empty()) {
        w.push_back(SqlFormat("overtredinggroepnr in %s", d));
    }
    if (Criteria.Spoedsluiting) {
        w.emplace_back("zaaknrspoedsluiting is not null");
    }
    if (Criteria.TypeControle > 0) {
        // A value of 1 selects 'mg', and any other positive value selects 'nfi', matching the
        // positions of TypeControleItems; TypePand follows TypePandItems in the same way.
        w.emplace_back(Criteria.TypeControle == 1 ? "typecontrole = 'mg'" : "typecontrole = 'nfi'");
    }
    if (Criteria.TypePand > 0) {
        w.emplace_back(Criteria.TypePand == 1 ? "typePand = 'bedrijfspand'" : "typePand = 'woning'");
    }
    const TSqlStatement where = JoinSql(w, " and ");
    if (Criteria.NietInBehandeling) {
        // The typed reason is searched for as it was typed: its quotes, "%" and "_" match only themselves.
        // The assessment holds at most 2000 characters: a longer reason can match nothing. The pattern (with
        // its escapes up to twice as long) is cast to a text that takes it whole.
        TSqlStatement r;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). For
        // example, "één" is 5 bytes but 3 characters.
        const auto characters = std::count_if(Criteria.Reden.begin(), Criteria.Reden.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        if (characters > kBeoordelingLength) {
            // Applies only inside the "niet in behandeling" alternative. Cases marked "wordt
            // bibob-zaak" or "behandeling gestaakt" are still listed, giving (… = 'niet in
            // behandeling' and 1 = 0) or ….
            r = TSqlStatement(" and 1 = 0");
        } else if (!Criteria.Reden.empty()) {
            r = " and lower(beoordeling) like cast(" +
                SqlValue(ContainsPattern(LowerCaseSQL(Criteria.Reden))) + " as varchar(4100))" + LikeEscape;
        }
        const TSqlStatement n =
            " and zaaknr in (select zaakid from zaak where (lower(besluit) = 'niet in behandeling'" + r +
            ")or lower(besluit) = 'wordt bibob-zaak' or lower(besluit) = 'behandeling gestaakt')";
        // Selects whole inspection rows, so the rows give CONTROLEID and the fields ReadControle
        // needs.
        return "select * from controle where (" + where + n + " )";
    }
    const TSqlStatement inspections =
        " controlenr in (select controleid from controle where (" + where + " ))";
    // An empty m means neither list is ticked, so every measure row of the matching inspections is
    // returned.
    if (m.empty()) {
        return "select * from bestmaatregelzhvn where" + inspections;
    }
    return m + (" and" + inspections);
}

TResultTable ComputeBestuurlijkeMaatregelen(TFbBaseDatabase& Database,
                                            const TBestuurlijkeMaatregelCriteria& Criteria) {
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = false;
    options.JustSubjectID = true;
    options.DatabaseType = Database.DatabaseType();
    const TSubjectQuery subjects = MakeSubjectQuery(Criteria.Subject, options, false);
    // The subject search yields only subject ids, and they are put into the "subjectnr in (%s)"
    // condition.
    const TSqlStatement filter = SubjectFilterStatement(subjects, "subjectnr in (%s)", false);
    const TMaatregelRows kind = MaatregelRowsFor(Criteria);

    TResultTable table;
    const std::vector<std::string> captions = BestuurlijkeMaatregelCaptions(Criteria.NietInBehandeling);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Positions 3 and 7 are "Datum" and "Besluitdatum".
        const bool date = i == 3 || i == 7;
        table.AddColumn(captions[i], date ? TColumnKind::Date : TColumnKind::Text,
                        date ? TSortKind::DateText : TSortKind::LocaleText);
    }

    TMaatregelRowBuilder builder(Database, Criteria);
    const TSqlStatement sql = BestuurlijkeMaatregelSql(Criteria, filter);
    if (kind == TMaatregelRows::Controles) {
        // The statement already returns the inspections, so no second read is needed. The vector
        // is not changed after it is filled, which keeps the pointers in listed valid.
        std::vector<std::pair<int, TControle>> controles;
        {
            TFbQuery& q = Database.OpenQuery(sql, ltDebug);
            TQueryCloser closer(q);
            for (; !q.Eof(); q.Next()) {
                controles.emplace_back(FieldAsInteger(q, "CONTROLEID", 0), ReadControle(q));
            }
        }
        std::vector<const TControle*> listed;
        listed.reserve(controles.size());
        for (const auto& [id, controle] : controles) {
            listed.push_back(&controle);
        }
        builder.ReadZaken(listed);
        for (const auto& [id, controle] : controles) {
            builder.Add(table, controle, id, nullptr);
        }
    } else {
        std::vector<TStatementRow> rows;
        {
            TFbQuery& q = Database.OpenQuery(sql, ltDebug);
            TQueryCloser closer(q);
            const bool measureRows = kind == TMaatregelRows::MaatregelRijen;
            for (; !q.Eof(); q.Next()) {
                TStatementRow row;
                row.ControleNr = FieldAsInteger(q, "CONTROLENR", 0);
                if (measureRows) {
                    row.OvertredingTypeNr = FieldAsInteger(q, "OVERTREDINGTYPENR", 0);
                    row.MaatregelNr = FieldAsInteger(q, "MAATREGELNR", 0);
                }
                rows.push_back(row);
            }
        }
        // Ids repeat when an inspection has several measure rows; the map in ReadControles
        // collapses them.
        std::vector<int> controleIds;
        controleIds.reserve(rows.size());
        for (const TStatementRow& row : rows) {
            controleIds.push_back(row.ControleNr);
        }
        const std::map<int, TControle> controles = ReadControles(Database, std::move(controleIds));
        std::vector<const TControle*> listed;
        // Pointers into the map stay valid because the map is not changed afterwards.
        listed.reserve(controles.size());
        for (const auto& [id, controle] : controles) {
            listed.push_back(&controle);
        }
        builder.ReadZaken(listed);
        // A measure row whose inspection does not exist is not listed.
        for (const TStatementRow& row : rows) {
            if (const auto controle = controles.find(row.ControleNr); controle != controles.end()) {
                builder.Add(table, controle->second, row.ControleNr, &row);
            }
        }
    }
    // Sorted on "Naam", and SortColumn records that order for the table.
    SortRowsByColumn(table, 0);
    table.SortColumn = 0;
    return table;
}

std::vector<std::string> BestuurlijkeMaatregelCriteriaLines(const TBestuurlijkeMaatregelCriteria& Criteria,
                                                            const TMaatregelLists& Lists) {
    // Returns the texts in list order, not in the order they were ticked.
    const auto texts = [](const std::vector<int>& ids, const std::vector<TCheckListItem>& items) {
        std::vector<std::string> result;
        for (const TCheckListItem& item : items) {
            if (Contains(ids, item.Id)) {
                result.push_back(item.Text);
            }
        }
        return result;
    };
    std::vector<std::string> lines{PeriodLine(Criteria.Van, Criteria.Tot)};
    if (Criteria.NietInBehandeling) {
        // The ticks do not count for the cases not taken into treatment.
        lines.push_back(Criteria.Reden.empty() ? std::string("Niet in behandeling")
                                               : "Niet in behandeling, reden bevat: " + Criteria.Reden);
    } else {
        lines.push_back(
            ChoicesLine("Dossiersoort", texts(Criteria.Dossiersoorten, Lists.Dossiersoorten), "alle"));
        lines.push_back(ChoicesLine("Aanleiding", texts(Criteria.Aanleidingen, Lists.Aanleidingen), "alle"));
        lines.push_back(ChoicesLine("Beslissing", texts(Criteria.Beslissingen, Lists.Beslissingen), "alle"));
    }
    if (Criteria.Spoedsluiting) {
        lines.push_back("Met spoedsluiting");
    }
    if (Criteria.TypePand > 0) {
        // TypePand is a position in TypePandItems, and a value above 0 is a real item.
        lines.push_back("Type pand: " + TypePandItems()[static_cast<std::size_t>(Criteria.TypePand)]);
    }
    if (Criteria.TypeControle > 0) {
        lines.push_back("Rapport: " + TypeControleItems()[static_cast<std::size_t>(Criteria.TypeControle)]);
    }
    for (std::string& line : SubjectCriteriaWords(Criteria.Subject)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

TBestuurlijkeMaatregelCriteria BestuurlijkeMaatregelCriteriaFromSettings(const TSettingValues& Values,
                                                                         const TMaatregelLists& Lists,
                                                                         TDateTime Now) {
    const std::vector<TSettingSpec> specs = Specs(Lists, Now);
    // Values are checked against the specs first, before any criterion is derived.
    const TSettingValues values = CheckSettings(specs, Values);
    TBestuurlijkeMaatregelCriteria c;
    c.Dossiersoorten =
        TicksFromSetting(kDossiersoort, SettingText(values, kDossiersoort), Lists.Dossiersoorten);
    c.Aanleidingen = TicksFromSetting(kAanleiding, SettingText(values, kAanleiding), Lists.Aanleidingen);
    c.Beslissingen = TicksFromSetting(kBeslissing, SettingText(values, kBeslissing), Lists.Beslissingen);
    c.Van = SettingDate(values, kVan);
    // Tot moves to the end of its day, so the last day is included whole. Van 1 March and Tot 31
    // March cover all of 31 March, and equal dates are allowed.
    c.Tot = EndOfDay(SettingDate(values, kTot));
    if (c.Van > c.Tot) {
        // Raised before any statement runs; the message names both settings.
        throw TSettingError(Format("%s ligt na %s.", kVan, kTot));
    }
    c.Spoedsluiting = SettingFlag(values, kSpoedsluiting);
    c.NietInBehandeling = SettingFlag(values, kNietInBehandeling);
    c.Reden = SettingText(values, kReden);
    c.TypePand = SettingChoiceIndex(specs, values, kTypePand);
    c.TypeControle = SettingChoiceIndex(specs, values, kTypeControle);
    c.Subject = SubjectCriteriaFromSettings(values);
    return c;
}

const TReportModuleSpec& BestuurlijkeMaatregelenModule() {
    // Holds the module name, caption, group, the settings lambda and the run lambda. Each lambda
    // reads the reference lists from the database on every call.
    static const TReportModuleSpec spec{
        "bestuurlijkeMaatregelen",
        "Bestuurlijke maatregelen",
        ReportGroup::Algemeen,
        [](TReportContext& context) { return Specs(ReadMaatregelLists(context.Database), context.Now); },
        [](TReportContext& context, const TSettingValues& values) {
            const TMaatregelLists lists = ReadMaatregelLists(context.Database);
            const TBestuurlijkeMaatregelCriteria criteria =
                BestuurlijkeMaatregelCriteriaFromSettings(values, lists, context.Now);
            TReportResult result;
            result.Title = "Bestuurlijke maatregelen";
            result.Criteria = BestuurlijkeMaatregelCriteriaLines(criteria, lists);
            result.Tables.push_back(ComputeBestuurlijkeMaatregelen(context.Database, criteria));
            return result;
        },
        // No export of its own: the workbook of every result writes the list with typed cells.
        {},
    };
    return spec;
}
