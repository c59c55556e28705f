#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "PasswordCipher.h"
#include "TestDatabase.h"
#include "modData.h"
#include "modDatabase.h"

namespace {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-db-XXXXXX").string();
        path = mkdtemp(pattern.data());
        path += "/";
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string path;
};

void WriteIni(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class VelmarDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        AppLog().SetLogToFile(false);
        WriteIni(dir.path + "nelo.ini", "[Database]\r\nipaddress=\r\nfilename=" + db.Path() +
                                            "\r\nusername=SYSDBA\r\npassword=x\r\ncharset=UTF8\r\n");
        module.SetSettingsFileName(dir.path + "nelo.ini");
    }
    TTestDatabase db;
    TempDir dir;
    RecordingPrompts prompts;
    TmodDatabase module{prompts};
};

TEST_F(VelmarDatabase, SettingsGiveTheConnectionTarget) {
    WriteIni(dir.path + "nelo.ini",
             "[x]\r\nIPADDRESS=\r\nfilename=C:\\Data\\x.gdb\r\nipaddress=10.0.0.9\r\n"
             "encryptedpw= ja \r\npassword=" +
                 PasswordCipher().Scramble("geheim") + "\r\nuseunicode=ja\r\n");
    module.ReadSettings();
    EXPECT_EQ(module.DatabaseName(), "C:\\Data\\x.gdb");  // the first line of a name counts
    EXPECT_EQ(module.Password(), "geheim");
    EXPECT_TRUE(module.UseUnicode());

    WriteIni(dir.path + "nelo.ini",
             "ipaddress=10.0.0.5\r\nfilename=C:\\Data\\x.gdb\r\nencryptedpw=JA\r\n"
             "password=abc\r\nuseunicode=JA\r\n");
    module.ReadSettings();
    EXPECT_EQ(module.DatabaseName(), "10.0.0.5:C:\\Data\\x.gdb");
    EXPECT_EQ(module.Password(), "abc");
    EXPECT_FALSE(module.UseUnicode());

    std::filesystem::remove(dir.path + "nelo.ini");
    EXPECT_THROW(module.Open(), XOException);
}

TEST_F(VelmarDatabase, OpensAndReportsAConnectionThatFails) {
    module.Open();
    EXPECT_TRUE(module.Active());
    module.SetActive(false);
    EXPECT_FALSE(module.Active());

    WriteIni(dir.path + "nelo.ini", "filename=" + dir.path + "geen.fdb\r\nusername=SYSDBA\r\n");
    module.Open();
    EXPECT_FALSE(module.Active());
    ASSERT_EQ(prompts.Texts("error").size(), 1u);
    EXPECT_TRUE(prompts.Texts("error")[0].starts_with("De verbinding werkt niet! De melding is \n"));
}

// A settings file that names no database file: the failure names the file and the key to fill in.
TEST_F(VelmarDatabase, ASettingsFileWithoutADatabaseIsNamedWithItsKey) {
    for (const char* content : {"", "[Database]\r\nfilename=\r\nusername=SYSDBA\r\n"}) {
        SCOPED_TRACE(content);
        prompts.boxes.clear();
        WriteIni(dir.path + "nelo.ini", content);
        module.Open();
        EXPECT_FALSE(module.Active());
        ASSERT_EQ(prompts.Texts("error").size(), 1u);
        EXPECT_EQ(prompts.Texts("error")[0],
                  "De verbinding werkt niet! De melding is \nHet instellingenbestand " + dir.path +
                      "nelo.ini noemt geen database: vul bij de sleutel filename het "
                      "pad van het databasebestand in.");
    }
}

TEST_F(VelmarDatabase, ExecuteSqlLineCommitsAndFollowsTheCommitConvention) {
    module.Open();
    EXPECT_TRUE(module.ExecuteSQLLine("update neloversie set docversie = '4;6'"));
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "46");  // semicolons taken out, committed

    EXPECT_TRUE(module.ExecuteSQLLine("commit;"));  // any case: commit and start a transaction
    EXPECT_TRUE(module.ExecuteSQLLine("update neloversie set docversie = '4.7'"));
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "46");
    EXPECT_TRUE(module.ExecuteSQLLine("COMMIT;"));
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "4.7");

    EXPECT_TRUE(module.ExecuteSQLLine("update neloversie set docversie = 'x' /* niet */"));
    EXPECT_TRUE(module.ExecuteSQLLine(""));
    EXPECT_TRUE(prompts.boxes.empty());

    EXPECT_FALSE(module.ExecuteSQLLine("update geen_tabel set x = 1;"));
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(prompts.boxes[0].kind, "error");
    EXPECT_EQ(prompts.boxes[0].text, "Opdracht niet gelukt:\nupdate geen_tabel set x = 1");
    EXPECT_TRUE(prompts.boxes[1].text.starts_with("Database zegt : \n"));
}

TEST_F(VelmarDatabase, TwoResultSetsAtOnce) {
    module.Open();
    TFbQuery& a = module.OpenQuery("select * from neloversie");
    TFbQuery& b = module.OpenQueryFmt("select * from instelling where instellingid = %d", 101);
    EXPECT_EQ(b.RecordCount(), 1);
    try {
        module.OpenQuery("select * from gebied");
        FAIL();
    } catch (const XOException& e) {
        EXPECT_STREQ(e.what(), "out of datasets");
    }
    a.Close();
    TFbQuery& c = module.OpenQuery("select * from gebied");
    EXPECT_EQ(&c, &a);
    c.Close();
    b.Close();
}

struct ScriptedAreaChooser : IAreaChooser {
    int answer = 0;
    int calls = 0;
    int rows = 0;
    int ChooseArea(TFbQuery& areas) override {
        ++calls;
        rows = areas.RecordCount();
        return answer;
    }
};

class DocDir : public VelmarDatabase {
  protected:
    void SetUp() override {
        VelmarDatabase::SetUp();
        module.Open();
    }
    ScriptedAreaChooser chooser;
    TmodData data{module, chooser};
};

TEST_F(DocDir, NoFolderAnywhere) {
    EXPECT_EQ(data.GetDocDir(), "onbekend !!");
}

TEST_F(DocDir, AreaValueOverridesTheMunicipalityAndIsRemembered) {
    db.Execute("update instelling set waarde = '/k/docs' where instellingid = 101");
    db.AddRow("GEBIEDINST", {{"GEBIEDNR", 1}, {"INSTELLINGNR", 101}, {"WAARDE", "/l/docs"}});
    EXPECT_EQ(data.GetDocDir(), "/l/docs/");
    EXPECT_EQ(chooser.calls, 0);
    module.Close();
    EXPECT_EQ(data.GetDocDir(), "/l/docs/");  // no database needed the second time
}

TEST_F(DocDir, WithoutAreaTableTheMunicipalityValueCounts) {
    db.Execute("update instelling set waarde = '/k/docs/' where instellingid = 101");
    db.Execute("drop table gebiedinst");
    EXPECT_EQ(data.GetDocDir(), "/k/docs/");
}

TEST_F(DocDir, SeveralAreasLetTheUserChoose) {
    db.AddRow("GEBIED", {{"GEBIEDID", 91}, {"BESCHRIJVING", "Noord"}});
    db.AddRow("GEBIED", {{"GEBIEDID", 92}, {"BESCHRIJVING", "Zuid"}});
    db.AddRow("GEBIEDINST", {{"GEBIEDNR", 91}, {"INSTELLINGNR", 101}, {"WAARDE", "/a"}});
    db.AddRow("GEBIEDINST", {{"GEBIEDNR", 92}, {"INSTELLINGNR", 101}, {"WAARDE", "/b"}});
    chooser.answer = 92;
    EXPECT_EQ(data.GetDocDir(), "/b/");
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_EQ(chooser.rows, db.QueryInt("select count(*) from gebied"));
}

TEST_F(DocDir, ChosenAreaWithoutItsOwnRowKeepsTheSecondChance) {
    db.AddRow("GEBIEDINST", {{"GEBIEDNR", 91}, {"INSTELLINGNR", 101}, {"WAARDE", "/a"}});
    db.AddRow("GEBIEDINST", {{"GEBIEDNR", 92}, {"INSTELLINGNR", 101}, {"WAARDE", "/b"}});
    chooser.answer = 97;
    EXPECT_EQ(data.GetDocDir(), "/a/");
    EXPECT_EQ(chooser.calls, 1);
}

}  // namespace
