#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "EngineFixture.h"
#include "TestDatabase.h"
#include "VelmarFlow.h"

namespace {

struct RecordingView : IVelmarView {
    std::vector<std::string> events;
    std::vector<std::string> status;
    std::string melding;
    int maximum = -1;
    int position = 0;
    std::function<void()> onHide;
    void ShowMelding(const std::string& t) override { melding = t; }
    void ShowStatus(const std::vector<std::string>& lines) override { status = lines; }
    void SetProgressMaximum(int m) override { maximum = m; }
    void SetProgress(int p) override { position = p; }
    void StepProgress() override { ++position; }
    std::vector<std::string> summary;
    std::vector<std::string> notFound;
    void ShowSummary(const std::vector<std::string>& lines,
                     const std::vector<std::string>& missing) override {
        summary = lines;
        notFound = missing;
    }
    void HideWindow() override {
        events.push_back("hide");
        if (onHide) {
            onHide();
        }
    }
    void StartCloseTimer() override { events.push_back("close"); }
};

struct FirstArea : IAreaChooser {
    int ChooseArea(TFbQuery&) override { return 0; }
};

class FlowTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::ofstream(program + "nelo.ini", std::ios::binary)
            << "filename=" << db.Path() << "\r\nusername=SYSDBA\r\npassword=x\r\ncharset=UTF8\r\n";
        database.SetSettingsFileName(program + "nelo.ini");
        db.Execute("update instelling set waarde = '" + docs + "' where instellingid = 101");
        flowPtr = std::make_unique<TVelmarFlow>(*engine, database, data, prompts, view);
    }
    std::string DocVersie() { return db.QueryText("select docversie from neloversie"); }

    TTestDatabase db;
    TmodDatabase database{prompts};
    FirstArea areas;
    TmodData data{database, areas};
    RecordingView view;
    std::unique_ptr<TVelmarFlow> flowPtr;
    TVelmarFlow& flow() { return *flowPtr; }
};

TEST_F(FlowTest, SuccessfulRunWritesTheHighestReleaseAfterHidingTheWindow) {
    Write(docupdate + "a.xml", InstructionXml("4.5", {{"1", "brief", "nieuw"}}));
    Write(docupdate + "b.xml", InstructionXml("4.6", {{"1", "memo", "vervang", "oud", "nieuw"}}));
    Write(docupdate + "brief.rtf", "{\\rtf1 brief}");
    Write(docs + "memo.txt", "oud");
    ASSERT_TRUE(flow().StartUp("Documenten bijwerken 4.10.0"));
    EXPECT_EQ(view.maximum, 2);
    EXPECT_EQ(view.status.size(), 2u);
    std::string beforeHide = "?";
    view.onHide = [&] { beforeHide = DocVersie(); };
    EXPECT_TRUE(flow().RunUpdate());
    EXPECT_EQ(beforeHide, "");
    EXPECT_EQ(DocVersie(), "4.6");
    EXPECT_EQ(view.events, (std::vector<std::string>{"hide", "close"}));
    EXPECT_EQ(view.position, 2);
    EXPECT_EQ(view.melding, "Acties uitgevoerd");
    EXPECT_EQ(Read(docs + "memo.txt"), "nieuw");
    EXPECT_FALSE(database.Active());
    // The summary of the run, shown before the window goes.
    ASSERT_EQ(view.summary.size(), 4u);
    EXPECT_EQ(view.summary[2],
              "- b.xml, instructie 1 (vervang 'memo'): uitgevoerd in 'memo.txt', gewijzigd: hoofdtekst 1");
    EXPECT_TRUE(view.notFound.empty());
}

TEST_F(FlowTest, ReleaseTextIsStoredAsWritten) {
    Write(docupdate + "a.xml", InstructionXml("4,8", {{"1", "brief", "erase"}}));
    ASSERT_TRUE(flow().StartUp("x"));
    EXPECT_TRUE(flow().RunUpdate());
    EXPECT_EQ(DocVersie(), "4,8");
}

TEST_F(FlowTest, FailedRunShowsTheLastMessageAndStaysOpen) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "vervang", "a", "b"}}));
    Write(docs + "brief.rtf", "{\\rtf1 a}");
    word.failOpen = true;
    ASSERT_TRUE(flow().StartUp("x"));
    EXPECT_FALSE(flow().RunUpdate());
    EXPECT_EQ(prompts.Texts("error"),
              std::vector<std::string>{"Kan geen connectie maken met word of het document"});
    EXPECT_TRUE(view.events.empty());
    EXPECT_EQ(DocVersie(), "");
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
}

TEST_F(FlowTest, Release4ReplacementCompletesTheRun) {
    std::filesystem::remove_all(docupdate);
    Write(docs + "oud.rtf", "oud");
    Write(program + "docreplace4/nieuw.rtf", "nieuw");
    ASSERT_TRUE(flow().StartUp("x"));
    EXPECT_EQ(view.status.front().substr(0, 20), "Alle documenten word");
    EXPECT_TRUE(flow().RunUpdate());
    EXPECT_EQ(DocVersie(), "4.0");
}

TEST_F(FlowTest, StartUpOutsideTheProductFolderCloses) {
    std::filesystem::remove_all(docupdate);
    EXPECT_FALSE(flow().StartUp("x"));
    EXPECT_EQ(
        prompts.Texts("error"),
        std::vector<std::string>{"Dit programma staat niet in dezelfde directory als Nelo, neem contact op "
                                 "met uw applicatiebeheerder."});
    EXPECT_EQ(view.events, std::vector<std::string>{"close"});
}

TEST_F(FlowTest, UnreachableDatabaseStartsTheCloseTimerAndTheRunFails) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "erase"}}));
    std::ofstream(program + "nelo.ini", std::ios::binary)
        << "filename=" << root << "geen.fdb\r\nusername=SYSDBA\r\n";
    ASSERT_TRUE(flow().StartUp("x"));
    EXPECT_THROW(flow().RunUpdate(), XOException);
    EXPECT_TRUE(prompts.Texts("error")[0].starts_with("De verbinding werkt niet! De melding is "));
    EXPECT_EQ(view.events, std::vector<std::string>{"close"});
    EXPECT_EQ(StatusOf("a.xml", "1"), "open");
}

TEST_F(FlowTest, LogFileStartsWithProgramStartAndCaption) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {}));
    TVelmarFlow::ConfigureLog(program);
    flow().StartUp("Documenten bijwerken 4.10.0");
    AppLog().Flush();
    AppLog().SetLogToFile(false);
    std::ifstream in(program + "docupd.txt", std::ios::binary);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    if (first.starts_with("\xEF\xBB\xBF")) {
        first = first.substr(3);
    }
    std::regex stamp(R"(^\d\d-\d\d-\d\d \d\d:\d\d:\d\d \| (.*?)\r?$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(first, m, stamp)) << first;
    EXPECT_EQ(m[1], "Program start");
    ASSERT_TRUE(std::regex_match(second, m, stamp)) << second;
    EXPECT_EQ(m[1], "Documenten bijwerken 4.10.0");
}

}  // namespace
