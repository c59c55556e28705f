#include <gtest/gtest.h>

#include <sstream>

#include "SetupCommandLine.h"

namespace {

// Arguments it does not understand never reach the database.
TEST(SetupCommandLine, UnknownArgumentsShowTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--script"}, {"--check", "--force"}, {"--check", "--script", "x.sql"}, {"--script", "a", "b"},
        {"--help"},
    };
    for (const auto& args : cases) {
        std::ostringstream out;
        bool sessionMade = false;
        const int code = RunSetupCommandLine(args, out, "/nonexistent/nelo.ini", [&] {
            sessionMade = true;
            return std::unique_ptr<ISetupSession>();
        });
        EXPECT_EQ(code, 2) << args[0];
        EXPECT_NE(out.str().find("gebruik: nelosetup"), std::string::npos);
        EXPECT_FALSE(sessionMade);
    }
}

TEST(SetupCommandLine, RecognisesUnattendedUse) {
    EXPECT_TRUE(IsCommandLineUse({"--check"}));
    EXPECT_TRUE(IsCommandLineUse({"--script", "a.sql", "--force"}));
    EXPECT_TRUE(IsCommandLineUse({"--help"}));
    EXPECT_FALSE(IsCommandLineUse({}));
    EXPECT_FALSE(IsCommandLineUse({"-platform", "offscreen"}));
}

}  // namespace
