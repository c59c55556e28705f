/*
 * Drives TmodDataParent, and TmodPersoonLib built on it, against a test database through the
 * SessionTest fixture. Each test adds rows with db.AddRow, calls lookups on a data object that
 * shares the fixture's session, and checks the text, number or list it returns. Sent counts the
 * statements that contain a given text, so it shows which lookups are cached and when a cache is
 * read again. The merge tests read back through the fixture's own connection, so they see only
 * committed work. The PersoonLib fixture wires an ini-settings object and the data object into the
 * person library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "XODateTime.h"
#include "modDataParent.h"
#include "modPelvanIniFile.h"
#include "modPersoonLib.h"

namespace {

// Every test below gets a fresh TmodDataParent on the fixture's session, so its lookups run over
// the same database that db.AddRow fills.
class DataParent : public SessionTest {
  protected:
    TmodDataParent data{&session};
};

// ---- Texts by id ----

TEST_F(DataParent, TextLookupsGiveTheTextOrEmpty) {
    // Each lookup table gets one row with the same id 901, so one id checks that every getter
    // reads its own table and text column: NAAM for groups and users, BESCHRIJVING elsewhere.
    db.AddRow("OVERTREDINGTYPE", {{"OVERTREDINGTYPEID", 901}, {"BESCHRIJVING", "Geluidsoverlast"}});
    db.AddRow("BEZWAARBEROEPTYPE", {{"BEZWAARBEROEPTYPEID", 901}, {"BESCHRIJVING", "Hoger beroep"}});
    db.AddRow("MAATREGEL", {{"MAATREGELID", 901}, {"BESCHRIJVING", "Sluiting"}});
    db.AddRow("OVERTREDINGGROEP", {{"OVERTREDINGGROEPID", 901}, {"NAAM", "Horeca"}});
    db.AddRow("GEBIED", {{"GEBIEDID", 901}, {"BESCHRIJVING", "Centrum"}});
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 901}, {"NAAM", "Jansen"}});
    db.AddRow("ZAAKINITIATOR", {{"ZAAKINITIATORID", 901}, {"BESCHRIJVING", "Balie"}});
    // A row whose text is NULL: the getter gives an empty string, the same answer as for a missing
    // id.
    db.AddRow("GEBIED", {{"GEBIEDID", 902}, {"BESCHRIJVING", nullptr}});

    EXPECT_EQ(data.GetAanleiding(901), "Geluidsoverlast");
    EXPECT_EQ(data.GetBeroepType(901), "Hoger beroep");
    EXPECT_EQ(data.GetBeslissing(901), "Sluiting");
    EXPECT_EQ(data.GetDossiersoort(901), "Horeca");
    EXPECT_EQ(data.GetGebiedsNaam(901), "Centrum");
    EXPECT_EQ(data.GetGebruikerNaam(901), "Jansen");
    EXPECT_EQ(data.GetZaakInitiator(901), "Balie");
    EXPECT_EQ(data.GetGebiedsNaam(902), "");

    // Negative and unknown ids give an empty string, not an error.
    EXPECT_EQ(data.GetAanleiding(-5), "");
    EXPECT_EQ(data.GetBeroepType(999), "");
    EXPECT_EQ(data.GetBeslissing(999), "");
    EXPECT_EQ(data.GetDossiersoort(999), "");
    EXPECT_EQ(data.GetGebiedsNaam(999), "");
    EXPECT_EQ(data.GetGebruikerNaam(999), "");
    EXPECT_EQ(data.GetZaakInitiator(999), "");
}

TEST_F(DataParent, PoliceTeamOfABusiness) {
    db.AddRow("INSTANTIE", {{"INSTANTIEID", 1}, {"REGIO", "Team Noord"}, {"TYPEINST", 1}});
    db.AddRow("INSTANTIE", {{"INSTANTIEID", 2}, {"REGIO", "Brandweer"}, {"TYPEINST", 2}});
    // The business has two links and the one of type 2 is added first. Getting Team Noord shows
    // that the lookup picks the link of type 1, not simply the first row.
    db.AddRow("BEDRIJF_INST", {{"BEDRIJFNR", 5}, {"INSTANTIENR", 2}, {"TYPEINST", 2}});
    db.AddRow("BEDRIJF_INST", {{"BEDRIJFNR", 5}, {"INSTANTIENR", 1}, {"TYPEINST", 1}});
    EXPECT_EQ(data.GetPolitieTeamNaam(5), "Team Noord");
    // A business without any link gives an empty name.
    EXPECT_EQ(data.GetPolitieTeamNaam(6), "");
}

TEST_F(DataParent, DescriptionsInLowerCaseWithTheirDefaults) {
    db.AddRow("ONDERNEMINGSTYPE", {{"ONDERNEMINGSTYPEID", 901}, {"BESCHRIJVING", "Grand Café"}});
    db.AddRow("ONDERNEMINGSVORM", {{"ONDERNEMINGSVORMID", 901}, {"BESCHRIJVING", "Slijterij"}});
    db.AddRow("ONDERNEMINGSVORM", {{"ONDERNEMINGSVORMID", 902}, {"BESCHRIJVING", nullptr}});
    db.AddRow("RECHTSVORM", {{"RECHTSVORMID", 901}, {"BESCHRIJVING", "BV"}});

    // Known ids give the description in lower case, the é included. Unknown ids give a fixed
    // default that differs per getter: onbekend for type and legal form, overig for form.
    EXPECT_EQ(data.GetOndernemingsTypeBeschrijving(901), "grand café");
    EXPECT_EQ(data.GetOndernemingsTypeBeschrijving(999), "onbekend");
    EXPECT_EQ(data.GetOndernemingsVormBeschrijving(901), "slijterij");
    EXPECT_EQ(data.GetOndernemingsVormBeschrijving(999), "overig");
    // a row without a description is no missing row
    EXPECT_EQ(data.GetOndernemingsVormBeschrijving(902), "");
    EXPECT_EQ(data.GetRechtsvormBeschrijving(901), "bv");
    EXPECT_EQ(data.GetRechtsvormBeschrijving(999), "onbekend");
}

// Id lookups give -1 both for a missing row (72) and for a NULL column (71).
TEST_F(DataParent, NumbersOrMinusOne) {
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 40}, {"SUBJECTNR", 4}});
    db.AddRow("ZAAK", {{"ZAAKID", 70}, {"SUBJECTNR", 4}});
    db.AddRow("ZAAK", {{"ZAAKID", 71}, {"SUBJECTNR", nullptr}});
    EXPECT_EQ(data.GetBedrijfIDFromSubjectID(4), 40);
    EXPECT_EQ(data.GetBedrijfIDFromSubjectID(5), -1);
    EXPECT_EQ(data.GetSubjectIDByZaakID(70), 4);
    EXPECT_EQ(data.GetSubjectIDByZaakID(71), -1);
    EXPECT_EQ(data.GetSubjectIDByZaakID(72), -1);
}

// ---- Caches ----

TEST_F(DataParent, ProductTypeCacheIsFilledOnce) {
    // Product types 1 and 3 are already in the test database. The first call reads the whole table
    // into the cache, and later calls, even one for a missing id, are answered from it.
    EXPECT_EQ(data.GetProduktType(1), "Drank en Horeca");
    EXPECT_EQ(data.GetProduktType(9999), "");
    EXPECT_EQ(data.GetProduktType(3), "Exploitatie");
    // One full-table read served all three lookups.
    EXPECT_EQ(Sent("SELECT * FROM PRODUKTTYPE"), 1);
    // a row added later is not seen: the cache is not refreshed while it holds lines
    db.AddRow("PRODUKTTYPE", {{"PRODUKTTYPEID", 9999}, {"BESCHRIJVING", "Nieuw"}});
    EXPECT_EQ(data.GetProduktType(9999), "");
    EXPECT_EQ(Sent("SELECT * FROM PRODUKTTYPE"), 1);
}

TEST_F(DataParent, ApvModuleCacheIsFilledOnce) {
    // After the first lookup fills the cache, a miss and another hit send no further query.
    db.AddRow("APVMODULE", {{"APVMODULEID", 1}, {"NAAM", "Terras"}});
    db.AddRow("APVMODULE", {{"APVMODULEID", 2}, {"NAAM", "Kansspel"}});
    EXPECT_EQ(data.GetAPVModuleNaam(2), "Kansspel");
    EXPECT_EQ(data.GetAPVModuleNaam(3), "");
    EXPECT_EQ(data.GetAPVModuleNaam(1), "Terras");
    EXPECT_EQ(Sent("SELECT * FROM APVMODULE"), 1);
}

// Unlike the product cache, an empty fill leaves this cache open to a new read, and
// UpdateStadsdeelCacheList forces a reread.
TEST_F(DataParent, DistrictCacheIsRefilledOnDemand) {
    // an empty table leaves the cache empty, so the next lookup asks again
    EXPECT_EQ(data.GetStadsdeel(1), "");
    EXPECT_EQ(data.GetStadsdeel(1), "");
    EXPECT_EQ(Sent("SELECT * FROM STADSDEEL"), 2);
    db.AddRow("STADSDEEL", {{"STADSDEELID", 1}, {"NAAM", "West"}});
    EXPECT_EQ(data.GetStadsdeel(1), "West");
    db.Execute("UPDATE STADSDEEL SET NAAM='Oost' WHERE STADSDEELID=1");
    // The update is not seen while the cache still holds the old row.
    EXPECT_EQ(data.GetStadsdeel(1), "West");
    data.UpdateStadsdeelCacheList();
    EXPECT_EQ(data.GetStadsdeel(1), "Oost");
    // Reads traced: two for the empty lookups, one after the insert, one by
    // UpdateStadsdeelCacheList; the last lookup is served from the refreshed cache.
    EXPECT_EQ(Sent("SELECT * FROM STADSDEEL"), 4);
}

// ---- List fillers ----

TEST_F(DataParent, ProductTypeListWithPairsOrderedByDescription) {
    // The old item must be gone afterwards, which shows the list is cleared before it is filled.
    TComboItems items{{"oud", 5}};
    // With pairs on, rows are ordered by description, and each item carries the product type id as
    // key and -1 as value.
    data.GetProduktTypeList(items, "WHERE PRODUKTTYPEID IN (1, 3, 22)", true);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Text, "Drank en Horeca");
    EXPECT_EQ(items[1].Text, "Evenementenvergunning");
    EXPECT_EQ(items[2].Text, "Exploitatie");
    ASSERT_NE(items[1].KeyValue(), nullptr);
    EXPECT_EQ(items[1].KeyValue()->Key(), 22);
    EXPECT_EQ(items[1].KeyValue()->Value(), -1);
}

TEST_F(DataParent, ProductTypeListAsIdLinesOrderedById) {
    TComboItems items;
    // Without pairs, each text becomes id=description and rows come in id order, although the
    // clause lists 22 first; no value is attached.
    data.GetProduktTypeList(items, "WHERE PRODUKTTYPEID IN (22, 3, 1)", false);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Text, "1=Drank en Horeca");
    EXPECT_EQ(items[2].Text, "22=Evenementenvergunning");
    EXPECT_FALSE(items[0].HasValue());
}

TEST_F(DataParent, ApvListIsAppended) {
    db.AddRow("APVMODULE", {{"APVMODULEID", 1}, {"NAAM", "Terras"}});
    db.AddRow("APVMODULE", {{"APVMODULEID", 2}, {"NAAM", "Kansspel"}});
    // This list is not cleared: the preset item stays first and the modules follow.
    TComboItems items{{"Drank en Horeca", TIntKeyValue(1, -1)}};
    // With pairs, Kansspel gets key 20 and its module id 2 as value.
    data.GetAPVVergunningenList(items, true);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].Text, "Kansspel");
    EXPECT_EQ(items[1].KeyValue()->Key(), 20);
    EXPECT_EQ(items[1].KeyValue()->Value(), 2);
    // The second call appends in name order too, so Terras, id 1, comes last as 1=Terras.
    data.GetAPVVergunningenList(items, false);
    EXPECT_EQ(items.back().Text, "1=Terras");
}

TEST_F(DataParent, IdListsAndTheirEmptyFirstItems) {
    db.AddRow("SUBJECTSOORT", {{"SUBJECTSOORTID", 2}, {"BESCHRIJVING", "Vereniging"}});
    db.AddRow("SUBJECTSOORT", {{"SUBJECTSOORTID", 1}, {"BESCHRIJVING", "Bedrijf"}});
    db.AddRow("SUBPERSOONSOORT", {{"SUBPERSOONSOORTID", 4}, {"BESCHRIJVING", "Beheerder"}});
    db.AddRow("STADSDEEL", {{"STADSDEELID", 8}, {"NAAM", "West"}});
    db.AddRow("STADSDEEL", {{"STADSDEELID", 3}, {"NAAM", "Oost"}});

    // The old item is dropped; Bedrijf, id 1, comes first although it was added second.
    TComboItems soorten{{"oud", 0}};
    data.GetSubjectSoortList(soorten);
    ASSERT_EQ(soorten.size(), 2u);
    EXPECT_EQ(soorten[0].Text, "Bedrijf");
    EXPECT_EQ(*soorten[0].Id(), 1);

    TComboItems sub;
    // With the flag on, an empty item with id -1 leads. Calling again with the flag off leaves one
    // item, so the list is emptied before refilling.
    data.GetSubpersoonsoortList(sub, true);
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_EQ(sub[0].Text, "");
    EXPECT_EQ(*sub[0].Id(), -1);
    EXPECT_EQ(*sub[1].Id(), 4);
    data.GetSubpersoonsoortList(sub, false);
    EXPECT_EQ(sub.size(), 1u);

    TComboItems delen;
    // The districts' empty first item has id 0, not -1 as in the subperson list; the sum accepts
    // either order of ids 3 and 8.
    data.GetStadsdelen(delen, true);
    ASSERT_EQ(delen.size(), 3u);
    EXPECT_EQ(delen[0].Text, "");
    EXPECT_EQ(*delen[0].Id(), 0);
    EXPECT_EQ(*delen[1].Id() + *delen[2].Id(), 11);

    TComboItems kanalen;
    data.GetZaakInitiatorList(kanalen);
    // This test adds no initiators, so the check holds for whatever rows the database has, and it
    // ties every list item back to GetZaakInitiator.
    const int rows = db.QueryInt("SELECT COUNT(*) FROM ZAAKINITIATOR");
    ASSERT_EQ(static_cast<int>(kanalen.size()), rows);
    for (const auto& item : kanalen) {
        ASSERT_NE(item.Id(), nullptr);
        EXPECT_EQ(data.GetZaakInitiator(*item.Id()), item.Text);
    }
}

// ---- Persons, subjects and cases ----

TEST_F(DataParent, NamesOfNaturalAndLegalPersons) {
    db.AddRow("PERSOON", {{"PERSOONID", 1},
                          {"ISRECHTSPERSOON", 0},
                          {"VOORNAAM", "Jan"},
                          {"TUSSENVOEGSEL", "van"},
                          {"ACHTERNAAM", "Dam"},
                          {"GEBOORTEDATUM", TSqlValue::Timestamp(1970, 3, 5)},
                          {"GEBOORTEPLAATS", "Zwolle"}});
    db.AddRow("PERSOON", {{"PERSOONID", 2}, {"ISRECHTSPERSOON", 0}, {"ACHTERNAAM", "Bakker"}});
    db.AddRow("PERSOON", {{"PERSOONID", 3},
                          {"ISRECHTSPERSOON", 1},
                          {"NAAM", "Horeca BV"},
                          {"ACHTERNAAM", "X"},
                          {"GEBOORTEDATUM", TSqlValue::Timestamp(2001, 12, 1)},
                          {"GEBOORTEPLAATS", "Breda"}});
    db.AddRow("PERSOON",
              {{"PERSOONID", 4}, {"ISRECHTSPERSOON", 1}, {"NAAM", ""}, {"ACHTERNAAM", "Stichting Y"}});

    // A natural person reads as tussenvoegsel achternaam, voornaam. The long form adds the birth
    // date with a short Dutch month and the place.
    EXPECT_EQ(data.GetPersoonNaam(1, "", false), "van Dam, Jan");
    EXPECT_EQ(data.GetPersoonNaam(1, "", true), "van Dam, Jan, geboren 5 mrt 1970 te Zwolle");
    // With only a surname there are no commas or empty parts.
    EXPECT_EQ(data.GetPersoonNaam(2, "", false), "Bakker");
    // A legal person uses NAAM and ignores ACHTERNAAM, and its long form names the founding date
    // and seat.
    EXPECT_EQ(data.GetPersoonNaam(3, "", false), "Horeca BV");
    EXPECT_EQ(data.GetPersoonNaam(3, "", true), "Horeca BV, opgericht 1 dec 2001, gevestigd te Breda");
    // With an empty NAAM, as for person 4, ACHTERNAAM is used instead.
    EXPECT_EQ(data.GetPersoonNaam(4, "", false), "Stichting Y");
    // An unknown id gives back the default text that was passed in.
    EXPECT_EQ(data.GetPersoonNaam(5, "niemand", false), "niemand");
}

TEST_F(DataParent, SubjectNameAndStreet) {
    db.AddRow("SUBJECT", {{"SUBJECTID", 4}, {"NAAM", "Café 't Hoekje"}, {"STRAAT", "Markt 1"}});
    std::string naam = "x", straat = "y";
    data.GetSubjectNaamAdres(4, naam, straat);
    EXPECT_EQ(naam, "Café 't Hoekje");
    EXPECT_EQ(straat, "Markt 1");
    // Both out parameters are overwritten even for a missing subject, here with empty strings over
    // the earlier values.
    data.GetSubjectNaamAdres(5, naam, straat);
    EXPECT_EQ(naam, "");
    EXPECT_EQ(straat, "");
}

TEST_F(DataParent, SpecialsFromANoteOrFromTheBusiness) {
    db.AddRow("AANTEKENING",
              {{"SUBJECTNR", 4}, {"NAAM", "Bijzonderheden"}, {"AANTEKENING", "Let op: terras"}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 6}, {"SUBJECTNR", 60}, {"BIJZONDERHEDEN", "Uit bedrijf"}});
    EXPECT_EQ(data.GetBijzonderheden(4), "Let op: terras");
    // without a note the number is looked up as business id
    EXPECT_EQ(data.GetBijzonderheden(6), "Uit bedrijf");
    // Neither a note nor a business for 7 gives an empty string.
    EXPECT_EQ(data.GetBijzonderheden(7), "");
}

TEST_F(DataParent, CaseDescriptionFallsBackInOrder) {
    // The five cases trace the order: the user's description first; for product type 22 the main
    // event's name; then the request reason; the registration number only when the flag is true.
    db.AddRow("ZAAK", {{"ZAAKID", 1}, {"PRODUKTTYPENR", 22}, {"USERDESCRIPTION", "Eigen omschrijving"}});
    db.AddRow("ZAAK", {{"ZAAKID", 2}, {"PRODUKTTYPENR", 22}, {"REDENAANVRAAG", "Nieuw"}});
    db.AddRow("HOOFDEVENT", {{"ZAAKNR", 2}, {"NAAM", "Koningsdag"}});
    db.AddRow("ZAAK", {{"ZAAKID", 3}, {"PRODUKTTYPENR", 1}, {"REDENAANVRAAG", "Verbouwing"}});
    db.AddRow("ZAAK", {{"ZAAKID", 4}, {"PRODUKTTYPENR", 22}, {"REGISTRATIENUMMER", "2024/17"}});
    // An event row for a case of product type 1 is not used, so case 3 falls through to its
    // reason.
    db.AddRow("HOOFDEVENT", {{"ZAAKNR", 3}, {"NAAM", "niet voor dit soort zaak"}});

    EXPECT_EQ(data.GetZaakBeschrijving(1, true), "Eigen omschrijving");
    EXPECT_EQ(data.GetZaakBeschrijving(2, false), "Koningsdag");
    EXPECT_EQ(data.GetZaakBeschrijving(3, true), "Verbouwing");
    EXPECT_EQ(data.GetZaakBeschrijving(4, false), "");
    EXPECT_EQ(data.GetZaakBeschrijving(4, true), "2024/17");
    EXPECT_EQ(data.GetZaakBeschrijving(5, true), "");
}

TEST_F(DataParent, ProcessOfASubject) {
    db.AddRow("PROCES", {{"PROCESID", 12}, {"SUBJECTNR", 4}, {"PRODUKTTYPENR", 1}});
    int procesID = 0;
    // On a match the process id goes to the out parameter; on no match (268) it is set to -1.
    EXPECT_TRUE(data.SubjectHeeftProces(4, 1, procesID));
    EXPECT_EQ(procesID, 12);
    EXPECT_FALSE(data.SubjectHeeftProces(4, 3, procesID));
    EXPECT_EQ(procesID, -1);
}

TEST_F(DataParent, ValidPermitHasNoEndDateOrOneInTheFuture) {
    // A NULL end date counts as valid, and so does one after now; one before now does not.
    db.AddRow("VERGUNNING",
              {{"VERGUNNINGID", 1}, {"SUBJECTNR", 4}, {"PRODUKTTYPENR", 1}, {"GELDIGHEIDSDATUM", nullptr}});
    db.AddRow("VERGUNNING", {{"VERGUNNINGID", 2},
                             {"SUBJECTNR", 5},
                             {"PRODUKTTYPENR", 1},
                             {"GELDIGHEIDSDATUM", TSqlValue::DateTime(Now() + 30)}});
    db.AddRow("VERGUNNING", {{"VERGUNNINGID", 3},
                             {"SUBJECTNR", 6},
                             {"PRODUKTTYPENR", 1},
                             {"GELDIGHEIDSDATUM", TSqlValue::DateTime(Now() - 30)}});
    EXPECT_TRUE(data.SubjectHeeftVergunning(4, 1));
    EXPECT_TRUE(data.SubjectHeeftVergunning(5, 1));
    EXPECT_FALSE(data.SubjectHeeftVergunning(6, 1));
    // Same subject, other product type: no permit.
    EXPECT_FALSE(data.SubjectHeeftVergunning(4, 3));
    // After the recorder is cleared, product type 0 gives false without any statement on the
    // permit table.
    recorder.Reset();
    EXPECT_FALSE(data.SubjectHeeftVergunning(4, 0));
    EXPECT_EQ(Sent("VERGUNNING"), 0);
}

// ---- Merging persons ----

class MergePersons : public DataParent {
  protected:
    // Three persons; 2 is the duplicate with a row in every linked table, and 3 has a child row
    // that the merge must leave alone.
    void SetUp() override {
        DataParent::SetUp();
        for (int id : {1, 2, 3}) {
            db.AddRow("PERSOON", {{"PERSOONID", id}, {"ACHTERNAAM", "Dam"}});
        }
        db.AddRow("KIND", {{"PERSOONNR", 2}});
        db.AddRow("SHV_PERSOON", {{"PERSOONNR", 2}});
        db.AddRow("DOCUMENTP", {{"PERSOONNR", 2}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 9}, {"PERSOONNR", 2}, {"PRODUKTTYPENR", 1}, {"ROLNR", 3}});
        db.AddRow("GES_ROLPERSOON",
                  {{"PERSOONNR", 2}, {"GES_BEDRIJFNR", 8}, {"PRODUKTTYPENR", 1}, {"ROLNR", 4}});
        db.AddRow("KIND", {{"PERSOONNR", 3}});
    }
    // Counts through the fixture's own connection; table and condition are pasted into the
    // statement as given.
    int Rows(const std::string& table, const std::string& where) {
        return db.QueryInt("SELECT COUNT(*) FROM " + table + " WHERE " + where);
    }
};

TEST_F(MergePersons, DuplicateIsReplacedByTheMainPersonAndCommitted) {
    // Person 1 is kept and 2 is merged into it.
    data.VeegDubbelPersoon(1, 2);
    // read through the fixture's own connection: only committed work is visible there
    EXPECT_EQ(Rows("PERSOON", "PERSOONID = 2"), 0);
    EXPECT_EQ(Rows("PERSOON", "PERSOONID IN (1, 3)"), 2);
    // For KIND and SHV_PERSOON only the absence of person 2 is checked; DOCUMENTP and both role
    // tables must point to 1 with their other columns unchanged.
    EXPECT_EQ(Rows("KIND", "PERSOONNR = 2"), 0);
    EXPECT_EQ(Rows("SHV_PERSOON", "PERSOONNR = 2"), 0);
    EXPECT_EQ(Rows("DOCUMENTP", "PERSOONNR = 1"), 1);
    EXPECT_EQ(Rows("ROLPERSOON", "PERSOONNR = 1 AND SUBJECTNR = 9 AND ROLNR = 3"), 1);
    EXPECT_EQ(Rows("GES_ROLPERSOON", "PERSOONNR = 1 AND GES_BEDRIJFNR = 8"), 1);
    EXPECT_EQ(Rows("KIND", "PERSOONNR = 3"), 1);
}

TEST_F(MergePersons, AFailingStepUndoesTheWholeMerge) {
    // A trigger that raises on every delete from PERSOON makes the removal of the duplicate fail.
    db.Execute("CREATE EXCEPTION PERSOON_VAST 'persoon kan niet weg'");
    db.Execute(
        "CREATE TRIGGER PERSOON_NIET_WEG FOR PERSOON BEFORE DELETE AS BEGIN EXCEPTION PERSOON_VAST; END");
    // The error reaches the caller, and every linked table still shows person 2, so whatever steps
    // ran before the failure were undone as well.
    EXPECT_ANY_THROW(data.VeegDubbelPersoon(1, 2));
    EXPECT_EQ(Rows("PERSOON", "PERSOONID = 2"), 1);
    EXPECT_EQ(Rows("KIND", "PERSOONNR = 2"), 1);
    EXPECT_EQ(Rows("SHV_PERSOON", "PERSOONNR = 2"), 1);
    EXPECT_EQ(Rows("DOCUMENTP", "PERSOONNR = 2"), 1);
    EXPECT_EQ(Rows("ROLPERSOON", "PERSOONNR = 2"), 1);
    EXPECT_EQ(Rows("GES_ROLPERSOON", "PERSOONNR = 2"), 1);
    // and the session still works
    EXPECT_EQ(data.GetPersoonNaam(2, "", false), "Dam");
}

// ---- Person descriptions ----

class PersoonLib : public DataParent {
  protected:
    // Person 1 has rows at subject 9: role 3 for product 3, roles 4 and 0 for product 1, and a
    // GES_ROLPERSOON row with role 9 at business 8. Person 2 serves only as a named proxy.
    void SetUp() override {
        DataParent::SetUp();
        db.AddRow("PERSOON",
                  {{"PERSOONID", 1}, {"VOORNAAM", "Jan"}, {"TUSSENVOEGSEL", "van"}, {"ACHTERNAAM", "Dam"}});
        db.AddRow("PERSOON", {{"PERSOONID", 2}, {"ACHTERNAAM", "Gevolmachtigde"}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 9}, {"PERSOONNR", 1}, {"PRODUKTTYPENR", 3}, {"ROLNR", 3}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 9}, {"PERSOONNR", 1}, {"PRODUKTTYPENR", 1}, {"ROLNR", 4}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 9}, {"PERSOONNR", 1}, {"PRODUKTTYPENR", 1}, {"ROLNR", 0}});
        db.AddRow("GES_ROLPERSOON",
                  {{"PERSOONNR", 1}, {"GES_BEDRIJFNR", 8}, {"PRODUKTTYPENR", 1}, {"ROLNR", 9}});
    }
    // Declared after the base and before lib, so both pointers given to lib refer to members that
    // are already built.
    TmodPelvanIniFile ini{&session};
    TmodPersoonLib lib{&session, &data, &ini};
};

TEST_F(PersoonLib, DescribesCurrentAndArchivedRoles) {
    // The third argument is the area and the fourth the product type. Product 1 gives the texts of
    // its roles joined, product 3 one role, and product 5, with no role, a fixed text.
    EXPECT_EQ(lib.GetPersoonBeschrijving(1, 9, 1, 1, -1, -1), "Bestuurder, leidinggevend, aanvrager");
    EXPECT_EQ(lib.GetPersoonBeschrijving(1, 9, 1, 3, -1, -1), "Ondernemer");
    EXPECT_EQ(lib.GetPersoonBeschrijving(1, 9, 1, 5, -1, -1), "Geen directe rol");
    // With subject 0 and business 8 the GES_ROLPERSOON row is described. A proxy id appends that
    // person's surname, and -1 leaves the name out.
    EXPECT_EQ(lib.GetPersoonBeschrijving(1, 0, 1, 1, 2, 8),
              "Bestuurder, heeft gevolmachtigd aan Gevolmachtigde");
    EXPECT_EQ(lib.GetPersoonBeschrijving(1, 0, 1, 1, -1, 8), "Bestuurder, heeft gevolmachtigd");
}

TEST_F(PersoonLib, AnyProductUsesTheLowestProductType) {
    // The product chosen is the lowest type the person has a role for, 1 here, and the flag adds
    // its product-type text in brackets. Subject 10 has no role, so the brackets stay empty.
    EXPECT_EQ(lib.GetPersoonBeschrijvingWillekeurigProdukt(9, 1, false),
              "Bestuurder, leidinggevend, aanvrager");
    EXPECT_EQ(lib.GetPersoonBeschrijvingWillekeurigProdukt(9, 1, true),
              "Bestuurder, leidinggevend, aanvrager (Drank en Horeca)");
    EXPECT_EQ(lib.GetPersoonBeschrijvingWillekeurigProdukt(10, 1, true), "Geen directe rol ()");
}

// Nothing is cached before the first description. The area-2 value read then selects the old texts
// for exploitation but not for APV.
TEST_F(PersoonLib, OldNamingIsReadOnceForTheFirstArea) {
    db.AddRow("GEBIED", {{"GEBIEDID", 2}, {"BESCHRIJVING", "Noord"}});
    db.AddRow("GEBIEDINST", {{"GEBIEDNR", 2}, {"INSTELLINGNR", 2003}, {"WAARDE", "ja"}});
    EXPECT_FALSE(lib.OudeNaamgevingCached());
    EXPECT_EQ(lib.GetPersoonBeschrijving(1, 9, 2, 3, -1, -1), "Exploitant, beheerder");
    EXPECT_TRUE(lib.OudeNaamgevingExploitatie());
    EXPECT_FALSE(lib.OudeNaamgevingAPV());
    // another area later does not change the decision
    EXPECT_EQ(lib.GetPersoonBeschrijving(1, 9, 1, 3, -1, -1), "Exploitant, beheerder");
    // One read of the old-naming setting served both calls.
    EXPECT_EQ(Sent("oude_naamgeving_ex"), 1);
}

}  // namespace
