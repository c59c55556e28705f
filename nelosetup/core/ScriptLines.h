#pragma once

#include <string>

// What the script runner needs to know of single statements (a script is split by ScriptSplitter.h).

// Removes leading and trailing blanks and control characters.
std::string TrimBlanks(const std::string& text);

// True for statements that change the metadata (CREATE, ALTER, DROP, RECREATE, DECLARE, GRANT). Firebird lets
// later statements use such a change only after it is committed.
bool IsDdlStatement(const std::string& statement);

// True for a statement that commits the work done so far: COMMIT in any of its forms (WORK, RETAIN), and SET
// TRANSACTION, before which the data-access layer commits the running transaction.
bool IsCommitStatement(const std::string& statement);

// The text with the literal after every PASSWORD keyword replaced by '***', for the log.
std::string MaskPasswords(const std::string& text);
