/*
 * Unit tests for the general helpers. They cover text-to-number conversion and number-to-text with
 * a comma as decimal separator, text tests and boolean words, string editing, GUID strings and
 * ordering of values. They also cover dates beyond the usual year range, Dutch month names, file
 * and folder helpers, and starting a program with an argument list. The file tests derive from
 * TempProgramFolder and build every path on Folder(). The other tests need no setup, apart from
 * the global FormatSettings that one test changes and restores.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "LogTestSupport.h"
#include "XOException.h"
#include "xolib.h"

namespace fs = std::filesystem;

// TextToInt gives -1 for text that is not a whole number in int range, and TextToIntOrZero gives 0
// for it. Surrounding whitespace is allowed, so " 42 " and "\t12\r\n" read as numbers, while
// "99999999999" overflows int and fails.
TEST(Xolib, TextToNumbers) {
    const struct {
        const char* text;
        int asInt;
        int orZero;
    } ints[] = {{" 42 ", 42, 42}, {"", -1, 0},  {"4a", -1, 0},          {"x", -1, 0},
                {"-7", -7, -7},   {"+7", 7, 7}, {"99999999999", -1, 0}, {"\t12\r\n", 12, 12}};
    for (const auto& c : ints) {
        EXPECT_EQ(TextToInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(TextToIntOrZero(c.text), c.orZero) << c.text;
    }
    const struct {
        const char* text;
        double value;
    } floats[] = {{"3,5", 3.5},     {"3.5", 3.5}, {"abc", 0},   {"", 0},
                  {"-2,25", -2.25}, {" 10 ", 10}, {"1e3", 1000}};
    // Comma and point are both read as the decimal mark, and text that is no number gives 0.
    for (const auto& c : floats) {
        EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.value) << c.text;
    }
    // Whatever the user's decimal separator.
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(TextToFloat("3,5"), 3.5);
    EXPECT_DOUBLE_EQ(TextToFloat("3.5"), 3.5);
    FormatSettings = saved;
    EXPECT_EQ(FloatToStr(12.5), "12,5");
    // 0.1 + 0.2 is not exactly 0.3 in binary floating point. FloatToStr rounds the difference
    // away, so the text is "0,3".
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
    // FloatToStrF rounds to the given number of decimals: 2.345 with two gives "2,35", and 2.6
    // with none gives "3".
    EXPECT_EQ(FloatToStrF(2.345, 2), "2,35");
    EXPECT_EQ(FloatToStrF(2.6, 0), "3");
}

// Both tests accept a lone minus sign and reject empty text, a leading space and a minus after the
// first character. Only the comma counts as a decimal mark, and "-1,5,5" still passes IsFloatText,
// so more than one comma is accepted.
TEST(Xolib, TextTests) {
    const struct {
        const char* text;
        bool integer;
        bool floating;
    } cases[] = {{"-", true, true},    {"", false, false},     {"1-2", false, false}, {"12", true, true},
                 {"-12", true, true},  {"1,5", false, true},   {"1.5", false, false}, {"a1", false, false},
                 {" 1", false, false}, {"-1,5,5", false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsIntegerText(c.text), c.integer) << c.text;
        EXPECT_EQ(IsFloatText(c.text), c.floating) << c.text;
    }
    // TextToBool accepts these words in the mixed cases shown and "1". A leading space, "2", "0"
    // and a longer word such as "jaa" all give false.
    for (const char* yes : {"J", "ja", "Y", "yes", "t", "TRUE", "1", "On"}) {
        EXPECT_TRUE(TextToBool(yes)) << yes;
    }
    for (const char* no : {"", "nee", " ja", "2", "0", "jaa", "off"}) {
        EXPECT_FALSE(TextToBool(no)) << no;
    }
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_TRUE(IntToBool(1));
    // IntToBool is true for 1 and false for 2, so it does not treat every nonzero value as true.
    EXPECT_FALSE(IntToBool(2));
    EXPECT_EQ(BoolToJaNee(true), "ja");
    EXPECT_EQ(BoolToJaNee(false), "nee");
    EXPECT_EQ(BoolToTrueFalse(true), "true");
    EXPECT_EQ(BoolToTrueFalse(false), "false");
}

TEST(Xolib, TextEditing) {
    // ReplaceAll works left to right and does not rescan what it inserted. "aaa" with "aa" to "b"
    // gives "ba", replacing "b" by "bb" does not loop, and an empty search text leaves the input
    // unchanged.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("", "a", "b"), "");
    EXPECT_EQ(ReplaceAll("abab", "b", "bb"), "abbabb");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceChar("a-b-c", '-', '/'), "a/b/c");
    EXPECT_EQ(AddSuffixIfNotEmpty("", ", "), "");
    EXPECT_EQ(AddSuffixIfNotEmpty("a", ", "), "a, ");
    std::string t = "abcdef";
    TruncateText(t, 3);
    EXPECT_EQ(t, "abc");
    TruncateText(t, 10);
    EXPECT_EQ(t, "abc");
    EXPECT_EQ(UpCaseChar('a'), 'A');
    EXPECT_EQ(UpCaseChar('1'), '1');
    // DeleteText takes a 1-based start and a count, so (2, 3) removes "bcd". A start past the end
    // changes nothing, and a count past the end stops at the end.
    EXPECT_EQ(DeleteText("abcdef", 2, 3), "aef");
    EXPECT_EQ(DeleteText("abc", 5, 1), "abc");
    EXPECT_EQ(DeleteText("abc", 2, 10), "a");
    std::string c = "abcdef";
    // CutText returns the removed part and also removes it from the string it was given.
    EXPECT_EQ(CutText(c, 2, 2), "bc");
    EXPECT_EQ(c, "adef");
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    // The expected results use a forward slash, and empty text stays empty instead of becoming a
    // root path.
    EXPECT_EQ(AddTrailingBackslash("/tmp"), "/tmp/");
    EXPECT_EQ(AddTrailingBackslash("/tmp/"), "/tmp/");
    EXPECT_EQ(AddTrailingBackslash(""), "");
    EXPECT_EQ(RemoveTrailingBackslash("/tmp/"), "/tmp");
    EXPECT_EQ(RemoveTrailingBackslash("/tmp"), "/tmp");
}

// Draws 200 strings and requires each to be 32 lowercase hex digits, with all 200 different.
TEST(Xolib, NewGuidStringIs32LowerHexDigitsAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = NewGuidString();
        ASSERT_EQ(g.size(), 32u);
        EXPECT_EQ(g.find_first_not_of("0123456789abcdef"), std::string::npos) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
}

// Digit runs compare by value, so "a9" comes before "a10" and "2,5" before "10". Day-month-year
// texts compare as dates, so 15-1-2020 comes before 1-2-2020.
TEST(Xolib, CompareValues) {
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"a9", "a10", -1},
        {"a10", "a9", 1},
        {"9", "10", -1},
        {"15-1-2020", "1-2-2020", -1},
        {"1-2-2020", "15-1-2020", 1},
        {"abc", "abcd", 0},
        {"abcd", "abc", 1},
        {"abc", "abd", -1},
        {"x", "x", 0},
        {"2,5", "10", -1},
        {"B", "a", -1},           // character codes, not case-folded
        {"file007", "file7", 1},  // the longer digit run is greater
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareValues(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(Xolib, ExtendedDates) {
    // Inside the normal range EncodeDateExt gives the same value as EncodeDate, and a day that
    // does not exist throws XOException.
    EXPECT_EQ(EncodeDateExt(2021, 3, 31), EncodeDate(2021, 3, 31));
    EXPECT_THROW(EncodeDateExt(2021, 2, 30), XOException);
    int y, m, d;
    // Outside years 1..9999 the calendar is an average one: year and month come back, the day within one.
    for (int year : {-500, 10000, 12345}) {
        for (int month : {1, 6, 12}) {
            const TDateTime v = EncodeDateExt(year, month, 15);
            // The encoded values must lie outside the range that years 1..9999 occupy, on the side
            // of the year asked for.
            EXPECT_TRUE(v < -693593 || v >= 2958466) << year;
            DecodeDateExt(v, y, m, d);
            EXPECT_EQ(y, year) << year << "-" << month;
            EXPECT_EQ(m, month) << year << "-" << month;
            EXPECT_NEAR(d, 15, 1) << year << "-" << month;
        }
    }
    // Order is kept inside the extended range and across the year boundary between negative years.
    EXPECT_LT(EncodeDateExt(10000, 1, 1), EncodeDateExt(10000, 2, 1));
    EXPECT_LT(EncodeDateExt(-10, 12, 1), EncodeDateExt(-9, 1, 1));
    // Month arithmetic keeps the time and clips the day.
    const TDateTime r = IncMonthExt(-1, EncodeDateTime(2021, 3, 31, 14, 0, 0, 0));
    EXPECT_EQ(FormatDateTime("dd-mm-yyyy hh:nn", r), "28-02-2021 14:00");
    // Month steps carry into the year: 13 months after December 2020 is January 2022, and 14
    // months back from January 2020 is November 2018. A 29 February with no match in the target
    // year becomes 28 February.
    EXPECT_EQ(IncMonthExt(13, EncodeDate(2020, 12, 15)), EncodeDate(2022, 1, 15));
    EXPECT_EQ(IncMonthExt(-12, EncodeDate(2020, 2, 29)), EncodeDate(2019, 2, 28));
    EXPECT_EQ(IncMonthExt(-14, EncodeDate(2020, 1, 10)), EncodeDate(2018, 11, 10));
}

TEST(Xolib, NumericAndDutchTextDates) {
    TDateTime a = 0, b = 0;
    // Dashes take day-month-year and slashes year/month/day, and both forms give the same date. A
    // month above 12, a missing or non-numeric part, or a year with a space in it makes the call
    // return false.
    EXPECT_TRUE(TryNumericTextToDate("31-12-2020", a));
    EXPECT_TRUE(TryNumericTextToDate("2020/12/31", b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, EncodeDate(2020, 12, 31));
    for (const char* bad : {"12-31-2020", "", "x-1-2020", "1-2-x", "2020", "1-2-20 20"}) {
        EXPECT_FALSE(TryNumericTextToDate(bad, a)) << bad;
    }
    EXPECT_EQ(DutchTextToDate("3 mei 2021"), EncodeDate(2021, 5, 3));
    // The two-digit year 21 becomes 2021. A numeric date is not read as a Dutch text date and
    // gives 1-1-2000, while blank text gives 0.
    EXPECT_EQ(DutchTextToDate("15 maart 21"), EncodeDate(2021, 3, 15));
    EXPECT_EQ(DutchTextToDate("12-03-2021"), EncodeDate(2000, 1, 1));
    EXPECT_EQ(DutchTextToDate("1 December 2020"), EncodeDate(2020, 12, 1));
    EXPECT_EQ(DutchTextToDate("  "), 0);
    // Month names are replaced only as whole words. A lower-case name becomes lower-case English
    // and an upper-case one comes back capitalised, and other words stay as they are.
    EXPECT_EQ(DutchLongMonthsToEnglish("3 mei en 4 MAART"), "3 may en 4 March");
    EXPECT_EQ(DutchShortMonthsToEnglish("03-mrt-2011 en okt"), "03-Mar-2011 en Oct");
}

class XolibFiles : public TempProgramFolder {};

// The folder keeps its trailing slash and the extension keeps its dot. Only the last dot of the
// name counts, a dot in a folder name is ignored, and a null pointer skips that part.
TEST_F(XolibFiles, SplitFileName) {
    std::string f, b, e;
    SplitFileName("/a/b/velmar.log", &f, &b, &e);
    EXPECT_EQ(f, "/a/b/");
    EXPECT_EQ(b, "velmar");
    EXPECT_EQ(e, ".log");
    SplitFileName("name", &f, &b, &e);
    EXPECT_EQ(f, "");
    EXPECT_EQ(b, "name");
    EXPECT_EQ(e, "");
    SplitFileName("/a.b/c.tar.gz", &f, nullptr, &e);
    EXPECT_EQ(f, "/a.b/");
    EXPECT_EQ(e, ".gz");
}

// A missing file leaves the vector as it was. An existing file replaces its contents, with the
// byte-order mark dropped and CRLF, LF and a lone CR each ending a line.
TEST_F(XolibFiles, LoadStringsFromUTF8File) {
    std::vector<std::string> lines{"keep"};
    LoadStringsFromUTF8File(Folder() + "absent.txt", lines);
    EXPECT_EQ(lines, std::vector<std::string>{"keep"});
    WriteFile(Folder() + "a.txt",
              "\xEF\xBB\xBF"
              "één\r\ntwee\nthree\rfour\r\n");
    LoadStringsFromUTF8File(Folder() + "a.txt", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"één", "twee", "three", "four"}));
    // SafeDeleteFile reports whether it deleted something, so a second call on the same name
    // returns false.
    EXPECT_TRUE(SafeDeleteFile(Folder() + "a.txt"));
    EXPECT_FALSE(SafeDeleteFile(Folder() + "a.txt"));
}

// DeleteFolder removes files at every depth but returns false and keeps any folder that still
// holds a subfolder. An emptied tree is therefore removed bottom-up, with sub first and then top.
TEST_F(XolibFiles, DeleteFolderEmptiesButKeepsAFolderWithSubFolders) {
    const std::string top = Folder() + "top/";
    fs::create_directories(top + "sub");
    WriteFile(top + "a.txt", "a");
    WriteFile(top + "sub/b.txt", "b");
    EXPECT_FALSE(FolderIsEmpty(top));
    EXPECT_FALSE(DeleteFolder(top));
    EXPECT_TRUE(fs::exists(top + "sub"));
    EXPECT_FALSE(fs::exists(top + "a.txt"));
    EXPECT_FALSE(fs::exists(top + "sub/b.txt"));
    EXPECT_TRUE(FolderIsEmpty(top + "sub"));
    EXPECT_TRUE(DeleteFolder(top + "sub"));
    EXPECT_TRUE(DeleteFolder(top));
    EXPECT_TRUE(FolderIsEmpty(top));  // absent counts as empty
}

TEST_F(XolibFiles, DeleteFolderFilesWithMaskAndRemoval) {
    const std::string top = Folder() + "t/";
    fs::create_directories(top + "x.d");
    WriteFile(top + "a.log", "");
    WriteFile(top + "b.txt", "");
    WriteFile(top + "x.d/c.log", "");
    // With false, only the matching files go and the folder stays. With true, the second call also
    // removes the folder itself.
    DeleteFolderFiles(top, "*.log", false);
    EXPECT_FALSE(fs::exists(top + "a.log"));
    EXPECT_TRUE(fs::exists(top + "b.txt"));
    EXPECT_TRUE(fs::exists(top + "x.d/c.log")) << "x.d does not match the mask";
    DeleteFolderFiles(top, "*.*", true);
    EXPECT_FALSE(fs::exists(top));
}

TEST(XolibShell, ShellExecuteAndWaitPassesArgumentsWithoutAShell) {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/pelvan-shell-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const std::string target = dir + "/out; echo x > injected";
    // The name holds a semicolon and a redirect. Passed as one argument, it must create a file
    // with exactly that name and no file called injected.
    EXPECT_TRUE(ShellExecuteAndWait("touch", {target}, true));
    EXPECT_EQ(LastShellExitCode(), 0);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists("injected"));
    // LastShellExitCode gives the program's own exit code, while a program that cannot be started
    // makes the call return false.
    EXPECT_TRUE(ShellExecuteAndWait("sh", {"-c", "exit 3"}, true));
    EXPECT_EQ(LastShellExitCode(), 3);
    EXPECT_FALSE(ShellExecuteAndWait("/no/such/program", {}, true));
    fs::remove_all(dir);
}
