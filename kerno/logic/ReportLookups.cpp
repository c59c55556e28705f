/*
 * Wraps a TmodDataParent built on the session. Three lookups pass straight through, and the others
 * go through a per-instance map, so each id reaches the database once.
 */
#include "ReportLookups.h"

TReportLookups::TReportLookups(TFbBaseDatabase& Database) : FLookups(&Database) {}

// Product types, modules and districts: the domain lookups read the whole table at the first use.
std::string TReportLookups::ProduktType(int ID) {
    // No cache here: every call goes to FLookups.
    return FLookups.GetProduktType(ID);
}

std::string TReportLookups::APVModuleNaam(int ID) {
    return FLookups.GetAPVModuleNaam(ID);
}

std::string TReportLookups::Stadsdeel(int ID) {
    return FLookups.GetStadsdeel(ID);
}

std::string TReportLookups::GebruikerNaam(int ID) {
    // Whatever the lookup returns, empty text included, is stored, so the same id is not asked
    // again.
    return Cached(FGebruikers, ID, [this](int id) { return FLookups.GetGebruikerNaam(id); });
}

std::string TReportLookups::ZaakInitiator(int ID) {
    return Cached(FZaakInitiators, ID, [this](int id) { return FLookups.GetZaakInitiator(id); });
}

std::string TReportLookups::GebiedsNaam(int ID) {
    return Cached(FGebieden, ID, [this](int id) { return FLookups.GetGebiedsNaam(id); });
}

std::string TReportLookups::Aanleiding(int ID) {
    return Cached(FAanleidingen, ID, [this](int id) { return FLookups.GetAanleiding(id); });
}

std::string TReportLookups::Beslissing(int ID) {
    return Cached(FBeslissingen, ID, [this](int id) { return FLookups.GetBeslissing(id); });
}

std::string TReportLookups::Dossiersoort(int ID) {
    return Cached(FDossiersoorten, ID, [this](int id) { return FLookups.GetDossiersoort(id); });
}

std::string TReportLookups::BeroepType(int ID) {
    return Cached(FBeroepTypes, ID, [this](int id) { return FLookups.GetBeroepType(id); });
}
