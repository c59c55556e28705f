/*
 * Declares the holder of the demo database's reference data: lookup ids, districts, users, product
 * types and workflow edges. Generate fills it, taking random choices from a TDemoRandom and
 * writing through the shared TDemoContext. The const accessors then hand the stored ids, names and
 * counts to the other generators. Until Generate has run, every vector and map is empty and the
 * counts and type ids stay 0, so readers must run after it.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "DemoContext.h"
#include "DemoRandom.h"
#include "DemoWorkflow.h"

// Weight defaults to 1 for every user that does not set another value.
struct TDemoUser {
    int Id = 0;
    std::string Naam;
    int Weight = 1;
};

struct TDemoApvModule {
    int Id = 0;
    std::string Naam;
    int TypeOntheffingId = 0;
};

struct TDemoInfoField {
    int Id = 0;
    std::vector<std::string> Texts;
};

// The lookup tables, settings, users and workflow tables (steps, edges, work queues) of the demo database.
// Tables that the schema script seeds are extended, never filled twice.
class TDemoReferenceData {
  public:
    explicit TDemoReferenceData(TDemoContext& context);

    // Fills every table and member of this object; the accessors below return empty or zero values
    // before this has run.
    void Generate(TDemoRandom& random);

    const std::vector<TDemoUser>& Users() const { return FUsers; }
    const TDemoUser& RandomUser(TDemoRandom& random) const;
    const std::vector<int>& Gebieden() const { return FGebieden; }
    // District id per (place index, district within the main town).
    int Stadsdeel(std::size_t place, std::size_t wijk) const;
    // FStadsdeelGebied is indexed by district id minus one, so district 1 is stored at index 0.
    int GebiedOfStadsdeel(int stadsdeel) const;
    const std::vector<std::string>& StadsdeelNamen() const { return FStadsdeelNamen; }
    const std::vector<TDemoApvModule>& ApvModules() const { return FApvModules; }
    int TypeOntheffingArtikel35() const { return FTypeArt35; }
    int TypeOntheffingNacht() const { return FTypeNacht; }
    int TypeOntheffingSluitingstijd() const { return FTypeSluitingstijd; }
    const std::vector<int>& PolitieTeams() const { return FPolitieTeams; }
    const std::vector<int>& OtherInstanties() const { return FOtherInstanties; }
    const std::vector<int>& Exploitanten() const { return FExploitanten; }
    int SubjectSoortId(const std::string& name) const;
    const std::vector<int>& SubpersoonSoorten() const { return FSubpersoonSoorten; }
    const std::vector<TDemoInfoField>& InfoFields() const { return FInfoFields; }
    int OvertredingGroepCount() const { return FOvertredingGroepen; }
    int OvertredingTypeCount() const { return FOvertredingTypen; }
    int MaatregelCount() const { return FMaatregelen; }
    // The edge of a code, 0 for a code that is no edge (the dotted step numbers).
    int EdgeId(const std::string& code) const;
    const std::string& ProduktTypeNaam(int produktType) const;

  private:
    void Settings();
    void AreasAndDistricts();
    void UsersTable(TDemoRandom& random);
    void Lookups();
    void Workflow();

    // A reference, so the context must outlive this object.
    TDemoContext& FContext;
    std::vector<TDemoUser> FUsers;
    std::vector<int> FUserWeights;
    std::vector<int> FGebieden;
    std::vector<std::string> FStadsdeelNamen;
    std::vector<int> FStadsdeelGebied;  // per district id - 1
    std::vector<TDemoApvModule> FApvModules;
    int FTypeArt35 = 0;
    int FTypeNacht = 0;
    int FTypeSluitingstijd = 0;
    std::vector<int> FPolitieTeams;
    std::vector<int> FOtherInstanties;
    std::vector<int> FExploitanten;
    std::map<std::string, int> FSubjectSoorten;
    std::vector<int> FSubpersoonSoorten;
    std::vector<TDemoInfoField> FInfoFields;
    int FOvertredingGroepen = 0;
    int FOvertredingTypen = 0;
    int FMaatregelen = 0;
    // Keyed by step code; codes missing from this map are the ones EdgeId answers with 0.
    std::map<std::string, int> FEdges;
    // Keyed by product type number, giving the name that ProduktTypeNaam returns.
    std::map<int, std::string> FProduktTypen;
};
