#pragma once

#include <memory>
#include <string>
#include <vector>

class TFbBaseDatabase;
class TmodDataParent;
class TmodPelvanIniFile;

// Describes the role a person has with a subject, such as "Bestuurder, leidinggevend, aanvrager".
class TmodPersoonLib {
  public:
    // Null arguments: the global PelvanDatabase, modDataParent and modPelvanIniFile, looked up at each use.
    explicit TmodPersoonLib(TFbBaseDatabase* ADatabase = nullptr, TmodDataParent* ADataParent = nullptr,
                            TmodPelvanIniFile* AIniFile = nullptr);
    TmodPersoonLib(const TmodPersoonLib&) = delete;
    TmodPersoonLib& operator=(const TmodPersoonLib&) = delete;

    // The description for the lowest product type in which the person has a role with the subject, in area 1;
    // with IncludeProdBeschrijving followed by the product type's name in brackets.
    std::string GetPersoonBeschrijvingWillekeurigProdukt(int SubjectNr, int PersoonNr,
                                                         bool IncludeProdBeschrijving);
    // Ges_Bedrijfnr -1: the current roles (ROLPERSOON); otherwise the archived ones (GES_ROLPERSOON).
    std::string GetPersoonBeschrijving(int PersoonNR, int SubjectNR, int GebiedID, int ProduktTypeNR,
                                       int VolmachtNr, int Ges_Bedrijfnr);

    // The description of a set of role numbers. The old-naming settings are read once, for the area of the
    // first call, and kept for the rest of the program.
    std::string TranslateRol(const std::vector<int>& RolNrs, int GebiedID, int ProduktTypeNR, int VolmachtNR);

    // Sets the old-naming switches as if read from the database (and marks them read).
    void SetOudeNaamgeving(bool Exploitatie, bool APV, bool Aanwezigheid);
    bool OudeNaamgevingCached() const { return FOudeNaamgevingCached; }
    bool OudeNaamgevingExploitatie() const { return FOudeNaamgevingExploitatie; }
    bool OudeNaamgevingAPV() const { return FOudeNaamgevingAPV; }
    bool OudeNaamgevingAanwezigheid() const { return FOudeNaamgevingAanwezigheid; }

  private:
    void ReadOudeNaamgeving(int GebiedID);
    TFbBaseDatabase& Database() const;
    TmodDataParent& DataParent() const;
    TmodPelvanIniFile& IniFile() const;

    TFbBaseDatabase* FDatabase;
    TmodDataParent* FDataParent;
    TmodPelvanIniFile* FIniFile;
    bool FOudeNaamgevingExploitatie = false;
    bool FOudeNaamgevingAPV = false;
    bool FOudeNaamgevingAanwezigheid = false;
    bool FOudeNaamgevingCached = false;
};

// The process's one instance, created on first use and living until the program ends.
TmodPersoonLib& modPersoonLib();
void SetmodPersoonLib(std::unique_ptr<TmodPersoonLib> instance);
