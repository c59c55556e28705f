#pragma once

#include <optional>
#include <string>
#include <vector>

// The script format of the wizard: one complete SQL statement per line.

// Removes leading and trailing blanks and control characters.
std::string TrimBlanks(const std::string& text);

// The statement a script line holds: std::nullopt for an empty line, a line holding "/*" anywhere or a line
// that is a "--" comment; otherwise the trimmed line without one trailing ";".
std::optional<std::string> StatementFromLine(const std::string& line);

// True for statements that change the metadata (CREATE, ALTER, DROP, RECREATE, DECLARE, GRANT). Firebird lets
// later statements use such a change only after it is committed.
bool IsDdlStatement(const std::string& statement);

// The text with the literal after every PASSWORD keyword replaced by '***', for the log.
std::string MaskPasswords(const std::string& text);

// Splits file contents into lines ("\n" or "\r\n"); a UTF-8 byte-order mark is dropped, and text that is not
// valid UTF-8 is read as Windows-1252.
std::vector<std::string> SplitScriptText(const std::string& contents);
