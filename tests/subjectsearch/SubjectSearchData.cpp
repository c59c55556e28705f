/*
 * Fills a test database with one fixed set of rows for the subject search tests: lookup rows
 * first, then each subject with its business or person record, terraces, notes, cases, permits,
 * exemptions and info, then persons, roles and address objects. Rows are tied only through
 * matching number columns, for example BEDRIJF.SUBJECTNR to SUBJECT.SUBJECTID and TERRAS.BEDRIJFNR
 * to BEDRIJF.BEDRIJFID, so a changed id must be changed in every row that points at it. Several
 * rows nearly repeat others, such as two persons with one name and number, or one postcode written
 * three ways. Callers can add rows afterwards with ids that stay clear of these.
 */
#include "SubjectSearchData.h"

#include "TestDatabase.h"

void FillSubjectSearchData(TTestDatabase& db) {
    // These lookup ids are the ones the subjects below point at, such as GEBIEDNR 2 and 3,
    // STADSDEELNR 1 and 2 and SUBJECTSOORTNR 1 and 2.
    db.AddRow("GEBIED", {{"GEBIEDID", 2}, {"BESCHRIJVING", "Centrum"}});
    db.AddRow("GEBIED", {{"GEBIEDID", 3}, {"BESCHRIJVING", "Zuid"}});
    db.AddRow("STADSDEEL", {{"STADSDEELID", 1}, {"NAAM", "Binnenstad"}});
    db.AddRow("STADSDEEL", {{"STADSDEELID", 2}, {"NAAM", "Oost"}});
    db.AddRow("SUBJECTSOORT", {{"SUBJECTSOORTID", 1}, {"BESCHRIJVING", "Café"}});
    db.AddRow("SUBJECTSOORT", {{"SUBJECTSOORTID", 2}, {"BESCHRIJVING", "Restaurant"}});
    db.AddRow("SUBPERSOONSOORT", {{"SUBPERSOONSOORTID", 1}, {"BESCHRIJVING", "Bewoner"}});
    db.AddRow("SUBPERSOONSOORT", {{"SUBPERSOONSOORTID", 2}, {"BESCHRIJVING", "Overlast"}});
    // INSTANTIE 7 and 8 share TYPEINST 1 while 9 has 2; only 7 is linked to a business, through
    // the BEDRIJF_INST row further down.
    db.AddRow("INSTANTIE", {{"INSTANTIEID", 7}, {"REGIO", "Team Centrum"}, {"TYPEINST", 1}});
    db.AddRow("INSTANTIE", {{"INSTANTIEID", 8}, {"REGIO", "Team Zuid"}, {"TYPEINST", 1}});
    db.AddRow("INSTANTIE", {{"INSTANTIEID", 9}, {"REGIO", "Brandweer"}, {"TYPEINST", 2}});
    db.AddRow("APVMODULE", {{"APVMODULEID", 3}, {"NAAM", "Terras"}});
    db.AddRow("APVMODULE", {{"APVMODULEID", 4}, {"NAAM", "Standplaats"}});
    db.AddRow("TYPEONTHEFFING", {{"TYPEONTHEFFINGID", 1}, {"BESCHRIJVING", "Ontheffing sluitingstijd"}});
    db.AddRow("TYPEONTHEFFING", {{"TYPEONTHEFFINGID", 2}, {"BESCHRIJVING", "Terras uitbreiding"}});
    db.AddRow("INFOCHAPTER", {{"INFOCHAPTERID", 1}, {"CHAPTER", "Inrichting"}});
    // Chapters 1 and 2 carry the same name "Inrichting", so one chapter name stands for two ids.
    db.AddRow("INFOCHAPTER", {{"INFOCHAPTERID", 2}, {"CHAPTER", "Inrichting"}});
    db.AddRow("INFOCHAPTER", {{"INFOCHAPTERID", 3}, {"CHAPTER", "Personeel"}});
    db.AddRow("INFO", {{"INFOID", 11}, {"NAME", "Rookruimte"}, {"INFOCHAPTERNR", 1}});
    // INFO 12 repeats the name of INFO 11 under the other "Inrichting" chapter; subject 1 fills 11
    // and subject 2 fills 12, so both subjects answer a field named "Rookruimte".
    db.AddRow("INFO", {{"INFOID", 12}, {"NAME", "Rookruimte"}, {"INFOCHAPTERNR", 2}});
    db.AddRow("INFO", {{"INFOID", 13}, {"NAME", "Zitplaatsen"}, {"INFOCHAPTERNR", 2}});
    db.AddRow("INFO", {{"INFOID", 14}, {"NAME", "Portiers"}, {"INFOCHAPTERNR", 3}});

    // SUBJECTSOORTNR 1, STADSDEELNR 1 and GEBIEDNR 2 point at the lookup rows above; the rows that
    // follow reach this subject through SUBJECTNR 1.
    db.AddRow("SUBJECT", {{"SUBJECTID", 1},
                          {"NAAM", "Café de Kroon"},
                          {"CONTACTPERSOON", "Jan Jansen"},
                          {"SUBJECTSOORTNR", 1},
                          {"STADSDEELNR", 1},
                          {"GEBIEDNR", 2}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 101},
                          {"SUBJECTNR", 1},
                          {"HANDELSNAAM", "Kroon Horeca BV"},
                          {"STRAAT", "Dorpsstraat 1"},
                          {"POSTCODE", "1000 AB"},
                          {"PLAATS", "Amsterdam"},
                          {"KVKNUMMER", "12345678"},
                          {"RECHTSVORMNR", 4},
                          {"ONDERNEMINGSVORMNR", 1}});
    // Terraces hang off business id 101, not the subject id, and their OPPERVLAKTE values add up
    // to 1000 + 2500 = 3500 for subject 1.
    db.AddRow("TERRAS", {{"TERRASID", 1}, {"BEDRIJFNR", 101}, {"OPPERVLAKTE", 1000}});
    db.AddRow("TERRAS", {{"TERRASID", 2}, {"BEDRIJFNR", 101}, {"OPPERVLAKTE", 2500}});
    db.AddRow("BEDRIJF_INST", {{"BEDRIJFNR", 101}, {"INSTANTIENR", 7}, {"TYPEINST", 1}});
    // Notes are told apart by NAAM; this one is filed under "bijzonderheden".
    db.AddRow("AANTEKENING",
              {{"SUBJECTNR", 1}, {"NAAM", "bijzonderheden"}, {"AANTEKENING", "Vergunning Verlopen"}});
    db.AddRow("ZAAK", {{"ZAAKID", 1001},
                       {"SUBJECTNR", 1},
                       {"PRODUKTTYPENR", 1},
                       {"REGISTRATIENUMMER", "2010-DH-001"},
                       {"EXTERNEZAAKSLEUTEL", "EXT-77"},
                       {"AANVRAAGDD", TSqlValue::Timestamp(2010, 1, 5)}});
    // ZAAKNR 1001 ties the permit to the case above, and its AANVRAAGDATUM equals that case's
    // AANVRAAGDD.
    db.AddRow("VERGUNNING", {{"VERGUNNINGID", 5001},
                             {"SUBJECTNR", 1},
                             {"ZAAKNR", 1001},
                             {"PRODUKTTYPENR", 1},
                             {"AANVRAAGDATUM", TSqlValue::Timestamp(2010, 1, 5)},
                             {"VERLENINGDATUM", TSqlValue::Timestamp(2010, 2, 1)},
                             {"GELDIGHEIDSDATUM", TSqlValue::Timestamp(2015, 2, 1)}});
    db.AddRow("SUBJECTINFO", {{"SUBJECTNR", 1}, {"INFONR", 11}, {"INFOTEXT", "Rookruimte aanwezig"}});

    db.AddRow("SUBJECT", {{"SUBJECTID", 2},
                          {"NAAM", "Eethuis Zuid"},
                          {"CONTACTPERSOON", "Piet Zuidema"},
                          {"SUBJECTSOORTNR", 2},
                          {"STADSDEELNR", 2},
                          {"GEBIEDNR", 3}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 102},
                          {"SUBJECTNR", 2},
                          {"HANDELSNAAM", "Zuid VOF"},
                          {"STRAAT", "Kerkweg 5"},
                          {"POSTCODE", "2000 CD"},
                          {"PLAATS", "Utrecht"},
                          {"KVKNUMMER", "87654321"},
                          {"RECHTSVORMNR", 3},
                          {"ONDERNEMINGSVORMNR", 3}});
    db.AddRow("TERRAS", {{"TERRASID", 3}, {"BEDRIJFNR", 102}, {"OPPERVLAKTE", 500}});
    // This note's text contains its own name "bijzonderheden", and the next one puts "Verlopen"
    // under NAAM "overig", so subjects 1 and 2 both hold "Verlopen" in a note but only subject 1
    // holds it under "bijzonderheden".
    db.AddRow("AANTEKENING",
              {{"SUBJECTNR", 2}, {"NAAM", "bijzonderheden"}, {"AANTEKENING", "geen bijzonderheden"}});
    db.AddRow("AANTEKENING", {{"SUBJECTNR", 2}, {"NAAM", "overig"}, {"AANTEKENING", "Verlopen"}});
    db.AddRow("ZAAK", {{"ZAAKID", 1002},
                       {"SUBJECTNR", 2},
                       {"PRODUKTTYPENR", 20},
                       {"REGISTRATIENUMMER", "2011-APV-17"},
                       {"AANVRAAGDD", TSqlValue::Timestamp(2011, 5, 1)}});
    // APVMODULENR 3 refers to module "Terras"; no other permit carries a module.
    db.AddRow("VERGUNNING", {{"VERGUNNINGID", 5002},
                             {"SUBJECTNR", 2},
                             {"ZAAKNR", 1002},
                             {"PRODUKTTYPENR", 20},
                             {"APVMODULENR", 3},
                             {"AANVRAAGDATUM", TSqlValue::Timestamp(2011, 5, 1)},
                             {"VERLENINGDATUM", TSqlValue::Timestamp(2011, 6, 1)},
                             {"GELDIGHEIDSDATUM", TSqlValue::Timestamp(2012, 6, 1)}});
    db.AddRow("SUBJECTINFO", {{"SUBJECTNR", 2}, {"INFONR", 12}, {"INFOTEXT", "Geen rookruimte"}});

    // Subject 3 has no BEDRIJF row; its address and BSNUMMER live on SUBPERSOON 201.
    db.AddRow("SUBJECT", {{"SUBJECTID", 3}, {"NAAM", "Pietersen"}});
    db.AddRow("SUBPERSOON", {{"SUBPERSOONID", 201},
                             {"SUBJECTNR", 3},
                             {"SUBPERSOONSOORTNR", 2},
                             {"BSNUMMER", "999888777"},
                             {"ACHTERNAAM", "Pietersen"},
                             {"STRAAT", "Dorpsstraat 9"},
                             {"POSTCODE", "1500 EF"},
                             {"PLAATS", "Amsterdam"}});
    // Links person record 201 to address object 555 further down, whose POST_CD "1500EF" is the
    // same code without the space.
    db.AddRow("SUBPERSOONOPADRES", {{"SUBPERSOONNR", 201}, {"ADRESNR", 555}});
    db.AddRow("ZAAK", {{"ZAAKID", 1003},
                       {"SUBJECTNR", 3},
                       {"PRODUKTTYPENR", 22},
                       {"REGISTRATIENUMMER", "2012-EV-3"},
                       {"AANVRAAGDD", TSqlValue::Timestamp(2012, 1, 10)}});
    // The exemption refers to case 1003 and type 1 and has no id column of its own.
    db.AddRow("ONTHEFFING", {{"SUBJECTNR", 3},
                             {"ZAAKNR", 1003},
                             {"TYPEONTHEFFINGNR", 1},
                             {"DATUMVERLENING", TSqlValue::Timestamp(2012, 3, 1)}});

    // DELETED 1 marks subject 4; its street is Dorpsstraat and its postcode starts with 1000, as
    // for subject 1.
    db.AddRow("SUBJECT", {{"SUBJECTID", 4}, {"NAAM", "Oude Kroon"}, {"DELETED", 1}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 104},
                          {"SUBJECTNR", 4},
                          {"STRAAT", "Dorpsstraat 3"},
                          {"POSTCODE", "1000 ZZ"},
                          {"PLAATS", "Amsterdam"}});

    // Besides the apostrophe in the name, POSTCODE is just "1000", the leading part of subject 1's
    // and subject 4's codes.
    db.AddRow("SUBJECT", {{"SUBJECTID", 5}, {"NAAM", "O'Brien's Pub"}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 105},
                          {"SUBJECTNR", 5},
                          {"STRAAT", "Hoofdstraat 3"},
                          {"POSTCODE", "1000"},
                          {"PLAATS", "Den Haag"}});

    // Name, street and place all hold non-ASCII letters.
    db.AddRow("SUBJECT", {{"SUBJECTID", 6}, {"NAAM", "Ünïcode Bar"}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 106},
                          {"SUBJECTNR", 6},
                          {"STRAAT", "Straße 8"},
                          {"POSTCODE", "1999 ZZ"},
                          {"PLAATS", "Zürich"}});
    // Same PRODUKTTYPENR 20 as subject 2's case; the exemption below refers to TYPEONTHEFFING 2.
    db.AddRow("ZAAK", {{"ZAAKID", 1006},
                       {"SUBJECTNR", 6},
                       {"PRODUKTTYPENR", 20},
                       {"REGISTRATIENUMMER", "2013-APV-2"},
                       {"AANVRAAGDD", TSqlValue::Timestamp(2013, 4, 1)}});
    db.AddRow("ONTHEFFING", {{"SUBJECTNR", 6},
                             {"ZAAKNR", 1006},
                             {"TYPEONTHEFFINGNR", 2},
                             {"DATUMVERLENING", TSqlValue::Timestamp(2013, 5, 1)}});

    // Same surname as persons 303 and 304 below, but this is a subject's person record, not a
    // PERSOON row.
    db.AddRow("SUBJECT", {{"SUBJECTID", 7}, {"NAAM", "Bakker"}});
    // No SUBPERSOONOPADRES row names SUBPERSOON 207, and no address object has Kerkweg with house
    // number 7.
    db.AddRow("SUBPERSOON", {{"SUBPERSOONID", 207},
                             {"SUBJECTNR", 7},
                             {"SUBPERSOONSOORTNR", 1},
                             {"BSNUMMER", "111222333"},
                             {"ACHTERNAAM", "Bakker"},
                             {"STRAAT", "Kerkweg 7"},
                             {"POSTCODE", "3000 AA"},
                             {"PLAATS", "Utrecht"}});

    // Person 301 lives in the same street as business 101, with POSTCODE written "1000ab", in
    // lower case and without the space of "1000 AB".
    db.AddRow("PERSOON", {{"PERSOONID", 301},
                          {"VOORNAAM", "Jan"},
                          {"TUSSENVOEGSEL", "de"},
                          {"ACHTERNAAM", "Vries"},
                          {"STRAAT", "Dorpsstraat 1"},
                          {"POSTCODE", "1000ab"},
                          {"PLAATS", "Amsterdam"},
                          {"SOFINUMMER", "123456782"},
                          {"GEBOORTEDATUM", TSqlValue::Timestamp(1970, 3, 4)},
                          {"GEBOORTEPLAATS", "Haarlem"},
                          {"GESLACHT", "m"}});
    db.AddRow("ROLPERSOON", {{"SUBJECTNR", 1}, {"PERSOONNR", 301}, {"PRODUKTTYPENR", 1}, {"ROLNR", 5}});
    // Person 302 repeats 301's VOORNAAM, TUSSENVOEGSEL, ACHTERNAAM and SOFINUMMER but has no
    // address or birth data.
    db.AddRow("PERSOON", {{"PERSOONID", 302},
                          {"VOORNAAM", "Jan"},
                          {"TUSSENVOEGSEL", "de"},
                          {"ACHTERNAAM", "Vries"},
                          {"SOFINUMMER", "123456782"}});
    db.AddRow("ROLPERSOON", {{"SUBJECTNR", 2}, {"PERSOONNR", 302}, {"PRODUKTTYPENR", 1}, {"ROLNR", 5}});
    db.AddRow("GES_ROLPERSOON",
              {{"PERSOONNR", 302}, {"GES_BEDRIJFNR", 1}, {"PRODUKTTYPENR", 1}, {"ROLNR", 5}});
    // DOCUMENTP, KIND and SHV_PERSOON each get one row, all for person 302, as does GES_ROLPERSOON
    // above, so person 301 has none of these.
    db.AddRow("DOCUMENTP", {{"PERSOONNR", 302}});
    db.AddRow("KIND", {{"PERSOONNR", 302}});
    db.AddRow("SHV_PERSOON", {{"PERSOONNR", 302}});
    // Person 303 has no ROLPERSOON row, and GESLACHT "X" differs from 301's "m".
    db.AddRow("PERSOON",
              {{"PERSOONID", 303}, {"VOORNAAM", "Anna"}, {"ACHTERNAAM", "Bakker"}, {"GESLACHT", "X"}});
    // The only PERSOON row with NAAM set and the only one with ISRECHTSPERSOON 1.
    db.AddRow("PERSOON", {{"PERSOONID", 304},
                          {"NAAM", "Bakker Holding"},
                          {"ACHTERNAAM", "Bakker Holding"},
                          {"ISRECHTSPERSOON", 1}});

    // Address 555 is the one SUBPERSOONOPADRES points at; it alone fills HSLT and HSNR_TOEV, and
    // STR_NAAM_ZOEK holds the street in capitals.
    db.AddRow("BRS_ADRES_OBJECT", {{"ADRS_ID", 555},
                                   {"STR_NAAM_ZOEK", "DORPSSTRAAT"},
                                   {"STR_NAAM_OFFI", "Dorpsstraat"},
                                   {"HSNR", 9},
                                   {"HSLT", "a"},
                                   {"HSNR_TOEV", "2"},
                                   {"POST_CD", "1500EF"},
                                   {"WIJK", "W01: Centrum"},
                                   {"BUURT", "B12: Dorp"},
                                   {"WOONPLAATS", "Amsterdam"}});
    // Address 556 has the street, house number and postcode of business 101 and person 301, with
    // POST_CD "1000AB" written without the space.
    db.AddRow("BRS_ADRES_OBJECT", {{"ADRS_ID", 556},
                                   {"STR_NAAM_ZOEK", "DORPSSTRAAT"},
                                   {"STR_NAAM_OFFI", "Dorpsstraat"},
                                   {"HSNR", 1},
                                   {"POST_CD", "1000AB"},
                                   {"WIJK", "W01: Centrum"},
                                   {"BUURT", "B12: Dorp"},
                                   {"WOONPLAATS", "Amsterdam"}});
    // WIJK "Zonder code" is the only one without text before a colon.
    db.AddRow("BRS_ADRES_OBJECT", {{"ADRS_ID", 557},
                                   {"STR_NAAM_ZOEK", "DORPSWEG"},
                                   {"STR_NAAM_OFFI", "Dorpsweg"},
                                   {"HSNR", 4},
                                   {"POST_CD", "1001AA"},
                                   {"WIJK", "Zonder code"},
                                   {"BUURT", "B13: Weg"},
                                   {"WOONPLAATS", "Amsterdam"}});
    // Address 558 matches business 102's Kerkweg 5 and postcode 2000 CD.
    db.AddRow("BRS_ADRES_OBJECT", {{"ADRS_ID", 558},
                                   {"STR_NAAM_ZOEK", "KERKWEG"},
                                   {"STR_NAAM_OFFI", "Kerkweg"},
                                   {"HSNR", 5},
                                   {"POST_CD", "2000CD"},
                                   {"WIJK", "W02: Zuid"},
                                   {"BUURT", "B21: Kerk"},
                                   {"WOONPLAATS", "Utrecht"}});
}
