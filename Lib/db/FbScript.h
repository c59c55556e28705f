#pragma once

// SQL scripts as files: their text, their statements (see ScriptSplitter.h for how a script is split) and
// running them on a connection.

#include <string>
#include <vector>

class TFbConnection;

// The text of a script file as UTF-8: a byte-order mark is dropped, and bytes that are not valid UTF-8 are
// read as Windows-1252.
std::string ScriptText(const std::string& bytes);
// The statements of a script text, in order; a text the splitter cannot read raises TScriptSyntaxError.
std::vector<std::string> ParseScriptLines(const std::string& text);
// The statements of a script file; a file that cannot be read raises XOException.
std::vector<std::string> ReadScriptFile(const std::string& path);
// Runs every statement on the connection in a transaction of its own, committing after each one so that
// later statements can use tables created by earlier ones. The first failing statement raises XOException
// with the statement and the server's text.
void RunScript(TFbConnection& connection, const std::vector<std::string>& statements);
