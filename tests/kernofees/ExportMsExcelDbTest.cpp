/*
 * Tests the company and person exports against a test database. SetUp stores three companies (one
 * of a deleted subject), gaming machines, fee periods, persons and their roles, then connects the
 * session. Bedrijven and Personen run ComputeBedrijfExport and ComputePersoonExport into a fresh
 * table, and the tests check the columns each option adds and the values in them. Further tests
 * write the table with TmodExcel and read the sheet back, check that a typed name travels as a
 * parameter, and check how the module's settings choose an export or refuse it. data, ini and
 * persoonLib hold pointers to session, so they are declared after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <filesystem>

#include <fstream>

#include "ExportMsExcelReport.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "exportMsExcel.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "modPelvanIniFile.h"
#include "modPersoonLib.h"
#include "uFbBaseDatabase.h"

namespace {

// Company 1 (subject 10) has gaming machines and presence-permit fees and two persons; company 2 (subject
// 20) has neither; company 3 belongs to a deleted subject. Person 3 has no company at all.
class ExportMsExcelDbTest : public testing::Test {
  protected:
    void SetUp() override {
        db.AddRow("SUBJECT",
                  {{"SUBJECTID", 10}, {"NAAM", "De Hoek"}, {"SUBJECTSOORT", "Cafe"}, {"DELETED", 0}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 20}, {"NAAM", "Hal"}, {"DELETED", 0}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 30}, {"NAAM", "Weg"}, {"DELETED", 1}});
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 1},
                              {"SUBJECTNR", 10},
                              {"NAAM", "Cafe De Hoek"},
                              {"HANDELSNAAM", "De Hoek B.V."},
                              {"STRAAT", "Markt 1"},
                              {"POSTCODE", "1234ab"},
                              {"PLAATS", "Leiden"},
                              {"POST_POSTCODE", "5678cd"},
                              {"KVKINSCHRIJFDATUM", TSqlValue::Timestamp(2011, 5, 3)}});
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 2}, {"SUBJECTNR", 20}, {"NAAM", "Hal 2"}});
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 3}, {"SUBJECTNR", 30}, {"NAAM", "Verwijderd"}});
        db.AddRow("EXPLOITANT", {{"EXPLOITANTID", 1}, {"NAAM", "Automaten BV"}});
        db.AddRow("EXPLOITANT", {{"EXPLOITANTID", 2}, {"NAAM", "Spel NV"}});
        int id = 1;
        // Company 1 gets four machines with types 1, 1, 2, 3 and operators 1, 2, 1, 2. The
        // presence columns expect counts of 2 and 1, so one of the four lands in neither count,
        // and each operator is listed once.
        for (auto [type, expl] : {std::pair{1, 1}, {1, 2}, {2, 1}, {3, 2}}) {
            db.AddRow(
                "SPEELAUTO",
                {{"SPEELAUTOID", id++}, {"BEDRIJFNR", 1}, {"SPEELAUTOTYPENR", type}, {"EXPLOITANTNR", expl}});
        }
        db.AddRow("LEGES", {{"LEGESID", 1},
                            {"SUBJECTNR", 10},
                            {"PRODUKTTYPENR", 5},
                            {"PERIODESTART", TSqlValue::Timestamp(2023, 1, 1)},
                            {"PERIODEEIND", TSqlValue::Timestamp(2023, 12, 31)}});
        // Subject 10's later fee period, March to June 2024, is the one the presence columns show.
        // Subject 20's only fee has no end date.
        db.AddRow("LEGES", {{"LEGESID", 2},
                            {"SUBJECTNR", 10},
                            {"PRODUKTTYPENR", 11},
                            {"PERIODESTART", TSqlValue::Timestamp(2024, 3, 1)},
                            {"PERIODEEIND", TSqlValue::Timestamp(2024, 6, 30)}});
        db.AddRow("LEGES", {{"LEGESID", 3},
                            {"SUBJECTNR", 20},
                            {"PRODUKTTYPENR", 1},
                            {"PERIODESTART", TSqlValue::Timestamp(2024, 1, 1)}});
        db.AddRow("PERSOON", {{"PERSOONID", 1},
                              {"VOORNAAM", "Jan"},
                              {"ACHTERNAAM", "Dam"},
                              {"POSTCODE", "1111aa"},
                              {"GEBOORTEDATUM", TSqlValue::Timestamp(1970, 3, 15)}});
        db.AddRow("PERSOON", {{"PERSOONID", 2}, {"VOORNAAM", "Els"}, {"ACHTERNAAM", "Berg"}});
        db.AddRow("PERSOON", {{"PERSOONID", 3}, {"VOORNAAM", "Kees"}, {"ACHTERNAAM", "Los"}});
        db.AddRow("PERSOON", {{"PERSOONID", 4}, {"ISRECHTSPERSOON", 1}, {"NAAM", "Holding"}});
        // Person 1 has roles at subjects 10 and 20. Person 2 has roles at 10 and the deleted 30.
        // Person 4, a legal person, has a role at 10, and person 3 has none.
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 10}, {"PERSOONNR", 1}, {"PRODUKTTYPENR", 1}, {"ROLNR", 3}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 10}, {"PERSOONNR", 2}, {"PRODUKTTYPENR", 1}, {"ROLNR", 1}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 20}, {"PERSOONNR", 1}, {"PRODUKTTYPENR", 3}, {"ROLNR", 6}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 30}, {"PERSOONNR", 2}, {"PRODUKTTYPENR", 1}, {"ROLNR", 6}});
        db.AddRow("ROLPERSOON", {{"SUBJECTNR", 10}, {"PERSOONNR", 4}, {"PRODUKTTYPENR", 1}, {"ROLNR", 4}});
        db.ConfigureSession(session);
        session.Connect();
        persoonLib.SetOudeNaamgeving(false, false, false);
    }

    static std::vector<std::string> Captions(const TResultTable& t) {
        std::vector<std::string> captions;
        for (const auto& c : t.Columns) {
            captions.push_back(c.Caption);
        }
        return captions;
    }
    // at() throws on a row out of range, so a RowOf of -1 passed straight in fails the test
    // instead of reading memory.
    static std::vector<std::string> Row(const TResultTable& t, int row) {
        std::vector<std::string> texts;
        for (const auto& cell : t.Rows.at(static_cast<std::size_t>(row)).Cells) {
            texts.push_back(cell.Text);
        }
        return texts;
    }
    // The row whose first cell is the text, or -1.
    static int RowOf(const TResultTable& t, const std::string& first, int from = 0) {
        for (int r = from; r < t.RowCount(); ++r) {
            if (t.At(r, 0).Text == first) {
                return r;
            }
        }
        return -1;
    }

    // Each call fills a new table, so options from one call never leak into the next.
    TResultTable Bedrijven(const TBedrijfExportOpties& o, const TSubjectCriteria& s = {}) {
        TResultTable t;
        ComputeBedrijfExport(session, {data, persoonLib}, s, o, t);
        return t;
    }
    TResultTable Personen(const TPersoonExportOpties& o) {
        TResultTable t;
        ComputePersoonExport(session, {data, persoonLib}, o, t);
        return t;
    }

    TTestDatabase db;
    TFbBaseDatabase session;
    TmodDataParent data{&session};
    TmodPelvanIniFile ini{&session};
    TmodPersoonLib persoonLib{&session, &data, &ini};
};

}  // namespace

// The company of deleted subject 30 is left out, which leaves two rows; their order is not fixed,
// so rows are found through RowOf.
TEST_F(ExportMsExcelDbTest, CompaniesAloneThreeColumnsOfCompaniesNotDeleted) {
    TResultTable t = Bedrijven({});
    EXPECT_EQ(Captions(t), (std::vector<std::string>{"BEDRIJFID", "HANDELSNAAM", "RECHTSPERSOON"}));
    ASSERT_EQ(t.RowCount(), 2);
    const int r = RowOf(t, "1");
    ASSERT_GE(r, 0);
    EXPECT_EQ(Row(t, r), (std::vector<std::string>{"1", "Cafe De Hoek", "De Hoek B.V."}));
    EXPECT_EQ(RowOf(t, "3"), -1);
}

// Three base columns, twelve address columns (3 to 14) and five presence columns (15 to 19) make
// twenty. Postcodes come out spaced and in capitals: "1234ab" becomes "1234 AB". Column 5 holds
// the subject kind.
TEST_F(ExportMsExcelDbTest, AddressAndPresencePermitsPutThePresenceTitlesInColumns16To20) {
    TBedrijfExportOpties o;
    o.Adres = true;
    o.Aanwezigheidsvergunningen = true;
    TResultTable t = Bedrijven(o);
    ASSERT_EQ(t.ColumnCount(), 20);
    EXPECT_EQ(t.Columns[3].Caption, "STRAAT");
    EXPECT_EQ(t.Columns[11].Caption, "POSTADES, PLAATS");
    EXPECT_EQ(t.Columns[14].Caption, "POSTBUS PLAATS");
    const std::vector<std::string> presence{"AANWEZIGHEID", "PERIODE", "AANTAL KANS", "AANTAL BEHENDIGHEID",
                                            "EXPLOITANT"};
    const auto captions = Captions(t);
    EXPECT_EQ(std::vector<std::string>(captions.begin() + 15, captions.end()), presence);
    const auto hoek = Row(t, RowOf(t, "1"));
    EXPECT_EQ(hoek[3], "Markt 1");
    EXPECT_EQ(hoek[4], "1234 AB");
    EXPECT_EQ(hoek[5], "Cafe");
    EXPECT_EQ(hoek[10], "5678 CD");
    // The latest presence-permit fee; two machines of chance, one of skill; both operators once.
    EXPECT_EQ(std::vector<std::string>(hoek.begin() + 15, hoek.end()),
              (std::vector<std::string>{"JA", "maart t/m juni van het jaar 2024", "2", "1",
                                        "Automaten BV, Spel NV"}));
    const auto hal = Row(t, RowOf(t, "2"));
    EXPECT_EQ(std::vector<std::string>(hal.begin() + 15, hal.end()),
              (std::vector<std::string>{"NEE", "onbekend", "0", "0", ""}));
}

// Three base columns and twenty extra columns. Dates come out as "3-May-2011".
TEST_F(ExportMsExcelDbTest, ExtraDataBlockStandsBetweenAddressAndPresence) {
    TBedrijfExportOpties o;
    o.ExtraGegevens = true;
    TResultTable t = Bedrijven(o);
    ASSERT_EQ(t.ColumnCount(), 23);
    EXPECT_EQ(t.Columns[3].Caption, "TELEFOONNUMMER");
    EXPECT_EQ(t.Columns[22].Caption, "AANGEMELD_EXPL");
    const auto hoek = Row(t, RowOf(t, "1"));
    EXPECT_EQ(hoek[9], "3-May-2011");
    EXPECT_EQ(hoek[13], "");  // no form of enterprise stored
    EXPECT_EQ(hoek[16], "0");
    EXPECT_EQ(hoek[19], "NEE");
}

// Person rows hold eight cells against three titles, so the table widens to eight columns with
// empty captions. The total of five rows is two companies, company 1's two persons and company 2's
// one.
TEST_F(ExportMsExcelDbTest, PersonsBelowTheirCompanyWithTheCompanyIdWhenRepeated) {
    TBedrijfExportOpties o;
    o.Personen = true;
    o.HerhaalBedrijfID = true;
    TResultTable t = Bedrijven(o);
    ASSERT_EQ(t.ColumnCount(), 8);  // the person rows are wider than the titles
    EXPECT_EQ(t.Columns[3].Caption, "");
    const int hoek = RowOf(t, "1");
    ASSERT_GE(hoek, 0);
    // Company 1 has persons 1 and 2 (the legal person 4 is left out); company 2 has person 1.
    ASSERT_LE(hoek + 2, t.RowCount() - 1);
    EXPECT_EQ(t.At(hoek, 1).Text, "Cafe De Hoek");
    std::vector<std::vector<std::string>> below{Row(t, hoek + 1), Row(t, hoek + 2)};
    // The order of persons under a company is not fixed, so the two rows are sorted before they
    // are compared.
    std::sort(below.begin(), below.end());
    EXPECT_EQ(below[0], (std::vector<std::string>{"1", "1", "Jan", "Dam", "", "1111aa", "", "Ondernemer"}));
    EXPECT_EQ(below[1], (std::vector<std::string>{"1", "2", "Els", "Berg", "", "", "",
                                                  "Geen directe rol, contactpersoon"}));
    EXPECT_EQ(t.RowCount(), 5);

    o.HerhaalBedrijfID = false;
    t = Bedrijven(o);
    // Without the repeat option, the person row's first cell stays empty.
    EXPECT_EQ(t.At(RowOf(t, "1") + 1, 0).Text, "");
}

TEST_F(ExportMsExcelDbTest, SubjectCriteriaNarrowTheCompanies) {
    TSubjectCriteria s;
    // "hoek" finds "De Hoek", so the match ignores case.
    s.Naam = "hoek";
    TResultTable t = Bedrijven({}, s);
    ASSERT_EQ(t.RowCount(), 1);
    EXPECT_EQ(t.At(0, 0).Text, "1");
    // The text reads as an always-true condition, yet it matches nothing, and BEDRIJF keeps its
    // three rows.
    s.Naam = "hoek' or ''='";
    EXPECT_EQ(Bedrijven({}, s).RowCount(), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM BEDRIJF"), 3);
}

TEST_F(ExportMsExcelDbTest, PersonsOncePerCompanyAndWithoutCompanyDashes) {
    TPersoonExportOpties o;
    o.PerBedrijf = true;
    o.Adres = true;
    // Person 1 appears twice (companies 1 and 2), person 2 once because subject 30 is deleted, and
    // person 3 once with "---" in the company and type columns. Legal person 4 does not appear.
    TResultTable t = Personen(o);
    ASSERT_EQ(t.ColumnCount(), 15);
    EXPECT_EQ(Captions(t)[1], "BEDRIJFID");
    EXPECT_EQ(Captions(t)[4], "TYPE");
    // Person 1: companies 1 and 2; person 2: company 1 only (subject 30 is deleted); person 3: none.
    ASSERT_EQ(t.RowCount(), 4);
    const int los = RowOf(t, "3");
    ASSERT_GE(los, 0);
    EXPECT_EQ(t.At(los, 1).Text, "---");
    EXPECT_EQ(t.At(los, 2).Text, "Kees");
    EXPECT_EQ(t.At(los, 4).Text, "---");
    const int jan = RowOf(t, "1");
    EXPECT_EQ(t.At(jan, 6).Text, "1111 AA");
    EXPECT_EQ(t.At(jan, 12).Text, "15-Mar-1970");

    // Without the per-company option, the BEDRIJFID column goes away, leaving fourteen columns and
    // one row per person.
    o.PerBedrijf = false;
    t = Personen(o);
    ASSERT_EQ(t.RowCount(), 3);
    EXPECT_EQ(Captions(t),
              (std::vector<std::string>{"PERSOONID", "VOORNAAM", "ACHTERNAAM", "TYPE", "STRAAT", "POSTCODE",
                                        "PLAATS", "TELEFOONNUMMER", "MOBIEL", "FAXNUMMER", "EMAILADRES",
                                        "GEBOORTEDATUM", "GEBOORTEPLAATS", "SOFINUMMER"}));
    o.Adres = false;
    EXPECT_EQ(Captions(Personen(o)), (std::vector<std::string>{"PERSOONID", "VOORNAAM", "ACHTERNAAM"}));
}

// The sheet is loaded into memory and the folder removed before any assertion, so a failing check
// leaves no files behind. Sheet rows and columns count from 1, with titles in row 1, so caption
// index 15 becomes column 16.
TEST_F(ExportMsExcelDbTest, TheSheetReadBackHasTheTitlesAboveTheirValues) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kernofees-sheet-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TBedrijfExportOpties o;
    o.Adres = true;
    o.Aanwezigheidsvergunningen = true;
    o.Personen = true;
    TResultTable t = Bedrijven(o);
    TmodExcel excel;
    excel.SetBatchTarget((dir / "bedrijven.xlsx").string());
    WriteExportSheet(excel, t);
    ASSERT_EQ(excel.WrittenFiles().size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(excel.WrittenFiles().front());
    fs::remove_all(dir);
    EXPECT_EQ(sheet.Value(1, 1), "BEDRIJFID");
    EXPECT_EQ(sheet.Value(1, 16), "AANWEZIGHEID");
    EXPECT_EQ(sheet.Value(1, 20), "EXPLOITANT");
    EXPECT_EQ(sheet.Value(1, 21), "");
    int hoek = 0;
    for (int r = 2; r <= sheet.MaxRow(); ++r) {
        if (sheet.Value(r, 2) == "Cafe De Hoek") {
            hoek = r;
        }
    }
    ASSERT_GT(hoek, 0);
    EXPECT_EQ(sheet.Value(hoek, 5), "1234 AB");
    EXPECT_EQ(sheet.Value(hoek, 17), "maart t/m juni van het jaar 2024");
    EXPECT_EQ(sheet.Value(hoek, 18), "2");
    // The person rows below the company: no company id, the person from column 2 on.
    EXPECT_EQ(sheet.Value(hoek + 1, 1), "");
    EXPECT_NE(sheet.Value(hoek + 1, 2), "");
    // Six rows: the title row, two companies and three person rows.
    EXPECT_EQ(sheet.MaxRow(), 6);  // titles, two companies, three person rows
}

// The sheet types its cells by the columns' kinds: ids and counts are numbers, dates are date cells, and
// identifiers (KvK, telephone and fax numbers, postcodes) stay text exactly as stored, leading zeros kept.
TEST_F(ExportMsExcelDbTest, TheSheetKeepsIdentifiersAsTextAndTypesNumbersAndDates) {
    // The values look numeric: a leading zero, and a fax value that reads as a Dutch decimal. All
    // must stay text.
    db.Execute(
        "UPDATE BEDRIJF SET KVKNUMMER = '01234567', TELEFOONNUMMER = '0715123456', FAXNUMMER = '1.234,5' "
        "WHERE BEDRIJFID = 1");
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kernofees-kinds-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TBedrijfExportOpties o;
    o.ExtraGegevens = true;
    TmodExcel excel;
    excel.SetBatchTarget((dir / "bedrijven.xlsx").string());
    WriteExportSheet(excel, Bedrijven(o));
    ASSERT_EQ(excel.WrittenFiles().size(), 1u);
    const TXlsxSheet sheet = TXlsxSheet::Load(excel.WrittenFiles().front());
    fs::remove_all(dir);
    int hoek = 0;
    for (int r = 2; r <= sheet.MaxRow(); ++r) {
        if (sheet.Value(r, 2) == "Cafe De Hoek") {
            hoek = r;
        }
    }
    ASSERT_GT(hoek, 0);
    EXPECT_EQ(sheet.Value(1, 4), "TELEFOONNUMMER");
    const struct {
        int Column;
        const char* Text;
    } identifiers[] = {{4, "0715123456"}, {5, "1.234,5"}, {9, "01234567"}};
    for (const auto& id : identifiers) {
        const TXlsxCell* cell = sheet.Find(hoek, id.Column);
        ASSERT_NE(cell, nullptr) << id.Column;
        EXPECT_EQ(cell->CellKind, TXlsxCellKind::Text) << id.Column;
        EXPECT_EQ(sheet.Value(hoek, id.Column), id.Text);
    }
    const TXlsxCell* bedrijfId = sheet.Find(hoek, 1);
    ASSERT_NE(bedrijfId, nullptr);
    EXPECT_EQ(bedrijfId->CellKind, TXlsxCellKind::Number);
    EXPECT_EQ(bedrijfId->Number, 1);
    const TXlsxCell* ingeschreven = sheet.Find(hoek, 10);  // KVKINSCHRIJFDATUM
    ASSERT_NE(ingeschreven, nullptr);
    EXPECT_EQ(ingeschreven->CellKind, TXlsxCellKind::Number);
    // The date cell holds the same day serial as EncodeDate, and its format shows a year.
    EXPECT_EQ(ingeschreven->Number, EncodeDate(2011, 5, 3));
    EXPECT_NE(ingeschreven->NumberFormat.find("yy"), std::string::npos) << ingeschreven->NumberFormat;
}

// A typed name travels as a parameter and is found as typed, apostrophe and all; % matches only itself.
TEST_F(ExportMsExcelDbTest, ATypedNameIsAParameterAndFoundAsTyped) {
    db.AddRow("SUBJECT", {{"SUBJECTID", 40}, {"NAAM", "Club 't Gemeentehuis"}, {"DELETED", 0}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 4}, {"SUBJECTNR", 40}, {"NAAM", "Club 't Gemeentehuis"}});
    TSubjectCriteria c;
    c.Naam = "'t Gemeente";
    const TSqlStatement sql = BedrijfExportSql(c);
    // The typed text must not appear in the statement, only among its parameters.
    EXPECT_EQ(sql.Text().find("Gemeente"), std::string::npos) << sql.Text();
    EXPECT_TRUE(sql.HasParams());
    TReportContext context{session, 0};
    TReportResult r =
        ExportMsExcelModule().Compute(context, {{"ckbBedrijf", "1"}, {"txtNaam", "'t Gemeente"}});
    ASSERT_EQ(r.Tables.at(0).RowCount(), 1);
    EXPECT_EQ(r.Tables[0].At(0, 1).Text, "Club 't Gemeentehuis");
    // "%" is not a wildcard here, so no name matches.
    r = ExportMsExcelModule().Compute(context, {{"ckbBedrijf", "1"}, {"txtNaam", "%"}});
    EXPECT_EQ(r.Tables.at(0).RowCount(), 0);
}

// The module's result names the export and its options in words.
TEST_F(ExportMsExcelDbTest, TheResultNamesTheExportAndItsOptions) {
    TReportContext context{session, 0};
    const TReportModuleSpec& module = ExportMsExcelModule();
    TReportResult r = module.Compute(
        context,
        {{"ckbBedrijf", "1"}, {"ckbBedrijfAdres", "1"}, {"ckbBedrijfPersonen", "1"}, {"txtNaam", "hoek"}});
    EXPECT_EQ(r.Title, "Export bedrijven");
    EXPECT_EQ(r.Criteria, (std::vector<std::string>{"Kolommen: adres, personen per bedrijf",
                                                    "Naam van het subject (bevat): hoek"}));
    r = module.Compute(context, {{"ckbPersoon", "1"}});
    EXPECT_EQ(r.Title, "Export personen");
    EXPECT_EQ(r.Criteria, (std::vector<std::string>{"Kolommen: geen extra kolommen"}));
    // The table name is trimmed before it is used in the criteria.
    r = module.Compute(context, {{"chkExportTable", "1"}, {"cbxExportTable", " speelauto "}});
    EXPECT_EQ(r.Title, "Export tabel");
    EXPECT_EQ(r.Criteria, (std::vector<std::string>{"Tabel: speelauto"}));
}

TEST_F(ExportMsExcelDbTest, ModuleSettingsChooseOneExportAndRefuseANameThatIsNoTable) {
    TReportContext context{session, 0};
    const TReportModuleSpec& module = ExportMsExcelModule();
    EXPECT_EQ(module.Key, "exportMsExcel");
    EXPECT_EQ(module.Group, ReportGroup::Export);
    // Each entry pairs the settings with the name the error must mention: no choice, two choices,
    // no table, table names carrying statements or quotes, a 10000-character name, and an unknown
    // setting.
    const std::pair<const char*, TSettingValues> bad[] = {
        {"ckbBedrijf", {}},
        {"ckbBedrijf", {{"ckbBedrijf", "1"}, {"ckbPersoon", "1"}}},
        {"cbxExportTable", {{"chkExportTable", "1"}}},
        {"cbxExportTable", {{"chkExportTable", "1"}, {"cbxExportTable", "zaak; delete from zaak"}}},
        {"cbxExportTable", {{"chkExportTable", "1"}, {"cbxExportTable", "zaak where 1=1"}}},
        {"cbxExportTable", {{"chkExportTable", "1"}, {"cbxExportTable", "za'ak"}}},
        {"cbxExportTable", {{"chkExportTable", "1"}, {"cbxExportTable", std::string(10000, 'q')}}},
        {"ckbOnbekend", {{"ckbOnbekend", "1"}}},
    };
    for (const auto& [name, values] : bad) {
        try {
            module.Compute(context, values);
            ADD_FAILURE() << name << " was accepted";
        } catch (const TSettingError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            // The message stays short even for the 10000-character name.
            EXPECT_LT(std::string(e.what()).size(), 1000u);
        }
    }
    // None of the refused table names ran against BEDRIJF.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM BEDRIJF"), 3);

    // "Gebruiker" is accepted but gives no table. "Persoon" gives its four rows, so names are
    // matched regardless of case.
    TReportResult r = module.Compute(context, {{"chkExportTable", "1"}, {"cbxExportTable", "Gebruiker"}});
    EXPECT_TRUE(r.Tables.empty());
    r = module.Compute(context, {{"chkExportTable", "1"}, {"cbxExportTable", "Persoon"}});
    ASSERT_EQ(r.Tables.size(), 1u);
    EXPECT_TRUE(IsTabelExportResult(r));
    EXPECT_EQ(r.Tables[0].RowCount(), 4);
    r = module.Compute(context, {{"ckbBedrijf", "1"},
                                 {"ckbBedrijfPersonen", "1"},
                                 {"ckbHerhaalBedrijfID", "1"},
                                 {"txtNaam", "hoek"}});
    EXPECT_FALSE(IsTabelExportResult(r));
    // The filter keeps company 1 and its two persons, and the repeat option puts "1" in the first
    // person row.
    ASSERT_EQ(r.Tables[0].RowCount(), 3);  // the company and its two persons
    EXPECT_EQ(r.Tables[0].At(1, 0).Text, "1");
    // Without the persons the company id is not repeated.
    r = module.Compute(context, {{"ckbPersoon", "1"}, {"ckbHerhaalBedrijfID", "1"}});
    EXPECT_EQ(r.Tables[0].Columns.size(), 3u);

    // The table export in batch mode goes to the batch target.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kernofees-tabel-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TmodExcel excel;
    excel.SetBatchTarget((dir / "speelauto.txt").string());
    module.Export(module.Compute(context, {{"chkExportTable", "1"}, {"cbxExportTable", "speelauto"}}), excel);
    ASSERT_EQ(excel.WrittenFiles().size(), 1u);
    std::ifstream in(dir / "speelauto.txt", std::ios::binary);
    std::string first;
    std::getline(in, first);
    // The table export writes tab-separated titles and ends lines with CR LF, so getline keeps the
    // trailing "\r".
    EXPECT_EQ(first, "SPEELAUTOID\tBEDRIJFNR\tSPEELAUTOTYPENR\tEXPLOITANTNR\r");
    fs::remove_all(dir);
}
