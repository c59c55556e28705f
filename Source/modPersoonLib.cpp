/*
 * Turns the role numbers a person holds for a subject and product type into a Dutch description.
 * GetPersoonBeschrijving reads the numbers from ROLPERSOON or GES_ROLPERSOON and hands them to
 * TranslateRol, which picks one base text by a fixed precedence and then appends suffixes. The
 * variant without a product type first looks one up. The old-naming switches come from area
 * settings through the settings module: they are read once on the first TranslateRol, unless
 * SetOudeNaamgeving already set them. The session, data module and settings module fall back to
 * the global ones at each use when none was given.
 */
#include "modPersoonLib.h"

#include <algorithm>

#include "Format.h"
#include "PelvanDatabase.h"
#include "modDataParent.h"
#include "modPelvanIniFile.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"

namespace {

std::unique_ptr<TmodPersoonLib>& Instance() {
    static std::unique_ptr<TmodPersoonLib> instance;
    return instance;
}

}  // namespace

TmodPersoonLib& modPersoonLib() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<TmodPersoonLib>();
    }
    return *instance;
}

// Replacing the instance destroys the old one, and a null argument makes the next modPersoonLib()
// create a fresh one.
void SetmodPersoonLib(std::unique_ptr<TmodPersoonLib> instance) {
    Instance() = std::move(instance);
}

TmodPersoonLib::TmodPersoonLib(TFbBaseDatabase* ADatabase, TmodDataParent* ADataParent,
                               TmodPelvanIniFile* AIniFile)
    : FDatabase(ADatabase), FDataParent(ADataParent), FIniFile(AIniFile) {}

TFbBaseDatabase& TmodPersoonLib::Database() const {
    return FDatabase != nullptr ? *FDatabase : PelvanDatabase();
}

TmodDataParent& TmodPersoonLib::DataParent() const {
    return FDataParent != nullptr ? *FDataParent : modDataParent();
}

TmodPelvanIniFile& TmodPersoonLib::IniFile() const {
    return FIniFile != nullptr ? *FIniFile : modPelvanIniFile();
}

std::string TmodPersoonLib::GetPersoonBeschrijvingWillekeurigProdukt(int SubjectNr, int PersoonNr,
                                                                     bool IncludeProdBeschrijving) {
    // The query is ordered by produkttypenr. -1 is the fallback handed to GetInteger, and whatever
    // comes back goes on as the product type.
    const int produktTypeID =
        Database().GetInteger(Format("select produkttypenr from rolpersoon where subjectnr = %d and "
                                     "persoonnr = %d order by produkttypenr",
                                     SubjectNr, PersoonNr),
                              -1, ltDebug);
    // The argument order swaps here, because GetPersoonBeschrijving takes the person first. The
    // area is fixed at 1, with no proxy and -1 for the current roles.
    std::string result = GetPersoonBeschrijving(PersoonNr, SubjectNr, 1, produktTypeID, -1, -1);
    if (IncludeProdBeschrijving) {
        result = Format("%s (%s)", result, DataParent().GetProduktType(produktTypeID));
    }
    return result;
}

std::string TmodPersoonLib::GetPersoonBeschrijving(int PersoonNR, int SubjectNR, int GebiedID,
                                                   int ProduktTypeNR, int VolmachtNr, int Ges_Bedrijfnr) {
    AppLog().AddLogFmt(ltDebug,
                       "TmodPersoonLib.GetPersoonBeschrijving(PersoonNR: %d; SubjectNR: %d; GebiedID: %d; "
                       "ProduktTypeNR: %d; VolmachtNr: %d; Ges_Bedrijfnr: %d): String;",
                       PersoonNR, SubjectNR, GebiedID, ProduktTypeNR, VolmachtNr, Ges_Bedrijfnr);
    const std::string sql =
        Ges_Bedrijfnr == -1
            ? Format(
                  "select rolnr from rolpersoon where persoonnr = %d and subjectnr = %d and produkttypenr = "
                  "%d",
                  PersoonNR, SubjectNR, ProduktTypeNR)
            : Format(
                  "select rolnr from ges_rolpersoon where persoonnr = %d and ges_bedrijfnr = %d and "
                  "produkttypenr = %d",
                  PersoonNR, Ges_Bedrijfnr, ProduktTypeNR);
    std::vector<int> rolNrs;
    {
        TQueryGuard query(Database().OpenQuery(sql, ltDebug));
        for (query->First(); !query->Eof(); query->Next()) {
            // Null role numbers are skipped. Duplicates are kept, and TranslateRol only tests
            // whether a number is present.
            if (!query->Fields(0).IsNull()) {
                rolNrs.push_back(query->Fields(0).AsInteger());
            }
        }
    }
    return TranslateRol(rolNrs, GebiedID, ProduktTypeNR, VolmachtNr);
}

void TmodPersoonLib::SetOudeNaamgeving(bool Exploitatie, bool APV, bool Aanwezigheid) {
    FOudeNaamgevingExploitatie = Exploitatie;
    FOudeNaamgevingAPV = APV;
    FOudeNaamgevingAanwezigheid = Aanwezigheid;
    // Setting the flag stops TranslateRol from reading the database, so callers can fix the
    // switches beforehand.
    FOudeNaamgevingCached = true;
}

void TmodPersoonLib::ReadOudeNaamgeving(int GebiedID) {
    TmodPelvanIniFile& ini = IniFile();
    // Each switch is on only for an exact "ja". TranslateRol uses only the exploitation switch;
    // the other two are just kept for their getters.
    SetOudeNaamgeving(ini.InstellingByName("oude_naamgeving_ex", GebiedID) == "ja",
                      ini.InstellingByName("oude_naamgeving_apv", GebiedID) == "ja",
                      ini.InstellingByName("oude_naamgeving_aw", GebiedID) == "ja");
}

std::string TmodPersoonLib::TranslateRol(const std::vector<int>& RolNrs, int GebiedID, int ProduktTypeNR,
                                         int VolmachtNR) {
    AppLog().AddLogFmt(
        ltDebug, "TmodPersoonLib.TranslateRol(ADataSet; GebiedID: %d; ProduktTypeNR: %d; VolmachtNR: %d)",
        GebiedID, ProduktTypeNR, VolmachtNR);
    // The first call's GebiedID decides the switches for every later call, whatever area those
    // pass.
    if (!FOudeNaamgevingCached) {
        ReadOudeNaamgeving(GebiedID);
    }
    auto has = [&](int rol) { return std::find(RolNrs.begin(), RolNrs.end(), rol) != RolNrs.end(); };
    const int p = ProduktTypeNR;
    const bool oud = FOudeNaamgevingExploitatie;

    // Each later match overwrites the text, so the precedence is roles 9, 8, 11, 7, 5, 4, 3, 6,
    // and roles 0, 1 and 2 only append. E.g. {4, 0} with new naming give "Bestuurder,
    // leidinggevend, aanvrager", and {0} alone gives "Geen directe rol, aanvrager".
    std::string result = "Geen directe rol";
    if (has(6)) {
        // Role 6 depends only on the product type, not on old naming.
        result = p == 9 ? "Leidinggevende" : "Bedrijfsleider";
    }
    if (has(3)) {
        // With old naming, role 3 gives Ondernemer for product type 1 or 5, Organisator for 20 or
        // 22, and "Exploitant, beheerder" for any other type.
        if (!oud) {
            result = "Ondernemer";
        } else if (p == 1 || p == 5) {
            result = "Ondernemer";
        } else if (p == 20 || p == 22) {
            result = "Organisator";
        } else {
            result = "Exploitant, beheerder";
        }
    }
    if (has(4)) {
        result = (!oud || p == 1 || p == 5) ? "Bestuurder, leidinggevend" : "Exploitant, beheerder";
    }
    if (has(5)) {
        result = (!oud || p == 1) ? "Leidinggevende, niet zijnde ondernemer of bestuurslid" : "Beheerder";
    }
    if (has(7)) {
        if (!oud || p == 1 || p == 5) {
            result = "Bestuurder, geen leidinggevende";
        } else if (p == 9 || p == 22) {
            result = "Organisator";
        } else {
            result = "Exploitant, geen beheerder";
        }
    }
    if (has(11)) {
        result = "Niet operationeel leidinggevende";
    }
    if (has(8)) {
        result = "Bestuurder, stille vennoot";
    }
    if (has(9)) {
        result = "Bestuurder, heeft gevolmachtigd";
        // The proxy's name is looked up through the data module only when a VolmachtNR other than
        // -1 is given.
        if (VolmachtNR != -1) {
            result += " aan " + DataParent().GetPersoonNaam(VolmachtNR, "", false);
        }
    }
    if (has(0)) {
        result += ", aanvrager";
    }
    if (has(1)) {
        result += ", contactpersoon";
    }
    if (has(2)) {
        result += ", houder";
    }
    return result;
}
