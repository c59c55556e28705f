#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DemoAddressRegister.h"
#include "DemoContext.h"
#include "DemoNames.h"
#include "DemoRandom.h"
#include "DemoReferenceData.h"
#include "DemoTable.h"

// What the case generator needs to know of a subject.
struct TDemoSubject {
    int Id = 0;
    bool Business = false;
    int BedrijfId = 0;     // 0 for a person
    int GesBedrijfId = 0;  // archived business record, 0 when there is none
    std::size_t Kind = 0;  // index into DemoNames::BusinessKinds() for a business
    std::string Naam;
    std::string Contact;
    bool Deleted = false;
    bool Gaming = false;  // has gaming machines
    const TDemoAddress* Address = nullptr;
    std::vector<int> Persons;  // PERSOON ids with a role at this subject
};

// Subjects (businesses and persons) with everything that hangs on them: business and person records,
// persons and their roles, terraces, rooms, gaming machines, police teams, notes and extra information.
class TDemoSubjects {
  public:
    TDemoSubjects(TDemoContext& context, const TDemoReferenceData& reference,
                  const TDemoAddressRegister& addresses);
    ~TDemoSubjects();

    void Generate(TDemoRandom& random);

    const std::vector<TDemoSubject>& Subjects() const { return FSubjects; }
    const std::vector<std::size_t>& Businesses() const { return FBusinesses; }
    const std::vector<std::size_t>& Persons() const { return FPersonSubjects; }

  private:
    struct Tables;
    void Business(TDemoRandom& random);
    void Person(TDemoRandom& random);
    int NewPersoon(TDemoRandom& random, const TDemoPersonName& name, const TDemoAddress& address);
    void Role(int subject, int persoon, int produktType, int rol);
    void Notes(TDemoRandom& random, const TDemoSubject& subject);

    TDemoContext& FContext;
    const TDemoReferenceData& FReference;
    const TDemoAddressRegister& FAddresses;
    std::unique_ptr<Tables> FTables;
    std::vector<TDemoSubject> FSubjects;
    std::vector<std::size_t> FBusinesses;
    std::vector<std::size_t> FPersonSubjects;
    std::vector<int> FAllPersons;
    int FNextSubject = 0;
    int FNextBedrijf = 0;
    int FNextSubpersoon = 0;
    int FNextPersoon = 0;
    int FNextTerras = 0;
    int FNextSpeelauto = 0;
    int FNextGesBedrijf = 0;
};
