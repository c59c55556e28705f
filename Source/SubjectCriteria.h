#pragma once

// What the user entered on the subject search screen, as a plain value. The screen reads its widgets into
// this value (resolving list choices to the ids attached to them); the query builder turns it into SQL.
// Texts are kept exactly as typed: trimming and quote treatment belong to the builder.

#include <optional>
#include <string>
#include <vector>

using TDateTime = double;

// Positions of the subject-type list.
enum class TSubjectType { BedrijfOfPersoon = 0, Bedrijf = 1, Persoon = 2 };

// One row "Extra info": the info-name choice and the text it should contain.
struct TExtraInfoCriterion {
    // True when an item of the info list is chosen; InfoIDs are the ids of the info rows with that name.
    bool InfoSelected = false;
    std::vector<int> InfoIDs;
    std::string Text;
};

// The chosen permit kind: product type and APV module (-1 for an ordinary product type), with the item text
// (compared with GES_VERGUNNING.PRODUKTTYPE) and the module's name (prefix of the exemption kind).
struct TVergunningKeuze {
    int ProduktType = -1;
    int APVModule = -1;
    std::string Tekst;
    std::string APVModuleNaam;
};

struct TSubjectCriteria {
    // ---- Panel "Standaard" ----
    std::string Naam;         // txtNaam, SUBJECT.NAAM
    std::string Handelsnaam;  // txtHandelsnaam, BEDRIJF.HANDELSNAAM
    std::string Straat;
    std::string KvKNummer;
    std::string Postcode1;
    std::string Postcode2;
    TSubjectType SubjectType = TSubjectType::BedrijfOfPersoon;
    std::string Plaats;
    // The district as typed or chosen, and the id of the list item with exactly that text (none when the
    // typed text matches no item).
    std::string StadsdeelTekst;
    std::optional<int> StadsdeelID;
    std::string GebiedTekst;
    // Terrace operators: "", "=", "<=", "<", ">=", ">".
    std::string TerrasAantalOperator;
    double TerrasAantal = 0;
    std::string TerrasOppervlakteOperator;
    double TerrasOppervlakte = 1;
    bool StatischArchief = false;
    // "Aangetroffen op:" and the address chosen in the street table.
    bool AOAdres = false;
    int AdresID = -1;

    // ---- Panel "Extra" ----
    std::string AanvraagNaam;  // contact person
    std::string Bijzonderheden;
    std::optional<int> PolitieTeamID;      // chosen police team (not the empty item)
    std::optional<int> SubjectSoortID;     // "Type inrichting", when enabled and chosen
    std::optional<int> SubpersoonSoortID;  // "Dossiersoort", when enabled and an item above the empty one
    int Ondernemingsvorm = 0;              // item index = stored number; 0 is no condition
    int Rechtsvorm = 0;
    std::string BSN;
    std::string Leidinggevende;
    TExtraInfoCriterion ExtraInfo1;
    TExtraInfoCriterion ExtraInfo2;

    // ---- Panel "Vergunningen" ----
    std::optional<TVergunningKeuze> Vergunning;
    std::string RegistratieNummer;
    // A date is a criterion only when present (its picker's check box is on).
    std::optional<TDateTime> AanvraagDatumNa;
    std::optional<TDateTime> AanvraagDatumVoor;
    std::optional<TDateTime> VerleningdatumNa;
    std::optional<TDateTime> VerleningdatumVoor;
    std::optional<TDateTime> GeldigNa;
    std::optional<TDateTime> GeldigTot;
};
