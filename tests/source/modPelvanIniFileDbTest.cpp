/*
 * Checks TmodPelvanIniFile against a test database. Area settings are read from GEBIED, INSTELLING
 * and GEBIEDINST, user settings from GEBRUIKER.INSTELLING, and CreateDb builds a new session from
 * a settings file. AreaSettings gives three areas two settings each, with values chosen to hit the
 * edge cases of text, yes/no and integer reads. Sent shows which statements a lookup sent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "IntegerList.h"
#include "SessionFixture.h"
#include "XOException.h"
#include "modPelvanIniFile.h"

namespace fs = std::filesystem;

namespace {

class AreaSettings : public SessionTest {
  protected:
    // Only areas 2 and 3 are added, so area 1 is already in the database. Area 3's values 'ja '
    // and '1a' must count neither as yes nor as integer.
    void SetUp() override {
        SessionTest::SetUp();
        db.AddRow("GEBIED", {{"GEBIEDID", 2}, {"BESCHRIJVING", "Noord"}});
        db.AddRow("GEBIED", {{"GEBIEDID", 3}, {"BESCHRIJVING", "Zuid"}});
        db.AddRow("INSTELLING", {{"INSTELLINGID", 900}, {"NAAM", "Toon_Kaart"}});
        db.AddRow("INSTELLING", {{"INSTELLINGID", 901}, {"NAAM", "aantal_dagen"}});
        AddValue(1, 900, "nee");
        AddValue(2, 900, "ja");
        AddValue(3, 900, "ja ");
        AddValue(1, 901, "14");
        AddValue(2, 901, "-3");
        AddValue(3, 901, "1a");
    }
    void AddValue(int gebied, int instelling, const char* waarde) {
        db.AddRow("GEBIEDINST", {{"GEBIEDNR", gebied}, {"INSTELLINGNR", instelling}, {"WAARDE", waarde}});
    }
    TmodPelvanIniFile ini{&session};
};

TEST_F(AreaSettings, ValueOfASettingInAnArea) {
    // Values come back as stored, the trailing space included.
    EXPECT_EQ(ini.InstellingByName("toon_kaart", 2), "ja");
    EXPECT_EQ(ini.InstellingByName("toon_kaart", 3), "ja ");
    // the name in the table has capitals; the question in any case still finds it
    EXPECT_EQ(ini.InstellingByName("TOON_KAART", 1), "nee");
    // An area without a row and an unknown name both give an empty string.
    EXPECT_EQ(ini.InstellingByName("toon_kaart", 4), "");
    EXPECT_EQ(ini.InstellingByName("bestaat_niet", 1), "");
    EXPECT_EQ(ini.InstellingByName(session, "aantal_dagen", 1), "14");
}

TEST_F(AreaSettings, AreaMinusOneAsksTheDefaultArea) {
    EXPECT_EQ(ini.InstellingByName("toon_kaart", -1), "nee");
    // Area -1 becomes GEBIEDNR = 1 in the statement.
    EXPECT_EQ(Sent("WHERE GEBIEDNR = 1 AND"), 1);
}

TEST_F(AreaSettings, QuotesInANameCannotChangeTheStatement) {
    EXPECT_EQ(ini.InstellingByName("x' OR '1'='1", 2), "");
    // The name is lower-cased and each quote doubled inside the literal, so the whole input stays
    // one name.
    EXPECT_EQ(Sent("LOWER(NAAM)='x'' or ''1''=''1'"), 1);
}

TEST_F(AreaSettings, OnlyJaExactlyCountsAsYes) {
    // Only the exact text ja counts; 'ja ', 'nee' and a missing setting are all no.
    EXPECT_TRUE(ini.InstellingIsJa("toon_kaart", 2));
    EXPECT_FALSE(ini.InstellingIsJa("toon_kaart", 3));
    EXPECT_FALSE(ini.InstellingIsJa("toon_kaart", 1));
    EXPECT_FALSE(ini.InstellingIsJa("bestaat_niet", 1));
}

TEST_F(AreaSettings, IntegerSettingOrAClearError) {
    // -1 reads area 1, giving 14, and a negative value parses. '1a' and 'nee' throw a message with
    // the name, the area as passed and the value; a missing setting throws too.
    EXPECT_EQ(ini.IntInstellingByName("aantal_dagen", -1), 14);
    EXPECT_EQ(ini.IntInstellingByName("aantal_dagen", 2), -3);
    try {
        ini.IntInstellingByName("aantal_dagen", 3);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "De waarde van instelling aantal_dagen, gebied 3 is geen integer (1a).");
    }
    try {
        ini.IntInstellingByName("toon_kaart", -1);
        FAIL() << "no error";
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "De waarde van instelling toon_kaart, gebied -1 is geen integer (nee).");
    }
    EXPECT_THROW(ini.IntInstellingByName("bestaat_niet", 1), XOException);
}

TEST_F(AreaSettings, SomewhereJaStopsAtTheFirstAreaThatSaysJa) {
    // Area 2 already says ja, so area 3 is never queried. aantal_dagen has no ja in any area.
    EXPECT_TRUE(ini.InstellingIsErgensJa("toon_kaart"));
    EXPECT_EQ(Sent("WHERE GEBIEDNR = 3 AND"), 0);
    EXPECT_FALSE(ini.InstellingIsErgensJa("aantal_dagen"));
}

TEST_F(AreaSettings, AreasInDatabaseOrderInAnEmptiedList) {
    TIntegerList list;
    list.Add(99);
    // The preset 99 is cleared before the area ids are added.
    ini.GetGebieden(list);
    EXPECT_EQ(list.Items(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(AreaSettings, ExternalRequestsFollowEitherSetting) {
    // Each read follows a reset, so the answer is rebuilt from the table. Setting the area-1 value
    // of setting 2002 to ja turns it on.
    ini.ResetOntvangtExterneAanvragen();
    EXPECT_FALSE(ini.OntvangtExterneAanvragen());
    db.Execute("UPDATE GEBIEDINST SET WAARDE='ja' WHERE GEBIEDNR=1 AND INSTELLINGNR=2002");
    ini.ResetOntvangtExterneAanvragen();
    EXPECT_TRUE(ini.OntvangtExterneAanvragen());
}

TEST_F(AreaSettings, LogInstellingenReadsEverythingAndClosesItsQueries) {
    // All areas come from one statement and all values from one ordered statement; logging must
    // not throw.
    EXPECT_NO_THROW(ini.LogInstellingen());
    EXPECT_EQ(Sent("select * from gebied order by gebiedid"), 1);
    EXPECT_EQ(Sent("order by instellingid, gebiedinst.waarde, gebiednr"), 1);
}

class UserSettingsDb : public SessionTest {
  protected:
    TmodPelvanIniFile ini{&session};
};

TEST_F(UserSettingsDb, StoredStringsAreNormalizedOnReading) {
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "zonder"}, {"INSTELLING", nullptr}});
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "oud"}, {"INSTELLING", std::string(44, '1')}});
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 3}, {"NAAM", "vijftig"}, {"INSTELLING", std::string(50, '1')}});
    // A NULL column and a missing user both give the default string.
    EXPECT_EQ(ini.GetInstellingByUserID(1), TmodPelvanIniFile::DefaultUserSettings);
    EXPECT_EQ(ini.GetInstellingByUserID(99), TmodPelvanIniFile::DefaultUserSettings);
    // A 44-character string is widened to 54: ten zeros go in after position 42 and the last two
    // characters follow.
    EXPECT_EQ(ini.GetInstellingByUserID(2), std::string(42, '1') + std::string(10, '0') + "11");
    EXPECT_EQ(ini.GetInstellingByUserID(3), std::string(50, '1'));
    // Positions are 1-based. User 2 has 1 at 53 and an inserted 0 at 43, and position 51 lies
    // beyond user 3's 50 characters.
    EXPECT_FALSE(ini.HasUserSetting(1, 1));
    EXPECT_FALSE(ini.HasUserSetting(1, 54));
    EXPECT_TRUE(ini.HasUserSetting(2, 53));
    EXPECT_FALSE(ini.HasUserSetting(2, 43));
    EXPECT_FALSE(ini.HasUserSetting(3, 51));
}

TEST_F(UserSettingsDb, StoringAStringCommitsIt) {
    db.AddRow("GEBRUIKER", {{"GEBRUIKERID", 7}, {"NAAM", "piet"}});
    // The trailing quote makes this value test how the update quotes it.
    const std::string value = std::string(53, '0') + "'";
    ini.SetInstellingByUserID(7, value);
    // the fixture's own connection sees it only when it was committed
    EXPECT_EQ(db.QueryText("SELECT INSTELLING FROM GEBRUIKER WHERE GEBRUIKERID=7"), value);
    EXPECT_EQ(ini.GetInstellingByUserID(7), value);
}

// Writes a CRLF settings file that points at a fresh test database; CreateDb must give a connected
// session with the given name and log.
TEST(CreateDb, ConnectsASessionFromTheSettingsFile) {
    TTestDatabase db;
    const auto dir = fs::temp_directory_path() / ("pelvan-createdb-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto file = (dir / "nelo.ini").string();
    std::ofstream(file, std::ios::binary) << "filename=" << db.Path() << "\r\nusername=" << db.UserName()
                                          << "\r\npassword=" << db.Password() << "\r\ncharset=UTF8\r\n";
    TmodPelvanIniFile ini;
    ini.LoadIni(file);
    TLog log(false);
    log.SetLogToFile(false);
    auto session = ini.CreateDb("tweedeDatabase", &log);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->Connected());
    EXPECT_EQ(session->DatabaseName(), "tweedeDatabase");
    EXPECT_EQ(&session->LogTo(), &log);
    // The new database holds one area row.
    EXPECT_EQ(session->GetInteger("SELECT COUNT(*) FROM GEBIED", -1), 1);
    session->DisConnect();

    // A file naming a missing database still gives a session object, unconnected, and an empty
    // name falls back to pelvanDatabase.
    std::ofstream(file, std::ios::binary) << "filename=" << (dir / "bestaat-niet.fdb").string() << "\r\n";
    ini.LoadIni(file);
    auto unconnected = ini.CreateDb("", nullptr);
    ASSERT_TRUE(unconnected);
    EXPECT_FALSE(unconnected->Connected());
    EXPECT_EQ(unconnected->DatabaseName(), "pelvanDatabase");
    fs::remove_all(dir);
}

}  // namespace
