/*
 * Checks how a Firebird SQL script is cut into statements and how a script file becomes text.
 * SplitScript returns pieces, each a kind plus begin and end byte offsets into the script.
 * ScriptStatements gives statement texts with their first and last line, and ParseScriptLines
 * gives only the texts. Each split case is checked twice: once for its statements, and once that
 * its pieces rebuild the script exactly. An unclosed literal, quoted name, comment or SET TERM
 * raises TScriptSyntaxError, which names the line where that part began.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FbScript.h"
#include "ScriptSplitter.h"

using ::testing::HasSubstr;

namespace {

// One row of the table: a label for SCOPED_TRACE, the script, and the statements expected in
// order, each written as text, first line, last line.
struct TSplitCase {
    const char* name;
    std::string script;
    std::vector<TScriptStatement> statements;
};

// The pieces of a script joined give back the script, so that nothing of it is lost or run unseen.
std::string Joined(const std::string& script) {
    std::string joined;
    for (const TScriptPiece& piece : SplitScript(script)) {
        // Begin and End are taken as a half-open range, so the join equals the script only if the
        // pieces follow one another from offset 0 with no gap or overlap.
        joined += script.substr(piece.Begin, piece.End - piece.Begin);
    }
    return joined;
}

// The cases cover what must neither end nor hide a statement: comment markers and semicolons
// inside literals, quoted names and q-literals, comments before a terminator, a longer terminator
// in small letters, and the empty statements of ;; and CR LF.
TEST(ScriptSplitter, AStatementIsWhatTheAuthorWrote) {
    const TSplitCase cases[] = {
        {"a literal holding a comment marker",
         "update instelling set waarde = '/srv/sjablonen/*.rtf';\n",
         {{"update instelling set waarde = '/srv/sjablonen/*.rtf'", 1, 1}}},
        {"a block comment over lines is skipped whole",
         "/* uitgezet:\nINSERT INTO T VALUES (1);\n*/\nINSERT INTO T VALUES (2);\n",
         {{"INSERT INTO T VALUES (2)", 4, 4}}},
        {"line comments, before and after a statement",
         "-- INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2); -- na de opdracht; nog meer\n",
         {{"INSERT INTO T VALUES (2)", 2, 2}}},
        {"a comment after a statement on its line no longer hides it",
         "INSERT INTO T VALUES (1); /* na de opdracht */\n",
         {{"INSERT INTO T VALUES (1)", 1, 1}}},
        {"SET TERM around a procedure whose body holds semicolons",
         "SET TERM ^ ;\n"
         "CREATE PROCEDURE P RETURNS (X INTEGER) AS\n"
         "BEGIN\n"
         "  X = 1; /* een; */\n"
         "  SUSPEND;\n"
         "END^\n"
         "SET TERM ; ^\n"
         "SELECT X FROM P;\n",
         {{"CREATE PROCEDURE P RETURNS (X INTEGER) AS\nBEGIN\n  X = 1; /* een; */\n  SUSPEND;\nEND", 2, 6},
          {"SELECT X FROM P", 8, 8}}},
        {"a terminator of more characters, in small letters",
         "set term !! ;\nEXECUTE BLOCK AS BEGIN EXIT; END!!\nset terminator ; !!\nDELETE FROM T;",
         {{"EXECUTE BLOCK AS BEGIN EXIT; END", 2, 2}, {"DELETE FROM T", 4, 4}}},
        {"quoted names holding semicolons and quotes",
         "CREATE TABLE \"A;B\" (\"x\"\";y\" INTEGER);\n",
         {{"CREATE TABLE \"A;B\" (\"x\"\";y\" INTEGER)", 1, 1}}},
        {"a literal with doubled quotes and a line break",
         "INSERT INTO T VALUES ('it''s; -- fine\n/* ook */');\n",
         {{"INSERT INTO T VALUES ('it''s; -- fine\n/* ook */')", 1, 2}}},
        {"a q-literal with a lone quote",
         "INSERT INTO T VALUES (q'{it's; }');",
         {{"INSERT INTO T VALUES (q'{it's; }')", 1, 1}}},
        {"a statement over lines",
         "\n  INSERT INTO T\n    VALUES (1)\n  ;\n",
         {{"INSERT INTO T\n    VALUES (1)", 2, 3}}},
        {"two statements on one line, empty statements and CR LF",
         "DELETE FROM A; DELETE FROM B;;\r\n;\r\nDELETE FROM C;\r\n",
         {{"DELETE FROM A", 1, 1}, {"DELETE FROM B", 1, 1}, {"DELETE FROM C", 3, 3}}},
        {"a comment between a statement and its terminator",
         "SELECT 1 FROM RDB$DATABASE /* een; */ -- twee\n;",
         {{"SELECT 1 FROM RDB$DATABASE", 1, 1}}},
        {"the text after the last terminator is a statement too",
         "DELETE FROM A;\nDELETE FROM B\n",
         {{"DELETE FROM A", 1, 1}, {"DELETE FROM B", 2, 2}}},
        {"SET without TERM is a statement",
         "SET GENERATOR G TO 5;\nSET TERMX;",
         {{"SET GENERATOR G TO 5", 1, 1}, {"SET TERMX", 2, 2}}},
        {"a script without any terminator has one statement per line, as before",
         "/* kop */\nCREATE TABLE T (ID INTEGER)\n\nINSERT INTO T VALUES (1) -- een\r\nINSERT INTO T VALUES "
         "('a;')",
         {{"CREATE TABLE T (ID INTEGER)", 2, 2},
          {"INSERT INTO T VALUES (1)", 4, 4},
          {"INSERT INTO T VALUES ('a;')", 5, 5}}},
        {"only comments and blanks", "-- niets\n/* ook niets */\n  \n", {}},
        {"nothing", "", {}},
    };
    for (const TSplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScriptStatements(c.script), c.statements);
        // This also holds for scripts without statements, so comments, blanks and SET TERM lines
        // are covered by pieces too.
        EXPECT_EQ(Joined(c.script), c.script);
    }
}

// Blanks, comments and the terminator come out as their own kinds, with nothing between pieces:
// the newlines and the space become Blank pieces, SET TERM ends before its newline, and the final
// ^ is a Terminator because SET TERM ^ made it one.
TEST(ScriptSplitter, SkippedPiecesSayWhatTheyAre) {
    const std::string script = "SET TERM ^ ;\n-- c\nSELECT 1 FROM RDB$DATABASE /* d */^";
    std::vector<std::pair<TScriptPieceKind, std::string>> pieces;
    for (const TScriptPiece& p : SplitScript(script)) {
        pieces.emplace_back(p.Kind, script.substr(p.Begin, p.End - p.Begin));
    }
    using K = TScriptPieceKind;
    EXPECT_EQ(pieces, (std::vector<std::pair<TScriptPieceKind, std::string>>{
                          {K::SetTerm, "SET TERM ^ ;"},
                          {K::Blank, "\n"},
                          {K::Comment, "-- c"},
                          {K::Blank, "\n"},
                          {K::Statement, "SELECT 1 FROM RDB$DATABASE"},
                          {K::Blank, " "},
                          {K::Comment, "/* d */"},
                          {K::Terminator, "^"},
                      }));
}

// line is where the unclosed part begins, counting from 1, and said is the exact text of what().
struct TRefusedCase {
    std::string script;
    int line;
    const char* said;
};

TEST(ScriptSplitter, WhatIsNotClosedRefusesTheScriptNamingItsLine) {
    const TRefusedCase cases[] = {
        {"DELETE FROM A;\nINSERT INTO T VALUES ('open);\nDELETE FROM B;\n", 2,
         "Op regel 2 begint een tekst tussen enkele aanhalingstekens (') die niet wordt afgesloten."},
        {"DELETE FROM A;\n\n/* nooit dicht\nDELETE FROM B;\n", 3,
         "Op regel 3 begint commentaar /* dat niet wordt afgesloten met */."},
        {"SELECT \"abc FROM T;", 1,
         "Op regel 1 begint een naam tussen dubbele aanhalingstekens (\") die niet wordt afgesloten."},
        {"\nSELECT q'{abc FROM T;", 2, "Op regel 2 begint een tekst q'{ die niet wordt afgesloten met }'."},
        {"DELETE FROM A;\nSET TERM ^\nCREATE PROCEDURE P AS BEGIN END^", 2,
         "SET TERM op regel 2 wordt niet afgesloten met ;."},
        {"SET TERM ' ;", 1, "SET TERM op regel 1: ' kan geen afsluitteken zijn."},
        {"SET TERM ", 1, "SET TERM op regel 1 noemt geen nieuw afsluitteken."},
    };
    for (const TRefusedCase& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            SplitScript(c.script);
            // ADD_FAILURE does not stop the test, so the remaining cases still run when one is not
            // refused.
            ADD_FAILURE() << "not refused";
        } catch (const TScriptSyntaxError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(std::string(e.what()), c.said);
        }
    }
}

// Comments, surrounding blanks, the CR before LF, the empty statement of ;; and the comment before
// ; all drop out, and the last line counts though no terminator follows it.
TEST(ScriptLines, ParsesTheStatementsOfAScript) {
    const auto statements = ParseScriptLines(
        "/* header */\n"
        "-- a comment\n"
        "\n"
        "  CREATE TABLE A (X INTEGER);  \r\n"
        "INSERT INTO A VALUES (1);;\n"
        "SELECT 1 FROM A /* inline */;\n"
        "UPDATE A SET X = 2\n");
    EXPECT_EQ(statements, (std::vector<std::string>{"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)",
                                                    "SELECT 1 FROM A", "UPDATE A SET X = 2"}));
}

TEST(ScriptLines, ScriptTextDropsTheByteOrderMarkAndReadsOtherBytesAsWindows1252) {
    // A leading byte order mark is removed and text that is already UTF-8 stays as it is. Bytes
    // that are not UTF-8 are each read as a Windows-1252 character and written as UTF-8, so one
    // input byte can become two or three.
    EXPECT_EQ(ScriptText("\xEF\xBB\xBF"
                         "caf\xC3\xA9"),
              "caf\xC3\xA9");
    EXPECT_EQ(ScriptText("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(ScriptText("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(ScriptLines, MissingFileRaises) {
    // Only std::exception is required, so any error type thrown for the missing file passes.
    EXPECT_THROW(ReadScriptFile("/nonexistent/schema.sql"), std::exception);
}

}  // namespace
