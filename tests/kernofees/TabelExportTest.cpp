/*
 * Checks the tab-separated table export. TabelExportText turns a TResultTable into the file's
 * text, and WriteTabelExport puts that text on disk. CheckedExportTableName and ReadExportTable
 * turn a typed name into a table read through a database session. The text tests build their
 * tables by hand with Table, and the file tests each work in their own TempFolder. The database
 * tests fill a TTestDatabase and connect a session to it in SetUp, so each of them reads the two
 * ZAAK rows added there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TabelExport.h"
#include "TestDatabase.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the CR LF pairs written by the export reach the comparison unchanged.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every cell is a text cell, so the export's output depends only on the strings given here; a
// table with no rows still has its captions.
TResultTable Table(std::vector<std::string> captions, std::vector<std::vector<std::string>> rows) {
    TResultTable t;
    for (auto& c : captions) {
        t.AddColumn(c);
    }
    for (auto& row : rows) {
        std::vector<TResultCell> cells;
        for (auto& text : row) {
            cells.push_back(TResultCell::OfText(text));
        }
        t.AddRow(std::move(cells));
    }
    return t;
}

class TempFolder {
  public:
    TempFolder() {
        // The process id and the test name keep the folders of parallel runs and of different
        // tests apart. Removing the folder first clears what an earlier run left, so the entry
        // counts below start from zero.
        path_ = fs::temp_directory_path() / ("kernofees-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace

TEST(TabelExportText, FieldNamesThenRecordsTabSeparatedWithCrLf) {
    // Without records the text is only the caption line, still ended by CR LF.
    EXPECT_EQ(TabelExportText(Table({"A", "B"}, {})), "A\tB\r\n");
    // An empty value leaves two tabs side by side, and a value with a space is not quoted.
    EXPECT_EQ(TabelExportText(Table({"A", "B", "C"}, {{"1", "", "x y"}, {"2", "z", ""}})),
              "A\tB\tC\r\n1\t\tx y\r\n2\tz\t\r\n");
}

TEST(TabelExportText, ValuesWithTabsOrLineBreaksAreQuotedSoEveryRecordStaysOnOneLine) {
    // A tab or a line break inside a value puts the value in double quotes, and so does a leading
    // quote, whose quotes are then doubled. Quotes inside an unquoted value stay single, as in the
    // last field.
    EXPECT_EQ(TabelExportText(
                  Table({"A", "B"}, {{"een\ttwee", "regel 1\r\nregel 2"}, {"\"x\" y", "Cafe \"De Hoek\""}})),
              "A\tB\r\n\"een\ttwee\"\t\"regel 1\r\nregel 2\"\r\n\"\"\"x\"\" y\"\tCafe \"De Hoek\"\r\n");
}

// The encoding is chosen once for the whole text: in the second call the last row alone would fit
// Windows-1252, but it is written as UTF-8 like the rest.
TEST(TabelExportText, WindowsAnsiTextUnlessACharacterHasNoByteThere) {
    // é and € have a byte in Windows-1252.
    EXPECT_EQ(TabelExportText(Table({"A"}, {{"caf\xC3\xA9 \xE2\x82\xAC"}})), "A\r\ncaf\xE9 \x80\r\n");
    // ł has none: the whole file is UTF-8 with a byte-order mark, nothing is lost.
    EXPECT_EQ(TabelExportText(Table({"A"}, {{"\xC5\x82\xC3\xB3"
                                             "d\xC5\xBA"},
                                            {"caf\xC3\xA9"}})),
              "\xEF\xBB\xBF"
              "A\r\n\xC5\x82\xC3\xB3"
              "d\xC5\xBA\r\ncaf\xC3\xA9\r\n");
}

TEST(WriteTabelExport, ReplacesAnExistingFileWhole) {
    TempFolder dir;
    const fs::path file = dir.Path() / "zaak.txt";
    // The old content is longer than the new, so any of it left after the write would show in the
    // bytes read back.
    std::ofstream(file) << "oude inhoud die langer is dan de nieuwe\n";
    WriteTabelExport(Table({"A"}, {{"1"}}), file.string());
    EXPECT_EQ(ReadBytes(file), "A\r\n1\r\n");
    // The folder holds one entry, so no temporary or backup file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(WriteTabelExport, AFailureLeavesWhatWasThereAndNoHalfFile) {
    TempFolder dir;
    // A folder of the chosen name cannot be replaced by the file.
    const fs::path target = dir.Path() / "zaak.txt";
    // Creating a child entry makes the target an existing, non-empty folder; the check after the
    // throw looks for that child, so the folder must survive with its content.
    fs::create_directories(target / "inhoud");
    EXPECT_THROW(WriteTabelExport(Table({"A"}, {{"1"}}), target.string()), XOException);
    EXPECT_TRUE(fs::is_directory(target / "inhoud"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    // A folder that does not exist.
    EXPECT_THROW(WriteTabelExport(Table({"A"}, {}), (dir.Path() / "nergens" / "x.txt").string()),
                 XOException);
    // The write does not create missing folders on the way.
    EXPECT_FALSE(fs::exists(dir.Path() / "nergens"));
}

namespace {

class TabelExportDbTest : public testing::Test {
  protected:
    void SetUp() override {
        // Two cases: one with a registration number and a timestamp, one with only a reason, so
        // the read gives rows with both filled and empty fields.
        db.AddRow("ZAAK", {{"ZAAKID", 1},
                           {"REGISTRATIENUMMER", "DH-1"},
                           {"AANVRAAGDD", TSqlValue::Timestamp(2024, 3, 5, 14, 7)}});
        db.AddRow("ZAAK", {{"ZAAKID", 2}, {"REDENAANVRAAG", "vernieuwing"}});
        db.ConfigureSession(session);
        session.Connect();
    }

    TTestDatabase db;
    TFbBaseDatabase session;
};

}  // namespace

TEST_F(TabelExportDbTest, TheTypedNameMustNameATableOfTheDatabase) {
    EXPECT_EQ(CheckedExportTableName(session, "zaak"), "ZAAK");
    // The typed name is trimmed and upper-cased to the database's spelling.
    EXPECT_EQ(CheckedExportTableName(session, " Leges "), "LEGES");
    EXPECT_EQ(CheckedExportTableName(session, "SUBPERSOON"), "SUBPERSOON");
    // Every spelling of GEBRUIKER gives no name rather than an error, unlike the names below,
    // which throw.
    for (const char* never : {"gebruiker", "Gebruiker", "GEBRUIKER", " gebruiker"}) {
        EXPECT_EQ(CheckedExportTableName(session, never), std::nullopt) << never;
    }
    // Statement text, quotes, a system table, a line break and a 10000-character name are each
    // refused with the "bestaat niet" message. That message stays under 200 characters, even for
    // the long name.
    const std::string hostile[] = {
        "zaak; delete from zaak", "zaak where 1=1", "zaak'", "\"zaak\"", "rdb$relations", "zaak\nleges",
        std::string(10000, 'z')};
    for (const std::string& name : hostile) {
        try {
            CheckedExportTableName(session, name);
            ADD_FAILURE() << name << " was accepted";
        } catch (const XOException& e) {
            EXPECT_NE(std::string(e.what()).find("bestaat niet in de database"), std::string::npos)
                << e.what();
            EXPECT_LT(std::string(e.what()).size(), 200u);
        }
    }
    // Both rows are still there after all the refused names.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM ZAAK"), 2);
    // A blank name throws rather than giving no name.
    EXPECT_THROW(CheckedExportTableName(session, "  "), XOException);
}

TEST_F(TabelExportDbTest, ATableIsReadWithItsFieldNamesAndEveryValueAsText) {
    TResultTable t;
    int steps = 0;
    // The callback gets each record's position, counting 1 and then 2, with the record count 2 as
    // its maximum.
    ReadExportTable(session, "ZAAK", t, [&](int position, int maximum) {
        EXPECT_EQ(position, ++steps);
        EXPECT_EQ(maximum, 2);
    });
    EXPECT_EQ(steps, 2);
    ASSERT_GT(t.ColumnCount(), 5);
    EXPECT_EQ(t.Columns[0].Caption, "ZAAKID");
    ASSERT_EQ(t.RowCount(), 2);
    const std::string text = TabelExportText(t);
    // The caption line starts with the table's fields in the database's order, ZAAKID first.
    EXPECT_EQ(text.substr(0, text.find("\r\n")).find("ZAAKID\tSUBJECTNR\tPRODUKTTYPENR\tREGISTRATIENUMMER"),
              0u);
    // Row 1 has no SUBJECTNR or PRODUKTTYPENR, so two empty fields follow its id before DH-1.
    EXPECT_NE(text.find("\r\n1\t\t\tDH-1\t"), std::string::npos);
    // The timestamp 2024-03-05 14:07 is written day-month-year, without leading zeros and with
    // seconds.
    EXPECT_NE(text.find("5-3-2024 14:07:00"), std::string::npos);
}

TEST_F(TabelExportDbTest, AnEmptyTableWritesOnlyTheFieldNames) {
    TResultTable t;
    // No progress callback is passed here, so the callback is optional.
    ReadExportTable(session, "SPEELAUTO", t);
    // An empty table still gives its field names and nothing after them.
    EXPECT_EQ(TabelExportText(t), "SPEELAUTOID\tBEDRIJFNR\tSPEELAUTOTYPENR\tEXPLOITANTNR\r\n");
}
