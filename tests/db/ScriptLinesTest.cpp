#include <gtest/gtest.h>

#include "FbScript.h"

TEST(ScriptLines, SkipsCommentsAndBlankLinesAndTakesOneSemicolon) {
    const auto statements = ParseScriptLines(
        "/* header */\n"
        "-- a comment\n"
        "\n"
        "  CREATE TABLE A (X INTEGER);  \r\n"
        "INSERT INTO A VALUES (1);;\n"
        "SELECT 1 FROM A /* inline */;\n"
        "UPDATE A SET X = 2\n");
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(statements[0], "CREATE TABLE A (X INTEGER)");
    EXPECT_EQ(statements[1], "INSERT INTO A VALUES (1);");
    EXPECT_EQ(statements[2], "UPDATE A SET X = 2");
}

TEST(ScriptLines, MissingFileRaises) {
    EXPECT_THROW(ReadScriptFile("/nonexistent/schema.sql"), std::exception);
}
