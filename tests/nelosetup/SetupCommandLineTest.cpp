/*
 * Tests RunSetupCommandLine and IsCommandLineUse without any database. Each call gets fresh output
 * streams, a settings path that does not exist and a session factory that only records that it was
 * called and returns an empty session. The checks pin the exit codes (2 for rejected arguments, 0
 * for --help, 1 for a missing settings file), which stream each text goes to, and that the factory
 * is never invoked on any of these paths.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "SetupCommandLine.h"

namespace {

// Arguments it does not understand never reach the database.
TEST(SetupCommandLine, UnknownArgumentsShowTheUsage) {
    // Each case breaks the grammar in its own way: --script without a file, --check combined with
    // --force or --script, an extra argument after the script name, and --help followed by another
    // option.
    const std::vector<std::vector<std::string>> cases = {
        {"--script"},           {"--check", "--force"}, {"--check", "--script", "x.sql"},
        {"--script", "a", "b"}, {"--help", "--check"},
    };
    for (const auto& args : cases) {
        std::ostringstream out;
        std::ostringstream err;
        bool sessionMade = false;
        // The factory sets sessionMade, so the EXPECT_FALSE below shows that the arguments are
        // rejected before a session is asked for.
        const int code = RunSetupCommandLine(args, out, err, "/nonexistent/nelo.ini", [&] {
            sessionMade = true;
            return std::unique_ptr<ISetupSession>();
        });
        // Streaming args[0] labels the failing case; every case has at least one argument, so the
        // index is valid.
        EXPECT_EQ(code, 2) << args[0];
        EXPECT_NE(err.str().find("gebruik: nelosetup"), std::string::npos);
        EXPECT_FALSE(sessionMade);
    }
}

// --help prints the usage and every option on standard output and succeeds, without touching a database.
TEST(SetupCommandLine, HelpShowsTheUsageAndEveryOption) {
    std::ostringstream out;
    std::ostringstream err;
    bool sessionMade = false;
    const int code = RunSetupCommandLine({"--help"}, out, err, "/nonexistent/nelo.ini", [&] {
        sessionMade = true;
        return std::unique_ptr<ISetupSession>();
    });
    EXPECT_EQ(code, 0);
    // rfind with position 0 is a starts-with test: it returns 0 only when the usage line opens the
    // output.
    EXPECT_EQ(out.str().rfind("gebruik: nelosetup", 0), 0u);
    for (const char* option : {"--check", "--script BESTAND", "--force", "--help", "nelo.ini"}) {
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    }
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(sessionMade);
}

// Without nelo.ini the commands would try a server at the default address and report a network error.
TEST(SetupCommandLine, AMissingSettingsFileIsNamedAndNothingIsTried) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--check"}, std::vector<std::string>{"--script", "/tmp/x.sql"}}) {
        std::ostringstream out;
        std::ostringstream err;
        bool sessionMade = false;
        const int code = RunSetupCommandLine(args, out, err, "/nonexistent/nelo.ini", [&] {
            sessionMade = true;
            return std::unique_ptr<ISetupSession>();
        });
        // Exit code 1 here, not the 2 for bad arguments: both commands are well formed but stop at
        // the settings file before the factory runs.
        EXPECT_EQ(code, 1) << args[0];
        EXPECT_EQ(err.str(), "Het instellingenbestand /nonexistent/nelo.ini ontbreekt.\n");
        EXPECT_FALSE(sessionMade);
    }
}

// Only the nelosetup options count: an empty list or foreign options like -platform offscreen give
// false.
TEST(SetupCommandLine, RecognisesUnattendedUse) {
    EXPECT_TRUE(IsCommandLineUse({"--check"}));
    EXPECT_TRUE(IsCommandLineUse({"--script", "a.sql", "--force"}));
    EXPECT_TRUE(IsCommandLineUse({"--help"}));
    EXPECT_FALSE(IsCommandLineUse({}));
    EXPECT_FALSE(IsCommandLineUse({"-platform", "offscreen"}));
}

}  // namespace
