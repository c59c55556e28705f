#pragma once

#include <map>
#include <string>

#include "modDataParent.h"

class TFbBaseDatabase;

// The texts of the small reference tables a report shows by id (product types, users, intake channels,
// areas, districts, violation types, measures, file kinds, objection types, modules), each id asked of the
// database once. One instance lives for one calculation, so a change to a reference table shows at the next
// calculation. The texts are those of the domain lookups ("" for an unknown id).
class TReportLookups {
  public:
    explicit TReportLookups(TFbBaseDatabase& Database);
    TReportLookups(const TReportLookups&) = delete;
    TReportLookups& operator=(const TReportLookups&) = delete;

    std::string ProduktType(int ID);
    std::string APVModuleNaam(int ID);
    std::string GebruikerNaam(int ID);
    std::string ZaakInitiator(int ID);
    std::string GebiedsNaam(int ID);
    std::string Stadsdeel(int ID);
    std::string Aanleiding(int ID);
    std::string Beslissing(int ID);
    std::string Dossiersoort(int ID);
    std::string BeroepType(int ID);

    // The domain lookups themselves, for the look-ups that are not of a reference table.
    TmodDataParent& DataParent() { return FLookups; }

  private:
    using TCache = std::map<int, std::string>;
    template <typename Lookup>
    std::string Cached(TCache& Cache, int ID, Lookup lookup) {
        auto it = Cache.find(ID);
        if (it == Cache.end()) {
            it = Cache.emplace(ID, lookup(ID)).first;
        }
        return it->second;
    }

    TmodDataParent FLookups;
    TCache FGebruikers;
    TCache FZaakInitiators;
    TCache FGebieden;
    TCache FAanleidingen;
    TCache FBeslissingen;
    TCache FDossiersoorten;
    TCache FBeroepTypes;
};
