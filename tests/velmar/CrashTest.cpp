#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "EngineFixture.h"
#include "XmlFile.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class CrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmar-crash-XXXXXX").string();
        root = std::string(mkdtemp(pattern.data())) + "/";
        program = root + "program/";
        docupdate = program + "docupdate/";
        docs = root + "docs/";
    }
    void TearDown() override { fs::remove_all(root); }

    // A fresh set of instruction files, payloads and documents.
    void Prepare() {
        fs::remove_all(program);
        fs::remove_all(docs);
        fs::create_directories(docupdate);
        fs::create_directories(docs);
        std::vector<Instr> a;
        std::vector<Instr> b;
        for (int i = 1; i <= 6; ++i) {
            WriteAll(docs + "d" + std::to_string(i) + ".rtf", "{\\rtf1 Brief {\\b oud} tekst\\par}");
        }
        for (int i = 1; i <= 8; ++i) {
            std::string p = "p" + std::to_string(i);
            WriteAll(docs + p + ".rtf", "{\\rtf1 oude versie}");
            WriteAll(docupdate + p + ".rtf", "{\\rtf1 nieuwe versie}");
            a.push_back({std::to_string(2 * i - 1), p, "nieuw"});
            a.push_back({std::to_string(2 * i), "d" + std::to_string(i % 6 + 1), "vervang",
                         i % 2 ? "oud" : "nieuw", i % 2 ? "nieuw" : "oud"});
        }
        for (int i = 1; i <= 12; ++i) {
            b.push_back({std::to_string(i), "d" + std::to_string(i % 6 + 1), i % 2 ? "extra" : "verwijder",
                         "tekst", "!"});
        }
        WriteAll(docupdate + "a.xml", InstructionXml("4.5", a));
        WriteAll(docupdate + "b.xml", InstructionXml("4.6", b));
    }

    pid_t Start() {
        std::vector<std::string> args{VELMAR_CRASH_CHILD, program, docs};
        std::vector<char*> argv;
        for (auto& s : args) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        return pid;
    }

    int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What must hold at any moment the run may stop.
    void CheckInvariants(int iteration) {
        for (const auto& e : fs::directory_iterator(docupdate)) {
            std::string name = e.path().filename().string();
            if (e.path().extension() != ".xml" || name.starts_with(".")) {
                continue;
            }
            try {
                TXmlFile f = TXmlFile::Load(e.path().string());
                ASSERT_STREQ(f.Root().name(), "documenten") << name;
                for (pugi::xml_node d : f.Root().children("document")) {
                    std::string status = d.child("status").text().get();
                    EXPECT_TRUE(status == "open" || status == "bezig" || status == "gesloten")
                        << name << " iteration " << iteration;
                }
            } catch (const std::exception& ex) {
                ADD_FAILURE() << "iteration " << iteration << ": " << ex.what();
            }
        }
        for (int i = 1; i <= 6; ++i) {
            std::string d = ReadAll(docs + "d" + std::to_string(i) + ".rtf");
            EXPECT_TRUE(d.starts_with("{\\rtf1 Brief ") && d.ends_with("\\par}"))
                << "iteration " << iteration << ": " << d;
        }
        for (int i = 1; i <= 8; ++i) {
            std::string p = "p" + std::to_string(i) + ".rtf";
            bool backedUp = false;
            for (const auto& e : fs::directory_iterator(docs)) {
                std::string n = e.path().filename().string();
                backedUp |= n.starts_with("orgineel van ") && n.ends_with(" " + p);
            }
            if (fs::exists(docs + p)) {
                std::string text = ReadAll(docs + p);
                EXPECT_TRUE(text == "{\\rtf1 oude versie}" || text == "{\\rtf1 nieuwe versie}") << text;
            } else {
                EXPECT_TRUE(backedUp) << p << " lost in iteration " << iteration;
            }
        }
    }

    std::string root, program, docupdate, docs;
};

TEST_F(CrashTest, KilledRunsLeaveEveryFileWholeAndARerunCompletes) {
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int> delayUs(0, 60000);
    Prepare();
    int kills = 0;
    for (int iteration = 0; iteration < 60; ++iteration) {
        bool filesLeft = false;
        for (const auto& e : fs::directory_iterator(docupdate)) {
            filesLeft |= e.path().extension() == ".xml";
        }
        if (!filesLeft) {
            Prepare();
        }
        pid_t pid = Start();
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        if (kill(pid, SIGKILL) == 0) {
            ++kills;
        }
        Wait(pid);
        CheckInvariants(iteration);
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GT(kills, 30);
    // After all the interruptions a run still goes through to the end.
    EXPECT_EQ(Wait(Start()), 0);
    CheckInvariants(-1);
    EXPECT_EQ(Wait(Start()), 1);  // nothing left to do
}

}  // namespace
