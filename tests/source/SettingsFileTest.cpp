/*
 * These tests pin down the settings file format and how files are saved. In-memory tests parse
 * bytes with FromBytes, query or change names, and compare the result of ToBytes with the exact
 * input, which covers lookup rules, line breaks and encoding detection. Disk tests use a fresh
 * temporary folder per test and check what Save leaves behind: content, permission bits, owner,
 * links and no stray files. Checks that need an ordinary account run in a child process that drops
 * its rights when the tests run as root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SettingsFile.h"
#include "TestFiles.h"
#include "XOException.h"

namespace fs = std::filesystem;

namespace {

// Every test gets its own folder named after the process id and the test name, so parallel runs
// and different tests never share files.
class TempFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("settingsfile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever a previous aborted run with the same name left behind before creating
        // the folder anew.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Used both as user id and group id when the child process drops its rights and when a file is
// given away.
constexpr uid_t kNobody = 65534;

// Masks to the permission, setuid, setgid and sticky bits; 0xFFFF is returned when stat fails and
// no masked mode can equal it, so a missing file fails every mode check.
unsigned FileMode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}

// Runs the work under an ordinary account: an administrator passes every permission check, so a test of what
// an ordinary account may not do runs in a child process that has become "nobody". prepare runs first, with
// the test's own rights. True when the work returned true.
bool AsAnotherAccount(const std::function<void()>& prepare, const std::function<bool()>& work) {
    // prepare runs in this process before any fork, so a folder can be locked with the test's own
    // rights first.
    prepare();
    // An ordinary account is already subject to the permission checks, so the work runs here
    // directly.
    if (::geteuid() != 0) {
        return work();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The group must be dropped first; once the user id is no longer root, setgid would be
        // refused. Exit code 2 marks a child that could not drop its rights.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(2);
        }
        bool ok = false;
        // Any exception counts as a failure, and _exit leaves the child without running the test
        // framework's own exit handling.
        try {
            ok = work();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a normal exit with code 0 counts as success; a signal or exit codes 1 and 2 give false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Eleven CRLF lines that cover blanks around "=", a section header, a comment, a name repeated in
// another letter case, blanks inside values, an empty value and a value that itself contains "=".
const std::string SampleFile =
    "Username=jan\r\n"
    "filename=c:\\database\\nelo.gdb\r\n"
    "ipaddress = server1\r\n"
    "[verbinding]\r\n"
    "charset=ISO8859_1\r\n"
    "CHARSET=UTF8\r\n"
    "useunicode=ja \r\n"
    "; opmerking\r\n"
    "encryptedpw= ja\r\n"
    "leeg=\r\n"
    "formule=a=b\r\n";

struct LookupCase {
    const char* name;
    const char* expected;
};

class SettingsLookup : public ::testing::TestWithParam<LookupCase> {};

// Names match without regard to letter case, and the value is everything after the first "=",
// untouched.
TEST_P(SettingsLookup, ReadsRawValueOfFirstMatchingName) {
    const auto settings = SettingsFile::FromBytes(SampleFile);
    EXPECT_EQ(settings.Value(GetParam().name), GetParam().expected) << "name: '" << GetParam().name << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Format, SettingsLookup,
    ::testing::Values(LookupCase{"username", "jan"}, LookupCase{"USERNAME", "jan"},
                      LookupCase{"filename", "c:\\database\\nelo.gdb"},
                      // blanks around "=" belong to the name and the value
                      LookupCase{"ipaddress", ""}, LookupCase{"ipaddress ", " server1"},
                      // the first of two lines counts, whatever the letter case of the second
                      LookupCase{"charset", "ISO8859_1"},
                      // values are not trimmed: each program applies its own rule
                      LookupCase{"useunicode", "ja "}, LookupCase{"encryptedpw", " ja"},
                      LookupCase{"leeg", ""}, LookupCase{"formule", "a=b"}, LookupCase{"ontbreekt", ""},
                      // a section header is no setting
                      LookupCase{"[verbinding]", ""}));

TEST(SettingsFileFormat, KeepsEveryLineAndWritesTheSameBytesBack) {
    const auto settings = SettingsFile::FromBytes(SampleFile);
    // Header and comment lines are kept as lines, at their own positions, so writing back changes
    // nothing.
    ASSERT_EQ(settings.Lines().size(), 11u);
    EXPECT_EQ(settings.Lines()[3], "[verbinding]");
    EXPECT_EQ(settings.Lines()[7], "; opmerking");
    EXPECT_EQ(settings.Encoding(), SettingsFileEncoding::Windows1252);
    EXPECT_EQ(settings.LineBreak(), "\r\n");
    EXPECT_EQ(settings.ToBytes(), SampleFile);
}

TEST(SettingsFileFormat, AcceptsEveryLineBreakAndALastLineWithoutOne) {
    // Lines end at "\n", "\r" or "\r\n"; here the file's break is reported as "\n", the break
    // after its first line, and ToBytes writes it after every line, including the last.
    const auto settings = SettingsFile::FromBytes("a=1\nb=2\rc=3\r\nd=4");
    EXPECT_EQ(settings.Lines(), (std::vector<std::string>{"a=1", "b=2", "c=3", "d=4"}));
    EXPECT_EQ(settings.LineBreak(), "\n");
    EXPECT_EQ(settings.ToBytes(), "a=1\nb=2\nc=3\nd=4\n");
    EXPECT_TRUE(SettingsFile::FromBytes("").Empty());
}

TEST(SettingsFileFormat, SetValueReplacesInPlaceAppendsAndRemovesOnEmpty) {
    auto settings = SettingsFile::FromBytes("[x]\r\nA=1\r\nb=2\r\na=3\r\n");
    // "a" matches "A=1" first; the line keeps the spelling "A" and the later "a=3" is left as it
    // was.
    settings.SetValue("a", "9");
    EXPECT_EQ(settings.Lines(), (std::vector<std::string>{"[x]", "A=9", "b=2", "a=3"}));
    // A name not present yet is appended as a new last line.
    settings.SetValue("c", "4");
    EXPECT_EQ(settings.Lines().back(), "c=4");
    // The empty value removes the name completely: a hidden duplicate does not come to light.
    settings.SetValue("A", "");
    EXPECT_EQ(settings.Lines(), (std::vector<std::string>{"[x]", "b=2", "c=4"}));
    // Both "A=9" and "a=3" are gone, so the name is neither found nor has a value.
    EXPECT_FALSE(settings.HasName("a"));
    EXPECT_EQ(settings.Value("a"), "");
}

TEST(SettingsFileFormat, AppendDoesNotLookForAnExistingName) {
    // Append adds a line even though "x" exists; Value still returns the first one, "0".
    auto settings = SettingsFile::FromBytes("x=0\r\n");
    settings.Append("x", "1");
    EXPECT_EQ(settings.Lines(), (std::vector<std::string>{"x=0", "x=1"}));
    EXPECT_EQ(settings.Value("x"), "0");
}

TEST(SettingsFileEncodingTest, Windows1252FileReadsAsUtf8AndWritesTheSameBytes) {
    // (é followed by € would form a valid UTF-8 sequence; these bytes do not.)
    const std::string bytes = "plaats=Den Haag \x80\x81\xE9\r\n";
    // The bytes are not valid UTF-8, so the file counts as Windows-1252; Value returns each
    // character converted to UTF-8, and ToBytes converts back to the very same bytes.
    const auto settings = SettingsFile::FromBytes(bytes);
    EXPECT_EQ(settings.Encoding(), SettingsFileEncoding::Windows1252);
    EXPECT_EQ(settings.Value("plaats"), "Den Haag \xE2\x82\xAC\xC2\x81\xC3\xA9");
    EXPECT_EQ(settings.ToBytes(), bytes);
}

TEST(SettingsFileEncodingTest, Utf8WithoutByteOrderMarkIsReadAsUtf8AndWrittenBackAsItCame) {
    // Valid UTF-8 without a byte order mark keeps that form when written: no mark is added, and a
    // new value is written as UTF-8 too.
    const std::string bytes = "username=J\xC3\xB6ran\r\nfilename=/data/R\xC3\xA9union.fdb\r\n";
    auto settings = SettingsFile::FromBytes(bytes);
    EXPECT_EQ(settings.Encoding(), SettingsFileEncoding::Utf8WithoutBom);
    EXPECT_EQ(settings.Value("username"), "J\xC3\xB6ran");
    EXPECT_EQ(settings.ToBytes(), bytes);
    settings.SetValue("plaats",
                      "\xC5\x81\xC3\xB3"
                      "d\xC5\xBA");  // also what Windows-1252 cannot hold
    EXPECT_EQ(settings.ToBytes(), bytes +
                                      "plaats=\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA\r\n");
}

TEST(SettingsFileEncodingTest, Utf8ByteOrderMarkIsReadAndKept) {
    // The mark is not part of the first name, since "plaats" is found, and it is written out
    // again.
    const std::string bytes = "\xEF\xBB\xBFplaats=\xC3\xA9\xC5\x82\r\n";
    auto settings = SettingsFile::FromBytes(bytes);
    EXPECT_EQ(settings.Encoding(), SettingsFileEncoding::Utf8);
    EXPECT_EQ(settings.Value("plaats"), "\xC3\xA9\xC5\x82");
    EXPECT_EQ(settings.ToBytes(), bytes);
}

TEST(SettingsFileEncodingTest, Utf16ByteOrderMarksAreReadAndKept) {
    // The length is given explicitly because the literal contains zero bytes: 2 mark bytes plus 5
    // characters of 2 bytes each is 12.
    const std::string le(
        "\xFF\xFE"
        "a\0=\0\xE9\0\r\0\n\0",
        12);
    auto fromLe = SettingsFile::FromBytes(le);
    EXPECT_EQ(fromLe.Encoding(), SettingsFileEncoding::Utf16LE);
    EXPECT_EQ(fromLe.Value("a"), "\xC3\xA9");
    EXPECT_EQ(fromLe.ToBytes(), le);

    // 2 mark bytes plus 6 two-byte units is 14; the surrogate pair becomes one four-byte UTF-8
    // character.
    const std::string be("\xFE\xFF\0a\0=\xD8\x3D\xDE\x00\0\r\0\n", 14);
    auto fromBe = SettingsFile::FromBytes(be);
    EXPECT_EQ(fromBe.Encoding(), SettingsFileEncoding::Utf16BE);
    EXPECT_EQ(fromBe.Value("a"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(fromBe.ToBytes(), be);
}

TEST(SettingsFileEncodingTest, CharacterOutsideWindows1252IsNotLostButWrittenAsUtf8) {
    // A Windows-1252 file that gets a character it cannot hold is written as UTF-8 with a byte
    // order mark, unlike the file without a mark above, which stays without one.
    auto settings = SettingsFile::FromBytes("a=1\r\n");
    settings.SetValue("plaats",
                      "\xC5\x81\xC3\xB3"
                      "d\xC5\xBA");  // Łódź
    EXPECT_EQ(settings.ToBytes(),
              "\xEF\xBB\xBF"
              "a=1\r\nplaats=\xC5\x81\xC3\xB3"
              "d\xC5\xBA\r\n");
}

using SettingsFileOnDisk = TempFolder;

TEST_F(SettingsFileOnDisk, MissingOrUnreadableFileGivesEmptySettings) {
    // Load gives empty settings for a missing file and for an empty path instead of failing.
    EXPECT_TRUE(SettingsFile::Load((dir_ / "nelo.ini").string()).Empty());
    EXPECT_TRUE(SettingsFile::Load("").Empty());
    // A folder in place of the file cannot be read.
    fs::create_directory(dir_ / "map.ini");
    EXPECT_TRUE(SettingsFile::Load((dir_ / "map.ini").string()).Empty());
    // LoadStrict fails on a file that exists but cannot be read, yet treats a missing file as
    // empty.
    EXPECT_THROW(SettingsFile::LoadStrict((dir_ / "map.ini").string()), XOException);
    EXPECT_TRUE(SettingsFile::LoadStrict((dir_ / "nelo.ini").string()).Empty());
}

TEST_F(SettingsFileOnDisk, SaveReplacesTheFileKeepsItsModeAndLeavesNoTemporaryFile) {
    const fs::path file = dir_ / "nelo.ini";
    WriteBytes(file, SampleFile);
    ::chmod(file.c_str(), 0664);
    auto settings = SettingsFile::Load(file.string());
    settings.SetValue("username", "piet");
    settings.Save(file.string());

    // Only the value changes; the line keeps its name spelling "Username" and every other byte
    // stays the same.
    EXPECT_EQ(ReadBytes(file),
              "Username=piet\r\n" + SampleFile.substr(std::string("Username=jan\r\n").size()));
    EXPECT_EQ(FileMode(file), 0664u);
    // A single entry left in the folder means no temporary file survives the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileOnDisk, ANewFileIsForItsOwnerOnly) {
    const fs::path file = dir_ / "nelo.ini";
    SettingsFile settings;
    settings.SetValue("password", "geheim");
    settings.Save(file.string());
    // A file made by Save is readable and writable by its owner alone.
    EXPECT_EQ(FileMode(file), 0600u);
}

// An administrator shares nelo.ini with the staff's group; saving it must not take it away from them.
TEST_F(SettingsFileOnDisk, SaveKeepsTheOwnerAndGroupOfTheFile) {
    // Only root can give a file to another account.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only an administrator can give a file to another account";
    }
    const fs::path file = dir_ / "nelo.ini";
    WriteBytes(file, SampleFile);
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    ::chmod(file.c_str(), 0664);
    auto settings = SettingsFile::Load(file.string());
    settings.SetValue("username", "piet");
    settings.Save(file.string());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    // The saved value reads back through a fresh Load.
    EXPECT_EQ(settings.Value("username"), SettingsFile::Load(file.string()).Value("username"));
}

// An account that may write the file but not the folder (no new file can be made there) still saves: the
// file is rewritten in place.
TEST_F(SettingsFileOnDisk, AFileInAFolderWithoutWritePermissionIsRewrittenInPlace) {
    // Mode 0666 lets the dropped account write the file, while the prepare step makes the folder
    // read-only, so no new file can be created beside it.
    const fs::path file = dir_ / "nelo.ini";
    WriteBytes(file, SampleFile);
    ::chmod(file.c_str(), 0666);
    const bool ok = AsAnotherAccount([&] { ::chmod(dir_.c_str(), 0555); },
                                     [&] {
                                         auto settings = SettingsFile::Load(file.string());
                                         settings.SetValue("username", "piet");
                                         settings.Save(file.string());
                                         return SettingsFile::Load(file.string()).Value("username") == "piet";
                                     });
    ::chmod(dir_.c_str(), 0755);
    // The folder's mode is restored before these checks, so that TearDown can remove it whatever
    // the outcome.
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadBytes(file),
              "Username=piet\r\n" + SampleFile.substr(std::string("Username=jan\r\n").size()));
    EXPECT_EQ(FileMode(file), 0666u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The settings are loaded and saved through a link to another file in the same folder.
TEST_F(SettingsFileOnDisk, ALinkIsFollowedAndStays) {
    const fs::path real = dir_ / "gedeeld.ini";
    const fs::path link = dir_ / "nelo.ini";
    WriteBytes(real, "a=1\r\n");
    fs::create_symlink(real, link);
    auto settings = SettingsFile::Load(link.string());
    settings.SetValue("a", "2");
    settings.Save(link.string());
    // The link must still be a link, and the new text must be in the file it points to.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "a=2\r\n");
}

TEST_F(SettingsFileOnDisk, SaveToAMissingFolderRaisesADutchMessage) {
    SettingsFile settings;
    settings.SetValue("a", "1");
    const std::string target = (dir_ / "bestaat-niet" / "nelo.ini").string();
    try {
        settings.Save(target);
        FAIL() << "no error raised";
    } catch (const XOException& e) {
        // The message must contain the Dutch text with the full target path.
        EXPECT_NE(
            std::string(e.what()).find("Het instellingenbestand " + target + " kan niet worden opgeslagen"),
            std::string::npos)
            << e.what();
    }
}

TEST_F(SettingsFileOnDisk, FailedSaveLeavesTheOldFileAlone) {
    // A folder with the file's name cannot be replaced by a file.
    const fs::path target = dir_ / "nelo.ini";
    fs::create_directory(target);
    WriteBytes(target / "inhoud", "x");
    SettingsFile settings;
    settings.SetValue("a", "1");
    // The target is a folder, so Save fails and must throw.
    EXPECT_THROW(settings.Save(target.string()), XOException);
    EXPECT_TRUE(fs::is_directory(target));
    // The folder is still there and is the only entry, so nothing was left behind by the failed
    // save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
