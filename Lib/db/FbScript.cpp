/*
 * Turns a script file's bytes into UTF-8 text, cuts that text into statements and runs them one
 * after another on a connection. ReadScriptFile chains the reading steps, ReadLimitedFile then
 * ScriptText then ParseScriptLines, and RunScript takes the list it returns.
 */
#include "FbScript.h"

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "LimitedFile.h"
#include "ScriptSplitter.h"
#include "Win1252.h"
#include "XOException.h"

std::string ScriptText(const std::string& bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return bytes.substr(3);
    }
    // After a byte-order mark the rest is returned unchecked; without one, bytes that fail the
    // UTF-8 check are read as Windows-1252.
    return IsValidUtf8(bytes) ? bytes : Win1252ToUtf8(bytes);
}

std::vector<std::string> ParseScriptLines(const std::string& text) {
    std::vector<std::string> statements;
    for (TScriptStatement& statement : ScriptStatements(text)) {
        statements.push_back(std::move(statement.Text));
    }
    return statements;
}

std::vector<std::string> ReadScriptFile(const std::string& path) {
    return ParseScriptLines(ScriptText(ReadLimitedFile(path, kScriptFileLimit, "Het script")));
}

void RunScript(TFbConnection& connection, const std::vector<std::string>& statements) {
    TFbTransaction transaction(&connection);
    TFbQuery query(&connection);
    query.SetName("qryScript");
    query.SetTransaction(&transaction);
    for (const auto& statement : statements) {
        try {
            query.SetSQL(statement);
            query.ExecSQL();
            // A COMMIT or ROLLBACK of the script has ended the transaction already.
            if (transaction.Active()) {
                transaction.Commit();
            }
        } catch (const XOException& e) {
            // Only the failing statement is undone, since each earlier one was committed; the loop
            // ends at the first failure.
            if (transaction.Active()) {
                transaction.Rollback();
            }
            throw XOException("Script statement failed: " + statement + "\n" + e.what());
        }
    }
}
