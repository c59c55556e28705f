#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Workbook.h"
#include "XOException.h"
#include "XlsxSheet.h"

namespace fs = std::filesystem;

namespace {

class WorkbookTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("xoxlsx-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names in the folder, so that a test sees every file a failed write would leave behind.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TWorkbook& SmallBook(TWorkbook& book) {
    book.AddWorksheet("x").WriteText(1, 1, "nieuw");
    return book;
}

}  // namespace

TEST(WorksheetName, IsMadeAcceptable) {
    EXPECT_EQ(TWorksheet::SanitizeName("Export Pelvan 13-12-2026"), "Export Pelvan 13-12-2026");
    EXPECT_EQ(TWorksheet::SanitizeName("a/b\\c[d]e*f?g:h"), "a-b-c-d-e-f-g-h");
    EXPECT_EQ(TWorksheet::SanitizeName(std::string(40, 'x')), std::string(31, 'x'));
    EXPECT_EQ(TWorksheet::SanitizeName("'quoted'"), "quoted");
    EXPECT_EQ(TWorksheet::SanitizeName(""), "Blad1");
    EXPECT_EQ(TWorksheet::SanitizeName("   "), "Blad1");
    // 31 characters, not 31 bytes: a multi-byte letter is never cut in half.
    std::string accented;
    for (int i = 0; i < 35; ++i) {
        accented += "\xC3\xA9";
    }
    EXPECT_EQ(TWorksheet::SanitizeName(accented).size(), 62u);
}

TEST(Worksheet, StoresCellsOutOfOrderAndOverwrites) {
    TWorkbook book;
    TWorksheet& sheet = book.AddWorksheet("Test");
    sheet.WriteText(1, 3, "c");
    sheet.WriteText(1, 1, "a");
    sheet.WriteText(1, 2, "b");
    sheet.WriteNumber(1, 2, 5);
    ASSERT_EQ(sheet.Row(1).size(), 3u);
    EXPECT_EQ(sheet.Row(1)[0].Text, "a");
    EXPECT_EQ(sheet.Find(1, 2)->CellKind, TSheetCellKind::Number);
    EXPECT_EQ(sheet.Find(1, 3)->Text, "c");
    EXPECT_EQ(sheet.Find(2, 1), nullptr);
    EXPECT_THROW(sheet.WriteText(0, 1, "x"), XOException);
    EXPECT_THROW(sheet.WriteText(1, TWorksheet::MaxColumns + 1, "x"), XOException);
}

TEST_F(WorkbookTest, WritesValuesFormatsAndWidthsThatReadBack) {
    TWorkbook book;
    TWorksheet& sheet = book.AddWorksheet("Export: 1/2");
    sheet.SetBold(1, 1, 1, 3);
    sheet.WriteAuto(1, 1, "Kop");
    sheet.WriteAuto(2, 1, "12,5");
    sheet.WriteAuto(2, 2, "0123");
    sheet.WriteAuto(2, 3, "03-05-2011");
    sheet.WriteNumber(3, 1, 40666);
    sheet.SetNumberFormat(3, 1, 3, 1, "dd-mm-jjjj");
    sheet.SetColumnWidth(1, 10);
    sheet.WriteText(3, 2, "Caf\xC3\xA9 <&> \"De Gouden Leeuw\"");
    sheet.SetWrap(4, 1, 4, 1, true);
    sheet.WriteText(4, 1, "lang");
    book.SaveToFile(File("a.xlsx"));

    TXlsxSheet read = TXlsxSheet::Load(File("a.xlsx"));
    EXPECT_EQ(read.Name, "Export- 1-2");
    EXPECT_EQ(read.Value(1, 1), "Kop");
    EXPECT_TRUE(read.Find(1, 1)->Bold);
    EXPECT_TRUE(read.Find(1, 3)->Bold);  // formatted but empty cells keep their format
    ASSERT_NE(read.Find(2, 1), nullptr);
    EXPECT_EQ(read.Find(2, 1)->CellKind, TXlsxCellKind::Number);
    EXPECT_DOUBLE_EQ(read.Find(2, 1)->Number, 12.5);
    EXPECT_FALSE(read.Find(2, 1)->Bold);
    EXPECT_EQ(read.Find(2, 2)->CellKind, TXlsxCellKind::Text);
    EXPECT_EQ(read.Value(2, 2), "0123");
    EXPECT_EQ(read.Find(2, 3)->CellKind, TXlsxCellKind::Number);
    EXPECT_DOUBLE_EQ(read.Find(2, 3)->Number, 40666);
    EXPECT_EQ(read.Find(2, 3)->NumberFormat, "dd-mm-yyyy");
    EXPECT_EQ(read.Find(3, 1)->NumberFormat, "dd-mm-yyyy");
    EXPECT_DOUBLE_EQ(read.ColumnWidths.at(1), 10.0 + 0.7109375);  // the writer stores the padded width
    EXPECT_EQ(read.Value(3, 2), "Caf\xC3\xA9 <&> \"De Gouden Leeuw\"");
    EXPECT_TRUE(read.Find(4, 1)->Wrap);
}

TEST_F(WorkbookTest, DuplicateSheetNamesAreMadeUnique) {
    TWorkbook book;
    book.AddWorksheet("Lijst").WriteText(1, 1, "een");
    book.AddWorksheet("lijst").WriteText(1, 1, "twee");
    book.AddWorksheet().WriteText(1, 1, "drie");
    book.SaveToFile(File("b.xlsx"));
    EXPECT_EQ(TXlsxSheet::Load(File("b.xlsx"), 0).Name, "Lijst");
    EXPECT_EQ(TXlsxSheet::Load(File("b.xlsx"), 1).Name, "lijst (2)");
    EXPECT_EQ(TXlsxSheet::Load(File("b.xlsx"), 2).Name, "Blad3");
    EXPECT_EQ(TXlsxSheet::Load(File("b.xlsx"), 2).Value(1, 1), "drie");
    EXPECT_THROW(TXlsxSheet::Load(File("b.xlsx"), 3), XOException);
}

TEST_F(WorkbookTest, UnwritableFolderRaisesAndLeavesNoFile) {
    TWorkbook book;
    book.AddWorksheet("x").WriteText(1, 1, "y");
    std::string target = File("missing/sub/c.xlsx");
    EXPECT_THROW(book.SaveToFile(target), XOException);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(WorkbookTest, ManyRowsInOrderAndOutOfOrderReadBack) {
    TWorkbook book;
    TWorksheet& sheet = book.AddWorksheet("Lijst");
    for (int r = 1000; r >= 1; --r) {
        sheet.WriteAuto(r, 2, std::to_string(r));
    }
    for (int r = 1; r <= 1000; ++r) {
        sheet.WriteText(r, 1, "rij " + std::to_string(r));
    }
    book.SaveToFile(File("d.xlsx"));
    TXlsxSheet read = TXlsxSheet::Load(File("d.xlsx"));
    EXPECT_EQ(read.MaxRow(), 1000);
    EXPECT_EQ(read.Value(777, 1), "rij 777");
    EXPECT_DOUBLE_EQ(read.Find(777, 2)->Number, 777);
}

// Whatever stands at the name and may not be replaced is left exactly as it was, and the failed write leaves
// no file of its own behind.
TEST_F(WorkbookTest, ATargetThatMayNotBeReplacedIsRefusedAndKept) {
    const std::string keep = "oude inhoud";
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;  // false: cannot be made here
    };
    const Case cases[] = {
        {"read-only workbook",
         [&](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << keep;
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return true;
         }},
        {"empty folder", [](const fs::path& p) { return fs::create_directory(p); }},
        {"folder with a file",
         [&](const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "binnen.txt") << keep;
             return true;
         }},
        {"link to a workbook",
         [&](const fs::path& p) {
             std::ofstream(p.string() + ".doel", std::ios::binary) << keep;
             fs::create_symlink(p.string() + ".doel", p);
             return true;
         }},
        {"named pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        // The same device as /dev/full.
        {"device node",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / "f";
        fs::remove_all(folder);
        fs::create_directory(folder);
        const fs::path target = folder / "uit.xlsx";
        if (!c.make(target)) {
            continue;
        }
        const auto before = Listing(folder);
        const auto type = fs::symlink_status(target).type();
        const std::string bytesBefore = fs::is_regular_file(target) ? Bytes(target) : "";

        TWorkbook book;
        EXPECT_THROW(SmallBook(book).SaveToFile(target.string()), XOException);
        EXPECT_THROW(book.SaveToFile(target.string(), TWorkbook::TExisting::Keep), XOException);

        EXPECT_EQ(Listing(folder), before);
        EXPECT_EQ(fs::symlink_status(target).type(), type);
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(Bytes(target), bytesBefore);
        }
        if (fs::is_directory(target)) {
            EXPECT_EQ(Listing(target),
                      (fs::exists(target / "binnen.txt") ? std::vector<std::string>{"binnen.txt"}
                                                         : std::vector<std::string>{}));
        }
    }
}

TEST_F(WorkbookTest, AWritableWorkbookIsReplacedWholeAndKeepsItsMode) {
    const fs::path target = dir_ / "uit.xlsx";
    std::ofstream(target, std::ios::binary) << "oud";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TWorkbook book;
    SmallBook(book).SaveToFile(target.string());
    EXPECT_EQ(TXlsxSheet::Load(target.string()).Value(1, 1), "nieuw");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"uit.xlsx"});
}

TEST_F(WorkbookTest, KeepNeverReplacesAnExistingFile) {
    const fs::path target = dir_ / "uit.xlsx";
    std::ofstream(target, std::ios::binary) << "van de gebruiker";
    TWorkbook book;
    EXPECT_THROW(SmallBook(book).SaveToFile(target.string(), TWorkbook::TExisting::Keep), XOException);
    EXPECT_EQ(Bytes(target), "van de gebruiker");
    EXPECT_EQ(Listing(dir_), std::vector<std::string>{"uit.xlsx"});

    const fs::path fresh = dir_ / "nieuw.xlsx";
    book.SaveToFile(fresh.string(), TWorkbook::TExisting::Keep);
    EXPECT_EQ(TXlsxSheet::Load(fresh.string()).Value(1, 1), "nieuw");
    EXPECT_EQ(Listing(dir_), (std::vector<std::string>{"nieuw.xlsx", "uit.xlsx"}));
}
