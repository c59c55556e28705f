/*
 * Checks the schema script behind TTestDatabase against what the programs expect of it. Each
 * statement in a fixed list of program statements must execute on one connection, and its
 * transaction is rolled back afterwards. Each name in a list of tables and a view must appear once
 * in RDB$RELATIONS. Reference rows, id sequences, column defaults and the address view must read
 * as the statements assume. gtest builds a new SchemaTest for each test, and one test checks that
 * two TTestDatabase instances are separate copies; the last test checks how TSqlValue renders SQL
 * literals.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace {

// Statements the programs send, with their placeholders filled as the programs fill them. Each must run
// against the schema script as it stands.
const char* const kProgramStatements[] = {
    "SELECT * FROM RDB$DATABASE",
    "select current_transaction from rdb$database",
    "SELECT GEN_ID(GEN_TERRASID,1) FROM RDB$DATABASE",
    "Select Count(*) from RDB$RELATION_FIELDS rf where lower(rf.RDB$RELATION_NAME) = 'zaak' and "
    "lower(rf.RDB$FIELD_NAME) = 'besluit'",
    "SELECT WAARDE FROM GEBIEDINST WHERE GEBIEDNR = 1 AND INSTELLINGNR IN (SELECT INSTELLINGID FROM "
    "INSTELLING "
    "WHERE LOWER(NAAM)='koppeling_stratentabel')",
    "select gebiedid from gebied",
    "SELECT INSTELLING FROM GEBRUIKER WHERE GEBRUIKERID=1",
    "select * from gebied order by gebiedid",
    "select instellingid, instelling.naam, gebiednr, gebiedinst.waarde from gebiedinst, instelling where "
    "instellingnr = instellingid order by instellingid, gebiedinst.waarde, gebiednr",
    "UPDATE GEBRUIKER SET INSTELLING='636307FN0OI0591201000951051020900902000010000000000000' WHERE "
    "GEBRUIKERID=1",
    "SELECT * FROM GEBRUIKER ORDER BY NAAM",
    "select count(vlaghistorieid), datum from vlaghistorie where ((code='dh3_1a-1d') OR(code='dh3_1a-1b') "
    ")group "
    "by datum",
    "select beschrijving from overtredingtype where overtredingtypeid = 1",
    "select beschrijving from bezwaarberoeptype where bezwaarberoeptypeid = 1",
    "select beschrijving from maatregel where maatregelid = 1",
    "select naam from overtredinggroep where overtredinggroepid = 2",
    "select beschrijving from gebied where gebiedid = 1",
    "SELECT NAAM FROM GEBRUIKER WHERE GEBRUIKERID=1",
    "SELECT beschrijving FROM zaakinitiator WHERE zaakinitiatorid=2",
    "SELECT REGIO FROM INSTANTIE WHERE INSTANTIEID IN (SELECT INSTANTIENR FROM BEDRIJF_INST WHERE "
    "BEDRIJFNR=1 AND "
    "TYPEINST=1)",
    "SELECT BESCHRIJVING FROM ONDERNEMINGSTYPE WHERE ONDERNEMINGSTYPEID = 1",
    "SELECT BESCHRIJVING FROM ONDERNEMINGSVORM WHERE ONDERNEMINGSVORMID = 1",
    "SELECT * FROM RECHTSVORM WHERE RECHTSVORMID = 1",
    "select bedrijfid from bedrijf where subjectnr = 1",
    "select subjectnr from zaak where zaakid = 1",
    "SELECT * FROM PRODUKTTYPE WHERE ISVERGUNNING=1 OR PRODUKTTYPEID IN (17, 19, 33) ORDER BY BESCHRIJVING",
    "SELECT * FROM PRODUKTTYPE WHERE PRODUKTTYPEID IN (1, 3, 5, 9) ORDER BY BESCHRIJVING",
    "SELECT * FROM APVMODULE",
    "SELECT * FROM STADSDEEL",
    "select * from apvmodule order by naam",
    "select zaakinitiatorid, beschrijving from zaakinitiator",
    "SELECT subjectsoortid, beschrijving as beschrijving FROM SUBJECTSOORT ORDER BY BESCHRIJVING",
    "select subpersoonsoortid, beschrijving from subpersoonsoort order by beschrijving",
    "select * from aantekening where subjectnr=1 AND lower(NAAM)='bijzonderheden'",
    "SELECT BIJZONDERHEDEN FROM BEDRIJF WHERE BEDRIJFID=1",
    "Select * from Persoon where persoonid = 1",
    "select naam, straat from subject where subjectid = 1",
    "select userdescription, produkttypenr, registratienummer, redenaanvraag from zaak where zaakid = 1",
    "select naam from hoofdevent where zaaknr=1",
    "select procesid from proces where subjectnr = 1 and produkttypenr = 1",
    "SELECT COUNT(VERGUNNINGID) FROM VERGUNNING WHERE SUBJECTNR = 1 AND PRODUKTTYPENR=1 AND ( "
    "GELDIGHEIDSDATUM IS "
    "NULL OR GELDIGHEIDSDATUM>cast('05-Jan-2010 14:07' as timestamp))",
    "select produkttypenr from rolpersoon where subjectnr = 1 and persoonnr = 1 order by produkttypenr",
    "select rolnr from rolpersoon where persoonnr = 1 and subjectnr = 1 and produkttypenr = 1",
    "select rolnr from ges_rolpersoon where persoonnr = 1 and ges_bedrijfnr = 1 and produkttypenr = 1",
    "SELECT * FROM ZAAK WHERE PRODUKTTYPENR <> 28 AND BESLUITDD >= cast('05-Jan-2010 14:07' as timestamp)",
    "SELECT VERGUNNING.*, zaak.registratienummer as registratienummer, SUBJECT.NAAM, SUBJECT.CONTACTPERSOON, "
    "SUBJECT.STRAAT FROM VERGUNNING, SUBJECT, zaak WHERE VERGUNNING.SUBJECTNR = SUBJECT.SUBJECTID AND "
    "VERGUNNING.ZAAKNR = ZAAK.ZAAKID",
    "SELECT GES_VERGUNNING.*, zaak.registratienummer as registratienummer, GES_BEDRIJF.NAAM, "
    "GES_BEDRIJF.AANVRAAGNAAM AS CONTACTPERSOON, GES_BEDRIJF.STRAAT FROM GES_VERGUNNING, GES_BEDRIJF, zaak "
    "WHERE "
    "GES_VERGUNNING.GES_BEDRIJFNR = GES_BEDRIJF.GES_BEDRIJFID AND ZAAKNR = ZAAKID AND BEDRIJFNR = 1",
    "select NAAM, CONTACTPERSOON, STRAAT from subject where subjectid = 1",
    "select waarde, betaald from leges where zaaknr = 1",
    "select count(produkttypenr), produkttypenr from vergunning where (geldigheidsdatum is null or "
    "geldigheidsdatum > cast('31-Dec-2010 00:00' as timestamp)) and verleningdatum < cast('31-Dec-2010 "
    "00:00' as "
    "timestamp)  group by produkttypenr",
    "select * from typeontheffing",
    "select count(typeontheffingnr), typeontheffingnr from ontheffing where (geldigheidsdatumeinde is null "
    "or "
    "geldigheidsdatumeinde > cast('31-Dec-2010 00:00' as timestamp)) and datumverlening < cast('31-Dec-2010 "
    "00:00' "
    "as timestamp)  group by typeontheffingnr",
    "select produkttypenr, count(produkttypenr) from vergunning where  (aanvraagdatum >= cast('01-Jan-2010 "
    "00:00' "
    "as timestamp) and aanvraagdatum < cast('01-Feb-2010 00:00' as timestamp))  group by produkttypenr",
    "select produkttype, count(produkttype) from ges_vergunning where (aanvraagdatum >= cast('01-Jan-2010 "
    "00:00' as "
    "timestamp) and aanvraagdatum < cast('01-Feb-2010 00:00' as timestamp)) and registratienummer not in "
    "(select "
    "distinct (registratienummer) from zaak where registratienummer is not null) and ges_bedrijfnr in "
    "(select "
    "ges_bedrijfid from ges_bedrijf where bedrijfnr in (select bedrijfid from bedrijf where (SUBJECTNR IN "
    "(1)))) "
    "group by produkttype",
    "select vergunning.*, zaak.registratienummer from vergunning, zaak where vergunning.zaaknr=zaak.zaakid "
    "and "
    "aanvraagdatum >= cast('01-Jan-2010 00:00' as timestamp) and aanvraagdatum <= cast('01-Feb-2010 00:00' "
    "as "
    "timestamp) and vergunning.produkttypenr = 22 and lower(zaak.redenaanvraag) = 'nieuwe vestiging'",
    "select vergunning.*, zaak.registratienummer from vergunning, zaak where vergunning.zaaknr=zaak.zaakid "
    "and "
    "verleningdatum >= cast('01-Jan-2010 00:00' as timestamp) and verleningdatum <= cast('01-Feb-2010 00:00' "
    "as "
    "timestamp)  ",
    "select naam, straat, subjectsoort, contactpersoon from subject where subjectid = 1",
    "select ges_vergunning.*, zaak.registratienummer from ges_vergunning, zaak where zaaknr = zaakid and "
    "aanvraagdatum >= cast('01-Jan-2010 00:00' as timestamp) and ges_vergunning.aanvraagdatum <= "
    "cast('01-Feb-2010 "
    "00:00' as timestamp) and produkttype = 'Evenementenvergunning'  and Lower(ges_vergunning.redenaanvraag) "
    "= "
    "'nieuwe vestiging' and zaak.registratienummer is not null",
    "select naam, straat, subjectsoort, contactpersoon from subject where subjectid in (select subjectnr "
    "from "
    "bedrijf where bedrijfid in (select bedrijfnr from ges_bedrijf where ges_bedrijfid = 1))",
    "select * from vlaghistorie where (code = 'dh1_5a-5b' or code = 'aw1_1a-1b' or code = 'dh10I_1-2a') and "
    "datum "
    ">= cast('01-Jan-2010 00:00' as timestamp) order by procesnr, datum",
    "select naam, straat from subject where subjectid in (select subjectnr from proces where procesid = 1)",
    "select produkttypenr from proces where procesid = 1",
    "SELECT * FROM STATELIST ORDER BY STATELISTID",
    "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where statelistnr = "
    "1)",
    "select count(stateid) from state where edgenr in (select edgenr from edgestatelist where statelistnr = "
    "1) and "
    "procesnr in (select procesid from proces where gebruikernr = 1)",
    "select registratienummer from zaak where zaakid = 1",
    "select bedrijf.kvknummer, bedrijf.naam, bedrijf.straat, bedrijf.postcode, bedrijf.plaats, pref_adres, "
    "bedrijf.handelsnaam,\nSTRAAT,POSTCODE,PLAATS,POST_STRAAT,POST_POSTCODE,POST_PLAATS,POSTBUSNUMMER,"
    "AANVRAAGNAAM,"
    "POSTB_POSTCODE,POSTB_PLAATS,zaak.registratienummer,zaak.redenaanvraag,\nleges.produkttypenr, "
    "leges.apvmodulenr, "
    "leges.zaaknr, leges.soortleges, leges.periodestart, leges.periodeeind, leges.waarde, leges.betaald, "
    "leges.aantal\nfrom bedrijf,leges,zaak where bedrijf.subjectnr = leges.subjectnr and zaak.zaakid = "
    "leges.zaaknr "
    "and leges.legesid in\n  (select legesid from leges where\n leges.soortleges=0\n and\n "
    "leges.betaald=1\n)",
    "select subpersoon.bsnummer, subpersoon.achternaam, subpersoon.straat, subpersoon.postcode, "
    "subpersoon.plaats, "
    "pref_adres,subpersoon.voornaam,\nSTRAAT,POSTCODE,PLAATS,POST_STRAAT,POST_POSTCODE,POST_PLAATS,"
    "POSTBUSNUMMER,"
    "AANVRAAGNAAM,POSTB_POSTCODE,POSTB_PLAATS,zaak.registratienummer,zaak.redenaanvraag,\nleges."
    "produkttypenr, "
    "leges.apvmodulenr, leges.zaaknr, leges.soortleges, leges.periodestart, leges.periodeeind, leges.waarde, "
    "leges.betaald, leges.aantal\nfrom subpersoon,leges,zaak where subpersoon.subjectnr = leges.subjectnr "
    "and "
    "zaak.zaakid = leges.zaaknr and leges.legesid in\n  (select legesid from leges)",
    "SELECT WAARDE FROM INSTELLING WHERE INSTELLINGID = 1907",
    "SELECT VANAF, WAARDE FROM LEGESW WHERE PRODUKTTYPENR=5 AND SOORTLEGES=0 AND VANAF<=cast('01-Jan-2010 "
    "00:00' as "
    "timestamp) ORDER BY VANAF",
    "SELECT STRAAT, STRAATNAAM FROM EVENEMENTLOC WHERE ZAAKNR = 1",
    "select * from evenement where startdd <= cast('08-Jan-2010 00:00' as timestamp) and einddd >= "
    "cast('01-Jan-2010 00:00' as timestamp)",
    "update evenement set naam = 'Kermis ''t Dorp' where zaaknr = 1",
    "SELECT SUBJECTNR FROM ZAAK WHERE ZAAKID = 1",
    "SELECT NAAM FROM SUBJECT WHERE SUBJECTID = 1",
    "select evenement.*, zaak.registratienummer from evenement, zaak where evenementid = 1 and zaak.zaakid = "
    "evenement.zaaknr",
    "SELECT * FROM BEDRIJF WHERE SUBJECTNR IN (SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1)",
    "SELECT gebiednr, stadsdeelnr, subjectsoort FROM subject WHERE subjectid = 1",
    "select SUM(OPPERVLAKTE) from lokaliteit where bedrijfnr=1",
    "select count(terrasid) from terras where bedrijfnr=1",
    "select sum(oppervlakte) from terras where bedrijfnr=1",
    "SELECT COUNT(SPEELAUTOID) FROM SPEELAUTO WHERE BEDRIJFNR=1 AND SPEELAUTOTYPENR=1",
    "SELECT * FROM LEGES WHERE  SUBJECTNR=1 AND (PRODUKTTYPENR=5 OR PRODUKTTYPENR=11) ORDER BY PERIODESTART",
    "select distinct(NAAM) from exploitant where exploitantid in (select exploitantnr from speelauto where "
    "bedrijfnr=1)",
    "SELECT PERSOONID,VOORNAAM,ACHTERNAAM,STRAAT,POSTCODE,PLAATS FROM PERSOON WHERE NOT ISRECHTSPERSOON=1 "
    "AND "
    "PERSOONID IN (SELECT PERSOONNR FROM ROLPERSOON WHERE SUBJECTNR = 1)",
    "SELECT * FROM PERSOON WHERE NOT ISRECHTSPERSOON=1",
    "select distinct subjectnr from rolpersoon where persoonnr=1 and subjectnr not in (select subjectid from "
    "subject where deleted = 1)",
    "select distinct(besluit) from zaak order by besluit",
    "select zaakid, subjectnr, registratienummer, besluit, besluitdd, zaakinitiatornr, produkttypenr, "
    "eindtermijn, "
    "aanvraagdd, gebruikernr from zaak where (besluit is not null or besluit <> '') and produkttypenr <> 28 "
    "and "
    "gebruikernr=1",
    "select produkttypenr, count( produkttypenr ) from zaak where (besluit is not null or besluit <> '') "
    "group by "
    "produkttypenr",
    "select zaakid, subjectnr, registratienummer, produkttypenr, zaakinitiatornr, eindtermijn, aanvraagdd, "
    "gebruikernr from zaak where (besluit is null or besluit = '')",
    "select produkttypenr, count( produkttypenr ) from zaak where (besluit is null or besluit = '') group by "
    "produkttypenr",
    "select naam from overtredinggroep where overtredinggroepid > 1 order by overtredinggroepid",
    "select beschrijving from overtredingtype where overtredingtypeid > 0 order by overtredingtypeid",
    "select beschrijving from maatregel order by maatregelid",
    "select * from bezwaarberoep where bezwaarberoeptypenr = 1 and lower(uitspraak) = 'gegrond'",
    "select * from bestmaatregelzhvn where overtredingtypenr in (1, 2) and maatregelnr in (1)",
    "select distinct controlenr from bestmaatregelzhvn where overtredingtypenr in (1)",
    "select * from controle where (controledd >= cast('01-Jan-2010 00:00' as timestamp) ) and "
    "overtredinggroepnr in "
    "(2, 3) and zaaknrspoedsluiting is not null and typecontrole = 'mg' and typepand = 'woning'",
    "select * from controle where controleid = 1",
    "select subjectnr, beoordeling, besluitdd, toelichting from zaak where zaakid = 1",
    "select overtredingtypenr from bestmaatregelzhvn where controlenr = 1",
    "select maatregelnr from bestmaatregelzhvn where controlenr = 1",
    "select procesid, subjectnr, produkttypenr, eindtermijn from proces where subjectnr in (select subjectid "
    "from "
    "subject where deleted <> 1) AND eindtermijn < cast('01-Jan-2010 00:00' as timestamp) and procesid in "
    "(select "
    "procesnr from state where edgenr not in (select edgeid from edge where startstepnr is null or "
    "startstepnr = "
    "0))",
    "select * from subject where subjectid = 1",
    "SELECT COUNT(TERRASID) FROM TERRAS WHERE BEDRIJFNR = 1",
    "SELECT SUBJECTID FROM SUBJECT WHERE DELETED<>1 AND LOWER(NAAM) LIKE '%cafe%'",
    "SELECT BESCHRIJVING FROM GEBIED ORDER BY BESCHRIJVING",
    "SELECT * FROM INSTANTIE WHERE TYPEINST=1",
    "SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (SELECT SUBJECTNR FROM BEDRIJF WHERE BEDRIJFID IN "
    "(SELECT "
    "BEDRIJFNR FROM TERRAS GROUP BY BEDRIJFNR HAVING COUNT(TERRASID) > 1))",
    "SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (SELECT SUBJECTNR FROM ONTHEFFING WHERE "
    "TYPEONTHEFFINGNR IN "
    "(SELECT TYPEONTHEFFINGID FROM TYPEONTHEFFING WHERE LOWER(BESCHRIJVING) LIKE 'terras%'))",
    "SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (SELECT SUBJECTNR FROM SUBJECTINFO WHERE INFONR in (1, "
    "2) AND "
    "LOWER(INFOTEXT) like '%x%')",
    "SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (SELECT SUBJECTNR FROM AANTEKENING WHERE "
    "NAAM='bijzonderheden' "
    "AND AANTEKENING LIKE '%tekst%')",
    "SELECT SUBJECTID FROM SUBJECT WHERE SUBJECTID IN (SELECT SUBJECTNR FROM SUBPERSOON WHERE SUBPERSOONID "
    "IN "
    "(SELECT SUBPERSOONNR FROM SUBPERSOONOPADRES WHERE ADRESNR = 1))",
    "SELECT PERSOONID FROM PERSOON WHERE LOWER(ACHTERNAAM) LIKE '%jansen%'",
    "select infochapterid from infochapter where chapter = 'Algemeen'",
    "select distinct chapter from infochapter",
    "select distinct name from info where infochapternr in (1, 2)",
    "select datum, beschrijving from vlaghistorie where code = 'unlock'",
    "SELECT * FROM (SELECT DISTINCT STR_NAAM_OFFI, STR_NAAM_ZOEK FROM brs_v_adres_object_corsa WHERE "
    "STR_NAAM_ZOEK "
    "LIKE UPPER('%kerk%')) ORDER BY 1",
    "SELECT ADRS_ID, STR_NAAM_OFFI as STRAATNAAM, HSNR AS HUISNUMMER, HSNR_AAND, HSLT, HSNR_TOEV, POST_CD AS "
    "POSTCODE, WIJK, BUURT, WOONPLAATS FROM brs_v_adres_object_corsa WHERE STR_NAAM_ZOEK = "
    "UPPER('kerkstraat') AND "
    "HSNR = 1",
    "Select persoonid, voornaam, tussenvoegsel, achternaam from Persoon where (isrechtspersoon<>1 or "
    "isrechtspersoon is null)  and lower(achternaam) like '%jan%' ORDER BY ACHTERNAAM",
    "select distinct(subjectnr) from rolpersoon where persoonnr = 1",
    "update rolpersoon set persoonnr = 1 where persoonnr = 2",
    "update ges_rolpersoon set persoonnr = 1 where persoonnr = 2",
    "update documentp set persoonnr = 1 where persoonnr = 2",
    "delete from kind where persoonnr = 2",
    "delete from shv_persoon where persoonnr = 2",
    "select * from step",
    "select * from edge",
    "select waarde from instelling where instellingid = 101",
    "select distinct(waarde) from gebiedinst where instellingnr = 101",
    "select waarde from gebiedinst where instellingnr = 101 and gebiednr = 1",
    "update neloversie set docversie = '4.6'",
    "select * from neloversie",
};

// Holds only a TTestDatabase. Because gtest constructs the fixture anew for each TEST_F, every
// test starts from a new TTestDatabase, and changes one test makes through db are not seen by the
// next.
class SchemaTest : public ::testing::Test {
  protected:
    // Built before the test body runs. Tests that need a live connection configure their own from
    // it, and the others use its Query helpers directly.
    TTestDatabase db;
};

// Runs each entry of kProgramStatements through ExecSQL on one connection and transaction. A
// failing statement is reported and the loop moves on, so one run shows every statement that no
// longer fits the schema.
TEST_F(SchemaTest, ProgramStatementsRunAgainstTheSchema) {
    // The setup order matches the field reader tests: configure from the test database, attach the
    // default transaction, then connect.
    TFbConnection conn;
    db.ConfigureConnection(conn);
    TFbTransaction trans(&conn);
    conn.SetDefaultTransaction(&trans);
    conn.Connect();
    // One query object is reused for the whole list, so each statement is loaded into it in turn.
    TFbQuery query(&conn);
    // Counts the statements that threw. The final comparison with 0 makes the test also fail as a
    // whole, reporting the total beside the individual failures.
    int failures = 0;
    for (const char* sql : kProgramStatements) {
        // Close runs before each SetSQL so the query can take the next statement; on the first
        // pass the query has not been opened yet.
        query.Close();
        query.SetSQL(sql);
        try {
            // ExecSQL is used for SELECT, UPDATE and DELETE alike. The check is only that each
            // statement runs without an XOException, not which rows a SELECT returns or how many
            // rows an UPDATE changes.
            query.ExecSQL();
        } catch (const XOException& e) {
            ++failures;
            // ADD_FAILURE records a nonfatal failure and lets the loop continue. The message
            // carries the full SQL text and the error text, so a broken statement can be found in
            // the list directly.
            ADD_FAILURE() << sql << "\n" << e.what();
        }
    }
    // The list contains UPDATE and DELETE statements, and rolling back discards their changes.
    // Within the loop, later statements run in the same transaction and so see what earlier ones
    // changed, such as the NELOVERSIE update before its select.
    trans.Rollback();
    EXPECT_EQ(failures, 0);
}

// Each name is looked up in RDB$RELATIONS, which lists views as well as tables, so
// BRS_V_ADRES_OBJECT_CORSA is checked the same way as the tables.
TEST_F(SchemaTest, EveryInventoryTableExists) {
    // Names are written in uppercase because Firebird stores unquoted identifiers in uppercase and
    // the lookup compares RDB$RELATION_NAME with an exact literal. A lowercase entry would count 0
    // even if the table existed.
    const char* const tables[] = {"AANTEKENING",
                                  "APVMODULE",
                                  "BEDRIJF",
                                  "BEDRIJF_INST",
                                  "BESTMAATREGELZHVN",
                                  "BEZWAARBEROEP",
                                  "BEZWAARBEROEPTYPE",
                                  "CONTROLE",
                                  "DOCUMENTP",
                                  "EDGE",
                                  "EDGESTATELIST",
                                  "EVENEMENT",
                                  "EVENEMENTLOC",
                                  "EXPLOITANT",
                                  "GEBIED",
                                  "GEBIEDINST",
                                  "GEBRUIKER",
                                  "GES_BEDRIJF",
                                  "GES_ROLPERSOON",
                                  "GES_VERGUNNING",
                                  "HOOFDEVENT",
                                  "INFO",
                                  "INFOCHAPTER",
                                  "INSTANTIE",
                                  "INSTELLING",
                                  "KIND",
                                  "LEGES",
                                  "LEGESW",
                                  "LOKALITEIT",
                                  "MAATREGEL",
                                  "NELOVERSIE",
                                  "ONDERNEMINGSTYPE",
                                  "ONDERNEMINGSVORM",
                                  "ONTHEFFING",
                                  "OVERTREDINGGROEP",
                                  "OVERTREDINGTYPE",
                                  "PERSOON",
                                  "PROCES",
                                  "PRODUKTTYPE",
                                  "RECHTSVORM",
                                  "ROLPERSOON",
                                  "SHV_PERSOON",
                                  "SPEELAUTO",
                                  "STADSDEEL",
                                  "STATE",
                                  "STATELIST",
                                  "STEP",
                                  "SUBJECT",
                                  "SUBJECTINFO",
                                  "SUBJECTSOORT",
                                  "SUBPERSOON",
                                  "SUBPERSOONOPADRES",
                                  "SUBPERSOONSOORT",
                                  "TERRAS",
                                  "TYPEONTHEFFING",
                                  "VERGUNNING",
                                  "VLAGHISTORIE",
                                  "ZAAK",
                                  "ZAAKINITIATOR",
                                  "BRS_V_ADRES_OBJECT_CORSA"};
    // Each name must count exactly 1. Streaming table into the failure message names the missing
    // one, and the loop goes on to check the rest.
    for (const char* table : tables) {
        EXPECT_EQ(db.QueryInt(std::string("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '") +
                              table + "'"),
                  1)
            << table;
    }
}

// Checks reference rows that the program statements rely on, such as product types 22 and 28,
// initiator 2, and the single NELOVERSIE row, together with the shape of the id sequences.
TEST_F(SchemaTest, ReferenceRows) {
    // 22 is the id used by the statement filtering on vergunning.produkttypenr = 22. Its
    // description is the text another statement matches with produkttype =
    // 'Evenementenvergunning', so both must stay in step.
    EXPECT_EQ(db.QueryText("SELECT BESCHRIJVING FROM PRODUKTTYPE WHERE PRODUKTTYPEID = 22"),
              "Evenementenvergunning");
    // Eleven ids are listed and the count must be 11, so each id must exist with ISVERGUNNING=1. A
    // missing id or a flag of 0 lowers the count.
    EXPECT_EQ(
        db.QueryInt(
            "SELECT COUNT(*) FROM PRODUKTTYPE WHERE ISVERGUNNING=1 AND PRODUKTTYPEID IN (1, 3, 5, 9, 20, "
            "22, 23, 24, 25, 26, 27)"),
        11);
    // 28 is the product type that several statements exclude with PRODUKTTYPENR <> 28, and it must
    // have ISVERGUNNING 0.
    EXPECT_EQ(db.QueryInt("SELECT ISVERGUNNING FROM PRODUKTTYPE WHERE PRODUKTTYPEID = 28"), 0);
    // Initiator 2 is the row read by the statement with zaakinitiatorid=2.
    EXPECT_EQ(db.QueryText("SELECT BESCHRIJVING FROM ZAAKINITIATOR WHERE ZAAKINITIATORID = 2"),
              "Front office");
    // BEZWAARBEROEPTYPE must hold exactly three rows.
    EXPECT_EQ(db.QueryRows("SELECT BESCHRIJVING FROM BEZWAARBEROEPTYPE ORDER BY 1").size(), 3u);
    EXPECT_EQ(db.QueryText("SELECT BESCHRIJVING FROM RECHTSVORM WHERE RECHTSVORMID = 8"), "Vereniging");
    // Texts are compared exactly, spelling included, so a change to the text in the script fails
    // this check.
    EXPECT_EQ(db.QueryText("SELECT BESCHRIJVING FROM ONDERNEMINGSVORM WHERE ONDERNEMINGSVORMID = 4"),
              "Alcolholvrij");
    // Position-derived ids: gap-free from their first id.
    EXPECT_EQ(db.QueryInt("SELECT MAX(OVERTREDINGGROEPID) - MIN(OVERTREDINGGROEPID) + 1 - COUNT(*) FROM "
                          "OVERTREDINGGROEP WHERE OVERTREDINGGROEPID > 1"),
              0);
    // MAX - MIN + 1 - COUNT is 0 for a run without gaps. For example, ids 2,3,4 give 4-2+1-3 = 0,
    // while 2,3,5 give 5-2+1-3 = 1. With the minimum pinned at 2, the ids above 1 must be
    // 2,3,...,N.
    EXPECT_EQ(
        db.QueryInt("SELECT MIN(OVERTREDINGGROEPID) FROM OVERTREDINGGROEP WHERE OVERTREDINGGROEPID > 1"), 2);
    // MAX - COUNT is 0 when the ids above 0 are 1..N. For example, 1,2,3 give 3-3 = 0, while a gap
    // as in 1,2,4 gives 4-3 = 1.
    EXPECT_EQ(
        db.QueryInt(
            "SELECT MAX(OVERTREDINGTYPEID) - COUNT(*) FROM OVERTREDINGTYPE WHERE OVERTREDINGTYPEID > 0"),
        0);
    // The same check without a filter, so MAATREGEL ids must run 1..N. An extra id 0 gives 2-3 =
    // -1 for ids 0,1,2, and a gap gives a positive difference.
    EXPECT_EQ(db.QueryInt("SELECT MAX(MAATREGELID) - COUNT(*) FROM MAATREGEL"), 0);
    // NELOVERSIE must hold exactly one row, because the program statements update it with no WHERE
    // clause and read it with select *.
    EXPECT_EQ(db.QueryRows("select * from neloversie").size(), 1u);
    EXPECT_EQ(db.QueryText("SELECT VERSIENUMMER FROM NELOVERSIE"), "4.10.0.0");
    // Area 1 must exist because several statements read or filter on GEBIEDID or GEBIEDNR = 1.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM GEBIED WHERE GEBIEDID = 1"), 1);
}

// Inserts a subject and a person without giving DELETED or ISRECHTSPERSOON, then runs the
// programs' filters on them. Under SQL's three-valued logic, NULL<>1 is unknown and drops the row,
// so a count of 1 needs these columns to get a non-null value other than 1 when they are left out.
TEST_F(SchemaTest, DefaultsOfFlags) {
    // Only SUBJECTID and NAAM are given, so DELETED gets whatever the schema supplies for an
    // omitted column.
    db.AddRow("SUBJECT", {{"SUBJECTID", 1}, {"NAAM", "Café 't Hoekje"}});
    db.AddRow("PERSOON", {{"PERSOONID", 1}, {"ACHTERNAAM", "Jansen"}});
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM SUBJECT WHERE DELETED<>1"), 1);
    // NOT ISRECHTSPERSOON=1 is NOT (ISRECHTSPERSOON = 1), which is also unknown for NULL and so
    // needs the same kind of default.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM PERSOON WHERE NOT ISRECHTSPERSOON=1"), 1);
    // NAAM holds an apostrophe and a non-ASCII letter. Reading it back unchanged shows that the
    // insert quoted the apostrophe and that the accented letter survived the round trip.
    EXPECT_EQ(db.QueryText("SELECT NAAM FROM SUBJECT"), "Café 't Hoekje");
}

// Rows go into the base table BRS_ADRES_OBJECT and are read back through the view
// brs_v_adres_object_corsa, which the address search statements query.
TEST_F(SchemaTest, AddressViewReadsTheAddressTable) {
    // Only some columns are given; the rest, such as HSNR_AAND and BUURT, take what the schema
    // supplies.
    db.AddRow("BRS_ADRES_OBJECT", {{"ADRS_ID", 7},
                                   {"STR_NAAM_ZOEK", "KERKSTRAAT"},
                                   {"STR_NAAM_OFFI", "Kerkstraat"},
                                   {"HSNR", 12},
                                   {"POST_CD", "1234AB"},
                                   {"WIJK", "01: Centrum"},
                                   {"WOONPLAATS", "Pelvan"}});
    // UPPER('kerkstraat') must equal the stored STR_NAAM_ZOEK 'KERKSTRAAT', and HSNR 12 picks the
    // row, so the view must pass both columns through and expose ADRS_ID 7.
    EXPECT_EQ(
        db.QueryInt("SELECT ADRS_ID FROM brs_v_adres_object_corsa WHERE STR_NAAM_ZOEK = UPPER('kerkstraat') "
                    "AND HSNR = 12"),
        7);
}

// Deletes every product type in this fixture's database and then opens a second TTestDatabase.
// That second database still counts 21 product types and has a different Path, so each instance
// works on its own copy.
TEST_F(SchemaTest, FixtureCopiesStartClean) {
    db.Execute("DELETE FROM PRODUKTTYPE");
    // Constructed after the delete, so its copy is made while this fixture's database is already
    // changed.
    TTestDatabase other;
    // 21 is the full PRODUKTTYPE row count in a fresh copy.
    EXPECT_EQ(other.QueryInt("SELECT COUNT(*) FROM PRODUKTTYPE"), 21);
    // Different paths show the two databases are not one shared file.
    EXPECT_NE(other.Path(), db.Path());
}

// Checks TSqlValue::Sql, which renders a value as an SQL literal for statement text.
TEST(TestDatabaseValues, Literals) {
    // A single quote inside text is doubled, as SQL string literals require.
    EXPECT_EQ(TSqlValue("O'Brien").Sql(), "'O''Brien'");
    // nullptr gives the bare keyword NULL, not a quoted string.
    EXPECT_EQ(TSqlValue(nullptr).Sql(), "NULL");
    // Integers are written without quotes.
    EXPECT_EQ(TSqlValue(12).Sql(), "12");
    // Timestamps are written as dd-Mon-yyyy hh:nn:ss inside a cast, with seconds appended as :00.
    EXPECT_EQ(TSqlValue::Timestamp(2010, 1, 5, 14, 7).Sql(), "cast('05-Jan-2010 14:07:00' as timestamp)");
    // The value is a day number: 40183 is 05-Jan-2010 counted from 30-Dec-1899 as day 0, and the
    // fraction .5 is half a day, 12:00:00.
    EXPECT_EQ(TSqlValue::DateTime(40183.5).Sql(), "cast('05-Jan-2010 12:00:00' as timestamp)");
}

}  // namespace
