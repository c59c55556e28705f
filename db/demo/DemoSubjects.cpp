/*
 * Generates the subjects of the demo database, about 76% businesses and the rest private persons,
 * together with their persons, roles, terraces, rooms, gaming machines, authority links, archived
 * copies and notes. Generate builds the table set, starts each id counter at the highest id
 * already in the sink, and then calls Business or Person once per subject. Both record a
 * TDemoSubject in FSubjects and its index in FBusinesses or FPersonSubjects. NewPersoon appends
 * each natural person it makes to FAllPersons, and Business draws on that list to reuse managers.
 * The reference data and the address register are only read, through const references.
 */
#include "DemoSubjects.h"

#include "DemoCalendar.h"
#include "DemoNames.h"
#include "Format.h"

namespace {

// Used twice: as the BIJZONDERHEDEN blob of a business and as the text of a "bijzonderheden" note
// in Notes.
const std::vector<std::string> kBijzonderheden = {
    "Vergunninghouder is slecht bereikbaar; bij voorkeur per e-mail contact opnemen.",
    "Klachten van omwonenden over geluid op vrijdagavond.",
    "Terras valt deels op gemeentegrond; precariobelasting apart.",
    "Inrichting ligt in het uitgaansgebied; cameratoezicht aanwezig.",
    "Eerdere waarschuwing wegens overschrijding sluitingstijd.",
    "Leidinggevende spreekt geen Nederlands; tolk bij controles.",
    "Paracommerciele instelling: schenktijden volgens verordening.",
    "Eigenaar heeft ook een vestiging in een buurgemeente."};

// Picked at random for BESCHRIJVING, without regard to the business kind, so a snackbar can be
// described as a hotel.
const std::vector<std::string> kDescriptions = {"Horecabedrijf met keuken",
                                                "Café met zaal voor feesten",
                                                "Restaurant met terras aan het water",
                                                "Snackbar met afhaal en bezorging",
                                                "Hotel met 24 kamers en restaurant",
                                                "Sportkantine van de vereniging",
                                                "Dansgelegenheid voor 300 bezoekers",
                                                "Lunchroom in het winkelgebied"};

}  // namespace

// Each table is built from the sink, its name and its column list; every Add below passes its
// values in the same order as these columns. The members are initialised in their declaration
// order, which here matches the order of the initialiser list.
struct TDemoSubjects::Tables {
    explicit Tables(TDemoRowSink& sink)
        : subject(sink, "SUBJECT",
                  {"SUBJECTID", "NAAM", "STRAAT", "CONTACTPERSOON", "TELEFOONNUMMER", "SUBJECTSOORT",
                   "SUBJECTSOORTNR", "STADSDEELNR", "GEBIEDNR", "DELETED"}),
          bedrijf(sink, "BEDRIJF",
                  {"BEDRIJFID",
                   "SUBJECTNR",
                   "NAAM",
                   "HANDELSNAAM",
                   "STRAAT",
                   "POSTCODE",
                   "PLAATS",
                   "PREF_ADRES",
                   "POST_STRAAT",
                   "POST_POSTCODE",
                   "POST_PLAATS",
                   "POSTBUSNUMMER",
                   "POSTB_POSTCODE",
                   "POSTB_PLAATS",
                   "AANVRAAGNAAM",
                   "KVKNUMMER",
                   "KVKINSCHRIJFDATUM",
                   "TELEFOONNUMMER",
                   "FAXNUMMER",
                   "EMAILADRES",
                   "BESCHRIJVING",
                   "WEBPAGINA",
                   "DOELSTELLING",
                   "BIJZONDERHEDEN",
                   "ONDERNEMINGSVORMNR",
                   "ONDERNEMINGSTYPENR",
                   "RECHTSVORMNR"}),
          subpersoon(sink, "SUBPERSOON",
                     {"SUBPERSOONID", "SUBJECTNR", "SUBPERSOONSOORTNR", "BSNUMMER", "VOORNAAM", "ACHTERNAAM",
                      "STRAAT", "POSTCODE", "PLAATS", "PREF_ADRES", "POST_STRAAT", "POST_POSTCODE",
                      "POST_PLAATS", "POSTBUSNUMMER", "POSTB_POSTCODE", "POSTB_PLAATS", "AANVRAAGNAAM"}),
          persoon(
              sink, "PERSOON",
              {"PERSOONID", "ISRECHTSPERSOON", "NAAM", "VOORNAAM", "TUSSENVOEGSEL", "ACHTERNAAM", "STRAAT",
               "POSTCODE", "PLAATS", "LAND", "TELEFOONNUMMER", "MOBIEL", "FAXNUMMER", "EMAILADRES",
               "GEBOORTEDATUM", "GEBOORTEPLAATS", "GEBOORTELAND", "SOFINUMMER", "GESLACHT"}),
          rolpersoon(sink, "ROLPERSOON", {"SUBJECTNR", "PERSOONNR", "PRODUKTTYPENR", "ROLNR"}),
          terras(sink, "TERRAS", {"TERRASID", "BEDRIJFNR", "OPPERVLAKTE"}),
          lokaliteit(sink, "LOKALITEIT", {"BEDRIJFNR", "OPPERVLAKTE"}),
          speelauto(sink, "SPEELAUTO", {"SPEELAUTOID", "BEDRIJFNR", "SPEELAUTOTYPENR", "EXPLOITANTNR"}),
          bedrijfInst(sink, "BEDRIJF_INST", {"BEDRIJFNR", "INSTANTIENR", "TYPEINST"}),
          aantekening(sink, "AANTEKENING", {"SUBJECTNR", "NAAM", "AANTEKENING"}),
          subjectInfo(sink, "SUBJECTINFO", {"SUBJECTNR", "INFONR", "INFOTEXT"}),
          subpersoonOpAdres(sink, "SUBPERSOONOPADRES", {"SUBPERSOONNR", "ADRESNR"}),
          gesBedrijf(sink, "GES_BEDRIJF", {"GES_BEDRIJFID", "BEDRIJFNR", "NAAM", "AANVRAAGNAAM", "STRAAT"}),
          gesRolpersoon(sink, "GES_ROLPERSOON", {"PERSOONNR", "GES_BEDRIJFNR", "PRODUKTTYPENR", "ROLNR"}),
          documentp(sink, "DOCUMENTP", {"PERSOONNR"}),
          kind(sink, "KIND", {"PERSOONNR"}),
          shvPersoon(sink, "SHV_PERSOON", {"PERSOONNR"}) {}

    TDemoTable subject, bedrijf, subpersoon, persoon, rolpersoon, terras, lokaliteit, speelauto, bedrijfInst,
        aantekening, subjectInfo, subpersoonOpAdres, gesBedrijf, gesRolpersoon, documentp, kind, shvPersoon;
};

// Keeps references only, so the context, reference data and address register must outlive this
// object.
TDemoSubjects::TDemoSubjects(TDemoContext& context, const TDemoReferenceData& reference,
                             const TDemoAddressRegister& addresses)
    : FContext(context), FReference(reference), FAddresses(addresses) {}

// Defined here, where Tables is a complete type, so that the unique_ptr holding it can delete it.
TDemoSubjects::~TDemoSubjects() = default;

// Creates the table set first; every other method dereferences FTables, so none of them may run
// before Generate.
void TDemoSubjects::Generate(TDemoRandom& random) {
    FTables = std::make_unique<Tables>(FContext.Sink);
    TDemoRowSink& sink = FContext.Sink;
    // The counters are pre-incremented on use, so new ids continue after the rows the schema
    // script seeded. For example, a MaxId of 12 makes the first new subject 13, and an empty table
    // (MaxId 0) starts at 1.
    FNextSubject = static_cast<int>(sink.MaxId("SUBJECT", "SUBJECTID"));
    FNextBedrijf = static_cast<int>(sink.MaxId("BEDRIJF", "BEDRIJFID"));
    FNextSubpersoon = static_cast<int>(sink.MaxId("SUBPERSOON", "SUBPERSOONID"));
    FNextPersoon = static_cast<int>(sink.MaxId("PERSOON", "PERSOONID"));
    FNextTerras = static_cast<int>(sink.MaxId("TERRAS", "TERRASID"));
    FNextSpeelauto = static_cast<int>(sink.MaxId("SPEELAUTO", "SPEELAUTOID"));
    FNextGesBedrijf = static_cast<int>(sink.MaxId("GES_BEDRIJF", "GES_BEDRIJFID"));

    // At scale 3 this makes 3000 subjects, of which about 2280 are businesses.
    const int count = 1000 * FContext.Scale();
    for (int i = 0; i < count; ++i) {
        if (random.Chance(0.76)) {
            Business(random);
        } else {
            Person(random);
        }
        // Reports progress after each 5000th subject.
        if ((i + 1) % 5000 == 0)
            FContext.Report(Format("Subjecten: %d van %d", i + 1, count));
    }
    // The person count covers only FAllPersons, so duplicate records and legal persons are not
    // counted.
    FContext.Report(Format("Subjecten: %d, personen: %d", count, static_cast<int>(FAllPersons.size())));
}

// Writes one natural person and returns its id; it may also add a second record for the same
// person, but only the returned id goes into FAllPersons.
int TDemoSubjects::NewPersoon(TDemoRandom& random, const TDemoPersonName& name, const TDemoAddress& address) {
    const int id = ++FNextPersoon;
    // TDateTime counts days, so the birth date lies between 19 and 70 years of 365 days before
    // Today.
    const double born = FContext.Today - static_cast<double>(random.Range(19 * 365, 70 * 365));
    // A few records lack a birth date: the product then shows "onbekend".
    const TDemoValue birth = random.Chance(0.04) ? DemoMoment(0) : DemoMoment(born);
    // Only LAND depends on this; the country of birth is drawn on its own, so a person living
    // abroad can still be born in Nederland.
    const bool abroad = random.Chance(0.05);
    // ISRECHTSPERSOON is 0 for natural persons and NAAM stays null; 80% get the spaced postcode,
    // and 2% get "?" as gender instead of the name's letter.
    FTables->persoon.Add(
        {DemoInt(id), DemoInt(0), DemoNull(), DemoText(name.Voornaam), DemoOptText(name.Tussenvoegsel),
         DemoText(name.Achternaam), DemoText(address.Line()),
         DemoText(random.Chance(0.8) ? address.PostcodeWithBlank() : address.Postcode),
         DemoText(address.Plaats), abroad ? DemoText("Belgie") : DemoNull(),
         random.Chance(0.6) ? DemoText(DemoNames::PhoneNumber(random)) : DemoNull(),
         DemoText(DemoNames::MobileNumber(random)), DemoNull(),
         random.Chance(0.7)
             ? DemoText(DemoNames::MailAddress(name.Voornaam.substr(0, 1) + name.Achternaam, "mail"))
             : DemoNull(),
         birth, DemoText(random.Chance(0.8) ? DemoNames::Places()[0] : random.Pick(DemoNames::OtherTowns())),
         DemoText(random.Chance(0.9) ? "Nederland" : "Turkije"), DemoText(DemoNames::Bsn(random)),
         random.Chance(0.02) ? DemoText("?") : DemoText(std::string(1, name.Geslacht))});
    // Only the main record is listed, so a duplicate record is never chosen as a manager
    // elsewhere.
    FAllPersons.push_back(id);
    if (random.Chance(0.3))
        FTables->documentp.Add({DemoInt(id)});
    if (random.Chance(0.05))
        FTables->kind.Add({DemoInt(id)});
    if (random.Chance(0.05))
        FTables->shvPersoon.Add({DemoInt(id)});
    // Now and then the product registered the same person twice: work for "Voeg samen".
    if (random.Chance(0.02)) {
        // The duplicate has the same name, address, birth date and gender, the postcode without a
        // blank, and null for every other field; it always gets a DOCUMENTP row.
        const int twin = ++FNextPersoon;
        FTables->persoon.Add({DemoInt(twin), DemoInt(0), DemoNull(), DemoText(name.Voornaam),
                              DemoOptText(name.Tussenvoegsel), DemoText(name.Achternaam),
                              DemoText(address.Line()), DemoText(address.Postcode), DemoText(address.Plaats),
                              DemoNull(), DemoNull(), DemoNull(), DemoNull(), DemoNull(), birth, DemoNull(),
                              DemoNull(), DemoNull(), DemoText(std::string(1, name.Geslacht))});
        FTables->documentp.Add({DemoInt(twin)});
    }
    return id;
}

// Adds one ROLPERSOON row with no check for duplicates, so one person can hold several roles for
// the same subject.
void TDemoSubjects::Role(int subject, int persoon, int produktType, int rol) {
    FTables->rolpersoon.Add({DemoInt(subject), DemoInt(persoon), DemoInt(produktType), DemoInt(rol)});
}

// Writes one business: a SUBJECT row, a BEDRIJF row, its persons and roles, and the optional
// dependent rows, then records the subject.
void TDemoSubjects::Business(TDemoRandom& random) {
    const auto& kinds = DemoNames::BusinessKinds();
    TDemoSubject s;
    s.Id = ++FNextSubject;
    s.Business = true;
    s.BedrijfId = ++FNextBedrijf;
    // Weighted returns an index, used directly as the position in BusinessKinds.
    s.Kind = random.Weighted(DemoNames::BusinessKindWeights());
    const TDemoBusinessKind& kind = kinds[s.Kind];
    s.Address = &FAddresses.BusinessAddress(random);
    s.Naam = DemoNames::BusinessName(random, s.Kind, s.Address->Plaats);
    const TDemoPersonName owner = DemoNames::Person(random);
    s.Contact = owner.Full();
    s.Deleted = random.Chance(0.03);
    // Kinds with GamingMachines get machines 70% of the time, other catering kinds 8%, and all
    // other kinds never.
    s.Gaming = kind.GamingMachines ? random.Chance(0.7) : (kind.Horeca && random.Chance(0.08));

    // Sportkantine and Buurthuis get fixed legal forms 8 and 7. All other kinds draw an index 0 to
    // 7 from the weights and add one, so index 3 (weight 35) gives legal form 4.
    int rechtsvorm;
    if (kind.Prefix == "Sportkantine") {
        rechtsvorm = 8;
    } else if (kind.Prefix == "Buurthuis") {
        rechtsvorm = 7;
    } else {
        static const std::vector<int> weights = {3, 30, 15, 35, 1, 1, 3, 2};
        rechtsvorm = static_cast<int>(random.Weighted(weights)) + 1;
    }
    const std::string legal = DemoNames::LegalName(random, s.Naam, owner.Achternaam, rechtsvorm);
    // The order of the tests matters: a Slijterij gets 2 even with a legal form of 7 or more, and
    // only other kinds with such a legal form get 3.
    int ondernemingsvorm = 1;
    if (kind.Prefix == "Slijterij") {
        ondernemingsvorm = 2;
    } else if (rechtsvorm >= 7) {
        ondernemingsvorm = 3;
    } else if (kind.Prefix == "Lunchroom" || kind.Prefix == "Speelautomatenhal" || kind.Prefix == "Club") {
        ondernemingsvorm = 4;
    }
    // Subject kinds other than the five listed keep 0, which DemoRef writes as null in BEDRIJF.
    int ondernemingstype = 0;
    if (kind.SubjectSoort == "Café")
        ondernemingstype = 1;
    if (kind.SubjectSoort == "Restaurant")
        ondernemingstype = 2;
    if (kind.SubjectSoort == "Hotel")
        ondernemingstype = 3;
    if (kind.SubjectSoort == "Discotheek")
        ondernemingstype = 4;
    if (kind.SubjectSoort == "Cafetaria")
        ondernemingstype = 5;

    const TDemoAddress& a = *s.Address;
    // One subject in ten is put in area 1 instead of its address's area.
    const int gebied = random.Chance(0.1) ? 1 : a.Gebied;
    const std::string phone = DemoNames::PhoneNumber(random);
    FTables->subject.Add({DemoInt(s.Id), DemoText(s.Naam), DemoText(a.Line()), DemoText(s.Contact),
                          DemoText(phone), DemoText(kind.SubjectSoort),
                          DemoInt(FReference.SubjectSoortId(kind.SubjectSoort)), DemoInt(a.Stadsdeel),
                          DemoInt(gebied), DemoInt(s.Deleted ? 1 : 0)});

    // Preferred postal address: mostly the establishment itself, else a postal address or a PO box.
    const int pref = static_cast<int>(random.Weighted({75, 15, 10}));
    // All postal fields default to null; they are only filled for the cases below.
    TDemoValue postStraat = DemoNull(), postPostcode = DemoNull(), postPlaats = DemoNull();
    TDemoValue postbus = DemoNull(), postbPostcode = DemoNull(), postbPlaats = DemoNull();
    // The postal address is also filled for one in ten businesses whose preferred choice is not 1,
    // so these fields can be set while PREF_ADRES says 0 or 2.
    if (pref == 1 || random.Chance(0.1)) {
        const TDemoAddress& home = FAddresses.HomeAddress(random);
        const bool elsewhere = random.Chance(0.4);
        postStraat = DemoText(home.Line());
        // In 40% of cases the postcode is made up. For example, Range gives 5231 and the letter
        // offsets 2 and 7, which gives "5231 CH", and the town comes from OtherTowns instead of
        // the home address.
        postPostcode = DemoText(elsewhere ? Format("%04d %c%c", static_cast<int>(random.Range(1000, 9999)),
                                                   static_cast<char>('A' + random.Range(0, 25)),
                                                   static_cast<char>('A' + random.Range(0, 25)))
                                          : home.PostcodeWithBlank());
        postPlaats = DemoText(elsewhere ? random.Pick(DemoNames::OtherTowns()) : home.Plaats);
    }
    // The PO box is only filled when the preferred choice is 2, with a postcode between 5600 AA
    // and 5699 AA in the first place of Places.
    if (pref == 2) {
        postbus = DemoText(Format("Postbus %d", static_cast<int>(random.Range(1, 9999))));
        postbPostcode = DemoText(Format("%04d AA", static_cast<int>(random.Range(5600, 5699))));
        postbPlaats = DemoText(DemoNames::Places()[0]);
    }
    // Between 200 days and 30 years before Today; it is reused below as the founding date of a
    // legal person.
    const double kvkDate = FContext.Today - static_cast<double>(random.Range(200, 30 * 365));
    // PREF_ADRES becomes null only for some businesses whose choice was 0; ONDERNEMINGSVORMNR is
    // null in 5% and RECHTSVORMNR in 3% of rows.
    FTables->bedrijf.Add({DemoInt(s.BedrijfId),
                          DemoInt(s.Id),
                          DemoText(s.Naam),
                          DemoText(legal),
                          DemoText(a.Line()),
                          DemoText(random.Chance(0.7) ? a.PostcodeWithBlank() : a.Postcode),
                          DemoText(a.Plaats),
                          random.Chance(0.1) && pref == 0 ? DemoNull() : DemoInt(pref),
                          postStraat,
                          postPostcode,
                          postPlaats,
                          postbus,
                          postbPostcode,
                          postbPlaats,
                          DemoText(s.Contact),
                          DemoText(DemoNames::KvkNumber(random)),
                          random.Chance(0.9) ? DemoMoment(kvkDate) : DemoNull(),
                          DemoText(phone),
                          random.Chance(0.25) ? DemoText(DemoNames::PhoneNumber(random)) : DemoNull(),
                          DemoText(DemoNames::MailAddress("info", s.Naam)),
                          DemoText(random.Pick(kDescriptions)),
                          random.Chance(0.6) ? DemoText(DemoNames::WebAddress(s.Naam)) : DemoNull(),
                          rechtsvorm >= 7 ? DemoText("Bevorderen van sport en ontmoeting") : DemoNull(),
                          random.Chance(0.12) ? DemoBlob(random.Pick(kBijzonderheden)) : DemoNull(),
                          random.Chance(0.05) ? DemoNull() : DemoInt(ondernemingsvorm),
                          DemoRef(ondernemingstype),
                          random.Chance(0.03) ? DemoNull() : DemoInt(rechtsvorm)});

    // Persons: the owner as entrepreneur and applicant, usually one or two managers besides.
    const int produkt = kind.Horeca || kind.Prefix == "Slijterij" ? 1 : 3;
    // The owner always gets roles 0 and 3 under the business's product type; for product type 1
    // the owner also gets role 1 under product type 3.
    const int ownerId = NewPersoon(random, owner, FAddresses.HomeAddress(random));
    s.Persons.push_back(ownerId);
    Role(s.Id, ownerId, produkt, 0);
    Role(s.Id, ownerId, produkt, 3);
    if (produkt == 1)
        Role(s.Id, ownerId, 3, 1);
    // Zero to three managers, weighted 25/45/20/10 by count.
    const int managers = static_cast<int>(random.Weighted({25, 45, 20, 10}));
    for (int m = 0; m < managers; ++m) {
        int manager;
        // FAllPersons already holds this business's owner, so the reused manager can also be the
        // owner.
        if (!FAllPersons.empty() && random.Chance(0.1)) {
            manager = random.Pick(FAllPersons);  // one manager serving several businesses
        } else {
            manager = NewPersoon(random, DemoNames::Person(random), FAddresses.HomeAddress(random));
        }
        s.Persons.push_back(manager);
        // Role 5 appears three times, so it is drawn with a chance of 3 in 9.
        static const std::vector<int> roles = {5, 5, 5, 4, 6, 7, 8, 9, 11};
        Role(s.Id, manager, produkt, random.Pick(roles));
    }
    // For these legal forms a legal person is written: ISRECHTSPERSOON 1, the legal name as NAAM
    // and ACHTERNAAM, and the KvK date as its date. It gets role 2 but is not added to
    // FAllPersons.
    if (rechtsvorm == 4 || rechtsvorm == 5 || rechtsvorm == 7 || rechtsvorm == 8) {
        const int legalId = ++FNextPersoon;
        FTables->persoon.Add({DemoInt(legalId), DemoInt(1), DemoText(legal), DemoNull(), DemoNull(),
                              DemoText(legal), DemoText(a.Line()), DemoText(a.PostcodeWithBlank()),
                              DemoText(a.Plaats), DemoNull(), DemoText(phone), DemoNull(), DemoNull(),
                              DemoNull(), DemoMoment(kvkDate), DemoNull(), DemoNull(), DemoNull(),
                              DemoNull()});
        Role(s.Id, legalId, produkt, 2);
    }

    if (kind.Horeca && random.Chance(0.45)) {
        // A catering business gets terraces in 45% of cases, 80% of them one and the rest two; the
        // area is Range times 100, so a draw of 35 gives 3500.
        const int terraces = random.Chance(0.8) ? 1 : 2;
        for (int t = 0; t < terraces; ++t) {
            FTables->terras.Add(
                {DemoInt(++FNextTerras), DemoInt(s.BedrijfId), DemoInt(random.Range(8, 120) * 100)});
        }
    }
    // Zero to three rooms, each with an area drawn between 1500 and 40000.
    const int rooms = static_cast<int>(random.Weighted({10, 55, 25, 10}));
    for (int r = 0; r < rooms; ++r) {
        FTables->lokaliteit.Add({DemoInt(s.BedrijfId), DemoInt(random.Range(1500, 40000))});
    }
    if (s.Gaming) {
        // Only a Speelautomatenhal of a gaming kind gets between 10 and 40 machines; any other
        // gaming business gets between 1 and 3.
        const int machines = kind.GamingMachines && kind.Prefix == "Speelautomatenhal"
                                 ? static_cast<int>(random.Range(10, 40))
                                 : static_cast<int>(random.Range(1, 3));
        // 85% of the machines share this one operator; the others each draw their own.
        const int operatorId = random.Pick(FReference.Exploitanten());
        for (int m = 0; m < machines; ++m) {
            FTables->speelauto.Add(
                {DemoInt(++FNextSpeelauto), DemoInt(s.BedrijfId), DemoInt(random.Chance(0.4) ? 1 : 2),
                 DemoInt(random.Chance(0.85) ? operatorId : random.Pick(FReference.Exploitanten()))});
        }
    }
    if (random.Chance(0.9)) {
        const auto& teams = FReference.PolitieTeams();
        // The police team is chosen by district modulo the number of teams, so district 7 with 3
        // teams gets teams[1]; the team count must not be zero.
        FTables->bedrijfInst.Add({DemoInt(s.BedrijfId),
                                  DemoInt(teams[static_cast<std::size_t>(a.Stadsdeel) % teams.size()]),
                                  DemoInt(1)});
    }
    if (random.Chance(0.2)) {
        // TYPEINST 2 marks the other authority, next to 1 for the police team.
        FTables->bedrijfInst.Add(
            {DemoInt(s.BedrijfId), DemoInt(random.Pick(FReference.OtherInstanties())), DemoInt(2)});
    }

    // An archived copy of the business from before a change of name or address.
    if (random.Chance(0.25)) {
        // The archived name, contact and address each keep the current value by chance and are
        // otherwise drawn anew; the owner is linked to the copy with role 3.
        s.GesBedrijfId = ++FNextGesBedrijf;
        const TDemoPersonName previous = DemoNames::Person(random);
        FTables->gesBedrijf.Add(
            {DemoInt(s.GesBedrijfId), DemoInt(s.BedrijfId),
             DemoText(random.Chance(0.5) ? s.Naam : DemoNames::BusinessName(random, s.Kind, a.Plaats)),
             DemoText(random.Chance(0.6) ? s.Contact : previous.Full()),
             DemoText(random.Chance(0.7) ? a.Line() : FAddresses.BusinessAddress(random).Line())});
        FTables->gesRolpersoon.Add({DemoInt(ownerId), DemoInt(s.GesBedrijfId), DemoInt(produkt), DemoInt(3)});
    }

    Notes(random, s);
    // The index is taken before push_back, so it is the position the subject gets in FSubjects.
    FBusinesses.push_back(FSubjects.size());
    FSubjects.push_back(std::move(s));
}

// Writes one private person subject: the SUBJECT and SUBPERSOON rows, and optionally an address
// link and a PERSOON row.
void TDemoSubjects::Person(TDemoRandom& random) {
    TDemoSubject s;
    s.Id = ++FNextSubject;
    s.Business = false;
    const TDemoPersonName name = DemoNames::Person(random);
    s.Address = &FAddresses.HomeAddress(random);
    s.Naam = name.Full();
    s.Contact = name.Full();
    s.Deleted = random.Chance(0.03);
    const TDemoAddress& a = *s.Address;
    // Organisers (60%) get the kind "Evenementenorganisatie" and the third sub-person kind; all
    // others get "Particulier" and a random sub-person kind.
    const bool organiser = random.Chance(0.6);
    const std::string soort = organiser ? "Evenementenorganisatie" : "Particulier";
    FTables->subject.Add({DemoInt(s.Id), DemoText(s.Naam), DemoText(a.Line()), DemoText(s.Contact),
                          DemoText(DemoNames::MobileNumber(random)), DemoText(soort),
                          DemoInt(FReference.SubjectSoortId(soort)), DemoInt(a.Stadsdeel),
                          DemoInt(random.Chance(0.1) ? 1 : a.Gebied), DemoInt(s.Deleted ? 1 : 0)});
    const int subpersoon = ++FNextSubpersoon;
    const auto& soorten = FReference.SubpersoonSoorten();
    // Preferred address 0, 1 or 2, weighted 85/10/5. Choice 1 fills the postal fields with a
    // random home line and a fixed postcode, and choice 2 fills the PO box fields.
    const int pref = static_cast<int>(random.Weighted({85, 10, 5}));
    // An organiser reads soorten[2], so the reference data must provide at least three sub-person
    // kinds.
    FTables->subpersoon.Add(
        {DemoInt(subpersoon), DemoInt(s.Id), DemoInt(organiser ? soorten[2] : random.Pick(soorten)),
         DemoText(DemoNames::Bsn(random)), DemoText(name.Voornaam),
         DemoText(name.Tussenvoegsel.empty() ? name.Achternaam : name.Tussenvoegsel + " " + name.Achternaam),
         DemoText(a.Line()), DemoText(a.PostcodeWithBlank()), DemoText(a.Plaats), DemoInt(pref),
         pref == 1 ? DemoText(FAddresses.HomeAddress(random).Line()) : DemoNull(),
         pref == 1 ? DemoText("5612 BC") : DemoNull(),
         pref == 1 ? DemoText(DemoNames::Places()[0]) : DemoNull(),
         pref == 2 ? DemoText(Format("Postbus %d", static_cast<int>(random.Range(1, 999)))) : DemoNull(),
         pref == 2 ? DemoText("5600 AA") : DemoNull(),
         pref == 2 ? DemoText(DemoNames::Places()[0]) : DemoNull(), DemoText(name.Full())});
    // 15% of sub-persons are linked to the id of a random home address, not to their own address.
    if (random.Chance(0.15)) {
        FTables->subpersoonOpAdres.Add({DemoInt(subpersoon), DemoInt(FAddresses.HomeAddress(random).Id)});
    }
    // Half of them also get a PERSOON record at the same address, with role 0 under product type
    // 22.
    if (random.Chance(0.5)) {
        const int persoon = NewPersoon(random, name, a);
        s.Persons.push_back(persoon);
        Role(s.Id, persoon, 22, 0);
    }
    Notes(random, s);
    FPersonSubjects.push_back(FSubjects.size());
    FSubjects.push_back(std::move(s));
}

// Adds free notes to any subject; only businesses also get info fields.
void TDemoSubjects::Notes(TDemoRandom& random, const TDemoSubject& s) {
    if (random.Chance(0.25)) {
        FTables->aantekening.Add(
            {DemoInt(s.Id), DemoText("bijzonderheden"), DemoBlob(random.Pick(kBijzonderheden))});
    }
    // The consultation note always has the same fixed text.
    if (random.Chance(0.1)) {
        FTables->aantekening.Add({DemoInt(s.Id), DemoText("Overleg"),
                                  DemoBlob("Overleg gevoerd met de ondernemer over de openingstijden.")});
    }
    if (s.Business && random.Chance(0.5)) {
        const auto& fields = FReference.InfoFields();
        // Between one and three info rows; a field can be drawn more than once, which gives
        // several rows for the same INFONR.
        const int n = static_cast<int>(random.Range(1, 3));
        for (int i = 0; i < n; ++i) {
            const TDemoInfoField& field = random.Pick(fields);
            FTables->subjectInfo.Add({DemoInt(s.Id), DemoInt(field.Id), DemoText(random.Pick(field.Texts))});
        }
    }
}
