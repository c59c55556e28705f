#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "TestDatabase.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The real program, copied into a program folder of its own (it finds its files beside itself).
class Unattended : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmar-unattended-XXXXXX").string();
        root = std::string(mkdtemp(pattern.data())) + "/";
        program = root + "program/";
        docs = root + "docs/";
        fs::create_directories(program + "docupdate");
        fs::create_directories(docs);
        fs::copy_file(VELMAR_PROGRAM, program + "velmar");
        std::ofstream(program + "nelo.ini", std::ios::binary)
            << "[Database]\r\nfilename=" << db.Path()
            << "\r\nusername=SYSDBA\r\npassword=x\r\ncharset=UTF8\r\n";
        db.Execute("update instelling set waarde = '" + docs + "' where instellingid = 101");
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs "velmar --unattended"; the fixture lets go of the database first, as the embedded engine allows
    // one process at a time.
    int Run() {
        db.Disconnect();
        std::string exe = program + "velmar";
        std::string flag = "--unattended";
        char* argv[] = {exe.data(), flag.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (root + "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (root + "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TTestDatabase db;
    std::string root, program, docs;
};

TEST_F(Unattended, RunsTheUpdateAnswersYesAndWritesTheRelease) {
    std::ofstream(program + "docupdate/a.xml", std::ios::binary)
        << InstructionXml("4.6", {{"1", "brief", "nieuw", "", "", "ja", "Toevoegen?"},
                                  {"2", "brief", "vervang", "heer", "mevrouw"}});
    std::ofstream(program + "docupdate/brief.rtf", std::ios::binary) << "{\\rtf1 Geachte {\\b heer}}";
    EXPECT_EQ(Run(), 0) << Text(root + "err.txt");
    EXPECT_EQ(Text(docs + "brief.rtf"), "{\\rtf1 Geachte {\\b mevrouw}}");
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "4.6");
    EXPECT_NE(Text(root + "err.txt").find("Toevoegen?"), std::string::npos);
    EXPECT_NE(Text(root + "err.txt").find("Alle updates zijn verwerkt"), std::string::npos);
    std::string log = Text(program + "docupd.txt");
    EXPECT_NE(log.find(" | Program start"), std::string::npos);
    EXPECT_NE(log.find(" | Melding: Acties uitgevoerd"), std::string::npos);
}

TEST_F(Unattended, FailedRunExitsWithOne) {
    std::ofstream(program + "docupdate/a.xml", std::ios::binary)
        << InstructionXml("4.6", {{"1", "../buiten", "erase"}});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(db.QueryText("select docversie from neloversie"), "");
    fs::remove_all(program + "docupdate");
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(Text(root + "err.txt").find("Dit programma staat niet in dezelfde directory als Nelo"),
              std::string::npos);
}

}  // namespace
