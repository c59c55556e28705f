#pragma once

// Scripts of SQL statements in the set-up format: one complete statement per line; blank lines, lines
// that contain "/*" and lines that start with "--" are skipped; one trailing ";" is removed.

#include <string>
#include <vector>

class TFbConnection;

// The statements of a script text, in order.
std::vector<std::string> ParseScriptLines(const std::string& text);
// The statements of a script file; a file that cannot be read raises XOException.
std::vector<std::string> ReadScriptFile(const std::string& path);
// Runs every statement on the connection in a transaction of its own, committing after each one so that
// later lines can use tables created by earlier ones. The first failing statement raises XOException
// with the statement and the server's text.
void RunScript(TFbConnection& connection, const std::vector<std::string>& statements);
