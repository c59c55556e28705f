// "Subjecten" on a small fixture: the subject query of the search screen, the list, the export with its
// business counts, and hostile search texts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FbQuery.h"
#include "ResultSheetRows.h"
#include "ResultWorkbook.h"
#include "SubjectQueryBuilder.h"
#include "SubjectenReport.h"
#include "TestDatabase.h"
#include "XODateTime.h"
#include "XlsxSheet.h"
#include "afgerondeAanvragen.h"
#include "bestuurlijkeMaatregelen.h"
#include "bezwaarEnBeroep.h"
#include "gestarteZaken.h"
#include "lopendeAanvragen.h"
#include "modExcel.h"
#include "subjecten.h"
#include "uFbBaseDatabase.h"

namespace fs = std::filesystem;

namespace {

// "Alfa" has a business with two terraces, one room and three gaming machines; "Beta" is deleted; "Gamma"
// has no business; "Delta" has a business without terraces, rooms or machines.
class SubjectenDbTest : public testing::Test {
  protected:
    // Four subjects, two businesses linked to subjects 1 and 4 through SUBJECTNR, and terraces, a
    // room and machines hung on business 100 through BEDRIJFNR; the session connects last, after
    // every row is in place.
    void SetUp() override {
        db.AddRow("SUBJECT", {{"SUBJECTID", 1},
                              {"NAAM", "Alfa"},
                              {"STRAAT", "Aweg 1"},
                              {"TELEFOONNUMMER", "020-1234567"},
                              {"CONTACTPERSOON", "A. de Vries"},
                              {"SUBJECTSOORT", "Caf\xC3\xA9"},
                              {"DELETED", 0}});
        // Beta carries DELETED 1, so only the static archive lists it.
        db.AddRow("SUBJECT", {{"SUBJECTID", 2}, {"NAAM", "Beta"}, {"DELETED", 1}});
        // Gamma has no BEDRIJF row, so the business filter drops it and its export counts are 0.
        db.AddRow("SUBJECT", {{"SUBJECTID", 3}, {"NAAM", "Gamma"}, {"STRAAT", "Gweg 3"}, {"DELETED", 0}});
        db.AddRow("SUBJECT", {{"SUBJECTID", 4}, {"NAAM", "Delta"}, {"DELETED", 0}});
        // BEDRIJFNR in the rows below refers to BEDRIJFID 100 here, not to a subject number.
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 100}, {"SUBJECTNR", 1}});
        db.AddRow("BEDRIJF", {{"BEDRIJFID", 400}, {"SUBJECTNR", 4}});
        // Two terraces of business 100, so Alfa's terrace count is 2 whatever their area.
        db.AddRow("TERRAS", {{"TERRASID", 1}, {"BEDRIJFNR", 100}, {"OPPERVLAKTE", 2000}});
        db.AddRow("TERRAS", {{"TERRASID", 2}, {"BEDRIJFNR", 100}, {"OPPERVLAKTE", 1000}});
        db.AddRow("LOKALITEIT", {{"BEDRIJFNR", 100}, {"OPPERVLAKTE", 5000}});
        for (int i = 1; i <= 3; ++i) {
            // Three machines numbered 1 to 3 give Alfa's machine count of 3.
            db.AddRow("SPEELAUTO", {{"SPEELAUTOID", i}, {"BEDRIJFNR", 100}, {"SPEELAUTOTYPENR", 1}});
        }
        // ConfigureSession points the session at the fixture database; Connect must follow before
        // any query runs.
        db.ConfigureSession(session);
        session.Connect();
    }

    // Runs the list query and collects column 0, the name, as a set, so the assertions ignore row
    // order; two subjects with the same name would count once.
    std::set<std::string> Names(const TSubjectCriteria& c) {
        const TResultTable table = ComputeSubjecten(session, c);
        std::set<std::string> names;
        for (int r = 0; r < table.RowCount(); ++r) {
            names.insert(table.At(r, 0).Text);
        }
        return names;
    }

    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(SubjectenDbTest, NoCriterionListsEverySubjectNotDeletedAndTheStaticArchiveEverySubject) {
    using S = std::set<std::string>;
    TSubjectCriteria c;
    // With no criterion the statement holds only the deleted filter; the text must match exactly,
    // spaces and line breaks included.
    EXPECT_EQ(SubjectenSql(c, dtInterbase).Text(), "SELECT * FROM SUBJECT \nWHERE \nSUBJECT.DELETED<>1 ");
    EXPECT_EQ(Names(c), (S{"Alfa", "Gamma", "Delta"}));
    // The static archive drops the deleted filter, so Beta appears.
    c.StatischArchief = true;
    EXPECT_EQ(Names(c), (S{"Alfa", "Beta", "Gamma", "Delta"}));
    // The name criterion is a containment match: "ta" occurs in Beta and Delta but not in Alfa or
    // Gamma.
    c.Naam = "ta";
    EXPECT_EQ(Names(c), (S{"Beta", "Delta"}));
    // Back on the normal list Beta goes, while Delta, not deleted, stays.
    c.StatischArchief = false;
    EXPECT_EQ(Names(c), (S{"Delta"}));
    // Resets every criterion so that the subject type is the only one that applies.
    c = TSubjectCriteria{};
    // Bedrijf keeps the subjects that have a BEDRIJF row: Alfa and Delta, not Gamma.
    c.SubjectType = TSubjectType::Bedrijf;
    EXPECT_EQ(Names(c), (S{"Alfa", "Delta"}));
}

TEST_F(SubjectenDbTest, TheListShowsFiveSubjectColumns) {
    TSubjectCriteria c;
    // Lower-case "alfa" still finds "Alfa", so the name match ignores case.
    c.Naam = "alfa";
    const TResultTable table = ComputeSubjecten(session, c);
    // Exactly one row, so that At(0, ...) below reads Alfa and nothing else.
    ASSERT_EQ(table.RowCount(), 1);
    std::vector<std::string> captions, texts;
    for (int col = 0; col < table.ColumnCount(); ++col) {
        captions.push_back(table.Columns[static_cast<std::size_t>(col)].Caption);
        texts.push_back(table.At(0, col).Text);
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Naam", "Straat", "Telefoonnummer", "Contactpersoon", "Soort"}));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Alfa", "Aweg 1", "020-1234567", "A. de Vries", "Caf\xC3\xA9"}));
}

// Columns 0 and 4 to 7 are name, kind and the three counts; Beta stays out as deleted, and
// subjects without a business get "0", not an empty cell.
TEST_F(SubjectenDbTest, ExportCountsTerracesRoomsAndMachinesOfTheBusiness) {
    const TResultTable table = ComputeSubjectenExport(session, TSubjectCriteria{});
    ASSERT_EQ(table.ColumnCount(), 8);
    std::set<std::vector<std::string>> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        rows.insert({table.At(r, 0).Text, table.At(r, 4).Text, table.At(r, 5).Text, table.At(r, 6).Text,
                     table.At(r, 7).Text});
    }
    EXPECT_EQ(rows, (std::set<std::vector<std::string>>{{"Alfa", "Caf\xC3\xA9", "2", "1", "3"},
                                                        {"Gamma", "", "0", "0", "0"},
                                                        {"Delta", "", "0", "0", "0"}}));

    // A directory named after the process id keeps runs in parallel out of each other's files; it
    // is removed at the end of the test when no assertion stops it first.
    const fs::path dir = fs::temp_directory_path() / ("subjecten-export-" + std::to_string(getpid()));
    fs::create_directories(dir);
    TmodExcel excel;
    // SetBatchTarget sends the workbook to this file; WrittenFiles lists it afterwards.
    excel.SetBatchTarget((dir / "subjecten.xlsx").string());
    // The context date, 13 December 2026, comes back in the sheet name checked below.
    TReportContext context{session, EncodeDate(2026, 12, 13)};
    // No settings, so the module runs with empty criteria, and its rows must number the same as
    // the table computed above.
    const TReportResult result = SubjectenModule().Compute(context, {});
    // The module's Export flag is off, yet ExportReportResult below still writes its result
    // through the shared workbook.
    EXPECT_FALSE(SubjectenModule().Export);
    ExportReportResult(excel, result);
    const TXlsxSheet sheet = TXlsxSheet::Load(excel.WrittenFiles().at(0));
    EXPECT_EQ(sheet.Name, "Export Pelvan 13-12-2026");
    EXPECT_EQ(sheet.Value(1, 1), "Subjecten");
    EXPECT_TRUE(sheet.Find(1, 1)->Bold);
    const std::vector<std::string> captions{
        "Naam",         "Straat",           "Telefoonnummer",      "Contactpersoon",
        "Subjectsoort", "Aantal terrassen", "Aantal lokaliteiten", "Aantal automaten"};
    // The caption row follows the title and the criteria lines, so it must lie below row 1.
    const int header = CaptionRow(sheet, "Naam");
    ASSERT_GT(header, 1);
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(sheet.Value(header, c), captions[static_cast<std::size_t>(c - 1)]);
    }
    // One sheet row per table row directly under the captions and nothing after them; rows are
    // compared in table order.
    ASSERT_EQ(sheet.MaxRow(), header + table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r) {
        const int row = header + 1 + r;
        EXPECT_EQ(sheet.Value(row, 1), table.At(r, 0).Text);
        // The phone number stays text; the counts are numbers, 0 included.
        if (!table.At(r, 2).Text.empty()) {
            EXPECT_EQ(sheet.Find(row, 3)->CellKind, TXlsxCellKind::Text);
        }
        for (int c = 6; c <= 8; ++c) {
            // Every count must have a cell, 0 included, before Find is dereferenced.
            ASSERT_NE(sheet.Find(row, c), nullptr);
            EXPECT_EQ(sheet.Find(row, c)->CellKind, TXlsxCellKind::Number);
            // Sheet columns count from 1 and table columns from 0, so sheet column 6 holds table
            // column 5.
            EXPECT_EQ(sheet.Find(row, c)->Number, *table.At(r, c - 1).Value);
        }
    }
    fs::remove_all(dir);
}

// Quote-breaking text, a tautology, 10000 letters, 10000 apostrophes and non-ASCII text go into
// every text criterion at once; the export must run without an exception, and the subject count of
// 4 afterwards shows that no statement changed the table.
TEST_F(SubjectenDbTest, HostileSearchTextsGiveValidStatementsAndChangeNothing) {
    for (const std::string& hostile :
         {std::string("'; drop table subject; --"), std::string("x' or '1'='1"), std::string(10000, 'a'),
          std::string(10000, '\''), std::string("caf\xC3\xA9 \xF0\x9F\x8D\xBA \xE2\x82\xAC")}) {
        TSubjectCriteria c;
        c.Naam = hostile;
        c.Straat = hostile;
        c.AanvraagNaam = hostile;
        c.RegistratieNummer = hostile;
        c.Leidinggevende = hostile;
        // Only the first 40 characters name the failing case, which keeps the 10000-character
        // texts out of the message.
        EXPECT_NO_THROW(ComputeSubjectenExport(session, c)) << hostile.substr(0, 40);
    }
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM SUBJECT"), 4);
}

TEST_F(SubjectenDbTest, ExportCountsForTheFirstBusinessOfASubjectAndForSubjectsFarApart) {
    // Epsilon has two business rows: the first one, without terraces, counts. Zeta's number lies far from
    // the others and its business has terraces of its own.
    db.AddRow("SUBJECT", {{"SUBJECTID", 5}, {"NAAM", "Epsilon"}, {"DELETED", 0}});
    // Two businesses for Epsilon, and only 501 has a terrace, so a terrace count of 0 shows that
    // business 500, the first, is the one counted.
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 500}, {"SUBJECTNR", 5}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 501}, {"SUBJECTNR", 5}});
    db.AddRow("TERRAS", {{"TERRASID", 3}, {"BEDRIJFNR", 501}, {"OPPERVLAKTE", 100}});
    // Zeta's subject and business numbers lie far above the others, with one terrace and two rooms
    // on business 900100.
    db.AddRow("SUBJECT", {{"SUBJECTID", 900000}, {"NAAM", "Zeta"}, {"DELETED", 0}});
    db.AddRow("BEDRIJF", {{"BEDRIJFID", 900100}, {"SUBJECTNR", 900000}});
    db.AddRow("TERRAS", {{"TERRASID", 4}, {"BEDRIJFNR", 900100}, {"OPPERVLAKTE", 100}});
    db.AddRow("LOKALITEIT", {{"BEDRIJFNR", 900100}, {"OPPERVLAKTE", 100}});
    db.AddRow("LOKALITEIT", {{"BEDRIJFNR", 900100}, {"OPPERVLAKTE", 200}});
    // Column 4, the kind, is left out of the compared tuple; columns 5 to 7 are terraces, rooms
    // and machines.
    const TResultTable table = ComputeSubjectenExport(session, TSubjectCriteria{});
    std::set<std::vector<std::string>> rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        rows.insert({table.At(r, 0).Text, table.At(r, 5).Text, table.At(r, 6).Text, table.At(r, 7).Text});
    }
    EXPECT_EQ(rows, (std::set<std::vector<std::string>>{{"Alfa", "2", "1", "3"},
                                                        {"Gamma", "0", "0", "0"},
                                                        {"Delta", "0", "0", "0"},
                                                        {"Epsilon", "0", "0", "0"},
                                                        {"Zeta", "1", "2", "0"}}));
}

// Every module that embeds the subject search screen sends the typed name as a parameter of its statement:
// the statement text never holds it, and the name is found as typed: the apostrophe is searched for and the
// "%" matches only itself. Each names the typed name among its criteria in the same words.
TEST_F(SubjectenDbTest, EveryModuleSendsTheTypedSubjectNameAsAParameterAndFindsItAsTyped) {
    // The apostrophe must be found as a character, and the "%" must match only a literal percent
    // sign.
    const std::string typed = "'t Hoekje 100%";
    db.AddRow("SUBJECT", {{"SUBJECTID", 5}, {"NAAM", typed.c_str()}, {"DELETED", 0}});
    // Decoys: without the apostrophe, and with another character where the "%" stands.
    db.AddRow("SUBJECT", {{"SUBJECTID", 6}, {"NAAM", "t Hoekje 100%"}, {"DELETED", 0}});
    // Differs from the typed name only where the "%" stands, so a "%" acting as a wildcard would
    // match it.
    db.AddRow("SUBJECT", {{"SUBJECTID", 7}, {"NAAM", "'t Hoekje 1000"}, {"DELETED", 0}});
    // Each of the three subjects gets a case with a decision, one without, and an objection on the
    // decided case, so the case-based modules have rows to find for every name.
    for (int subject = 5; subject <= 7; ++subject) {
        db.AddRow("ZAAK", {{"ZAAKID", 50 + subject},
                           {"SUBJECTNR", subject},
                           {"PRODUKTTYPENR", 1},
                           {"BESLUIT", "verleend"},
                           {"BESLUITDD", TSqlValue::Timestamp(2026, 12, 2)},
                           {"AANVRAAGDD", TSqlValue::Timestamp(2026, 12, 1, 10, 0)}});
        db.AddRow("ZAAK", {{"ZAAKID", 60 + subject},
                           {"SUBJECTNR", subject},
                           {"PRODUKTTYPENR", 1},
                           {"AANVRAAGDD", TSqlValue::Timestamp(2026, 12, 1, 10, 0)}});
        db.AddRow("BEZWAARBEROEP", {{"ZAAKNR", 50 + subject},
                                    {"BEZWAARBEROEPSCHRIFTDD", TSqlValue::Timestamp(2026, 12, 3)},
                                    {"BEZWAARBEROEPTYPENR", 1},
                                    {"HEEFTVOVO", 0}});
    }
    std::vector<TFbSentStatement> sent;
    // Records every statement the session sends, with its parameters; the lambda holds sent by
    // reference, which is why the recorder is cleared before the test ends.
    session.SetStatementRecorder([&](const TFbSentStatement& s) { sent.push_back(s); });
    TReportContext context{session, EncodeDate(2026, 12, 13)};
    struct Case {
        const TReportModuleSpec& Module;
        // The rows the module lists for the typed name (-1: the module lists no rows of these fixtures).
        int Rows;
    };
    // A Rows of -1 skips the row check for modules that list none of these fixtures, but their
    // statements and criteria are still checked.
    const Case cases[] = {
        {SubjectenModule(), 1},       {LopendeAanvragenModule(), 1},         {AfgerondeAanvragenModule(), 1},
        {BezwaarEnBeroepModule(), 1}, {BestuurlijkeMaatregelenModule(), -1}, {GestarteZakenModule(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Module.Key);
        // Only the statements of this module's computation are inspected.
        sent.clear();
        // txtNaam is the setting that carries the typed name.
        const TReportResult result = c.Module.Compute(context, {{"txtNaam", typed}});
        if (c.Rows >= 0) {
            ASSERT_EQ(result.Tables.size(), 1u);
            EXPECT_EQ(result.Tables[0].RowCount(), c.Rows);
        }
        bool asParameter = false;
        for (const TFbSentStatement& s : sent) {
            // Lower-cased so that the name cannot appear in the statement text in any mix of
            // cases.
            EXPECT_EQ(LowerCaseSQL(s.Sql).find("hoekje"), std::string::npos) << s.Sql;
            for (const TFbParam& p : s.Params) {
                // The expected parameter is the name in lower case, its "%" preceded by "!" and
                // the whole wrapped in "%" on both sides, with the apostrophe single as typed: "'t
                // Hoekje 100%" becomes "%'t hoekje 100!%%".
                asParameter = asParameter || p.Text() == "%'t hoekje 100!%%";
            }
        }
        EXPECT_TRUE(asParameter);
        // And every module names the criterion in the same words.
        EXPECT_NE(std::find(result.Criteria.begin(), result.Criteria.end(),
                            "Naam van het subject (bevat): " + typed),
                  result.Criteria.end());
    }
    session.SetStatementRecorder({});
}
