/*
 * Database-free unit tests for the script-text helpers: DDL and commit detection by their leading
 * words, password masking for the log, and how ZetVerbinding turns setup settings into connection
 * parameters.
 */
#include <gtest/gtest.h>

#include "ScriptLines.h"
#include "SetupSettings.h"

namespace {

TEST(ScriptLines, DdlStatementsAreRecognisedByTheirFirstWord) {
    // Leading blanks are skipped, case is ignored, and a tab separates words just as a space does.
    for (const char* ddl : {"CREATE TABLE T (A INTEGER)", "alter table T add B integer", "  Drop table T",
                            "RECREATE VIEW V AS SELECT 1 FROM RDB$DATABASE", "DECLARE EXTERNAL FUNCTION F",
                            "GRANT SELECT ON T TO PUBLIC", "CREATE\tGENERATOR G"}) {
        EXPECT_TRUE(IsDdlStatement(ddl)) << ddl;
    }
    // A keyword counts only as the first whole word. A later 'CREATE', a table named CREATED or
    // GRANTS, the identifier CREATED_AT and the empty string are all not DDL.
    for (const char* dml : {"INSERT INTO CREATED VALUES (1)", "UPDATE T SET A = 'CREATE'", "SELECT * FROM T",
                            "CREATED_AT", "", "DELETE FROM GRANTS"}) {
        EXPECT_FALSE(IsDdlStatement(dml)) << dml;
    }
}

TEST(ScriptLines, PasswordsAreMaskedForTheLog) {
    // Only the quoted literal after the PASSWORD keyword becomes '***'. A doubled quote such as
    // 'it''s' belongs to the literal, so the whole literal is replaced.
    EXPECT_EQ(MaskPasswords("CREATE USER piet PASSWORD 'geheim'"), "CREATE USER piet PASSWORD '***'");
    EXPECT_EQ(MaskPasswords("alter user piet password 'it''s'"), "alter user piet password '***'");
    // The same word inside a string literal is not the keyword, so nothing is masked.
    EXPECT_EQ(MaskPasswords("INSERT INTO T VALUES ('password')"), "INSERT INTO T VALUES ('password')");
    // Masking stops at the literal's closing quote, and the literals for user and role stay
    // readable.
    EXPECT_EQ(MaskPasswords("connect 'x' user 'a' password 'b' role 'c'"),
              "connect 'x' user 'a' password '***' role 'c'");
    EXPECT_EQ(MaskPasswords("password'x'"), "password'x'");  // no blank: not the keyword form
    // The keyword must be a whole word, so a longer word ending in PASSWORD leaves its literal
    // alone.
    EXPECT_EQ(MaskPasswords("MYPASSWORD 'x'"), "MYPASSWORD 'x'");
    // An unclosed literal is masked through to the end of the text.
    EXPECT_EQ(MaskPasswords("PASSWORD 'open einde"), "PASSWORD '***'");
    // A literal of tens of thousands of characters once overflowed the stack.
    EXPECT_EQ(MaskPasswords("CREATE USER x PASSWORD '" + std::string(30000, 'a') + "';"),
              "CREATE USER x PASSWORD '***';");
    // The opening quote is followed by 40000 quotes, which form 20000 doubled-quote pairs. The
    // literal never closes, so everything after PASSWORD becomes '***'.
    EXPECT_EQ(MaskPasswords("PASSWORD '" + std::string(40000, '\'')), "PASSWORD '***'");
}

TEST(ScriptLines, StatementsThatCommitAreRecognisedByTheirFirstWords) {
    // COMMIT on its own or followed by more words counts, and so does SET TRANSACTION, with any
    // whitespace between the words, including a newline.
    for (const char* commit : {"COMMIT", "commit work", "Commit Retain", "  COMMIT\nWORK", "SET TRANSACTION",
                               "set\ttransaction read only"}) {
        EXPECT_TRUE(IsCommitStatement(commit)) << commit;
    }
    // Both words must match whole words. SET alone, SET TERM, SET GENERATOR, SET TRANSACTIONS and
    // COMMITTED are not commits, and neither is ROLLBACK.
    for (const char* other : {"ROLLBACK", "INSERT INTO COMMITS VALUES (1)", "COMMITTED", "", "SET",
                              "SET TERM ^", "SET TRANSACTIONS", "SET GENERATOR G TO 1"}) {
        EXPECT_FALSE(IsCommitStatement(other)) << other;
    }
}

// With an address the database name becomes "host:path". User, password, charset and Unicode flag
// pass through unchanged.
TEST(SetupSettings, ZetVerbindingUsesHostAndPathOnlyWithAnAddress) {
    TSetupSettings s;
    s.IPAddress = "server1";
    s.FileName = "/data/nelo.gdb";
    s.Username = "brumel";
    s.Password = "geheim";
    s.Charset = "WIN1251";
    s.Unicode = true;
    TSetupConnectionParams p = ZetVerbinding(s);
    EXPECT_EQ(p.DatabaseName, "server1:/data/nelo.gdb");
    EXPECT_EQ(p.UserName, "brumel");
    EXPECT_EQ(p.Password, "geheim");
    EXPECT_EQ(p.CharSet, "WIN1251");
    EXPECT_TRUE(p.UseUnicode);
    // Without an address only the path is left, which is the form the embedded helpers in the
    // support file rely on.
    s.IPAddress.clear();
    EXPECT_EQ(ZetVerbinding(s).DatabaseName, "/data/nelo.gdb");
}

}  // namespace
