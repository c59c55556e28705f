// pelvan-demo-db as a program: bad arguments, an existing output file, --force, --help.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DemoProgramRunner.h"

namespace fs = std::filesystem;

TEST(DemoProgram, InvalidArgumentsGiveUsageAndFailure) {
    TDemoTempFolder folder;
    const std::string out = (folder.Path() / "x.fdb").string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--scale", "1"},
        {"--out"},
        {"--out", out, "--scale", "0"},
        {"--out", out, "--scale", "veel"},
        {"--out", out, "--seed", "-1"},
        {"--out", out, "--today", "2026-02-30"},
        {"--out", out, "--onbekend"},
    };
    for (const auto& args : cases) {
        const TProgramResult r = RunDemoProgram(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_NE(r.ExitCode, 0) << joined;
        EXPECT_NE(r.Err.find("Gebruik: pelvan-demo-db --out FILE"), std::string::npos) << joined << r.Err;
        EXPECT_FALSE(fs::exists(out)) << joined;
    }
}

TEST(DemoProgram, HelpShowsUsage) {
    const TProgramResult r = RunDemoProgram({"--help"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_NE(r.Out.find("--scale N"), std::string::npos);
}

TEST(DemoProgram, ExistingFileIsKeptWithoutForceAndReplacedWithIt) {
    TDemoTempFolder folder;
    const fs::path out = folder.Path() / "bestaand.fdb";
    {
        std::ofstream f(out);
        f << "niet aankomen";
    }
    const TProgramResult refused = RunDemoProgram({"--out", out.string(), "--quiet"});
    EXPECT_NE(refused.ExitCode, 0);
    EXPECT_NE(refused.Err.find("--force"), std::string::npos) << refused.Err;
    EXPECT_EQ(ReadWholeFile(out), "niet aankomen");

    const TProgramResult forced = RunDemoProgram({"--out", out.string(), "--force", "--today", "2025-03-04"});
    ASSERT_EQ(forced.ExitCode, 0) << forced.Err;
    EXPECT_GT(fs::file_size(out), 1000000u);
    // Progress goes to standard error; no working file is left behind.
    EXPECT_NE(forced.Err.find("Zaken: 5000 van 5000"), std::string::npos) << forced.Err;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename(), "bestaand.fdb");
    }
}

TEST(DemoProgram, MissingFolderFailsWithoutTrace) {
    TDemoTempFolder folder;
    const fs::path out = folder.Path() / "bestaat-niet" / "demo.fdb";
    const TProgramResult r = RunDemoProgram({"--out", out.string(), "--quiet"});
    EXPECT_NE(r.ExitCode, 0);
    EXPECT_FALSE(fs::exists(out));
}

// SIGINT (Ctrl-C) and SIGTERM stop the run at the next row: the unfinished file is removed, the program says
// that it was interrupted and exits with 128 + the signal. The embedded engine's own handlers do not swallow
// the signal.
TEST(DemoProgram, SignalStopsTheRunAndLeavesNoUnfinishedFile) {
    for (int signal : {SIGINT, SIGTERM}) {
        TDemoTempFolder folder;
        const fs::path out = folder.Path() / "onderbroken.fdb";
        TChildProcess child({PELVAN_DEMO_DB_EXE, "--out", out.string(), "--scale", "5"});
        // Rows are being inserted once the progress names a table of cases.
        ASSERT_TRUE(child.WaitUntil([&] {
            return child.Err().find("zaken") != std::string::npos ||
                   child.Err().find("Zaken") != std::string::npos;
        })) << child.Err();
        child.Signal(signal);
        EXPECT_EQ(child.Wait(), 128 + signal) << child.Err();
        EXPECT_NE(child.Err().find("onderbroken"), std::string::npos) << child.Err();
        EXPECT_FALSE(fs::exists(out));
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            ADD_FAILURE() << "left behind: " << entry.path();
        }
    }
}
