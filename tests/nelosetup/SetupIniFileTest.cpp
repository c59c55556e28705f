/*
 * Tests the reading and writing of nelo.ini through LeesInstellingen and SchrijfInstellingen
 * against real files. The fixture makes a temporary folder per test and TearDown removes it with
 * everything in it. Write and Read move raw bytes in binary mode, so CRLF line ends reach the file
 * unchanged and the assertions can match them exactly. The cases cover the defaults for a missing
 * file, key lookup, the yes-value rule, password scrambling, removal of emptied keys, kept
 * permissions and the need for an existing file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PasswordCipher.h"
#include "SetupIniFile.h"
#include "XOException.h"

namespace fs = std::filesystem;

namespace {

class SetupIniFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id plus the test name keeps concurrent test processes and the tests of one
        // run from sharing a folder.
        folder_ =
            fs::temp_directory_path() / ("nelosetup-ini-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        file_ = (folder_ / "nelo.ini").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& bytes) {
        // The ofstream truncates, so each Write replaces the whole file; binary mode keeps \r\n as
        // the two bytes written.
        std::ofstream out(file_, std::ios::binary);
        out << bytes;
    }
    std::string Read() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder_;
    std::string file_;
};

// No file at all yields a value equal to a default-constructed TSetupSettings, whose defaults the
// following lines spell out.
TEST_F(SetupIniFileTest, AMissingFileGivesTheDefaults) {
    const TSetupSettings s = LeesInstellingen(file_);
    EXPECT_EQ(s, TSetupSettings{});
    EXPECT_EQ(s.IPAddress, "127.0.0.1");
    EXPECT_EQ(s.Username, "brumel");
    EXPECT_EQ(s.Charset, "ISO8859_1");
    EXPECT_FALSE(s.Encoding);
    EXPECT_FALSE(s.Unicode);
}

// Unlike a missing file, an existing file gives empty strings for keys it lacks, not the defaults.
// Keys are found regardless of case and of section headers (FileName, USERNAME under [Other]), and
// of the two filename lines the first wins, so /other.gdb is ignored.
TEST_F(SetupIniFileTest, AbsentKeysGiveEmptyFieldsAndTheFirstMatchingLineCounts) {
    Write("[Database]\r\nFileName=/data/nelo.gdb\r\nfilename=/other.gdb\r\n[Other]\r\nUSERNAME=piet\r\n");
    const TSetupSettings s = LeesInstellingen(file_);
    EXPECT_EQ(s.FileName, "/data/nelo.gdb");
    EXPECT_EQ(s.Username, "piet");
    EXPECT_EQ(s.IPAddress, "");
    EXPECT_EQ(s.Charset, "");
    EXPECT_EQ(s.Password, "");
}

TEST_F(SetupIniFileTest, YesValuesAreTrimmedAndMustBeExactlyJa) {
    // " ja " and "ja " both count as yes after trimming, while "Ja" and "jaa" do not: the
    // comparison is exact and case-sensitive.
    Write("encryptedpw= ja \r\nuseunicode=ja \r\n");
    TSetupSettings s = LeesInstellingen(file_);
    EXPECT_TRUE(s.Encoding);
    EXPECT_TRUE(s.Unicode);
    Write("encryptedpw=Ja\r\nuseunicode=jaa\r\n");
    s = LeesInstellingen(file_);
    EXPECT_FALSE(s.Encoding);
    EXPECT_FALSE(s.Unicode);
}

// With encryptedpw=ja the stored password is unscrambled on reading; unticking Encoding then makes
// SchrijfInstellingen store it in the clear and write encryptedpw=nee.
TEST_F(SetupIniFileTest, AScrambledPasswordIsShownDecodedAndSavedPlainWhenTheBoxIsUnticked) {
    Write(
        "ipaddress=server1\r\n; a comment line\r\nencryptedpw=ja\r\npassword=" + ScramblePassword("geheim") +
        "\r\nbeh_password=" + ScramblePassword("beheer") + "\r\nlanguage=nl\r\n");
    TSetupSettings s = LeesInstellingen(file_);
    EXPECT_TRUE(s.Encoding);
    EXPECT_EQ(s.Password, "geheim");

    s.Encoding = false;
    SchrijfInstellingen(file_, s);
    const std::string written = Read();
    EXPECT_NE(written.find("password=geheim\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("encryptedpw=nee\r\n"), std::string::npos) << written;
    // Lines the wizard does not own stay as they were, in place.
    EXPECT_EQ(written.find("ipaddress=server1\r\n; a comment line\r\n"), 0u) << written;
    // beh_password is not a key the wizard writes, so its scrambled value passes through byte for
    // byte while password itself changes form.
    EXPECT_NE(written.find("beh_password=" + ScramblePassword("beheer") + "\r\n"), std::string::npos);
    EXPECT_NE(written.find("language=nl\r\n"), std::string::npos);
    // Reading the written file back gives the same settings, so writing and reading agree field
    // for field.
    EXPECT_EQ(LeesInstellingen(file_), s);
}

TEST_F(SetupIniFileTest, TickedBoxScramblesThePasswordAndTheRoundTripKeepsEveryField) {
    // The file starts with only language=nl, so every field of s has to be added, and the
    // non-ASCII password must survive scrambling and reading back.
    Write("language=nl\r\n");
    TSetupSettings s;
    s.IPAddress = "10.0.0.5";
    s.FileName = "/data/nelo.gdb";
    s.Username = "SYSDBA";
    s.Password = "p\xC3\xA9n";  // a character outside ASCII
    s.Encoding = true;
    s.Unicode = true;
    s.Charset = "UTF8";
    SchrijfInstellingen(file_, s);
    const std::string written = Read();
    EXPECT_EQ(written.find("geheim"), std::string::npos);
    // A line starting with password=p would be the plain text; only the scrambled form may be
    // there.
    EXPECT_EQ(written.find("password=p"), std::string::npos) << "stored in the clear: " << written;
    EXPECT_NE(written.find("encryptedpw=ja\r\n"), std::string::npos);
    EXPECT_NE(written.find("useunicode=ja\r\n"), std::string::npos);
    // language=nl is still the first line, so the new keys come after the lines already in the
    // file.
    EXPECT_EQ(written.rfind("language=nl\r\n", 0), 0u);
    EXPECT_EQ(LeesInstellingen(file_), s);
}

TEST_F(SetupIniFileTest, EmptyFieldsRemoveTheirLines) {
    // Clearing a field deletes its whole line rather than leaving an empty key; other=1 and the
    // untouched filename stay.
    Write("ipaddress=server1\r\nfilename=/data/nelo.gdb\r\npassword=oud\r\nother=1\r\n");
    TSetupSettings s = LeesInstellingen(file_);
    s.IPAddress.clear();
    s.Password.clear();
    SchrijfInstellingen(file_, s);
    const std::string written = Read();
    EXPECT_EQ(written.find("ipaddress"), std::string::npos) << written;
    EXPECT_EQ(written.find("password="), std::string::npos) << written;
    EXPECT_NE(written.find("filename=/data/nelo.gdb"), std::string::npos);
    EXPECT_NE(written.find("other=1"), std::string::npos);
}

// The administrator decides who may read the file (the staff's group, say); writing it keeps that.
TEST_F(SetupIniFileTest, TheWrittenFileKeepsItsPermissions) {
    Write("filename=/data/nelo.gdb\r\n");
    // Owner read and write plus group read (0640); masking with perms::all below compares
    // permission bits only.
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file_, shared, fs::perm_options::replace);
    SchrijfInstellingen(file_, LeesInstellingen(file_));
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, shared);
    // The first entry in the folder must be nelo.ini; a temporary file left behind by the write
    // could be listed there instead.
    EXPECT_EQ(fs::directory_iterator(folder_)->path().filename(), "nelo.ini") << "a temporary file was left";
}

TEST_F(SetupIniFileTest, WritingNeedsAnExistingFile) {
    // With no file present the write throws XOException and does not create the file, even for
    // default settings.
    EXPECT_THROW(SchrijfInstellingen(file_, TSetupSettings{}), XOException);
    EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
