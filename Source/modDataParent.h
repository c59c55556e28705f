#pragma once

#include <map>
#include <memory>
#include <string>

#include "ComboItems.h"

class TFbBaseDatabase;

// The domain lookups the reports use: short queries that turn stored numbers into texts, fill choice lists
// from reference tables and answer small questions about a subject. Every lookup opens at most one pooled
// result set at a time and closes it before returning; none commits, except VeegDubbelPersoon (see there).
// Missing rows never raise: they give "", -1, False or the named default.
class TmodDataParent {
  public:
    // ADatabase null: the global PelvanDatabase, looked up at each use.
    explicit TmodDataParent(TFbBaseDatabase* ADatabase = nullptr);
    TmodDataParent(const TmodDataParent&) = delete;
    TmodDataParent& operator=(const TmodDataParent&) = delete;

    // Instance properties shared by the product's data modules; the report client keeps their defaults.
    int CurrentProduktTypeID = 0;
    std::string CurrentProduktType;
    bool DebugConfig = false;
    bool DebugMode = false;
    bool FilterInStatusBak = false;
    int Gebruikernummer = 0;
    int AfdelingNR = 0;
    std::string LastSelectedDirectory;
    int ProductTypeNR = 0;
    bool ShowAllBedrijven = false;
    bool SpecInkijk = false;

    // ---- One text ----
    std::string GetAanleiding(int AanleidingNr);
    std::string GetBeroepType(int BeroeptypeNr);
    std::string GetBeslissing(int BeslissingNr);
    std::string GetDossiersoort(int DossiersoortNr);
    std::string GetGebiedsNaam(int GebiedID);
    std::string GetGebruikerNaam(int ID);
    std::string GetZaakInitiator(int ID);
    std::string GetPolitieTeamNaam(int BedrijfID);
    // Lower case; "onbekend" when there is no row.
    std::string GetOndernemingsTypeBeschrijving(int AOndernemingsVormID);
    // Lower case; "overig" when there is no row.
    std::string GetOndernemingsVormBeschrijving(int AOndernemingsVormID);
    // Lower case; "onbekend" when there is no row.
    std::string GetRechtsvormBeschrijving(int ARechtsVormID);

    // ---- One number (-1 when there is none) ----
    int GetBedrijfIDFromSubjectID(int SubjectID);
    int GetSubjectIDByZaakID(int ZaakID);

    // ---- Cached texts by id ("" for an unknown id) ----
    std::string GetProduktType(int ProduktTypeID);
    std::string GetAPVModuleNaam(int APVModuleID);
    std::string GetStadsdeel(int StadsDeelID);
    // Empties the street-district cache and fills it again.
    void UpdateStadsdeelCacheList();

    // ---- List fillers (each empties the list first unless stated) ----
    // With AddProdIDPair: description with TKeyValue(PRODUKTTYPEID, -1), ordered by description; otherwise
    // "id=description" lines ordered by id. Where is a condition such as "WHERE ISVERGUNNING=1" (program
    // text).
    void GetProduktTypeList(TComboItems& List, const std::string& Where, bool AddProdIDPair);
    // Appends without emptying: module name with TKeyValue(20, APVMODULEID), or "id=name" lines.
    void GetAPVVergunningenList(TComboItems& List, bool AddProdIDPair);
    void GetZaakInitiatorList(TComboItems& AList);
    void GetSubjectSoortList(TComboItems& AList);
    // With AddEmptyFirst an empty first item with -1 attached.
    void GetSubpersoonsoortList(TComboItems& AList, bool AddEmptyFirst);
    // With MetLegeRegel an empty first item with 0 attached.
    void GetStadsdelen(TComboItems& AList, bool MetLegeRegel);

    // ---- Other ----
    std::string GetBijzonderheden(int SubjectID);
    std::string GetPersoonNaam(int PersoonID, const std::string& Default, bool InclusiefGeboorteInfo);
    void GetSubjectNaamAdres(int SubjectID, std::string& Naam, std::string& Straat);
    std::string GetZaakBeschrijving(int ZaakID, bool UseRegistratienummer);
    bool SubjectHeeftProces(int SubjectID, int ProdukttypeNr, int& ProcesID);
    bool SubjectHeeftVergunning(int SubjectID, int Produkttypenr);
    // Merges a duplicate person into the main one. The six statements run as one unit: committed together
    // at the end, or rolled back together when one fails (the error is raised again).
    void VeegDubbelPersoon(int HoofdPersoonID, int DubbelPersoonID);

    // The product type a process or flag code belongs to ("dh1_5a-5b" → 1, "edge_apv..." → 20); -1 for a
    // code of no known product type.
    static int ProduktTypeVanCode(const std::string& Code);

  private:
    using TCache = std::map<int, std::string>;
    TFbBaseDatabase& Database() const;
    std::string TextOf(const std::string& sql);
    // First row's BESCHRIJVING-like column in lower case, ADefault when there is no row.
    std::string LowerTextOrDefault(const std::string& sql, const std::string& field,
                                   const std::string& ADefault);
    void FillCache(TCache& cache, const std::string& sql, const std::string& idField,
                   const std::string& textField);
    static std::string FromCache(const TCache& cache, int id);

    TFbBaseDatabase* FDatabase;
    TCache FProduktTypeCachelist;
    TCache FStadsdeelCache;
    TCache FAPVModuleCachelist;
};

// The process's one instance; created on first use (or by the program at start-up) and living until the
// program ends.
TmodDataParent& modDataParent();
void SetmodDataParent(std::unique_ptr<TmodDataParent> instance);
