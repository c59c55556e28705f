/*
 * Holds the process-wide TmodDataParent and implements its lookups, each of which builds one SQL
 * text from an integer id, runs it through Database() and reads the first row or every row. Single
 * texts go through TextOf or LowerTextOrDefault, choice lists through a loop over a TQueryGuard or
 * through FillIdList, and three id-to-text maps are filled by FillCache on first use and then read
 * by FromCache. Methods that need a second query open it only after the block holding the first
 * TQueryGuard has closed. ProduktTypeVanCode touches no database and maps a code to a product type
 * by its prefix.
 */
#include "modDataParent.h"

#include "PersoonSamenvoeging.h"

#include <array>
#include <utility>

#include "Format.h"
#include "PelvanDatabase.h"
#include "XODateTime.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// A function-local static, so the pointer exists before any caller uses it and is shared only by
// modDataParent and SetmodDataParent.
std::unique_ptr<TmodDataParent>& Instance() {
    static std::unique_ptr<TmodDataParent> instance;
    return instance;
}

// Process and flag codes by the letters they start with; the first match counts.
constexpr std::array<std::pair<const char*, int>, 18> CodeProduktTypes{{{"aw", 5},
                                                                        {"bb", 17},
                                                                        {"bz", 28},
                                                                        {"cv", 32},
                                                                        {"dh15", 9},
                                                                        {"dh", 1},
                                                                        {"es", 25},
                                                                        {"ev", 22},
                                                                        {"ex", 3},
                                                                        {"gs", 30},
                                                                        {"hh", 19},
                                                                        {"os", 27},
                                                                        {"ov", 29},
                                                                        {"si", 24},
                                                                        {"sxo", 1},
                                                                        {"vov", 31},
                                                                        {"vt", 4},
                                                                        {"vv", 23}}};

}  // namespace

// Creates the instance on first call with a null database, so every later lookup goes through
// PelvanDatabase() until SetmodDataParent replaces it.
TmodDataParent& modDataParent() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<TmodDataParent>();
    }
    return *instance;
}

// Destroys any previous instance; references obtained earlier from modDataParent then refer to a
// destroyed object. Passing null makes the next modDataParent call create a fresh default
// instance.
void SetmodDataParent(std::unique_ptr<TmodDataParent> instance) {
    Instance() = std::move(instance);
}

TmodDataParent::TmodDataParent(TFbBaseDatabase* ADatabase) : FDatabase(ADatabase) {}

// Chosen at every call, not at construction, so a null FDatabase follows whatever PelvanDatabase()
// returns at that moment.
TFbBaseDatabase& TmodDataParent::Database() const {
    return FDatabase != nullptr ? *FDatabase : PelvanDatabase();
}

// What comes back when the query finds no row is decided by GetText.
std::string TmodDataParent::TextOf(const std::string& sql) {
    return Database().GetText(sql);
}

std::string TmodDataParent::LowerTextOrDefault(const std::string& sql, const std::string& field,
                                               const std::string& ADefault) {
    // Only the first row is read; the guard closes the result set when the function returns, on
    // either path.
    TQueryGuard query(Database().OpenQuery(sql, ltDebug));
    if (query->IsEmpty()) {
        return ADefault;
    }
    return LowerCase(query->FieldByName(field).AsString());
}

// ---- One text ----

std::string TmodDataParent::GetAanleiding(int AanleidingNr) {
    return TextOf(
        Format("select beschrijving from overtredingtype where overtredingtypeid = %d", AanleidingNr));
}

std::string TmodDataParent::GetBeroepType(int BeroeptypeNr) {
    return TextOf(
        Format("select beschrijving from bezwaarberoeptype where bezwaarberoeptypeid = %d", BeroeptypeNr));
}

std::string TmodDataParent::GetBeslissing(int BeslissingNr) {
    return TextOf(Format("select beschrijving from maatregel where maatregelid = %d", BeslissingNr));
}

std::string TmodDataParent::GetDossiersoort(int DossiersoortNr) {
    return TextOf(Format("select naam from overtredinggroep where overtredinggroepid = %d", DossiersoortNr));
}

std::string TmodDataParent::GetGebiedsNaam(int GebiedID) {
    return TextOf(Format("select beschrijving from gebied where gebiedid = %d", GebiedID));
}

std::string TmodDataParent::GetGebruikerNaam(int ID) {
    return TextOf(Format("SELECT NAAM FROM GEBRUIKER WHERE GEBRUIKERID=%d", ID));
}

std::string TmodDataParent::GetZaakInitiator(int ID) {
    return TextOf(Format("SELECT beschrijving FROM zaakinitiator WHERE zaakinitiatorid=%d", ID));
}

// The team is the REGIO of the first instance linked to the business with TYPEINST 1.
std::string TmodDataParent::GetPolitieTeamNaam(int BedrijfID) {
    return TextOf(
        Format("SELECT REGIO FROM INSTANTIE WHERE INSTANTIEID IN (SELECT INSTANTIENR FROM BEDRIJF_INST WHERE "
               "BEDRIJFNR=%d AND TYPEINST=1)",
               BedrijfID));
}

std::string TmodDataParent::GetOndernemingsTypeBeschrijving(int AOndernemingsVormID) {
    return LowerTextOrDefault(
        Format("SELECT BESCHRIJVING FROM ONDERNEMINGSTYPE WHERE ONDERNEMINGSTYPEID = %d",
               AOndernemingsVormID),
        "BESCHRIJVING", "onbekend");
}

std::string TmodDataParent::GetOndernemingsVormBeschrijving(int AOndernemingsVormID) {
    return LowerTextOrDefault(
        Format("SELECT BESCHRIJVING FROM ONDERNEMINGSVORM WHERE ONDERNEMINGSVORMID = %d",
               AOndernemingsVormID),
        "BESCHRIJVING", "overig");
}

std::string TmodDataParent::GetRechtsvormBeschrijving(int ARechtsVormID) {
    // Selects every column but reads only BESCHRIJVING; the missing-row default is the same
    // "onbekend" as for the enterprise type.
    return LowerTextOrDefault(Format("SELECT * FROM RECHTSVORM WHERE RECHTSVORMID = %d", ARechtsVormID),
                              "BESCHRIJVING", "onbekend");
}

// ---- One number ----

int TmodDataParent::GetBedrijfIDFromSubjectID(int SubjectID) {
    // The -1 passed here is what GetInteger gives when there is no row, which is the header's "-1
    // when there is none".
    return Database().GetInteger(
        "select bedrijfid from bedrijf where subjectnr = " + std::to_string(SubjectID), -1, ltDebug);
}

int TmodDataParent::GetSubjectIDByZaakID(int ZaakID) {
    const int result =
        Database().GetInteger(Format("select subjectnr from zaak where zaakid = %d", ZaakID), -1, ltDebug);
    AppLog().AddLogFmt(ltDebug, "Result GetSubjectIDByZaakID(%d): %d", ZaakID, result);
    return result;
}

// ---- Caches ----

void TmodDataParent::FillCache(TCache& cache, const std::string& sql, const std::string& idField,
                               const std::string& textField) {
    // emplace never overwrites, so for a duplicate id the first row read wins, and entries already
    // in the map are kept; UpdateStadsdeelCacheList clears first for that reason.
    TQueryGuard query(Database().OpenQuery(sql, ltDebug));
    for (query->First(); !query->Eof(); query->Next()) {
        cache.emplace(query->FieldByName(idField).AsInteger(), query->FieldByName(textField).AsString());
    }
}

// Unknown ids give an empty string rather than inserting a key, so a miss leaves the cache
// unchanged.
std::string TmodDataParent::FromCache(const TCache& cache, int id) {
    const auto it = cache.find(id);
    return it == cache.end() ? std::string{} : it->second;
}

std::string TmodDataParent::GetProduktType(int ProduktTypeID) {
    // The cache is filled only while it is empty: a table with no rows is queried again at every
    // call, and a filled cache is never refreshed by this method.
    if (FProduktTypeCachelist.empty()) {
        FillCache(FProduktTypeCachelist, "SELECT * FROM PRODUKTTYPE", "PRODUKTTYPEID", "BESCHRIJVING");
    }
    return FromCache(FProduktTypeCachelist, ProduktTypeID);
}

std::string TmodDataParent::GetAPVModuleNaam(int APVModuleID) {
    if (FAPVModuleCachelist.empty()) {
        FillCache(FAPVModuleCachelist, "SELECT * FROM APVMODULE", "APVMODULEID", "NAAM");
    }
    return FromCache(FAPVModuleCachelist, APVModuleID);
}

std::string TmodDataParent::GetStadsdeel(int StadsDeelID) {
    if (FStadsdeelCache.empty()) {
        UpdateStadsdeelCacheList();
    }
    return FromCache(FStadsdeelCache, StadsDeelID);
}

void TmodDataParent::UpdateStadsdeelCacheList() {
    // Without the clear, emplace would keep stale names for ids that still exist in the table.
    FStadsdeelCache.clear();
    FillCache(FStadsdeelCache, "SELECT * FROM STADSDEEL", "STADSDEELID", "NAAM");
}

// ---- List fillers ----

void TmodDataParent::GetProduktTypeList(TComboItems& List, const std::string& Where, bool AddProdIDPair) {
    List.clear();
    // Where is placed between the table name and ORDER BY, so it must be empty or a complete
    // clause. The pair form is ordered by description, the text form by id.
    TQueryGuard query(Database().OpenQuery(Format("SELECT * FROM PRODUKTTYPE %s ORDER BY %s", Where,
                                                  AddProdIDPair ? "BESCHRIJVING" : "PRODUKTTYPEID"),
                                           ltDebug));
    for (query->First(); !query->Eof(); query->Next()) {
        const int id = query->FieldByName("PRODUKTTYPEID").AsInteger();
        const std::string beschrijving = query->FieldByName("BESCHRIJVING").AsString();
        if (AddProdIDPair) {
            // The product type id is the key and -1 the value.
            List.push_back({beschrijving, TIntKeyValue(id, -1)});
        } else {
            // Text form, e.g. id 5 with "Drank" gives "5=Drank" and an empty value.
            List.push_back({Format("%d=%s", id, beschrijving), {}});
        }
    }
}

void TmodDataParent::GetAPVVergunningenList(TComboItems& List, bool AddProdIDPair) {
    TQueryGuard query(Database().OpenQuery("select * from apvmodule order by naam", ltDebug));
    for (query->First(); !query->Eof(); query->Next()) {
        const int id = query->FieldByName("APVMODULEID").AsInteger();
        const std::string naam = query->FieldByName("NAAM").AsString();
        if (AddProdIDPair) {
            // The key is fixed at 20, the same number ProduktTypeVanCode returns for apv codes;
            // the module id is the value.
            List.push_back({naam, TIntKeyValue(20, id)});
        } else {
            List.push_back({Format("%d=%s", id, naam), {}});
        }
    }
}

namespace {

// Appends one item per row in the query's order; it never clears, so callers empty the list first
// when they need that.
void FillIdList(TFbBaseDatabase& db, TComboItems& list, const std::string& sql, const std::string& idField,
                const std::string& textField) {
    TQueryGuard query(db.OpenQuery(sql, ltDebug));
    for (query->First(); !query->Eof(); query->Next()) {
        list.push_back({query->FieldByName(textField).AsString(), query->FieldByName(idField).AsInteger()});
    }
}

}  // namespace

void TmodDataParent::GetZaakInitiatorList(TComboItems& AList) {
    AList.clear();
    // This query has no ORDER BY, so the items follow the database's row order.
    FillIdList(Database(), AList, "select zaakinitiatorid, beschrijving from zaakinitiator",
               "zaakinitiatorid", "beschrijving");
}

void TmodDataParent::GetSubjectSoortList(TComboItems& AList) {
    AList.clear();
    FillIdList(Database(), AList,
               "SELECT subjectsoortid, beschrijving as beschrijving FROM SUBJECTSOORT ORDER BY BESCHRIJVING",
               "subjectsoortid", "beschrijving");
}

void TmodDataParent::GetSubpersoonsoortList(TComboItems& AList, bool AddEmptyFirst) {
    AList.clear();
    if (AddEmptyFirst) {
        // The empty first item carries -1, while GetStadsdelen's carries 0; callers telling "none
        // chosen" apart must test the matching value.
        AList.push_back({"", -1});
    }
    FillIdList(Database(), AList,
               "select subpersoonsoortid, beschrijving from subpersoonsoort order by beschrijving",
               "subpersoonsoortid", "beschrijving");
}

void TmodDataParent::GetStadsdelen(TComboItems& AList, bool MetLegeRegel) {
    AList.clear();
    if (MetLegeRegel) {
        AList.push_back({"", 0});
    }
    // Reads the whole STADSDEEL table with no ordering asked for.
    TQueryGuard query(Database().OpenTable("STADSDEEL"));
    for (query->First(); !query->Eof(); query->Next()) {
        AList.push_back(
            {query->FieldByName("NAAM").AsString(), query->FieldByName("STADSDEELID").AsInteger()});
    }
}

// ---- Other ----

std::string TmodDataParent::GetBijzonderheden(int SubjectID) {
    {
        // The inner block closes this result set before TextOf opens its own query. NAAM is
        // compared in lower case, so a note named with any mix of capitals is found; only the
        // first such note is returned.
        TQueryGuard query(
            Database().OpenQuery(Format("select * from aantekening where subjectnr=%d AND lower(NAAM)='%s'",
                                        SubjectID, EscapeSQLString("bijzonderheden")),
                                 ltDebug));
        if (!query->IsEmpty()) {
            return query->FieldByName("AANTEKENING").AsString();
        }
    }
    // Without a note the subject id is taken as business id, as the product has always done.
    return TextOf("SELECT BIJZONDERHEDEN FROM BEDRIJF WHERE BEDRIJFID=" + std::to_string(SubjectID));
}

std::string TmodDataParent::GetPersoonNaam(int PersoonID, const std::string& Default,
                                           bool InclusiefGeboorteInfo) {
    // Default is returned untouched when no person row exists.
    std::string result = Default;
    TQueryGuard query(
        Database().OpenQuery(Format("Select * from Persoon where persoonid = %d", PersoonID), ltDebug));
    if (query->IsEmpty()) {
        return result;
    }
    auto text = [&](const char* field) { return query->FieldByName(field).AsString(); };
    // Formatted before the branch because both kinds of person use it, even when
    // InclusiefGeboorteInfo is false.
    const std::string geboortedatum =
        FormatDateTime("d mmm yyyy", query->FieldByName("GEBOORTEDATUM").AsDateTime());
    // A row with ISRECHTSPERSOON 1 is named by NAAM, falling back to ACHTERNAAM when NAAM is
    // empty; its date and place are worded as founding and seat.
    if (query->FieldByName("ISRECHTSPERSOON").AsInteger() == 1) {
        result = text("NAAM");
        if (result.empty()) {
            result = text("ACHTERNAAM");
        }
        if (InclusiefGeboorteInfo) {
            result += Format(", opgericht %s, gevestigd te %s", geboortedatum, text("GEBOORTEPLAATS"));
        }
    } else {
        // Trim drops the blank left by an empty tussenvoegsel: "" and "Dijk" give "Dijk", while
        // "van", "Dijk" and first name "Anna" give "van Dijk, Anna".
        result = Trim(Format("%s %s", text("TUSSENVOEGSEL"), text("ACHTERNAAM")));
        if (!text("VOORNAAM").empty()) {
            result = Format("%s, %s", result, text("VOORNAAM"));
        }
        if (InclusiefGeboorteInfo) {
            result += Format(", geboren %s te %s", geboortedatum, text("GEBOORTEPLAATS"));
        }
    }
    return result;
}

void TmodDataParent::GetSubjectNaamAdres(int SubjectID, std::string& Naam, std::string& Straat) {
    // Both outputs are emptied first, so a missing subject leaves them empty rather than holding
    // the caller's old values.
    Naam.clear();
    Straat.clear();
    TQueryGuard query(Database().OpenQuery(
        Format("select naam, straat from subject where subjectid = %d", SubjectID), ltDebug));
    if (!query->IsEmpty()) {
        Naam = query->FieldByName("NAAM").AsString();
        Straat = query->FieldByName("STRAAT").AsString();
    }
}

std::string TmodDataParent::GetZaakBeschrijving(int ZaakID, bool UseRegistratienummer) {
    std::string result;
    int produkttypenr = 0;
    std::string registratienummer;
    std::string redenaanvraag;
    {
        // Kept in its own block so this result set is closed before the hoofdevent query below is
        // opened.
        TQueryGuard query(
            Database().OpenQuery(Format("select userdescription, produkttypenr, registratienummer, "
                                        "redenaanvraag from zaak where zaakid "
                                        "= %d",
                                        ZaakID),
                                 ltDebug));
        if (query->IsEmpty()) {
            return result;
        }
        result = query->FieldByName("userdescription").AsString();
        produkttypenr = query->FieldByName("produkttypenr").AsInteger();
        registratienummer = query->FieldByName("registratienummer").AsString();
        redenaanvraag = query->FieldByName("redenaanvraag").AsString();
    }
    // Fallback order: the user description, then for product type 22 only the hoofdevent name,
    // then the request reason, then the registration number if UseRegistratienummer; otherwise ""
    // stays.
    if (result.empty() && produkttypenr == 22) {
        result = TextOf(Format("select naam from hoofdevent where zaaknr=%d", ZaakID));
    }
    if (result.empty()) {
        result = redenaanvraag;
    }
    if (result.empty() && UseRegistratienummer) {
        result = registratienummer;
    }
    return result;
}

bool TmodDataParent::SubjectHeeftProces(int SubjectID, int ProdukttypeNr, int& ProcesID) {
    AppLog().AddLogFmt(ltDebug,
                       "TmodDataParent.SubjectHeeftProces(SubjectID: %d; ProdukttypeNr: %d; out ProcesID)",
                       SubjectID, ProdukttypeNr);
    // -1 and false stand for no process; with several matching rows the first row's PROCESID is
    // given.
    ProcesID = -1;
    bool result = false;
    {
        TQueryGuard query(Database().OpenQuery(
            Format("select procesid from proces where subjectnr = %d and produkttypenr = %d", SubjectID,
                   ProdukttypeNr),
            ltDebug));
        if (!query->IsEmpty()) {
            result = true;
            ProcesID = query->FieldByName("PROCESID").AsInteger();
        }
    }
    AppLog().AddLogFmt(
        ltDebug, "TmodDataParent.SubjectHeeftProces(SubjectID: %d; ProdukttypeNr: %d; out ProcesID: %d): %s",
        SubjectID, ProdukttypeNr, ProcesID, BoolToTrueFalse(result));
    return result;
}

bool TmodDataParent::SubjectHeeftVergunning(int SubjectID, int Produkttypenr) {
    AppLog().AddLogFmt(ltDebug, "TmodDataParent.SubjectHeeftVergunnig(SubjectID: %d; Produkttypenr: %d)",
                       SubjectID, Produkttypenr);
    bool result = false;
    // A product type below 1 answers false without querying.
    if (Produkttypenr >= 1) {
        TFbBaseDatabase& db = Database();
        // Counts permits without a validity date or with one later than now; DateTimeToSQL writes
        // now in the form the database type expects.
        const int count = db.CountRecord(
            Format(
                "SELECT COUNT(VERGUNNINGID) FROM VERGUNNING WHERE SUBJECTNR = %d AND PRODUKTTYPENR=%d AND ( "
                "GELDIGHEIDSDATUM IS NULL OR GELDIGHEIDSDATUM>%s)",
                SubjectID, Produkttypenr, DateTimeToSQL(db.DatabaseType(), Now())),
            ltDebug);
        result = count > 0;
    }
    AppLog().AddLogFmt(ltDebug, "TmodDataParent.SubjectHeeftVergunnig(SubjectID: %d; Produkttypenr: %d): %s",
                       SubjectID, Produkttypenr, BoolToTrueFalse(result));
    return result;
}

void TmodDataParent::VeegDubbelPersoon(int HoofdPersoonID, int DubbelPersoonID) {
    // The duplicate is passed as a one-element list to VoegPersonenSamen on the current database.
    VoegPersonenSamen(Database(), HoofdPersoonID, {DubbelPersoonID});
}

int TmodDataParent::ProduktTypeVanCode(const std::string& Code) {
    // Lower-casing first makes "SXO12" match "sxo" and give 1.
    const std::string code = LowerCase(Code);
    // The table is searched in its order and the first matching prefix wins, which is why "dh15"
    // comes before "dh": "dh15x" gives 9, while "dh1_5a-5b" does not start with "dh15" and gives 1
    // through "dh".
    for (const auto& [prefix, produkttype] : CodeProduktTypes) {
        if (code.starts_with(prefix)) {
            return produkttype;
        }
    }
    // Checked after the table; no prefix in the table is a start of "apv" or "edge_apv", so these
    // codes always reach this test and give 20.
    if (code.starts_with("apv") || code.starts_with("edge_apv")) {
        return 20;
    }
    return -1;
}
