#pragma once

// A handful of subjects with businesses, person records, terraces, notes, cases, permits, exemptions, free
// information fields, persons and addresses, shared by the tests of the subject search.
//
//  1 "Café de Kroon"       business: Dorpsstraat 1, 1000 AB Amsterdam, BV, horeca, 2 terraces (10 + 25),
//                          police team 7, district 1, area "Centrum" (2), note "Vergunning Verlopen", case
//                          2010-DH-001 (ext. EXT-77) with a Drank en Horeca permit, manager "de Vries"
//                          (BSN 123456782), info "Rookruimte" = "Rookruimte aanwezig"
//  2 "Eethuis Zuid"        business: Kerkweg 5, 2000 CD Utrecht, VOF, paracommercieel, 1 terrace (5),
//                          district 2, area "Zuid" (3), notes "geen bijzonderheden" and (other name)
//                          "Verlopen", case 2011-APV-17 with an APV permit of module 3 "Terras", info "Geen
//                          rookruimte"
//  3 "Pietersen"           person record: Dorpsstraat 9, 1500 EF Amsterdam, kind 2, BSN 999888777, found at
//                          address 555; case 2012-EV-3 (events) with an exemption granted 1-3-2012
//  4 "Oude Kroon"          deleted business: Dorpsstraat 3, 1000 ZZ Amsterdam
//  5 "O'Brien's Pub"       business: Hoofdstraat 3, postcode exactly "1000", Den Haag
//  6 "Ünïcode Bar"         business: Straße 8, 1999 ZZ Zürich; case 2013-APV-2 with an exemption of kind
//                          "Terras uitbreiding" granted 1-5-2013
//  7 "Bakker"              person record: Kerkweg 7, 3000 AA Utrecht, kind 1, BSN 111222333
//
// Persons (PERSOON): 301 Jan de Vries (role with subject 1), 302 Jan de Vries again (a duplicate, with a
// child, a history row, a document, a role with subject 2 and an archived role), 303 Anna Bakker (no
// subject), 304 a legal person.

class TTestDatabase;

void FillSubjectSearchData(TTestDatabase& db);
