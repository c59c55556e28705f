/*
 * Checks TmodPelvanIniFile without a database: loading nelo.ini from a path or the program folder,
 * unscrambling passwords, and writing the file back. It also covers copying connection settings
 * into a TPelvanDatabase, normalizing user-setting strings and grouping rows for the settings log.
 * Further tests cover the replaceable global instance and the naming of a file that is missing,
 * unreadable, of the wrong kind or without a database. IniFolder gives each test its own temporary
 * folder, and its TearDown clears the program-name override so later tests see the real program
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "PasswordCipher.h"
#include "PelvanDatabase.h"
#include "ProgramFolder.h"
#include "TestFiles.h"
#include "XOException.h"
#include "modPelvanIniFile.h"

namespace fs = std::filesystem;

namespace {

class IniFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name holds process id and test name, so parallel runs and tests never share a
        // file.
        dir_ = fs::temp_directory_path() / ("pelvanini-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removed first, so a folder left by an earlier run with the same process id brings in no
        // old files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ini_ = (dir_ / "nelo.ini").string();
    }
    void TearDown() override {
        SetProgramFileNameOverride("");
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string ini_;
};

// "geheim" scrambled; "Wé€" scrambled holds bytes above 127.
const std::string ScrambledGeheim = "trurvz";
const std::string ScrambledBeh = "d\xF6\x8D";

using PelvanIniFile = IniFolder;

// Key lookup ignores case, and encryptedpw is trimmed before the compare, so ' ja' unscrambles
// both password keys.
TEST_F(PelvanIniFile, LoadsAndUnscramblesPasswordsWhenEncryptedpwIsJaAfterTrimming) {
    WriteBytes(ini_, "username=jan\r\npassword=" + ScrambledGeheim + "\r\nbeh_password=" + ScrambledBeh +
                         "\r\nencryptedpw= ja\r\n");
    TmodPelvanIniFile ini;
    ini.LoadIni(ini_);
    EXPECT_EQ(ini.IniFileName(), ini_);
    EXPECT_EQ(ini.IniByName("USERNAME"), "jan");
    EXPECT_EQ(ini.IniByName("password"), "geheim");
    EXPECT_EQ(ini.IniByName("beh_password"), "W\xC3\xA9\xE2\x82\xAC");
}

TEST_F(PelvanIniFile, KeepsPasswordsAsStoredWhenNotEncrypted) {
    // nee, upper-case JA and an empty value all keep the password as stored: only lower-case ja
    // switches unscrambling on.
    for (const char* flag : {"nee", "JA", ""}) {
        WriteBytes(ini_, std::string("password=") + ScrambledGeheim + "\r\nencryptedpw=" + flag + "\r\n");
        TmodPelvanIniFile ini;
        ini.LoadIni(ini_);
        EXPECT_EQ(ini.IniByName("password"), ScrambledGeheim) << "encryptedpw=" << flag;
    }
}

TEST_F(PelvanIniFile, MissingFileGivesEmptySettingsAndRemembersTheName) {
    TmodPelvanIniFile ini;
    // A value added before loading is gone afterwards, so LoadIni starts from empty settings even
    // when the file is missing.
    ini.AddIni("x", "1");
    ini.LoadIni(ini_);
    EXPECT_TRUE(ini.Settings().Empty());
    EXPECT_EQ(ini.IniFileName(), ini_);
    EXPECT_EQ(ini.IniByName("filename"), "");
}

TEST_F(PelvanIniFile, DefaultFileIsNeloIniInTheProgramFolder) {
    // With the program file name pointing into the test folder, LoadIni without a path picks
    // nelo.ini next to it.
    SetProgramFileNameOverride((dir_ / "kerno").string());
    WriteBytes(ini_, "filename=/data/nelo.fdb\n");
    TPelvanDatabase session;
    TmodPelvanIniFile ini(&session);
    ini.LoadIni();
    EXPECT_EQ(fs::path(ini.IniFileName()), fs::path(ini_));
    EXPECT_EQ(ini.IniByName("filename"), "/data/nelo.fdb");
}

TEST_F(PelvanIniFile, SaveWritesStoredPasswordsBackAndTheAddedLine) {
    const std::string original = "[pelvan]\r\nusername=jan\r\npassword=" + ScrambledGeheim +
                                 "\r\nencryptedpw=ja\r\nbeh_password=" + ScrambledBeh + "\r\n";
    WriteBytes(ini_, original);
    ::chmod(ini_.c_str(), 0640);
    TmodPelvanIniFile ini;
    ini.LoadIni(ini_);
    ini.AddIni("x", "1");
    // Saving writes the password text back as loaded, keeps order, section header and CRLF
    // endings, and appends the added key.
    ini.SaveIniFile();
    EXPECT_EQ(ReadBytes(ini_), original + "x=1\r\n");
    // the settings in memory keep the unscrambled password
    EXPECT_EQ(ini.IniByName("password"), "geheim");
    // the file stays shared as the administrator set it up
    struct stat st {};
    ASSERT_EQ(::stat(ini_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(PelvanIniFile, SaveLeavesOutAPasswordThatWasNotInTheFile) {
    WriteBytes(ini_, "username=jan\r\n");
    TmodPelvanIniFile ini;
    ini.LoadIni(ini_);
    // A password set in memory while the file had none is not written.
    ini.AddIni("password", "nieuw");
    ini.SaveIniFile();
    EXPECT_EQ(ReadBytes(ini_), "username=jan\r\n");
}

// One settings file, and the database string and unicode flag it must produce.
struct ConnectionCase {
    const char* file;
    const char* databaseString;
    bool useUnicode;
};

class SetDatabaseProperties : public ::testing::TestWithParam<ConnectionCase> {};

// An empty ipaddress gives the path alone and a server name gives server:path. useunicode is on
// only for exactly ja, and the database name stays pelvanDatabase.
TEST_P(SetDatabaseProperties, FillsTheSessionFromTheSettings) {
    const auto dir = fs::temp_directory_path() / ("pelvanini-props-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto file = (dir / "nelo.ini").string();
    WriteBytes(file, GetParam().file);
    TmodPelvanIniFile ini;
    ini.LoadIni(file);
    TPelvanDatabase session;
    ini.SetDatabaseProperties(&session);
    EXPECT_EQ(session.DatabaseString(), GetParam().databaseString);
    EXPECT_EQ(session.UseUnicode(), GetParam().useUnicode);
    EXPECT_EQ(session.DatabaseName(), "pelvanDatabase");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    PelvanIniFile, SetDatabaseProperties,
    ::testing::Values(
        ConnectionCase{"ipaddress=\r\nfilename=c:\\database\\nelo.gdb\r\n", "c:\\database\\nelo.gdb", false},
        ConnectionCase{"ipaddress=server1\r\nfilename=c:\\database\\nelo.gdb\r\nuseunicode=ja\r\n",
                       "server1:c:\\database\\nelo.gdb", true},
        // the report client compares "useunicode" exactly
        ConnectionCase{"filename=/db/nelo.fdb\r\nuseunicode=ja \r\n", "/db/nelo.fdb", false},
        ConnectionCase{"filename=/db/nelo.fdb\r\nuseunicode=Ja\r\n", "/db/nelo.fdb", false}));

// Username and charset are copied as read; the password is copied unscrambled.
TEST(PelvanIniFileConnection, CopiesUserPasswordAndCharset) {
    const auto dir = fs::temp_directory_path() / ("pelvanini-user-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto file = (dir / "nelo.ini").string();
    WriteBytes(file,
               "username=SYSDBA\r\npassword=" + ScrambledGeheim + "\r\nencryptedpw=ja\r\ncharset=UTF8\r\n");
    TmodPelvanIniFile ini;
    ini.LoadIni(file);
    TPelvanDatabase session;
    ini.SetDatabaseProperties(&session);
    EXPECT_EQ(session.UserName(), "SYSDBA");
    EXPECT_EQ(session.Password(), "geheim");
    EXPECT_EQ(session.CharSet(), "UTF8");
    fs::remove_all(dir);
}

struct UserSettingsCase {
    std::string stored;
    std::string expected;
};

class UserSettings : public ::testing::TestWithParam<UserSettingsCase> {};

TEST_P(UserSettings, NormalizesTheStoredString) {
    EXPECT_EQ(TmodPelvanIniFile::NormalizeUserSettings(GetParam().stored), GetParam().expected);
}

// 42 characters, then the two that widening moves to the end behind ten inserted zeros.
const std::string Old44 =
    "1111111111222222222233333333334444444444AB"
    "YZ";
const std::string Fifty(50, '1');

// Empty becomes the default, 44 characters are widened to 54, and 50 or 54 characters are kept as
// they are.
INSTANTIATE_TEST_SUITE_P(PelvanIniFile, UserSettings,
                         ::testing::Values(UserSettingsCase{"", TmodPelvanIniFile::DefaultUserSettings},
                                           UserSettingsCase{Old44,
                                                            "1111111111222222222233333333334444444444AB"
                                                            "0000000000"
                                                            "YZ"},
                                           UserSettingsCase{Fifty, Fifty},
                                           UserSettingsCase{std::string(54, '0'), std::string(54, '0')}));

TEST(UserSettingsTest, WidenedStringHasZerosAtPositions43To52) {
    const std::string widened = TmodPelvanIniFile::NormalizeUserSettings(std::string(44, '1'));
    ASSERT_EQ(widened.size(), 54u);
    // In the widened string exactly positions 43 to 52 are off.
    for (int pos = 1; pos <= 54; ++pos) {
        EXPECT_EQ(TmodPelvanIniFile::UserSettingIsOn(widened, pos), pos < 43 || pos > 52)
            << "position " << pos;
    }
}

TEST(UserSettingsTest, PositionsOfTheDefaultString) {
    const std::string def = TmodPelvanIniFile::DefaultUserSettings;
    EXPECT_EQ(def.size(), 54u);
    EXPECT_FALSE(TmodPelvanIniFile::UserSettingIsOn(def, 1));   // "6"
    EXPECT_FALSE(TmodPelvanIniFile::UserSettingIsOn(def, 54));  // "0"
    EXPECT_TRUE(TmodPelvanIniFile::UserSettingIsOn(def, 15));
    // Positions 0 and 55 lie outside the string and count as off rather than failing.
    EXPECT_FALSE(TmodPelvanIniFile::UserSettingIsOn(def, 0));
    EXPECT_FALSE(TmodPelvanIniFile::UserSettingIsOn(def, 55));
}

TEST(LogInstellingenFormat, GroupsConsecutiveRowsOfOneSettingAndValue) {
    // Runs with the same id, name and value merge, their areas listed in order. A change of value
    // starts a new line, and an empty value keeps the trailing '= '.
    const std::vector<TmodPelvanIniFile::InstellingRow> rows{
        {12, "x", 1, "ja"},  {12, "x", 2, "ja"}, {12, "x", 3, "ja"}, {12, "x", 4, "nee"},
        {13, "y", 1, "nee"}, {14, "z", 2, ""},   {14, "z", 5, ""}};
    EXPECT_EQ(TmodPelvanIniFile::FormatInstellingen(rows),
              (std::vector<std::string>{"12 x (1, 2, 3) = ja", "12 x (4) = nee", "13 y (1) = nee",
                                        "14 z (2, 5) = "}));
    EXPECT_TRUE(TmodPelvanIniFile::FormatInstellingen({}).empty());
}

}  // namespace

namespace {

// The accessor gives one shared instance until SetmodPelvanIniFile installs an owned one; after
// nullptr it still returns an instance.
TEST(GlobalModules, OneInstanceUntilAnotherIsInstalled) {
    TmodPelvanIniFile& first = modPelvanIniFile();
    EXPECT_EQ(&modPelvanIniFile(), &first);
    auto own = std::make_unique<TmodPelvanIniFile>();
    TmodPelvanIniFile* ownPtr = own.get();
    SetmodPelvanIniFile(std::move(own));
    EXPECT_EQ(&modPelvanIniFile(), ownPtr);
    SetmodPelvanIniFile(nullptr);
    EXPECT_NE(&modPelvanIniFile(), nullptr);
}

}  // namespace

namespace {

// A program that needs nelo.ini names it when it is missing or unreadable, instead of failing later on the
// empty settings ("No database given").
TEST_F(PelvanIniFile, AMissingOrUnreadableFileIsNamed) {
    TmodPelvanIniFile ini;
    // Without a file the message names the path, and CheckIniFile throws.
    ini.LoadIni(ini_);
    EXPECT_EQ(ini.IniFileProblem(), "Het instellingenbestand " + ini_ + " ontbreekt.");
    EXPECT_THROW(ini.CheckIniFile(), XOException);

    fs::create_directory(ini_);  // cannot be read, also not by an administrator
    ini.LoadIni(ini_);
    // Only the start of the message is compared.
    EXPECT_EQ(ini.IniFileProblem().rfind("Het instellingenbestand " + ini_ + " kan niet worden gelezen", 0),
              0u)
        << ini.IniFileProblem();
    EXPECT_TRUE(ini.Settings().Empty());

    fs::remove(ini_);
    WriteBytes(ini_, "filename=x.fdb\r\n");
    // A readable file clears the problem left by the previous load.
    ini.LoadIni(ini_);
    EXPECT_EQ(ini.IniFileProblem(), "");
    EXPECT_NO_THROW(ini.CheckIniFile());
    EXPECT_EQ(ini.IniByName("filename"), "x.fdb");
}

// A nelo.ini that is a link to an endless device, a pipe, or larger than any settings file is refused at
// once, naming the file, and the program goes on with no settings instead of reading until memory runs out.
TEST_F(PelvanIniFile, ADeviceAPipeOrAnOversizedFileIsRefusedByName) {
    struct TCase {
        std::function<void()> Make;
        std::string Reason;
    };
    // Each case rebuilds the path: a link to an endless device, a FIFO that would block a reader,
    // and a 16-byte line plus 2^20 semicolons, just over 1 MB.
    const TCase cases[] = {
        {[&] { fs::create_symlink("/dev/zero", ini_); }, " is geen gewoon bestand maar een apparaat"},
        {[&] { ASSERT_EQ(::mkfifo(ini_.c_str(), 0600), 0); }, " is geen gewoon bestand maar een pijp (FIFO)"},
        {[&] { WriteBytes(ini_, "filename=x.fdb\r\n" + std::string(1 << 20, ';')); },
         " is groter dan 1 MB en wordt niet gelezen."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Reason);
        fs::remove(ini_);
        c.Make();
        TmodPelvanIniFile ini;
        ini.LoadIni(ini_);
        EXPECT_EQ(ini.IniFileProblem().rfind("Het instellingenbestand " + ini_ + c.Reason, 0), 0u)
            << ini.IniFileProblem();
        EXPECT_THROW(ini.CheckIniFile(), XOException);
        // Every refusal leaves the settings empty.
        EXPECT_TRUE(ini.Settings().Empty());
    }
}

// An empty or broken settings file, or one without a database file, is named with the key to fill in,
// instead of a connection that fails for want of a database.
TEST_F(PelvanIniFile, AFileThatNamesNoDatabaseIsNamedWithItsKey) {
    const std::string expected = "Het instellingenbestand " + ini_ +
                                 " noemt geen database: vul bij de sleutel filename het pad van het "
                                 "databasebestand in.";
    // Bytes that form no key=value line.
    static constexpr char kBroken[] = "\x00\x01\xFF\xFEgarbage without keys\r\n";
    // Empty file, binary bytes, empty filename, a filename of only spaces, and a different key,
    // filenaam: none names a database.
    for (const std::string& content :
         {std::string(), std::string(kBroken, sizeof(kBroken) - 1),
          std::string("filename=\r\nusername=SYSDBA\r\n"), std::string("filename=   \r\n"),
          std::string("ipaddress=db.example\r\nfilenaam=nelo.fdb\r\n")}) {
        SCOPED_TRACE(content);
        WriteBytes(ini_, content);
        TmodPelvanIniFile ini;
        ini.LoadIni(ini_);
        if (!ini.IniFileProblem().empty()) {
            // A file that cannot be read at all says so in its own words, naming the file.
            EXPECT_NE(ini.IniFileProblem().find(ini_), std::string::npos) << ini.IniFileProblem();
            continue;
        }
        // A file that loaded must make CheckIniFile throw the message naming the filename key.
        try {
            ini.CheckIniFile();
            FAIL() << "accepted";
        } catch (const XOException& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

}  // namespace
